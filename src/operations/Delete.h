#pragma once
// The deletion of the shape under the mouse with everything that depends on
// it.  Each mouse move and wheel turn marks, through the walk Highlight,
// the candidate and what would go with it (the shapes built from it by
// constructions, macros and transformations; for a shape, its newer
// points with what goes with them; for a point, the shapes it is a vertex
// of); a click deletes what is marked, from the highest identifier down,
// and regroups the figures that held it.
//
// Its record ("EditDelete") holds "Forms", the deleted shapes' identities
// in increasing identifier, then the deleted shapes written whole
// ("Objects"), then, when any, "BuiltPlaces": each deleted shape built on
// a shape that stays, with its place among the shapes built on that one
// ("Built", with "Id", "Source" and "Place"), which the undo gives back.
// The figures that held them are the step's deleted figures, written as
// they were before anything went, and the figures the regrouping made are
// its created figures.
#include <cstdint>
#include <string>
#include <vector>

#include "operations/SelectOperation.h"

class Delete : public SelectOperation {
public:
  Delete() = default;

  // The shapes marked for deletion, each once, in the order of marking;
  // sorted by identifier during a step, emptied at its end.
  std::vector<Shape*> todelete;

  void Constructor() override;
  void DoOperation() override;
  void EndOperation() override;
  std::string GetName() override;
  // The shapes under p, but points that lie on two shapes or are the
  // vertex of a shape.
  Shape* GetShape(const BasicPoint& p) override;
  // The marking walk: s and what goes with it join todelete.
  void Highlight(Shape* s) override;
  void MouseDown(const BasicPoint& p) override;
  void MouseMove(const BasicPoint& p) override;
  void MouseWheel() override;
  void Paint(Graphics& g) override;
  void RedoOperation(const XmlElement& record) override;
  // The deleted shapes, each written whole (the selection list, tidied).
  XmlElement ToXML(XmlDocument& doc) override;
  // The step's record: the deleted shapes' identities, then ToXML.
  XmlElement ToXml(XmlDocument& doc) override;
  void UndoOperation(const XmlElement& record) override;

private:
  // The shapes the step deleted, in increasing identifier.
  std::vector<Shape*> deleted_;
  // A deleted shape built on one that stays, and its place among the
  // shapes built on that one.
  struct BuiltPlace {
    std::int64_t id, source;
    std::size_t place;
  };
  std::vector<BuiltPlace> builtPlaces_;
};
