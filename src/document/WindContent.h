#pragma once
// The document: its object list (which owns every shape built in it), its
// figures, intersection records, labels and transformations, and the
// drawing order by plane.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/FigsList.h"
#include "model/IntersecList.h"
#include "model/LabList.h"
#include "model/ObjectsList.h"
#include "model/TransfosList.h"
#include "platform/XmlDocument.h"

class Operation;
class Point;
class Repere;
class Shape;

class WindContent {
public:
  WindContent() = default;
  ~WindContent();
  WindContent(const WindContent&) = delete;
  WindContent& operator=(const WindContent&) = delete;

  // Declared before the lists that refer to its shapes, so that it is
  // dropped after them.
  ObjectsList TheObjects;
  FigsList TheFigs;
  IntersecList TheIntersecs;
  LabList TheLabs;
  TransfosList TheTransfos;
  // Figures that shapes name while no figure list holds them (a figure
  // joined during an undo or a redo, which TheFigs does not take): kept
  // alive for the document's life.
  std::vector<std::shared_ptr<Figure>> KeptFigs;
  // Transformations taken out of the document by a deletion, still named by
  // the records of their images and by figure links.
  std::vector<std::shared_ptr<Transformation>> KeptTransfos;
  // Shape identifiers by drawing plane: index 0 at the back (the axes), the
  // last index in front.
  std::vector<std::int64_t> plans;
  Operation* CurrentOperation = nullptr;
  // The shapes that define the units of length (its side IcotUL) and of
  // area, none by default, and the units' values.
  Shape* SHUL = nullptr;
  std::int64_t IcotUL = 0;
  Shape* SHUA = nullptr;
  double UL = 1;
  double UA = 1;
  // The operation being undone or redone.
  Operation* curoper = nullptr;
  // The XML document of the history of operations; none until the history
  // is created.
  std::optional<XmlDocument> Oplist;
  bool isaundoredo = false;
  // A macro is being recorded.
  bool MacroCreation = false;
  // New shapes are drawn with arrow tips on their sides; their vertices are
  // drawn as points.
  bool PolygFleches = false;
  bool PolygPointes = false;
  // Every figure deforms by affinities, resp. similarities; nothing sets
  // them.
  bool drapaff = false;
  bool drapeucli = false;

  // Adds s to the objects and places it in the drawing order: on top
  // (AddPlan) when its plan is negative; else into entry plan, replacing
  // what it held, or appended past the end.
  void Addshape(Shape* s);
  // Appends s's identifier on top and sets its plan, unless it is there
  // already or s is a point lying on shapes (painted with its supports).
  void AddPlan(Shape* s);
  bool ForHisto() const { return !isaundoredo; }
  // The first object when it is the axes; none otherwise.
  Repere* GetRepere() const;
  // Takes s out of the drawing order and the objects, then renumbers.
  void removeobject(Shape* s);
  // Every object's plan := the first entry holding its identifier, or -1.
  void UpdatePlans();
  // The shape of identifier id goes behind every shape but the backmost
  // (the axes), resp. in front of all; nothing when id is not drawn.
  void MoveBack(std::int64_t id);
  void MoveFront(std::int64_t id);
  // Takes out of the objects every point that a shape holds and that has no
  // construction record or the duplicated-point one (code 10).
  void Optimize();
  // Optimize's result for the points whose state changed since the last
  // tidy (points added, or that took a parent: NoteTidyCandidate), so that
  // a point's end of construction costs no walk over the whole document.
  void OptimizeChanged();
  void NoteTidyCandidate(Point* p);
  // Brings the support of every transformation to the front.
  void RemettreTsfAvantPlan();

private:
  std::vector<Point*> tidyCandidates_;
};
