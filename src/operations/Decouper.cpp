#include "operations/Decouper.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "app/AppWindow.h"
#include "app/Configuration.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "operations/RecordElements.h"
#include "operations/RecordFields.h"
#include "operations/RecordForms.h"
#include "platform/Graphics.h"
#include "platform/XmlDocument.h"
#include "render/CustomCanvas1.h"

namespace {

// Polygons but cubes and bands, and full circles.
bool Cuttable(Shape* s) {
  if (!s) return false;
  if (!s->IsKindOf(ShapeKind::Polygon) && !s->IsKindOf(ShapeKind::Circle)) return false;
  return !s->IsKindOf(ShapeKind::Cube) && !s->IsKindOf(ShapeKind::Arc) && !s->isaellipse() &&
         !s->IsKindOf(ShapeKind::Bande);
}

std::optional<BasicPoint> Pixels(const BasicPoint& p) {
  if (!Globals::can) return p;
  return Globals::can->transform(p);
}

}  // namespace

Decouper::Decouper() { OpId = OperationCode::Decouper; }
Decouper::~Decouper() = default;

void Decouper::Constructor() {
  MultipleSelectOperation::Constructor();
  OpId = OperationCode::Decouper;
  if (Globals::wnd) Globals::wnd->PointerPolyg();
}

std::string Decouper::GetName() { return Dictionnaires::Lookup("Decouper"); }

bool Decouper::KeepsCurrentShape() const { return true; }

Shape* Decouper::GetShape(const BasicPoint& p) {
  if (CurrentItemToSet <= 1) {
    Operation::GetShape(p);
    if (!Visible) return nullptr;
    // Only what can be cut is offered, by the wheel as by the mouse.
    for (std::int64_t i = Visible->count() - 1; i >= 0; --i)
      if (!Cuttable(Visible->item(i))) Visible->RemoveObject(Visible->item(i));
    nobj = Visible->count();
    if (Visible->count() == 0 || iobj < 0 || iobj >= Visible->count()) return nullptr;
    return Visible->item(iobj);
  }
  if (!Objects) return nullptr;
  Visible = Objects->FindPoint(p);
  for (std::int64_t i = Visible->count() - 1; i >= 0; --i) {
    auto* pt = dynamic_cast<Point*>(Visible->item(i));
    if (!pt || !Choixvalide(pt)) Visible->RemoveObject(Visible->item(i));
  }
  if (Visible->count() == 0) return nullptr;
  nobj = Visible->count();
  if (iobj < 0 || iobj >= Visible->count()) return nullptr;
  return Visible->item(iobj);
}

bool Decouper::OnStandard(Point* pt) {
  Shape* S = CurrentShape;
  return S->GetIndexPoint(pt) != -1 || (pt->ConstructedBy && pt->ConstructedBy->Shape == S);
}

bool Decouper::Choixvalide(Point* pt) {
  Shape* S = CurrentShape;
  if (!pt || !S) return false;
  if (CurrentItemToSet <= 2) return S->std ? OnStandard(pt) : S->PointOnSide(pt->Bpt) != -1;
  if (!CutPts.empty() && (pt == CutPts.back() || pt == CutPts.front())) return false;
  return S->std ? OnStandard(pt) : true;
}

bool Decouper::ValidPointOnSide(Point* pt) {
  Shape* S = CurrentShape;
  if (!pt || !S) return false;
  const bool divides = S->PointOnSide(pt->Bpt) != -1 && pt->ConstructedBy && pt->ConstructedBy->Shape == S &&
                       pt->ConstructedBy->Oper == ConstructionCode::DivisionPoint;
  if (!pt->IsChildOf(S) && !divides && !pt->duplicateorcut()) return false;
  // A circle's own centre is no border point.
  return !(S->IsKindOf(ShapeKind::Circle) && !S->Points.empty() && S->Points[0] == pt);
}

bool Decouper::SetItem(Shape* s) {
  if (!s) return false;
  if (CurrentItemToSet <= 1) {
    // The step starts here: its entry covers every later pick.
    Entry.Clear();
    pointsMade_ = false;
    CurrentShape = s;
    if (s->std) s->Show();
    s->MoveToFront();
    return true;
  }
  auto* pt = dynamic_cast<Point*>(s);
  Shape* S = CurrentShape;
  if (!pt || !S || !Objects) return false;
  Point* c = nullptr;
  if (ValidPointOnSide(pt)) {
    c = pt;
  } else if (!S->std && S->PointOnSide(pt->Bpt) != -1) {
    // The new point joins the shape's figure: the figure as it was before
    // the cut's first such point is what the undo gives back.
    if (!pointsMade_) Entry.Deleting(S->Fig);
    pointsMade_ = true;
    c = Objects->make<Point>(pt->Bpt);
    c->EndConstruction();
    c->PutOn(S);
    c->placerptsursurfigure();
  } else if (S->pInShape(pt->Bpt)) {
    c = pt;
  } else {
    return false;
  }
  CutPts.push_back(c);
  // A line that would end the cut is refused when the border between its
  // ends cannot be walked.
  if (CurrentItemToSet >= 3 && ValidPointOnSide(c) && !WalksReachTheirEnds()) {
    CutPts.pop_back();
    return false;
  }
  ++ncutpt;
  return true;
}

