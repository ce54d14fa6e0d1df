// The duplication's history record and macro step, and its undo and redo.
#include <cmath>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "app/AppWindow.h"
#include "app/Configuration.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/DocumentRead.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "operations/Duplicate.h"
#include "operations/RecordElements.h"
#include "operations/RecordFields.h"
#include "operations/RecordForms.h"
#include "platform/XmlDocument.h"
#include "transform/ModifTimer.h"

namespace {

using records::ChildElement;
using recordfields::Elements;

// What a record holds, checked before anything changes.
struct Recorded {
  std::vector<Shape*> chosen;
  XmlElement copiesElement;
  // A point copied onto a shape.
  bool single = false;
  BasicPoint move{0, 0};
  double angle = 0;
  double ratio = 1;
  std::int64_t centre = 0;
};

// Leaves the copy out of the constructed shapes of its record's source.
void Unlink(Shape* c) {
  if (!c || !c->ConstructedBy || !c->ConstructedBy->Shape) return;
  c->ConstructedBy->Shape->RemoveConstructedShape(c);
}

bool Trace() { return Globals::Config && Globals::Config->Trace; }

// Whether another figure of the list moves p with its own points.
bool CarriedByAnother(const FigsList& figs, const Figure* f, Point* p) {
  for (std::int64_t k = 0; k < figs.count(); ++k) {
    Figure* g = figs.item(k);
    if (g && g != f &&
        (g->Somm.GetPosition(p) != -1 || g->PtsConsted().GetPosition(p) != -1 || g->PtsSur().GetPosition(p) != -1))
      return true;
  }
  return false;
}

// The figures the replay moves: those of the copies, each once, less a
// figure whose points all move with another already.  The figures read back
// from the record file a constructed point with its shape's copy as well as
// in the figure of its own it may have; moved by both, it would move twice.
void MovedFigures(const ObjectsList& copies, FigsList& figs) {
  FigsList all;
  for (std::int64_t i = 0; i < copies.count(); ++i)
    if (Shape* c = copies.item(i); c && c->Fig) all.AddObject(c->Fig);
  figs.RemoveAll();
  for (std::int64_t k = 0; k < all.count(); ++k) {
    Figure* f = all.item(k);
    bool carried = f->Shapes.count() > 0;
    for (std::int64_t i = 0; carried && i < f->Shapes.count(); ++i) {
      auto* p = dynamic_cast<Point*>(f->Shapes.item(i));
      carried = p && CarriedByAnother(all, f, p);
    }
    if (!carried) figs.AddObject(f);
  }
}

}  // namespace

// The step's own places and maps: the replay moves the copies by the
// step's map at once and builds the snap again from its turn and ratio, the
// drag moved them by its steps, and the two round apart.
void Duplicate::PlaceAsRecorded(const XmlElement& copies) {
  if (!Objects) return;
  const auto asRecorded = [this](const XmlElement& e) {
    Shape* s = Objects->GetShape(recordfields::Id(e));
    if (!s) return;
    if (auto* p = s->ThisPoint()) {
      const XmlElement coord = e.FirstElement("Coord");
      const auto x = recordfields::Number(coord, "X"), y = recordfields::Number(coord, "Y");
      if (x && y && std::isfinite(*x) && std::isfinite(*y)) p->MoveTo(BasicPoint(*x, *y));
    }
    const XmlElement by = e.FirstElement("ConstructedBy");
    ConstructionInfo* c = s->ConstructedBy.get();
    if (by.IsNull() || !c || c->Oper != ConstructionCode::Duplicate || !c->Shape || c->Data.empty() ||
        !std::holds_alternative<Matrix>(c->Data[0]) || recordfields::Id(by) != c->Shape->id)
      return;
    for (const char* n : {"Data00", "Data01", "Data10", "Data11", "Data20", "Data21"})
      if (const auto v = recordfields::Number(by, n); !v || !std::isfinite(*v)) return;
    c->Data[0] = Matrix(by);
  };
  for (const XmlElement& e : Elements(copies)) {
    asRecorded(e);
    for (const XmlElement& c : Elements(e.FirstElement("Childs"))) asRecorded(c);
    // A chain's arc centres too; damaged arc data leave them as the replay
    // put them.
    Shape* s = Objects->GetShape(recordfields::Id(e));
    if (!s || e.FirstElement("InfosArcs").IsNull()) continue;
    try {
      s->XMLReadInfoArcs(e);
    } catch (const DocumentReadError&) {
    }
  }
}

