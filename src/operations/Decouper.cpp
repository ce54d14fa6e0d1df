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
#include "model/DocumentRead.h"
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
  WindContent* doc = Globals::CurrentContent;
  if (CurrentItemToSet <= 1) {
    // The step starts here: its entry covers every later pick.
    Entry.Clear();
    pointsMade_ = false;
    picks_ = 0;
    CurrentShape = s;
    planBefore_ = doc ? doc->PlanOf(s->id) : -1;
    shown_ = s->std && s->Hidden;
    if (s->std) s->Show();
    s->MoveToFront();
    if (shown_ || (doc && doc->PlanOf(s->id) != planBefore_)) RecordPicks();
    return true;
  }
  auto* pt = dynamic_cast<Point*>(s);
  Shape* S = CurrentShape;
  if (!pt || !S || !Objects) return false;
  // An undo took the picks back: the cut starts again.
  if (!PicksStand()) {
    EndOperation();
    return false;
  }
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
    // Held by the shape, it leaves the top level, as a reading takes it.
    if (doc) {
      doc->NoteTidyCandidate(c);
      doc->OptimizeChanged();
    }
    RecordPicks();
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

void Decouper::RecordPicks() {
  WindContent* doc = Globals::CurrentContent;
  if (!doc || !CurrentShape) return;
  if (picks_) doc->DropRecord(picks_, false);
  // The figure that took the points the picks made, as the cut names it.
  HistoryEntry picks = Entry;
  if (pointsMade_) picks.Created(CurrentShape->Fig);
  std::swap(Entry, picks);
  picks_ = doc->RecordSoFar(*this);
  std::swap(Entry, picks);
}

bool Decouper::PicksStand() const {
  const WindContent* doc = Globals::CurrentContent;
  return !picks_ || (doc && doc->TotalOperation == picks_ && doc->CurrentOp == doc->Histo.ChildCount() - 1);
}