bool Decouper::FinishedSelecting() {
  return CurrentItemToSet > 3 && !CutPts.empty() && ValidPointOnSide(CutPts.back());
}

void Decouper::EndOperation() {
  MultipleSelectOperation::EndOperation();
  // A cut ended before its last pick records nothing; the points its picks
  // made stay.
  Entry.Clear();
  pointsMade_ = false;
  CutPts.clear();
  Cut = {nullptr, nullptr};
  ncutpt = 0;
}

void Decouper::Paint(Graphics& g) {
  MultipleSelectOperation::Paint(g);
  g.Bold(true);
  using namespace Dictionnaires;
  if (CurrentItemToSet <= 1) {
    Help(g, choose() + aform() + tocut());
    return;
  }
  if (CurrentItemToSet == 2) {
    Help(g, choose() + thefirstcutpoint());
    return;
  }
  const Color saved = g.ForeColor();
  if (Globals::Config) g.ForeColor(Globals::Config->Weightlesscolor.col);
  for (std::size_t i = 1; i < CutPts.size(); ++i) {
    const auto a = Pixels(CutPts[i - 1]->Bpt), b = Pixels(CutPts[i]->Bpt);
    if (a && b) g.DrawLine(a->x, a->y, b->x, b->y);
  }
  g.ForeColor(saved);
  if (!CurrentHighlightedShape) {
    Help(g, choose() + anothercutpoint());
    return;
  }
  if (auto* h = dynamic_cast<Point*>(CurrentHighlightedShape); h && !CutPts.empty()) {
    if (Globals::Config) g.ForeColor(Globals::Config->Weightlesscolor.col);
    const auto a = Pixels(CutPts.back()->Bpt), b = Pixels(h->Bpt);
    if (a && b) g.DrawLine(a->x, a->y, b->x, b->y);
    g.ForeColor(saved);
  }
}

// --- History.

XmlElement Decouper::ToXML(XmlDocument& doc) {
  XmlElement E = doc.CreateElement(Dictionnaires::Lookup("OperaCut"));
  if (CurrentShape) E.AppendChild(CurrentShape->XMLPutIdINContainer(doc));
  XmlElement F = doc.CreateElement(Dictionnaires::Lookup("Forms"));
  F.SetAttribute("NCutPoints", ncutpt);
  for (Shape* s : Cut)
    if (s) F.AppendChild(s->XMLPutInContainer(doc));
  E.AppendChild(F);
  return E;
}

XmlElement Decouper::ToMac(XmlDocument& doc) {
  XmlElement F = doc.CreateElement(Dictionnaires::Lookup("Forms"));
  F.SetAttribute("NCutPoints", ncutpt);
  for (Shape* s : {Cut[0], Cut[1], CurrentShape})
    if (s) F.AppendChild(s->XMLPutIdINContainer(doc));
  return F;
}

