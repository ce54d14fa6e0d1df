#pragma once
// The document's intersection records, one per pair of shapes that carries
// intersection points.  Records are shared with the points that use them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/Intersec.h"
#include "model/Liste.h"

class Shape;

class IntersecList : public Liste<Intersec, std::shared_ptr<Intersec>> {
public:
  IntersecList() = default;

  // Every record in which s takes part, in list order.
  std::vector<std::shared_ptr<Intersec>> Find(const Shape* s) const;
  // The first record of the pair {a, b}, in either order; none when absent.
  std::shared_ptr<Intersec> Find(const Shape* a, const Shape* b) const;
  Intersec* item(std::int64_t i) const { return element(i); }

  // The writes keep the index of pairs right.
  void AddObject(const std::shared_ptr<Intersec>& e) override;
  void concat(const std::shared_ptr<Intersec>& e) override;
  void RemoveAll() override;
  void RemoveObject(const Intersec* e) override;

private:
  // A record's pair never changes once made: the records of each pair, in
  // list order, so that a lookup does not scan the whole list.
  using Pair = std::pair<const Shape*, const Shape*>;
  struct PairHash {
    std::size_t operator()(const Pair& p) const {
      const std::size_t a = std::hash<const Shape*>()(p.first);
      return a ^ (std::hash<const Shape*>()(p.second) + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
    }
  };
  static Pair Key(const Shape* a, const Shape* b) { return std::less<const Shape*>()(b, a) ? Pair(b, a) : Pair(a, b); }
  void Indexed(const std::shared_ptr<Intersec>& e);
  std::unordered_map<Pair, std::vector<Intersec*>, PairHash> byPair_;
};