void Decouper::EndOperation() {
  // A cut ended before its last pick takes back what its picks changed.
  // Dropped without its end, it leaves their step.
  if (picks_)
    if (WindContent* doc = Globals::CurrentContent; doc && PicksStand()) doc->DropRecord(picks_, true);
  picks_ = 0;
  planBefore_ = -1;
  shown_ = false;
  MultipleSelectOperation::EndOperation();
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
  if (CurrentShape) {
    XmlElement id = CurrentShape->XMLPutIdINContainer(doc);
    // Where the picks and the cut took it from in the drawing order.
    if (planBefore_ >= 0) id.SetAttribute("OldPlan", planBefore_);
    if (shown_) id.SetAttribute("Shown", "1");
    E.AppendChild(id);
  }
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
// document and of its kind; false when the record does not fit.  The
// record of picks that cut nothing names no piece.
bool ReadCut(const XmlElement& history, const ObjectsList& objects, Shape*& S, std::array<Shape*, 2>& pieces) {
  pieces = {nullptr, nullptr};
  const XmlElement R = records::ChildElement(history, 0);
  if (R.IsNull() || R.Name() != Dictionnaires::Lookup("OperaCut")) return false;
  const XmlElement id = records::ChildElement(R, 0);
  const XmlElement F = records::ChildElement(R, 1);
  if (id.IsNull() || F.IsNull() || F.Name() != Dictionnaires::Lookup("Forms")) return false;
  const auto n = recordfields::Number(F, "NCutPoints");
  const bool picks = recordfields::Elements(F).empty();
  if (!n || *n < (picks ? 0 : 2) || *n != std::trunc(*n)) return false;
  S = objects.GetShape(recordfields::Id(id));
  if (!S || !Cuttable(S)) return false;
  if (picks) return true;
  for (std::size_t k = 0; k < 2; ++k) {
    const XmlElement e = records::ChildElement(F, k);
    pieces[k] = e.IsNull() ? nullptr : objects.GetShape(recordfields::Id(e));
    if (!pieces[k] || !pieces[k]->IsKindOf(ShapeKind::Lacet) || pieces[k] == S) return false;
  }
  return pieces[0] != pieces[1];
}

// s at place n of the drawing order.
void Replace(WindContent& doc, Shape* s, std::int64_t n) {
  if (n < 0) return;
  doc.SetPosition(s, n);
  doc.UpdatePlans();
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

// The elements of the points the picks put on S: held by S in the figures
// the cut made, and in none of those it took away.
std::vector<XmlElement> MadeOn(Shape* S, const XmlElement& history) {
  const std::vector<std::int64_t> kept = FigureShapes(history, "Deleted_Figures");
  std::vector<XmlElement> made;
  EachFigureShape(history, "Created_Figures", [&](const XmlElement& e) {
    if (records::Int(e, "Id") != S->id) return;
    for (const XmlElement& p : Childs(e)) {
      const std::int64_t id = records::Int(p, "Id");
      if (id > 0 && std::find(kept.begin(), kept.end(), id) == kept.end()) made.push_back(p);
    }
  });
  return made;
}

// Those points, for the undo.
std::vector<Point*> PointsMadeOn(Shape* S, const XmlElement& history, const ObjectsList& objects) {
  std::vector<Point*> made;
  for (const XmlElement& e : MadeOn(S, history)) {
    auto* p = dynamic_cast<Point*>(objects.GetShape(records::Int(e, "Id")));
    if (p && p->PointSur() && p->PointSur()->GetPosition(S) != -1 &&
        std::find(made.begin(), made.end(), p) == made.end())
      made.push_back(p);
  }
  return made;
}

// Those points made again on S from their elements, for the redo: the
// pieces read back are built on them.  None when an element does not read.
std::optional<std::vector<Point*>> MakePointsAgain(Shape* S, const XmlElement& history, ObjectsList& objects) {
  std::vector<Point*> made;
  try {
    for (const XmlElement& p : MadeOn(S, history)) {
      if (objects.GetShape(records::Int(p, "Id"))) continue;
      // Read from its element, with the colours and the thickness the
      // cut gave it, and on S where it was.
      auto* q = dynamic_cast<Point*>(objects.CreateShape(p));
      if (!q || !std::isfinite(q->Bpt.x) || !std::isfinite(q->Bpt.y)) continue;
      objects.updateids();
      q->EndConstruction();
      made.push_back(q);
      q->XMLReadCarac(p);
      if (!q->PointSur() || q->PointSur()->GetPosition(S) == -1) throw DocumentReadError("a made point off its shape");
    }
  } catch (const std::exception&) {
    if (WindContent* doc = Globals::CurrentContent) {
      WindContent::RemovalBatch batch(*doc);
      for (Point* q : made) q->Delete();
    }
    return std::nullopt;
  }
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
      if (!piece) continue;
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
  // The cut shape goes back to its place in the drawing order, hidden
  // again when the first pick showed it.
  const XmlElement id = records::ChildElement(records::ChildElement(h, 0), 0);
  if (id.HasAttribute("OldPlan")) Replace(*doc, S, records::Int(id, "OldPlan"));
  if (records::Int(id, "Shown") == 1) S->Hide();
  Cut = {nullptr, nullptr};
  if (Globals::wnd) Globals::wnd->Refresh();
}

void Decouper::RedoOperation(const XmlElement& h) {
  WindContent* doc = Globals::CurrentContent;
  if (!doc || !Objects) return;
  const XmlElement R = records::ChildElement(h, 0);
  const XmlElement F = records::ChildElement(R, 1);
  const auto n = recordfields::Number(F, "NCutPoints");
  const XmlElement id = records::ChildElement(R, 0);
  Shape* S = Objects->GetShape(recordfields::Id(id));
  const std::size_t pieces = recordfields::Elements(F).size();
  if (R.Name() != Dictionnaires::Lookup("OperaCut") || F.Name() != Dictionnaires::Lookup("Forms") || !n ||
      *n < (pieces == 0 ? 0 : 2) || !S || !Cuttable(S) || (pieces != 2 && pieces != 0)) {
    records::Refuse();
    return;
  }
  // The points the picks made come first: the pieces are built on them.
  // A record that would not read back then is refused, and they go again.
  const std::optional<std::vector<Point*>> again = MakePointsAgain(S, h, *Objects);
  if (!again) {
    records::Refuse();
    return;
  }
  const std::vector<Point*>& made = *again;
  const XmlElement created = h.FirstElement("Created_Figures").FirstElement(XmlName("Objects"));
  if (!created.IsNull() && !doc->ReloadReads(created)) {
    {
      WindContent::RemovalBatch batch(*doc);
      for (Point* p : made) p->Delete();
    }
    records::Refuse();
    return;
  }
  // The cut shape shown, the pieces back from the record, the shapes of a
  // merged figure filed in it again; then the cut shape in its place as the
  // step left it, which counts the pieces' planes below it.
  if (records::Int(id, "Shown") == 1) S->Show();
  records::ForgetFigures(h, "Created_Figures", *Objects);
  ReDeleteDeletedFigures(h);
  ReCreateCreatedFigures(h);
  if (id.HasAttribute("Plan")) Replace(*doc, S, records::Int(id, "Plan"));
  // The points made again leave the top level once held, as after the
  // picks.
  doc->OptimizeChanged();
  if (Globals::wnd) Globals::wnd->Refresh();
}
