/*
 * Copies the chosen shapes at the press, lets the copies follow the drag, and at the release turns
 * each copy into a recorded duplicate of its source. MouseDown filters the selection and SetCopies
 * fills copies in the order of tempshape; later steps pair the two lists by index, so neither may
 * be reordered in between. CompleteOperation slides the copies, MouseUp adds the snap or gives up
 * through abort, and EndOperation turns the whole displacement into one matrix that
 * setconstructioninfo writes into each pair. A single point lying on a shape takes another path,
 * flagged by CopyPtSur: one loose copy follows the mouse and must be dropped on a shape that fits.
 */
#include "operations/Duplicate.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/Configuration.h"
#include "app/Debug.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/TracedException.h"
#include "document/WindContent.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/WalkGuard.h"
#include "platform/Graphics.h"
#include "render/CustomCanvas1.h"
#include "shapes/Droite.h"

namespace {

bool IsImage(const Shape* s) { return s->ConstructedBy && s->ConstructedBy->Oper == ConstructionCode::Image; }

// Gives s as a point if it lies on at least one shape and has a side number, else null; a null s
// gives null too. Callers rely on this to read item(0) and Numside()[0] without another test.
Point* FirstSupportedPoint(Shape* s) {
  auto* p = dynamic_cast<Point*>(s);
  return p && p->PointSur() && p->PointSur()->count() > 0 && !p->Numside().empty() ? p : nullptr;
}

// A duplicated point on the same side of the same shape as its source.
bool BesideItsSource(Point* p) {
  if (!p || !p->ConstructedBy || p->ConstructedBy->Oper != ConstructionCode::DuplicatedPoint) return false;
  Point* src = FirstSupportedPoint(p->ConstructedBy->Shape);
  if (!src || !FirstSupportedPoint(p)) return false;
  // The first supporting shape and the first side number decide; further supports of either point
  // are not compared.
  return src->PointSur()->item(0) == p->PointSur()->item(0) && src->Numside()[0] == p->Numside()[0];
}

// A vertex a copy gave up for a shared one leaves the document with its
// figure.
void DropOrphan(Point* p) {
  WindContent* doc = Globals::CurrentContent;
  // A point that still has a parent is a vertex in use and stays.
  if (!p || !p->parents.empty() || !doc) return;
  Figure* f = p->Fig;
  // The shared pointer keeps the figure alive through Delete, because its shape count is read just
  // after.
  const std::shared_ptr<Figure> keep = f ? f->Shared() : nullptr;
  p->Delete();
  if (f && f->Shapes.count() == 0) doc->TheFigs.RemoveFigure(f);
}

// The chosen shapes that drop picks leave the selection.
template <class Drop>
void Unselect(ObjectsList& objects, ObjectsList& chosen, Drop drop) {
  // Walked from the end, so that a shape leaving the list does not shift those still to be looked
  // at.
  for (std::int64_t i = chosen.count() - 1; i >= 0; --i)
    if (Shape* s = chosen.item(i); s && drop(s)) objects.unSelectObject(s);
}

// An empty tag: it gives the walk in setconstructioninfo its own WalkGuard type.
struct DuplicateChainWalk {};

}  // namespace

Duplicate::Duplicate() { OpId = OperationCode::Duplicate; }
Duplicate::~Duplicate() = default;

void Duplicate::Constructor() {
  SelectAndDragOperation::Constructor();
  copies = std::make_unique<ObjectsList>(false);
  OpId = OperationCode::Duplicate;
}

std::string Duplicate::GetName() { return Dictionnaires::Lookup("Duplicate"); }

Shape* Duplicate::GetShape(const BasicPoint& p) {
  Operation::GetShape(p);
  if (!Visible) return nullptr;
  const WindContent* doc = Globals::CurrentContent;
  for (std::int64_t i = Visible->count() - 1; i >= 0; --i) {
    Shape* s = Visible->item(i);
    if (!s) continue;
    // Four cases leave the candidates: an image, a shape without a copy, a point already
    // duplicated beside its source, and, while a macro is being created, whatever is not a point
    // on a shape.
    const bool drop = IsImage(s) || !HasCopy(s) || (s->isptsur() && BesideItsSource(dynamic_cast<Point*>(s))) ||
                      (doc && doc->MacroCreation && !s->isptsur());
    if (drop) Visible->RemoveObject(s);
    nobj = Visible->count();
  }
  // The filter may have shortened the list below iobj, in which case nothing is offered even if
  // candidates remain.
  if (Visible->count() == 0 || iobj < 0 || iobj >= Visible->count()) return nullptr;
  return Visible->item(iobj);
}

