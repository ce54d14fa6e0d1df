#pragma once
// The identify operation: two points at one place become one (the unbound
// point absorbs the other and takes over its ties), or a free point standing
// on a shape's outline is put on that shape.  Its record names the point
// that stays and either the absorbed point, with the shapes that held it
// and those built from it, or the shape the point was put on.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "geometry/BasicPoint.h"
#include "operations/OperationCodes.h"
#include "operations/SelectOperation.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"

class Figure;
class Point;
class Shape;

class Identifier : public SelectOperation {
public:
  Identifier() = default;

  // The point that stays; the point it absorbs (none when a point is put
  // on a shape); the shape it is put on (none for a merge).
  Point* Remplacement = nullptr;
  Point* Remplace = nullptr;
  Shape* support = nullptr;
  // Just before a merge: the shapes holding the absorbed point and those
  // built from it, by identifier; the surviving point's label text when it
  // has exactly one label.
  std::vector<std::int64_t> shapes;
  std::vector<std::int64_t> csted;
  std::string labremplacement;
  // The merge passed the absorbed point's label to the survivor.
  bool labpassed = false;

  void Constructor() override;
  void DoOperation() override;
  // The common end, then the candidates are forgotten.
  void EndOperation() override;
  std::string GetName() override;
  // The point that would stay under p; Remplace and support are left set
  // for the click.
  Shape* GetShape(const BasicPoint& p) override;
  void MouseDown(const BasicPoint& p) override;
  // The help line alone.
  void Paint(Graphics& g) override;
  void RedoOperation(const XmlElement& record) override;
  // An identification adds nothing to a macro step.
  XmlElement ToMac(XmlDocument& doc, XmlElement& step) override;
  XmlElement ToXML(XmlDocument& doc) override;
  void UndoOperation(const XmlElement& record) override;

  // Which of two coincident points stays: the unbound one, the first of two
  // unbound ones; false for two bound points.
  virtual bool positionner(Point* p1, Point* p2);

private:
  // Both points' figures (or the point's and its support's) leave the
  // document's list, named first for the history.
  void TakeFigures();
  // The merge or the putting on a shape, on the fields.
  void Perform();
  // Where the absorbed point stood in the object list and the drawing order
  // before the merge; -1 for nowhere.
  std::int64_t rang_ = -1;
  std::int64_t plan_ = -1;
  // The survivor's places before the work: a later step's tidy may take it
  // out of the top level, and the undo gives them back.
  std::int64_t stayRang_ = -1;
  std::int64_t stayPlan_ = -1;
  // The figure of the absorbed point's source, taken out with the two
  // points' own when it is another.
  Figure* source_ = nullptr;
  // The absorbed point's conditions before the merge: the shapes it
  // conditioned, by identifier, the point conditioning it (-1 for none)
  // and whether the survivor took that condition over.
  std::vector<std::int64_t> condi_;
  // The division points that end at the absorbed point, with which end:
  // the merge makes them end at the survivor.
  std::vector<std::pair<std::int64_t, std::int64_t>> divs_;
  std::int64_t condby_ = -1;
  bool condpassed_ = false;
  // Its macro ties before the merge: the shapes whose macro record named
  // it, the shapes a macro built from it, and whether its own record
  // passed to the survivor.
  std::vector<std::int64_t> macrecs_;
  std::vector<std::int64_t> maccsted_;
  bool macpassed_ = false;
  // How many transformations the absorbed point carried: the survivor
  // carries them after its own.
  std::int64_t tsfs_ = 0;
  // The survivor's deformation kind before the step: the records it takes
  // set the kind a reading gives them.
  std::int64_t auto_ = 0;
  // Where the surviving point stood before the step: a merge or a putting
  // on moves it onto the absorbed point or its support.
  BasicPoint before_;
  // The shapes a macro built from either point as they stood before the
  // step, their records and places: the undo gives them back as they
  // were, which a replay from the moved initial point may not.
  XmlDocument macDoc_;
  XmlElement macBefore_;
};
