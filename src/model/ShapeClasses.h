#pragma once
// Fields of shape classes that live in later folders (the kind of a line,
// the angles of standard shapes, the drawing of a cube), for the object
// list's finders and bulk updates; class membership itself is
// Shape::IsKindOf.  Each class installs its accessor when it is built; an
// accessor that is not installed answers "none".  Install them from one
// start-up function, not from static initialisers: the engine is a static
// library and an unreferenced object file never runs its initialisers.
#include <cstdint>
#include <vector>

#include "model/Shape.h"

struct ShapeClasses {
  // The kind (nextre: 0 line, 1 half-line, 2 segment) of a Droite; -1 for a
  // shape that is no Droite.
  static inline std::int64_t (*DroiteKind)(const Shape&) = nullptr;
  // The angle list of a StandardPolygon (cubes included) or a StdCircle;
  // nullptr for any other shape.
  static inline std::vector<double>* (*StdAngles)(Shape&) = nullptr;
  // For a Cube: CubeSkull.update(mode, x) on its drawing, answering true;
  // false for any other shape.
  static inline bool (*UpdateCube)(Shape&, std::int64_t mode, double x) = nullptr;
  // Class tests for a class that does not answer Shape::IsKindOf yet.
  static inline bool (*IsPolygon)(const Shape&) = nullptr;
  static inline bool (*IsRepere)(const Shape&) = nullptr;

  static std::int64_t Droite(const Shape& s) { return DroiteKind ? DroiteKind(s) : s.LineKind(); }
  static std::vector<double>* Angles(Shape& s) { return StdAngles ? StdAngles(s) : nullptr; }
  static bool Cube(Shape& s, std::int64_t mode, double x) { return UpdateCube && UpdateCube(s, mode, x); }
  static bool Polygon(const Shape& s) { return IsPolygon && IsPolygon(s); }
  static bool Repere(const Shape& s) { return IsRepere && IsRepere(s); }

  static void Reset() {
    DroiteKind = nullptr;
    StdAngles = nullptr;
    UpdateCube = nullptr;
    IsPolygon = nullptr;
    IsRepere = nullptr;
  }
};
