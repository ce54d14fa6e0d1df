#include "operations/CreateGrid.h"

#include <cmath>

#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "geometry/Matrix.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "platform/NumberText.h"
#include "platform/XmlDocument.h"
#include "render/CustomCanvas1.h"
#include "render/HexGrid.h"
#include "render/SquareGrid.h"
#include "shapes/Repere.h"

namespace {

std::int64_t Truncated(double v) {
  if (!std::isfinite(v) || std::fabs(v) > 1e15) return 0;
  return static_cast<std::int64_t>(std::trunc(v));
}

// Divides every shape's document coordinates by r, the axes excepted,
// through the shapes' own change of user coordinates (each point once, the
// clipped ends and radii following); then each shape ends its move.
void ScaleCoordinates(ObjectsList& objects, double r) {
  objects.UpdateUserCoord(HomothetyMatrix(BasicPoint(0, 0), 1 / r));
  for (std::int64_t i = 1; i < objects.count(); ++i)
    if (Shape* s = objects.item(i); s && !dynamic_cast<Point*>(s)) s->EndMove();
}

}  // namespace

CreateGrid::CreateGrid() {
  OpId = OperationCode::CreateGrid;
  const WindContent* doc = Globals::CurrentContent;
  if (doc && doc->TheGrid) {
    oldtype = doc->TheGrid->type;
    oldtaillepoints = Truncated(doc->TheGrid->gs);
    oldrapport = doc->TheGrid->rapport;
  }
}

CreateGrid::CreateGrid(bool) { OpId = OperationCode::CreateGrid; }

bool CreateGrid::DoOper(std::int64_t t, std::int64_t n, double r) {
  if (!(r > 0) || !std::isfinite(r)) return false;
  WindContent* doc = Globals::CurrentContent;
  if (!doc) return false;
  if (r != 1) {
    CustomCanvas1* can = Globals::can;
    Repere* R = can ? can->Rep : nullptr;
    if (R) {
      R->Idx = R->Idx * r;
      R->Idy = R->Idy * r;
      can->Setrepere(*R);
    }
    ScaleCoordinates(doc->TheObjects, r);
  }
  if (t == 0)
    doc->TheGrid.reset();
  else if (t == 1)
    doc->TheGrid = std::make_unique<SquareGrid>(n, r);
  else if (t == 2)
    doc->TheGrid = std::make_unique<HexGrid>(n, r);
  type = t;
  TaillePoints = n;
  return true;
}

void CreateGrid::DoOperation() {
  if (!DoOper(type, TaillePoints, rapport)) return;
  // Removing no grid with no change of unit changes nothing.
  if (type + oldtype > 0 || rapport != 1) AddToHistory();
  EndOperation();
}

void CreateGrid::EndOperation() {
  if (type + oldtype <= 0) return;
  Operation::EndOperation();
  Finished = true;
  if (WindContent* doc = Globals::CurrentContent; doc && doc->CurrentOperation == this)
    doc->CurrentOperation = nullptr;
}

std::string CreateGrid::GetName() { return Dictionnaires::Lookup("ToolsGrid"); }

XmlElement CreateGrid::ToXml(XmlDocument& doc) {
  // The requested grid's own element, made from the operation's fields
  // rather than from the document's grid, which an undo may have replaced
  // by the time the record is written.
  XmlElement e;
  if (type == 1 || type == 2) {
    if (type == 1)
      e = SquareGrid(TaillePoints).XMLPutInContainer(doc);
    else
      e = HexGrid(TaillePoints).XMLPutInContainer(doc);
  } else {
    e = doc.CreateElement(XmlName("ToolsGrid"));
    e.SetAttribute("Type", type > 0 ? type : std::int64_t{0});
    if (type > 0) e.SetAttribute("PointSize", TaillePoints);
  }
  // The ratio is written for a removal too, so that its undo restores the
  // unit.
  e.SetAttribute("Ratio", rapport);
  XmlElement old = doc.CreateElement("OldGrid");
  old.SetAttribute("Type", oldtype);
  old.SetAttribute("PointSize", oldtaillepoints);
  old.SetAttribute("Ratio", oldrapport);
  e.AppendChild(old);
  return e;
}

XmlElement CreateGrid::RecordElement(const XmlElement& record) {
  if (record.IsNull()) return XmlElement();
  const XmlNode first = record.FirstChild();
  if (first.IsNull() || first.Type() != XmlNodeType::Element || first.Name() != XmlName("ToolsGrid"))
    return XmlElement();
  return first.AsElement();
}

void CreateGrid::RedoOperation(const XmlElement& record) {
  const XmlElement e = RecordElement(record);
  if (e.IsNull()) return;
  const std::int64_t t = Truncated(Val(e.GetAttribute("Type")));
  // A record without a ratio keeps the unit.
  const double r = e.HasAttribute("Ratio") ? Val(e.GetAttribute("Ratio")) : 1;
  const std::int64_t n = t != 0 ? Truncated(Val(e.GetAttribute("PointSize"))) : 0;
  if (!DoOper(t, n, r)) return;
  rapport = r;
}

void CreateGrid::UndoOperation(const XmlElement& record) {
  const XmlElement e = RecordElement(record);
  if (e.IsNull()) return;
  const XmlNode o = e.FirstChild();
  if (o.IsNull() || o.Type() != XmlNodeType::Element || o.Name() != "OldGrid") return;
  const XmlElement old = o.AsElement();
  const std::int64_t t = Truncated(Val(old.GetAttribute("Type")));
  const std::int64_t n = t != 0 ? Truncated(Val(old.GetAttribute("PointSize"))) : 0;
  double r = Val(e.GetAttribute("Ratio"));
  // No ratio (0) kept the unit; a negative one is a bad record.
  if (r == 0) r = 1;
  if (!(r > 0)) return;
  if (DoOper(t, n, 1 / r)) rapport = 1 / r;
}