void Duplicate::MouseDown(const BasicPoint& p) {
  Entry.Clear();
  if (!Objects || !tempshape) return;
  // A press on empty space clears the selection and makes no copy.
  if (!CurrentHighlightedShape) {
    Objects->unselectAll();
    return;
  }
  // Images follow their transformation, and a shape without a copy (the
  // axes, a homothety support) has none to make: neither is duplicated
  // with the selection.
  Unselect(*Objects, *tempshape, [](Shape* s) { return IsImage(s) || !HasCopy(s); });
  Figs.RemoveAll();
  StartPoint = p;
  EndPoint = p;
  selection();
  CurrentShape = CurrentHighlightedShape;
  Objects->tspfalse();
  Finished = false;
  RefreshTitle();
  nobj = 1;
  // The group comes whole, images included, but a member without a copy
  // stays out: each chosen shape has its copy at the same place.
  if (CurrentShape->IDGroupe != -1) {
    CurrentShape->selectgroup();
    Unselect(*Objects, *tempshape, [](Shape* s) { return !HasCopy(s); });
  }
  // Decided after both filters and the group selection, since each can change the count.
  CopyPtSur = tempshape->count() == 1 && tempshape->item(0)->isptsur();
  // The order of the planes is saved before SetCopies adds shapes, so that abort can put it back.
  if (WindContent* doc = Globals::CurrentContent) plansBefore_ = doc->plans;
  SetCopies(p);
}

void Duplicate::SetCopies(const BasicPoint&) {
  if (!tempshape || !Objects) return;
  if (!copies) copies = std::make_unique<ObjectsList>(false);
  copies->RemoveAll();
  WindContent* doc = Globals::CurrentContent;
  if (CopyPtSur) {
    auto* t = dynamic_cast<Point*>(tempshape->item(0));
    if (!t) return;
    // The loose copy takes the position and look of its source but lies on no shape yet;
    // EndOperation attaches it at the release.
    cop = Objects->make<Point>(t->Bpt);
    cop->EndConstruction();
    cop->forme = t->forme;
    cop->Surseg = t->Surseg;
    copies->AddObject(cop);
    return;
  }
  // During a replay the record files the copies in their figures.
  const bool filed = doc && doc->ForHisto();
  // A copy of the list, so that the loop does not depend on the selection while shapes are being
  // made.
  const std::vector<Shape*> chosen(tempshape->Objects.begin(), tempshape->Objects.end());
  for (std::size_t k = 0; k < chosen.size(); ++k) {
    Shape* t = chosen[k];
    const auto i = static_cast<std::int64_t>(k);
    auto* P = dynamic_cast<Point*>(t);
    Shape* c = P ? P->Paste(*Objects, P->Bpt) : t->Paste(*Objects, BasicPoint(0, 0));
    // Every chosen shape has a copy: the press left out those that have none.
    if (!c) continue;
    copies->AddObject(c);
    setconstedpoint(i, c);
    // The vertices are noted before IdentifyPointsinCopies can swap some for shared ones; those
    // missing from the copy afterwards go through DropOrphan.
    const std::vector<Point*> made = c->Points;
    IdentifyPointsinCopies(c, i);
    c->EndConstruction();
    for (Point* q : made)
      if (std::find(c->Points.begin(), c->Points.end(), q) == c->Points.end()) DropOrphan(q);
    // Every copy joins a figure as it is made, so that the drag moves it.
    if (!P && filed) c->AddToFigure();
    c->nonpointed = t->nonpointed;
    if (t->Highlighted) Highlight(c);
  }
  const std::int64_t n = std::min(tempshape->count(), copies->count());
  for (std::int64_t i = 0; i + 1 < n; ++i)
    for (std::int64_t j = i + 1; j < n; ++j) {
      Shape* ci = copies->item(i);
      Shape* cj = copies->item(j);
      // Copies whose sources share a figure must share one too. With three sources in one figure
      // and copies in F1, F2 and F3, the first pair joins F1 and F2, the next adds F3, and the
      // last pair finds nothing to do. The figures are read again for each pair because an earlier
      // merge may have changed them.
      if (tempshape->item(i)->Fig != tempshape->item(j)->Fig || ci->Fig == cj->Fig || !doc) continue;
      FigsList L;
      std::vector<std::shared_ptr<Figure>> keep;
      for (Figure* f : {ci->Fig, cj->Fig})
        if (f) {
          // Both figures leave the document's list before Concat reads them, so they are held here
          // until the merge is done.
          keep.push_back(f->Shared());
          L.AddObject(f);
        }
      doc->TheFigs.RemoveFigures(L);
      const std::shared_ptr<Figure> merged = L.Concat();
      if (!merged) continue;
      merged->ListerPrecedences();
      doc->TheFigs.AddObject(merged.get());
    }
  // Gathered after the merges, so that the final figures are the ones MouseUp moves when it snaps.
  for (std::int64_t i = 0; i < copies->count(); ++i)
    if (Shape* c = copies->item(i); c && c->Fig) Figs.AddObject(c->Fig);
}

