#pragma once
// A position of a two-player game against the computer: the positions one
// move leads to and the position's Grundy number, computed once and kept.
// The numbers are those of a game whose last mover loses: a position
// without moves (-1) is not counted among its predecessors' values, so 0
// means lost for the player to move.  A subclass lists the moves.
//
// Reachable positions are shared between the positions that lead to them;
// the graph they form has no cycle.
#include <cstdint>
#include <memory>
#include <vector>

namespace ProdCro {

class EtatJeu {
public:
  EtatJeu() = default;
  EtatJeu(const EtatJeu&) = delete;
  EtatJeu& operator=(const EtatJeu&) = delete;
  virtual ~EtatJeu() = default;

  std::vector<std::shared_ptr<EtatJeu>> Accessibles;
  // -2 not yet computed, -1 no move, else the number.  A subclass starts it
  // at -2; a plain position keeps 0 and answers 0 at once.
  std::int64_t Grun = 0;

  // The least number from 0 up that no reachable position has; -1 without
  // moves.  Kept in Grun.
  virtual std::int64_t GetGrundy();
  // The first reachable position of the largest number; none when every
  // reachable position has no move.
  virtual EtatJeu* GetGrundyMax();
  // The first reachable position numbered 0 that has moves of its own.
  virtual EtatJeu* GetGrundyNul();
  virtual void ListerAccessibles() {}
  virtual bool Valable(std::int64_t) { return false; }
};

}  // namespace ProdCro
