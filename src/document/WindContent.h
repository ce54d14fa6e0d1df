#pragma once
// The document: its object list (which owns every shape built in it), its
// figures, intersection records, labels and transformations, and the
// drawing order by plane.
#include <cstdint>
#include <optional>
#include <vector>

#include "model/FigsList.h"
#include "model/IntersecList.h"
#include "model/LabList.h"
#include "model/ObjectsList.h"
#include "model/TransfosList.h"
#include "platform/XmlDocument.h"

class Operation;
class Shape;

class WindContent {
public:
  WindContent() = default;
  WindContent(const WindContent&) = delete;
  WindContent& operator=(const WindContent&) = delete;

  // Declared before the lists that refer to its shapes, so that it is
  // dropped after them.
  ObjectsList TheObjects;
  FigsList TheFigs;
  IntersecList TheIntersecs;
  LabList TheLabs;
  TransfosList TheTransfos;
  // Shape identifiers by drawing plane: index 0 at the back (the axes), the
  // last index in front.
  std::vector<std::int64_t> plans;
  Operation* CurrentOperation = nullptr;
  // The operation being undone or redone.
  Operation* curoper = nullptr;
  // The XML document of the history of operations; none until the history
  // is created.
  std::optional<XmlDocument> Oplist;
  bool isaundoredo = false;

  // Adds s to the objects and enters it in the drawing order: on top when
  // its plan is -1 (or negative), else at that plane (appended past the
  // end).
  void Addshape(Shape* s);
  bool ForHisto() const { return !isaundoredo; }
};