void Duplicate::CompleteOperation(const BasicPoint& p) {
  if (CopyPtSur) {
    if (cop) cop->MoveTo(p);
    if (!Globals::dret && copies && copies->count() > 0) {
      // The offset is reset when nothing attracts, or the release would use one from an earlier
      // move.
      std::optional<BasicPoint> np;
      if (Magnetisme(copies->item(0), np) > 0)
        MagneticD = np;
      else
        MagneticD.reset();
    }
    EndPoint = p;
  } else if (&p != &EndPoint && tempshape && tempshape->count() > 0) {
    // The test above compares addresses, not positions: a call that passes EndPoint itself does
    // not slide the copies.
    Glissement(p);
  }
  SelectAndDragOperation::CompleteOperation(p);
}

void Duplicate::MouseUp(const BasicPoint& p) {
  if (!tempshape || tempshape->count() == 0) return;
  WindContent* doc = Globals::CurrentContent;
  // A release less than 0.01 from the press is a plain click and leaves no copy.
  if (EndPoint.Distance(StartPoint) < 0.01) {
    abort();
  } else if (CurrentAttractingShape && MagneticD) {
    if (CopyPtSur) {
      // For a lone point MagneticD is the place to reach, so p is subtracted: released at (2, 3)
      // with a target of (5, 3), the copy moves by (3, 0).
      if (cop) cop->Move(Translationmatrix(*MagneticD - p));
    } else {
      Figs.Move(Translationmatrix(*MagneticD));
      // For whole figures MagneticD is a shift. It joins EndPoint so that EndOperation's vector
      // includes it: a drag of (4, 0) with a snap of (0.2, 0) is recorded as (4.2, 0).
      EndPoint = EndPoint + *MagneticD;
    }
    if (doc) doc->TheObjects.EnableModifyAll();
  } else if (CopyPtSur) {
    abort();
  }
  // The base's release without its record: the end records the
  // duplication itself, once the copies have their records.
  if (tempshape && tempshape->count() > 0) {
    SetWaitCursor();
    try {
      EndOperation();
    } catch (...) {
      // The state is put back before the exception goes on, since the reset at the end of the
      // method is then skipped.
      Finished = true;
      SetArrowCursor();
      if (visi) visi->tspfalse();
      throw;
    }
  } else {
    Operation::MouseUp(p);
  }
  if (visi) visi->tspfalse();
}