namespace {

// The cut shape and the two pieces a record names, each still in the
// document and of its kind; false when the record does not fit.
bool ReadCut(const XmlElement& history, const ObjectsList& objects, Shape*& S, std::array<Shape*, 2>& pieces) {
  const XmlElement R = records::ChildElement(history, 0);
  if (R.IsNull() || R.Name() != Dictionnaires::Lookup("OperaCut")) return false;
  const XmlElement id = records::ChildElement(R, 0);
  const XmlElement F = records::ChildElement(R, 1);
  if (id.IsNull() || F.IsNull() || F.Name() != Dictionnaires::Lookup("Forms")) return false;
  const auto n = recordfields::Number(F, "NCutPoints");
  if (!n || *n < 2 || *n != std::trunc(*n)) return false;
  S = objects.GetShape(recordfields::Id(id));
  if (!S || !Cuttable(S)) return false;
  for (std::size_t k = 0; k < 2; ++k) {
    const XmlElement e = records::ChildElement(F, k);
    pieces[k] = e.IsNull() ? nullptr : objects.GetShape(recordfields::Id(e));
    if (!pieces[k] || !pieces[k]->IsKindOf(ShapeKind::Lacet) || pieces[k] == S) return false;
  }
  return pieces[0] != pieces[1];
}

// Calls f on the element of every shape a figure list of the history
// record names.
template <class F>
void EachFigureShape(const XmlElement& history, const char* which, F f) {
  for (const XmlElement& container : recordfields::Elements(history.FirstElement(which)))
    for (const XmlElement& e : recordfields::Elements(container)) f(e);
}

// The elements of the points a shape's element holds ("Childs"), which the
// figure list does not name apart.
std::vector<XmlElement> Childs(const XmlElement& shape) { return recordfields::Elements(shape.FirstElement("Childs")); }

// The identifiers of the shapes of a figure list of the history record,
// with the points each shape holds.
std::vector<std::int64_t> FigureShapes(const XmlElement& history, const char* which) {
  std::vector<std::int64_t> ids;
  EachFigureShape(history, which, [&](const XmlElement& e) {
    ids.push_back(records::Int(e, "Id"));
    for (const XmlElement& p : Childs(e)) ids.push_back(records::Int(p, "Id"));
  });
  return ids;
}

// The points the picks put on S: lying on S in the figures the cut made,
// and in none of those it took away.
std::vector<Point*> PointsMadeOn(Shape* S, const XmlElement& history, const ObjectsList& objects) {
  const std::vector<std::int64_t> kept = FigureShapes(history, "Deleted_Figures");
  std::vector<Point*> made;
  for (std::int64_t id : FigureShapes(history, "Created_Figures")) {
    if (std::find(kept.begin(), kept.end(), id) != kept.end()) continue;
    auto* p = dynamic_cast<Point*>(objects.GetShape(id));
    if (p && p->PointSur() && p->PointSur()->GetPosition(S) != -1 &&
        std::find(made.begin(), made.end(), p) == made.end())
      made.push_back(p);
  }
  return made;
}

// Those points made again on S where the record wrote them, for the redo:
// the pieces read back are built on them.
std::vector<Point*> MakePointsAgain(Shape* S, const XmlElement& history, ObjectsList& objects) {
  const std::vector<std::int64_t> kept = FigureShapes(history, "Deleted_Figures");
  std::vector<Point*> made;
  EachFigureShape(history, "Created_Figures", [&](const XmlElement& e) {
    if (records::Int(e, "Id") != S->id) return;
    for (const XmlElement& p : Childs(e)) {
      const std::int64_t id = records::Int(p, "Id");
      if (id <= 0 || objects.GetShape(id) || std::find(kept.begin(), kept.end(), id) != kept.end()) continue;
      // Read from its element, with the colours and the thickness the
      // cut gave it.
      auto* q = dynamic_cast<Point*>(objects.CreateShape(p));
      if (!q || !std::isfinite(q->Bpt.x) || !std::isfinite(q->Bpt.y)) continue;
      objects.updateids();
      q->EndConstruction();
      q->PutOn(S);
      made.push_back(q);
    }
  });
  return made;
}

}  // namespace

void Decouper::UndoOperation(const XmlElement& h) {
  WindContent* doc = Globals::CurrentContent;
  if (!doc || !Objects) return;
  Shape* S = nullptr;
  if (!ReadCut(h, *Objects, S, Cut)) {
    Cut = {nullptr, nullptr};
    records::Refuse();
    return;
  }
  CurrentShape = S;
  const std::vector<Point*> made = PointsMadeOn(S, h, *Objects);
  {
    WindContent::RemovalBatch batch(*doc);
    for (Shape* piece : Cut) {
      const std::vector<Point*> vertices = piece->Points;
      piece->Delete();
      for (Point* v : vertices)
        if (v && v->parents.empty() && Objects->GetShape(v->id) == v) v->Delete();
    }
    for (Point* p : made) p->Delete();
  }
  // A merge of the cut shape's figure with those of cut points lying
  // outside it is undone by the figures as they were.
  records::ForgetFigures(h, "Deleted_Figures", *Objects);
  ReDeleteCreatedFigures(h);
  ReCreateDeletedFigures(h);
  Cut = {nullptr, nullptr};
  if (Globals::wnd) Globals::wnd->Refresh();
}

void Decouper::RedoOperation(const XmlElement& h) {
  WindContent* doc = Globals::CurrentContent;
  if (!doc || !Objects) return;
  const XmlElement R = records::ChildElement(h, 0);
  const XmlElement F = records::ChildElement(R, 1);
  const auto n = recordfields::Number(F, "NCutPoints");
  Shape* S = Objects->GetShape(recordfields::Id(records::ChildElement(R, 0)));
  if (R.Name() != Dictionnaires::Lookup("OperaCut") || F.Name() != Dictionnaires::Lookup("Forms") || !n ||
      *n < 2 || !S || !Cuttable(S) || recordfields::Elements(F).size() != 2) {
    records::Refuse();
    return;
  }
  // The points the picks made come first: the pieces are built on them.
  // A record that would not read back then is refused, and they go again.
  const std::vector<Point*> made = MakePointsAgain(S, h, *Objects);
  const XmlElement created = h.FirstElement("Created_Figures").FirstElement(XmlName("Objects"));
  if (!created.IsNull() && !doc->ReloadReads(created)) {
    {
      WindContent::RemovalBatch batch(*doc);
      for (Point* p : made) p->Delete();
    }
    records::Refuse();
    return;
  }
  // The pieces come back from the record, and the shapes of a merged
  // figure are filed in it again.
  records::ForgetFigures(h, "Created_Figures", *Objects);
  ReDeleteDeletedFigures(h);
  ReCreateCreatedFigures(h);
  if (Globals::wnd) Globals::wnd->Refresh();
}
