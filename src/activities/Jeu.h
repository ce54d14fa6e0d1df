#pragma once
// The base of every number game: the part the application holds while a
// game runs.  The games themselves are built on it.
class Jeu {
public:
  Jeu() = default;
  Jeu(const Jeu&) = delete;
  Jeu& operator=(const Jeu&) = delete;
  virtual ~Jeu() = default;
};