void Duplicate::abort() {
  WindContent* doc = Globals::CurrentContent;
  if (tempshape && copies && doc) {
    // Undone in reverse order of making, so that a copy goes before the earlier ones it may rest
    // on.
    for (std::int64_t i = std::min(tempshape->count(), copies->count()) - 1; i >= 0; --i) {
      Shape* c = copies->item(i);
      if (!c) continue;
      Figure* f = c->Fig;
      const std::shared_ptr<Figure> keep = f ? f->Shared() : nullptr;
      if (f) doc->TheFigs.RemoveFigure(f);
      // The vertices are listed before Delete, then dropped if no other shape holds them.
      const std::vector<Point*> vertices = c->IsKindOf(ShapeKind::Point) ? std::vector<Point*>() : std::vector<Point*>(c->Points);
      c->Delete();
      for (Point* q : vertices) DropOrphan(q);
    }
  }
  if (copies) copies->RemoveAll();
  if (doc && !plansBefore_.empty()) doc->PutBackOrder(plansBefore_);
  plansBefore_.clear();
  Finished = true;
  if (doc) doc->TheObjects.unselectAll();
  SetArrowCursor();
  CopyPtSur = false;
}

// Files q again according to the shapes it lies on now; the figure it leaves goes too if that
// empties it.
void Duplicate::Refile(Point* q) {
  WindContent* doc = Globals::CurrentContent;
  if (!q || !doc) return;
  if (Figure* own = q->Fig) {
    const std::shared_ptr<Figure> gone = own->Shared();
    q->RemoveFromFigure();
    if (own->Shapes.count() == 0) doc->TheFigs.RemoveFigure(own);
  }
  q->AddToFigure();
}

void Duplicate::EndOperation() {
  WindContent* doc = Globals::CurrentContent;
  if (!CopyPtSur) {
    Vect = EndPoint - StartPoint;
    const Matrix M = Translationmatrix(Vect);
    try {
      EndOper1(M);
    } catch (const std::exception&) {
      Debug d;
      d.setMethod(GetName(), "EndOperation");
      d.setVariable("M", M.getString());
      d.setVariable("pt", nullptr);
      d.setVariable("q", nullptr);
      RethrowWithTrace(d.getString());
    }
    Finish();
    return;
  }
  auto* pt = dynamic_cast<Point*>(tempshape ? tempshape->item(0) : nullptr);
  auto* q = dynamic_cast<Point*>(copies ? copies->item(0) : nullptr);
  Shape* A = CurrentAttractingShape;
  // A point carries no point: a copy drawn to one, its source or a vertex,
  // was dropped on no shape.
  if (StartPoint.Distance(EndPoint) < 0.01 || !A || A->ThisPoint() || !FirstSupportedPoint(pt) || !q ||
      BesideItsSource(pt)) {
    abort();
    return;
  }
  Shape* sh = pt->PointSur()->item(0);
  const auto* line = dynamic_cast<Droite*>(A);
  // The new support must be of the same type as the old one, unless the copy's Surseg is set or
  // the old one is a circle and the new one a Droite whose nextre is 2.
  const bool fits = sh->SameType(A) || q->Surseg ||
                    (sh->IsKindOf(ShapeKind::Circle) && line && line->nextre == 2);
  if (!fits) {
    abort();
    return;
  }
  // The attracting shape's figure is merged with the copy's: it leaves the
  // document as it was, and the merge is what the step made.
  Entry.Clear();
  Entry.Deleting(A->Fig);
  {
    const std::shared_ptr<Figure> keep = A->Fig ? A->Fig->Shared() : nullptr;
    if (doc && A->Fig) doc->TheFigs.RemoveFigure(A->Fig);
    // Attached first and refiled second, so that q joins a figure as a point of its new shape.
    pt->PutDuplicateOn(A, q);
    Refile(q);
  }
  // The copy now lies on its shape: the document's list keeps it no more.
  if (doc) doc->OptimizeChanged();
  Entry.Created(q->Fig);
  LierGroupes();
  AddToHistory();
  SelectOperation::EndOperation();
  if (copies) copies->RemoveAll();
  CopyPtSur = false;
}

void Duplicate::Finish() {
  LierGroupes();
  Entry.Clear();
  if (copies)
    for (std::int64_t i = 0; i < copies->count(); ++i)
      if (Shape* c = copies->item(i)) Entry.Created(c->Fig);
  AddToHistory();
  SelectOperation::EndOperation();
  // Empties the list without calling Delete on the copies, which stay in the document; abort is
  // what deletes them.
  if (copies) copies->RemoveAll();
  CopyPtSur = false;
}