namespace {

std::optional<Recorded> Read(const XmlElement& history, const ObjectsList& objects) {
  Recorded r;
  const XmlElement R = ChildElement(history, 0);
  if (R.IsNull() || !records::FormsShapes(R, objects, r.chosen) || r.chosen.empty()) return std::nullopt;
  r.copiesElement = ChildElement(R, 1);
  if (r.copiesElement.IsNull()) return std::nullopt;
  r.single = r.chosen[0]->IsKindOf(ShapeKind::Point) && r.copiesElement.Name() == Dictionnaires::Lookup("Form");
  if (!r.single) {
    if (r.copiesElement.Name() != XmlName("Objects")) return std::nullopt;
    if (Elements(r.copiesElement).size() < r.chosen.size()) return std::nullopt;
    for (Shape* s : r.chosen)
      if (s->IsKindOf(ShapeKind::Repere) || s->IsKindOf(ShapeKind::Supphom)) return std::nullopt;
  }
  const auto dx = recordfields::Number(R, "DX"), dy = recordfields::Number(R, "DY");
  if (!dx || !dy) return std::nullopt;
  r.move = BasicPoint(*dx, *dy);
  const XmlElement rot = ChildElement(R, 2);
  if (!rot.IsNull()) {
    if (rot.Name() != "Rotation") return std::nullopt;
    const auto a = recordfields::Number(rot, "angle");
    const auto k = rot.GetAttribute("Ratio").empty() ? std::optional<double>(1) : recordfields::Number(rot, "Ratio");
    const XmlElement p = ChildElement(rot, 0);
    if (!a || !k || *k <= 0 || p.IsNull()) return std::nullopt;
    r.angle = *a;
    r.ratio = *k;
    r.centre = recordfields::Id(p);
  }
  return r;
}

}  // namespace

XmlElement Duplicate::ToXml(XmlDocument& doc) {
  XmlElement E = doc.CreateElement(GetName());
  E.SetAttribute("DX", EndPoint.x - StartPoint.x);
  E.SetAttribute("DY", EndPoint.y - StartPoint.y);
  if (tempshape) {
    XmlElement F = FormsOf(doc, *tempshape);
    if (!F.IsNull()) E.AppendChild(F);
  }
  if (CopyPtSur && cop)
    E.AppendChild(cop->XMLPutInContainer(doc));
  else if (copies)
    E.AppendChild(copies->XMLPutInContainer(doc));
  AppendSnap(doc, E);
  return E;
}

XmlElement Duplicate::ToMac(XmlDocument& doc, XmlElement& step) {
  if (!CopyPtSur || !cop) return step;
  XmlElement id = cop->XMLPutIdINContainer(doc);
  Shape* on = cop->PointSur() && cop->PointSur()->count() > 0 ? cop->PointSur()->item(0) : nullptr;
  id.SetAttribute("Forme0", on ? on->id : 0);
  step.AppendChild(id);
  XmlElement info = cop->XMLPutConstructionInfoInContainer(doc);
  if (!info.IsNull()) step.AppendChild(info);
  return step;
}

void Duplicate::UndoOperation(const XmlElement& h) {
  WindContent* doc = Globals::CurrentContent;
  if (!doc || !Objects || !tempshape) return;
  const std::optional<Recorded> r = Read(h, *Objects);
  std::vector<Shape*> made;
  if (r) {
    const std::vector<XmlElement> kids =
        r->single ? std::vector<XmlElement>{r->copiesElement} : Elements(r->copiesElement);
    for (std::size_t i = 0; i < (r->single ? 1 : r->chosen.size()); ++i) {
      Shape* c = Objects->GetShape(recordfields::Id(kids[i]));
      if (!c || (r->single && !c->IsKindOf(ShapeKind::Point))) break;
      made.push_back(c);
    }
  }
  if (!r || made.size() != (r->single ? 1 : r->chosen.size())) {
    records::Refuse();
    return;
  }
  SelectIdForms(ChildElement(h, 0));
  CopyPtSur = r->single;
  copies->RemoveAll();
  for (Shape* c : made) copies->AddObject(c);
  for (auto it = made.rbegin(); it != made.rend(); ++it) {
    Shape* c = *it;
    Unlink(c);
    for (Point* v : c->IsKindOf(ShapeKind::Point) ? std::vector<Point*>() : std::vector<Point*>(c->Points)) Unlink(v);
    if (auto* q = dynamic_cast<Point*>(c); q && CopyPtSur && q->PointSur() && q->PointSur()->count() > 0)
      if (Shape* on = q->PointSur()->item(0)) on->RemoveChild(q);
  }
  {
    WindContent::RemovalBatch batch(*doc);
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
      Shape* c = *it;
      const std::vector<Point*> vertices = c->IsKindOf(ShapeKind::Point) ? std::vector<Point*>() : std::vector<Point*>(c->Points);
      c->Delete();
      for (Point* v : vertices)
        if (v && v->parents.empty() && Objects->GetShape(v->id) == v) v->Delete();
    }
  }
  // A shape whose figure the point copy joined is filed back in the figure
  // it had.
  records::ForgetFigures(h, "Deleted_Figures", *Objects);
  ReDeleteCreatedFigures(h);
  ReCreateDeletedFigures(h);
  copies->RemoveAll();
  Objects->unselectAll();
  if (Globals::wnd) Globals::wnd->Refresh();
}

