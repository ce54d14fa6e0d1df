#pragma once
// Class tests of the shape classes that live in later folders (lines, axes,
// polygons, standard shapes, cubes), for the object list's finders and bulk
// updates.  Each class installs its test when it is built; a test that is
// not installed answers "not of that class".  Install them from one start-up
// function, not from static initialisers: the engine is a static library
// and an unreferenced object file never runs its initialisers.
#include <cstdint>
#include <vector>

class Shape;

struct ShapeClasses {
  // The kind (nextre: 0 line, 1 half-line, 2 segment) of a Droite; -1 for a
  // shape that is no Droite.
  static inline std::int64_t (*DroiteKind)(const Shape&) = nullptr;
  // An instance of the two-point class Bipoint itself, not of a subclass.
  static inline bool (*IsBareBipoint)(const Shape&) = nullptr;
  // A Polygon or one of its subclasses.
  static inline bool (*IsPolygon)(const Shape&) = nullptr;
  // The coordinate axes.
  static inline bool (*IsRepere)(const Shape&) = nullptr;
  // The angle list of a StandardPolygon (cubes included) or a StdCircle;
  // nullptr for any other shape.
  static inline std::vector<double>* (*StdAngles)(Shape&) = nullptr;
  // For a Cube: CubeSkull.update(mode, x) on its drawing, answering true;
  // false for any other shape.
  static inline bool (*UpdateCube)(Shape&, std::int64_t mode, double x) = nullptr;

  static std::int64_t Droite(const Shape& s) { return DroiteKind ? DroiteKind(s) : -1; }
  static bool BareBipoint(const Shape& s) { return IsBareBipoint && IsBareBipoint(s); }
  static bool Polygon(const Shape& s) { return IsPolygon && IsPolygon(s); }
  static bool Repere(const Shape& s) { return IsRepere && IsRepere(s); }
  static std::vector<double>* Angles(Shape& s) { return StdAngles ? StdAngles(s) : nullptr; }
  static bool Cube(Shape& s, std::int64_t mode, double x) { return UpdateCube && UpdateCube(s, mode, x); }

  static void Reset() {
    DroiteKind = nullptr;
    IsBareBipoint = nullptr;
    IsPolygon = nullptr;
    IsRepere = nullptr;
    StdAngles = nullptr;
    UpdateCube = nullptr;
  }
};