void Duplicate::EndOper1(Matrix M) {
  // Declared outside the try block so that the trace can report how far the loop got and what snap
  // was found.
  std::int64_t i = -1;
  std::optional<Matrix> snap;
  try {
    WindContent* doc = Globals::CurrentContent;
    if (Globals::Config && Globals::Config->Ajust) {
      if (!doc || doc->ForHisto()) {
        // The snap runs once; what it did is part of the recorded map, and
        // the record keeps its turn and ratio for the replay.
        snap = Ajustement();
        if (snap && !snap->Null()) {
          Angle = snap->angle();
          AjustRatio = snap->Rapport();
          // The left factor acts last: the shapes are moved first, then turned or scaled by the
          // snap.
          M = *snap * M;
        }
      } else {
        ajuster();
        const auto* P = Objects ? dynamic_cast<Point*>(Objects->GetShape(fid)) : nullptr;
        // A replay rebuilds the snap from the kept Angle and AjustRatio about the point whose
        // identifier is fid. A ratio of 1 gives a pure rotation, and an angle of 0 with a ratio of
        // 1 leaves M as it is.
        if (P && (Angle != 0 || AjustRatio != 1) && AjustRatio > 0)
          M = (AjustRatio == 1 ? RotationMatrix(P->Bpt, Angle) : SimilarityMatrix(P->Bpt, AjustRatio, Angle)) * M;
      }
    }
    if (!tempshape || !copies) return;
    for (i = 0; i < copies->count() && i < tempshape->count(); ++i)
      if (Shape* s = tempshape->item(i); s && s->fam < 10) setconstructioninfo(i, M);
  } catch (const std::exception&) {
    Debug d;
    d.setMethod(GetName(), "EndOper1");
    d.setVariable("M", M.getString());
    d.setVariable("i", i);
    d.setVariable("Config.Ajust", Globals::Config && Globals::Config->Ajust);
    d.setVariable("Ajustement", snap ? snap->getString() : std::string("nil"));
    d.setVariable("angle", Angle);
    d.setVariable("RotationPoint.bpt", RotationPoint ? RotationPoint->Bpt.getString() : std::string("nil"));
    RethrowWithTrace(d.getString());
  }
}

void Duplicate::EndOper2() {
  if (CopyPtSur) return;
  if (oldtempshape) {
    tempshape = oldtempshape;
    oldtempshape = nullptr;
  }
  // EndPoint is taken here as the displacement itself, with no StartPoint to subtract.
  EndOper1(Translationmatrix(EndPoint));
  // Applied after EndOper1, so that the recorded places have the last word, then emptied so that
  // they serve once.
  if (!recorded_.IsNull()) PlaceAsRecorded(recorded_);
  recorded_ = XmlElement();
}

// --- Records of the copies.

void Duplicate::setconstedpoint(std::int64_t i, Shape* s) {
  Shape* f = tempshape ? tempshape->item(i) : nullptr;
  auto* p = dynamic_cast<Point*>(s);
  if (!f || !p || !f->centerordivpoint()) return;
  s1 = f->ConstructedBy->Shape;
  const std::int64_t n = tempshape->GetPosition(s1);
  const std::int64_t op = f->ConstructedBy->Oper;
  // A source chosen after the point has no copy yet: the point keeps what
  // the copying gave it.
  if (n == -1 || op == ConstructionCode::FixedPoint || n >= copies->count()) return;
  Shape* sc = copies->item(n);
  if (!sc) return;
  std::vector<ConstructionInfo::Datum> data;
  if (op == ConstructionCode::DivisionPoint) {
    // The two ends are carried over by vertex index: ends at vertices 1 and 2 of the source become
    // vertices 1 and 2 of its copy. Data from the third item on is taken unchanged.
    const std::vector<ConstructionInfo::Datum>& theirs = f->ConstructedBy->Data;
    for (std::size_t e = 0; e < 2; ++e) {
      auto* end = dynamic_cast<Point*>(f->ConstructedBy->ShapeAt(static_cast<std::int64_t>(e)));
      const std::int64_t k = end ? s1->GetIndexPoint(end) : -1;
      // An end that is no vertex of the source has no counterpart on the
      // copy.
      if (k < 0 || static_cast<std::size_t>(k) >= sc->Points.size()) return;
      data.emplace_back(static_cast<Shape*>(sc->Points[static_cast<std::size_t>(k)]));
    }
    if (theirs.size() > 2) data.insert(data.end(), theirs.begin() + 2, theirs.end());
  }
  p->SetConstructedBy(sc, op);
  p->ConstructedBy->Data = std::move(data);
}