void Duplicate::RedoOperation(const XmlElement& h) {
  WindContent* doc = Globals::CurrentContent;
  if (!doc || !Objects || !tempshape) return;
  const std::optional<Recorded> r = Read(h, *Objects);
  if (!r) {
    records::Refuse();
    return;
  }
  const XmlElement av = ChildElement(h, 0);
  SelectIdForms(av);
  if (r->single) {
    // The copy is made again where the record has it and put on the shape
    // it lay on; the figures are those the record holds.
    auto* pt = dynamic_cast<Point*>(r->chosen[0]);
    const XmlElement coord = ChildElement(r->copiesElement, 0);
    const auto x = recordfields::Number(coord, "X"), y = recordfields::Number(coord, "Y");
    XmlElement on = r->copiesElement.FirstElement(XmlName("PointSur"));
    if (on.IsNull()) on = r->copiesElement.FirstElement("PointSur");
    Shape* A = Objects->GetShape(recordfields::Id(ChildElement(on, 0)));
    const std::int64_t id = recordfields::Id(r->copiesElement);
    if (!pt || !x || !y || !A || A == pt || id <= 0 || Objects->GetShape(id)) {
      records::Refuse();
      return;
    }
    Point* q = Objects->make<Point>(BasicPoint(*x, *y));
    q->id = id;
    Objects->updateids();
    q->EndConstruction();
    // On the side the record names: the place may lie on two.
    const auto side = recordfields::Number(ChildElement(on, 0), "NrCote");
    pt->PutDuplicateOn(A, q, side && *side >= 0 && *side == std::trunc(*side) ? static_cast<std::int64_t>(*side) : -1);
    doc->OptimizeChanged();
    records::ForgetFigures(h, "Created_Figures", *Objects);
    ReDeleteDeletedFigures(h);
    ReCreateCreatedFigures(*Objects, h);
    // Without the trace, or for a step too short to be seen, the copy stays
    // where the record puts it.
    if (Trace()) {
      if ((BasicPoint(*x, *y) - pt->Bpt).norme() / 60 > 0.01) {
        CopyPtSur = true;
        cop = q;
        copies->RemoveAll();
        copies->AddObject(q);
        StartPoint = pt->Bpt;
        EndPoint = BasicPoint(*x, *y);
        q->MoveTo(StartPoint);
        Globals::dret = std::make_unique<ModifTimer>(this);
      }
    }
    if (Globals::wnd) Globals::wnd->Refresh();
    return;
  }
  ReDeleteDeletedFigures(h);
  CopyPtSur = false;
  SetCopies(BasicPoint(0, 0));
  LierGroupes();
  reputids(r->copiesElement);
  ReCreateCreatedFigures(*copies, h);
  MovedFigures(*copies, Figs);
  EndPoint = r->move;
  StartPoint = BasicPoint(0, 0);
  Angle = r->angle;
  AjustRatio = r->ratio;
  fid = r->centre;
  const Matrix M = Translationmatrix(EndPoint);
  if (Trace() && (EndPoint - StartPoint).norme() / 60 > 0.01) {
    oldtempshape = tempshape;
    tempshape = copies.get();
    recorded_ = r->copiesElement;
    Globals::dret = std::make_unique<ModifTimer>(this);
  } else {
    Figs.Move(M);
    EndOper1(M);
    PlaceAsRecorded(r->copiesElement);
  }
  if (Globals::wnd) Globals::wnd->Refresh();
}