void Duplicate::setconstructioninfo(std::int64_t i, const Matrix& M) {
  Shape* s = tempshape->item(i);
  Shape* c = copies->item(i);
  // A centre or division point keeps the construction it already has.
  if (!s || !c || c->centerordivpoint()) return;
  Shape* const chosen = s;
  Matrix N(1);
  // The chain of earlier duplicates, each walked once: a cycle read from a
  // document, or a chain map without inverse, records the copy against the
  // chosen shape.
  std::vector<std::unique_ptr<WalkGuard<DuplicateChainWalk>>> walk;
  // The guards stay in the vector until the method returns, so that a shape met a second time is
  // still marked and ends the walk.
  walk.push_back(std::make_unique<WalkGuard<DuplicateChainWalk>>(s));
  bool broken = false;
  for (Shape* d = nullptr; s->successeur3(d) && d != c;) {
    walk.push_back(std::make_unique<WalkGuard<DuplicateChainWalk>>(d));
    const Matrix* D = d->ConstructedBy && !d->ConstructedBy->Data.empty()
                          ? std::get_if<Matrix>(&d->ConstructedBy->Data[0])
                          : nullptr;
    if (!walk.back()->First() || !D) {
      broken = true;
      break;
    }
    s = d;
    // N gathers the map from the chosen shape to the duplicate reached so far.
    N = *D * N;
    d = nullptr;
  }
  std::optional<Matrix> back = broken ? std::nullopt : N.inv();
  if (!back) {
    s = chosen;
    back = Matrix(1);
  }
  // Goes back from the last duplicate to the chosen shape, then on to the copy. If that duplicate
  // lies 3 to the right of the chosen shape and the drag is 5 to the right, the copy is recorded
  // as the duplicate moved by 2.
  N = M * *back;
  c->SetConstructedBy(s, ConstructionCode::Duplicate);
  c->ConstructedBy->Data.emplace_back(N);
  if (auto* pc = dynamic_cast<Point*>(c)) {
    pc->updateguides();
    pc->Mobility();
    return;
  }
  for (std::int64_t j = 0; j < s->npts && static_cast<std::size_t>(j) < s->Points.size() &&
                           static_cast<std::size_t>(j) < c->Points.size();
       ++j) {
    Point* v = c->Points[static_cast<std::size_t>(j)];
    Point* sv = s->Points[static_cast<std::size_t>(j)];
    if (!v || !sv) continue;
    if (v->centerordivpoint()) {
      Shape* src = sv->ConstructedBy ? sv->ConstructedBy->Shape : nullptr;
      const std::int64_t k = src ? tempshape->GetPosition(src) : -1;
      const std::int64_t m = tempshape->GetPosition(sv);
      // The vertex is replaced by the separately copied point when that point was chosen too and
      // its source comes before this shape in the selection.
      if (k != -1 && k < i && m != -1)
        if (auto* mc = dynamic_cast<Point*>(copies->item(m))) c->SubstitutePoint(mc, v);
      continue;
    }
    // Other vertices get the same matrix as their shape, each against the vertex of the same
    // index.
    v->SetConstructedBy(sv, ConstructionCode::Duplicate);
    v->ConstructedBy->Data.emplace_back(N);
    v->updateguides();
    v->Mobility();
  }
}

// --- Painting.

void Duplicate::Paint(Graphics& g) {
  paint(g);
  if (CopyPtSur && cop) cop->paint(g);
  if (!CurrentHighlightedShape && Finished)
    display = Dictionnaires::choose() + Dictionnaires::aform();
  else
    display = Dictionnaires::click() + Dictionnaires::thendrag();
  Help(g, display);
}
