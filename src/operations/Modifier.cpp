/*
 * Finds the point under the mouse that can be dragged, then moves it step by step with the figures
 * gathered in Figs. Hovering goes through GetShape, choixvalid and test; a press gathers the
 * figures with InitFigs, and later mouse steps go from MouseDrag through CompleteOperation to
 * UpdateFigs. The trial and the steps share one pattern: Figs.save, Figs.Update, Figs.restore when
 * the places must go back, then canceloldbpts. InitFigs works from pointmobile, so that has to be
 * set first, and a cancel it leaves makes drag steps and the release do nothing. In animation mode
 * Animer hands the point to a timer instead.
 */
#include "operations/Modifier.h"

#include <cmath>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "activities/Data.h"
#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "geometry/GlobalGeometry.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/DragReadings.h"
#include "model/Figure.h"
#include "model/FigsList.h"
#include "model/MacConstructionInfo.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/UnmovedSubfigures.h"
#include "platform/Random.h"
#include "platform/XmlDocument.h"
#include "render/CustomCanvas1.h"
#include "shapes/Arc.h"
#include "shapes/Droite.h"
#include "transform/AnimTimer.h"

namespace {

void Cross() {
  if (Globals::wnd) Globals::wnd->setcross();
}

bool AnimationMode() { return Globals::wnd && Globals::wnd->drapanim; }

double MagneticDist() { return Globals::can ? Globals::can->MagneticDist : 0; }

// The macro replays of the shapes a drag of figs moves, as they stand: a
// trial move replays them, and its restore gives back only the places.
using MacReplays = std::vector<std::pair<MacConstructionInfo*, XmlElement>>;

// Visits the shapes, the vertices and, where a figure has them, the two point lists; seen keeps
// one entry per macro construction, however many shapes share it. The elements are created in doc
// and the pointers are not owned.
MacReplays NoteMacReplays(const FigsList& figs, XmlDocument& doc) {
  MacReplays out;
  std::unordered_set<const MacConstructionInfo*> seen;
  const auto note = [&](const Shape* s) {
    MacConstructionInfo* m = s ? s->MacConstructedby.get() : nullptr;
    if (m && seen.insert(m).second) out.emplace_back(m, m->ReplayedInContainer(doc));
  };
  const auto with = [&](const Shape* s) {
    if (!s) return;
    note(s);
    for (const Shape* c : s->MacConstructedShapes()) note(c);
  };
  for (std::int64_t i = 0; i < figs.count(); ++i) {
    const Figure* f = figs.item(i);
    if (!f) continue;
    for (std::int64_t k = 0; k < f->Shapes.count(); ++k) with(f->Shapes.item(k));
    for (std::int64_t k = 0; k < f->Somm.count(); ++k) with(f->Somm.item(k));
    if (!f->HasPointLists()) continue;
    for (std::int64_t k = 0; k < f->PtsConsted().count(); ++k) with(f->PtsConsted().item(k));
    for (std::int64_t k = 0; k < f->PtsSur().count(); ++k) with(f->PtsSur().item(k));
  }
  return out;
}

}  // namespace

void Modifier::Constructor() {
  SelectAndDragOperation::Constructor();
  OpId = OperationCode::Modifier;
  if (WindContent* doc = Globals::CurrentContent) {
    doc->TheObjects.unselectAll();
    for (std::int64_t i = 0; i < doc->TheFigs.count(); ++i) {
      Figure* f = doc->TheFigs.item(i);
      // A figure never dragged holds no link part: it has nothing to drop.
      if (f && f->HasLinkState()) f->AssocFigs().reset();
    }
  }
  // No look has been made yet: true keeps Paint from clearing pointmobile and resetting the help
  // text.
  drapchoix = true;
}

std::string Modifier::GetName() { return Dictionnaires::Lookup("Modify"); }

// --- Candidates.

Shape* Modifier::GetShape(const BasicPoint& p) {
  // Pares the points under p down to those choixvalid accepts and tries only the first one left.
  // When the trial refuses it, nothing is returned, even if other candidates remain in Visible.
  nobj = 0;
  iobj = 0;
  display = Dictionnaires::choose() + Dictionnaires::apoint();
  drapchoix = false;
  if (!Objects) return nullptr;
  Visible = Objects->FindPoint(p);
  nobj = Visible->count();
  if (nobj == 0) {
    drapchoix = true;
    return nullptr;
  }
  // From the last to the first, so that a removal does not shift the items still to be checked.
  for (std::int64_t i = Visible->count() - 1; i >= 0; --i)
    if (!choixvalid(Visible->item(i))) Visible->RemoveObject(Visible->item(i));
  nobj = Visible->count();
  if (nobj == 0) {
    drapchoix = true;
    return nullptr;
  }
  auto* V = dynamic_cast<Point*>(Visible->item(0));
  // On the graph pages the candidate is returned without a trial, with drapchoix still false.
  if (Data::GraphActivity()) return V;
  // The trial move paints the candidate's parents with their vertices.
  std::vector<Shape*> unpointed;
  // Only the parents whose flag is turned off here are listed, so putting the flags back marks no
  // shape that was not marked before.
  for (Shape* s : V->parents)
    if (s && s->nonpointed) {
      unpointed.push_back(s);
      s->nonpointed = false;
    }
  CurrentHighlightedShape = V;
  V->HighLight();
  // The trial can throw; the flags go back on that path too before the exception goes on.
  try {
    drapchoix = test(V);
  } catch (...) {
    for (Shape* s : unpointed) s->nonpointed = true;
    throw;
  }
  for (Shape* s : unpointed) s->nonpointed = true;
  if (!drapchoix) return nullptr;
  CurrentShape = V;
  return V;
}

// Cheap tests made before the costly trial move. Liberte is read just after Mobility, and a point
// with none left is refused.
bool Modifier::choixvalid(Shape* s) {
  auto* P = dynamic_cast<Point*>(s);
  if (!P || !P->Fig) return false;
  P->Mobility();
  if (P->Liberte == 0) return false;
  const ConstructionInfo* c = P->ConstructedBy.get();
  // A fused point stays a candidate only when its construction names a shape.
  if (P->fused() && (!c || !c->Shape)) return false;
  // A duplicate lying on one support is held by its model: when the model has no freedom, neither
  // has the copy.
  if (P->forme == 1 && c && c->Oper == ConstructionCode::DuplicatedPoint && c->Shape && c->Shape->Liberte == 0)
    return false;
  if (P->forme == 1 && P->isextremityofaparaperp()) return false;
  // The point of index 2 of an arc may slide on a support only if that is a circle around the
  // arc's own first point. It then keeps its distance from that centre; another support would
  // change the distance as the point moves.
  for (Shape* A : P->parents) {
    if (!A || !A->IsKindOf(ShapeKind::Arc) || A->GetIndexPoint(P) != 2 || P->forme != 1) continue;
    Shape* support = P->PointSur() ? P->PointSur()->item(0) : nullptr;
    Point* centre = A->Points.empty() ? nullptr : A->Points[0];
    const bool concentric = support && support->IsKindOf(ShapeKind::Circle) && centre && support->GetIndex(centre) == 0;
    if (!concentric) return false;
  }
  // A point shared by a shape and its duplicate or cut piece is refused. The loops run over
  // ordered pairs, so it does not matter which of the two comes first in parents.
  for (Shape* A : P->parents)
    for (Shape* B : P->parents) {
      if (!A || !B || A == B || !A->ConstructedBy) continue;
      const std::int64_t op = A->ConstructedBy->Oper;
      if ((op == ConstructionCode::Duplicate || op == ConstructionCode::Cut) && A->ConstructedBy->Shape == B)
        return false;
    }
  return true;
}

// Once the figures are gathered, pointmobile and CurrentShape are set for the trial only and
// cleared on both ways out; GetShape sets CurrentShape again for a point that passes. testfinished
// stays false after a cancelled gathering or an exception, and MouseDown reads it.
bool Modifier::test(Point* q) {
  testfinished = false;
  SetWaitCursor();
  StartPoint = q->Bpt;
  pointmobile = q;
  CurrentShape = q;
  InitFigs();
  if (cancel) {
    Cross();
    return false;
  }
  Point* g = ptguide(pointmobile);
  // The noted replays are elements of this document, so it is declared before them and outlives
  // each call of restore.
  XmlDocument scratch;
  const MacReplays replays = NoteMacReplays(Figs, scratch);
  const auto restore = [&] {
    Figs.restore();
    for (const auto& [m, e] : replays) m->ReplayedFrom(e);
  };
  Figs.save();
  // Two draws, x first, from the program's one random source.
  Random* r = App ? App->r.get() : nullptr;
  // Each draw r becomes 2r - 1, scaled by twice the magnetic distance. With draws 0.75 and 0.5 and
  // a distance of 10, the offset is (0.5, 0) * 20 = (10, 0).
  const double r1 = r ? r->Number() : 0.5;
  const double r2 = r ? r->Number() : 0.5;
  const BasicPoint offset = BasicPoint(2 * r1 - 1, 2 * r2 - 1) * (2 * MagneticDist());
  bool ok = false;
  try {
    // The next gathering forgets what the trial's step would keep.
    const LoneStep lone;
    // The offset is added to the guide's place, not to q's, because the guide is the point that
    // Update moves.
    ok = Figs.Update(g, g->Bpt + offset);
    // A figure that cannot follow the move one way (a circle that would no
    // longer meet a line, a limit it would cross) may follow it the other
    // way or across: the point is taken when one of these is followed.
    const BasicPoint across(-offset.y, offset.x);
    // For an offset of (10, 4) the further tries are (-10, -4), (-4, 10) and (4, -10), stopping at
    // the first one followed.
    for (const BasicPoint& other : {offset * -1.0, across, across * -1.0}) {
      if (ok) break;
      // A refused try may have moved some figures, so the next one starts again from the places,
      // replays and marks of the beginning.
      restore();
      Figs.enablemodifyall();
      Figs.save();
      ok = Figs.Update(g, g->Bpt + other);
    }
  } catch (...) {
    restore();
    Figs.canceloldbpts();
    Figs.enablemodifyall();
    pointmobile = nullptr;
    CurrentShape = nullptr;
    Cross();
    throw;
  }
  // Accepted or refused, the trial leaves nothing moved: only its answer is kept.
  restore();
  Figs.canceloldbpts();
  Figs.enablemodifyall();
  Cross();
  testfinished = true;
  pointmobile = nullptr;
  CurrentShape = nullptr;
  return ok;
}

void Modifier::MouseWheel() {
  if (!Visible) return;
  nobj = Visible->count();
  if (nobj <= 1) return;
  // Goes round the list GetShape left: with three candidates the index runs 0, 1, 2, 0.
  iobj = (iobj + 1) % nobj;
  if (CurrentHighlightedShape) {
    CurrentHighlightedShape->UnHighLight();
    if (auto* p = dynamic_cast<Point*>(CurrentHighlightedShape))
      for (Shape* s : p->parents)
        if (s) s->UnHighLight();
  }
  CurrentHighlightedShape = Visible->item(iobj);
  if (CurrentHighlightedShape) {
    CurrentHighlightedShape->HighLight();
    // The parents are lit only for a point without support, whereas the step above puts out the
    // parents of whatever point was lit.
    if (auto* p = dynamic_cast<Point*>(CurrentHighlightedShape); p && p->PointSur()->count() == 0)
      for (Shape* s : p->parents)
        if (s) s->HighLight();
  }
  RepaintCanvas();
}

// --- The drag.

void Modifier::InitFigs() {
  // Takes the last gathering back when GatherAsBefore allows it; otherwise lists the point's
  // figure with its associated figures and lets Ordonner sort them. cancel ends true when the
  // point has no figure or no order was found.
  cancel = false;
  Figure* F = pointmobile ? pointmobile->Fig : nullptr;
  if (!F) {
    Figs.RemoveAll();
    cancel = true;
    return;
  }
  Point* dragged = FigsList::DraggedPoint();
  Figure* first = dragged ? dragged->Fig : nullptr;
  const bool again = GatherAsBefore(first);
  bool merged = false;
  if (!again) {
    Figs.RemoveAll();
    F->listerassociatedfigures();
    Figs.AddObject(F);
    if (F->AssocFigs())
      for (std::int64_t i = 0; i < F->AssocFigs()->count(); ++i) Figs.AddObject(F->AssocFigs()->item(i));
    // Counted before Ordonner, since a merge shows as a change of count: four figures listed and
    // three left means merged.
    const std::int64_t listed = Figs.count();
    cancel = !Figs.Ordonner();
    // A cycle found merges figures: the order then holds for this point only.
    merged = Figs.count() != listed || (Figs.M1() && Figs.M1()->Trace() > 0);
  }
  if (!cancel) Figs.cancelfixedpoints();
  Figs.enablemodifyall();
  if (!again) {
    KeepGathering(first, merged);
    return;
  }
  // Stamped last, so that the generation takes in whatever the calls above did to it. The point is
  // noted again because the gathering may have been made for another point of the same figure.
  gathered_->point = pointmobile;
  gathered_->generation = drag::ReadingsGeneration();
}

// On true, Figs, its order data and cancel are as the earlier gathering left them; on false the
// caller must gather afresh.
bool Modifier::GatherAsBefore(Figure* first) {
  if (!gathered_ || gathered_->generation != drag::ReadingsGeneration()) return false;
  if (gathered_->point != pointmobile &&
      (gathered_->merged || gathered_->figure != pointmobile->Fig || gathered_->first != first))
    return false;
  // A drag or a trial starts: what the last one's steps kept no longer
  // serves, as when the figures are ordered.
  drag::ForgetReadings();
  // The list as the last gathering left it (the trial's, for the press)
  // stays: each figure has an owner besides it, so each would be taken
  // back.
  const std::size_t n = gathered_->figures.size();
  // The kept raw pointers in listed are only compared, never followed, so a figure that is gone
  // does no harm here.
  bool same = static_cast<std::size_t>(Figs.count()) == n;
  for (std::size_t i = 0; same && i < n; ++i)
    same = Figs.Objects[i].get() == gathered_->listed[i] && gathered_->figures[i].use_count() > 1;
  if (!same) {
    Figs.RemoveAll();
    for (const std::weak_ptr<Figure>& f : gathered_->figures) {
      const std::shared_ptr<Figure> held = f.lock();
      if (!held) {
        // One missing figure makes the whole order useless; the half-filled list is emptied before
        // the caller starts over.
        Figs.RemoveAll();
        return false;
      }
      Figs.AddObject(held.get());
    }
  }
  // Put back even when the list itself was kept, because the order data are held apart from it.
  Figs.Index() = gathered_->index;
  Figs.Mat() = gathered_->mat;
  Figs.M1() = gathered_->m1;
  cancel = gathered_->cancel;
  return true;
}

// A cancelled gathering is kept as well: the next look at the same point gets its refusal without
// a new ordering. Figures are stored weakly, so keeping them here does not prolong their life.
void Modifier::KeepGathering(Figure* first, bool merged) {
  Gathered g;
  g.point = pointmobile;
  g.figure = pointmobile->Fig;
  g.first = first;
  g.merged = merged;
  g.cancel = cancel;
  for (std::int64_t i = 0; i < Figs.count(); ++i) {
    g.figures.push_back(Figs.ref(i).lock());
    g.listed.push_back(Figs.item(i));
  }
  g.index = Figs.Index();
  g.mat = Figs.Mat();
  g.m1 = Figs.M1();
  g.generation = drag::ReadingsGeneration();
  gathered_ = std::move(g);
}

void Modifier::MouseDown(const BasicPoint& p) {
  if (AnimationMode()) {
    Shape* s = GetShape(p);
    if (Globals::can) Globals::can->sctxt = s;
    if (auto* q = dynamic_cast<Point*>(s); q && q->forme == 1) Animer(q);
    return;
  }
  if (WindContent* doc = Globals::CurrentContent) doc->TheObjects.tracept() = false;
  SelectAndDragOperation::MouseDown(p);
  const bool graphs = Data::GraphActivity();
  if (!((CurrentShape && testfinished) || graphs)) return;
  CurrentHighlightedShape = CurrentShape;
  pointmobile = dynamic_cast<Point*>(CurrentShape);
  if (graphs || !pointmobile) return;
  // Normally takes back the gathering of the trial just made over this point, as long as the
  // generation has not changed.
  InitFigs();
  // The states before the drag and the point's links, for the record.
  Entry.Moving(Figs);
  Entry.Modifying(pointmobile);
  // The end of an arc that has almost closed is turned away from its start
  // by two degrees, so that the arc can open again.  The turn is a step of
  // the drag: what is built on the point follows it, or it stays.
  for (Shape* A : std::vector<Shape*>(pointmobile->parents)) {
    // The loop runs over a copy of the parents, so a change to the point's own list during
    // UpdateFigs cannot upset it.
    if (!A || !A->IsKindOf(ShapeKind::Arc) || A->GetIndex(pointmobile) != 2) continue;
    if (A->ArcAngle >= M_PI / 180 || pointmobile->Modified || !A->coord || A->coord->Tab.empty()) continue;
    Figs.enablemodifyall();
    UpdateFigs(RotationMatrix(A->coord->Tab[0], M_PI / 90) * pointmobile->Bpt);
  }
}

void Modifier::MouseDrag(const BasicPoint& p) {
  stepRefused = false;
  if (cancel) return;
  if (Data::GraphActivity()) {
    EndPoint = p;
    Data::Circuit1(p.x);
    RepaintCanvas();
    return;
  }
  if (visi) visi->tspfalse();
  CompleteOperation(p);
  std::optional<BasicPoint> np;
  // Attraction is looked for after the step, with the point at its new place.
  testmagnetisme(np);
}

void Modifier::CompleteOperation(const BasicPoint& p) {
  // Moves under 0.01 from the last place are skipped: from (10, 10), a mouse at (10.005, 10) does
  // nothing. EndPoint advances even when the step is then refused, so the same place is not tried
  // twice in a row.
  if (!pointmobile || p.Distance(EndPoint) < 0.01) return;
  pointmobile->HighLight();
  EndPoint = p;
  Figs.enablemodifyall();
  UpdateFigs(p);
  RepaintCanvas();
}

void Modifier::UpdateFigs(const BasicPoint& p) {
  Point* g = ptguide(pointmobile);
  const std::optional<BasicPoint> target = decal(pointmobile, p);
  // A chain whose map cannot be undone gives the guide no place.
  stepRefused = !g || !target;
  if (stepRefused) return;
  // The places are saved before the figures move, so that a refusal or an exception can put all of
  // them back together. canceloldbpts then drops the saved places on each of these paths.
  Figs.save();
  try {
    stepRefused = !Figs.Update(g, *target);
    if (stepRefused) Figs.restore();
  } catch (...) {
    Figs.restore();
    Figs.canceloldbpts();
    throw;
  }
  Figs.canceloldbpts();
}

Point* Modifier::ptguide(Point* q) {
  if (!q) return nullptr;
  return q->Guide() ? q->Guide() : q;
}

std::optional<BasicPoint> Modifier::decal(Point* q, const BasicPoint& p) {
  // A point without a guide, or its own guide, goes straight to p.
  if (!q || !q->Guide() || q->Guide() == q) return p;
  // M takes the guide's place to q's, so its inverse takes p back to the guide. If M shifts by (5,
  // 0) and p is (20, 10), the guide must go to (15, 10).
  const std::optional<Matrix> M = q->GetComposedMatrix(q->Guide());
  if (!M || M->Null()) return std::nullopt;
  const std::optional<Matrix> back = M->inv();
  if (!back) return std::nullopt;
  return *back * p;
}

std::int64_t Modifier::testmagnetisme(std::optional<BasicPoint>& np) {
  const std::int64_t code = Magnetisme(pointmobile, np);
  // A cancelled attraction gives 0 and leaves CurrentAttractedShape as it was.
  if (CancelAttraction(pointmobile)) return 0;
  CurrentAttractedShape = pointmobile;
  return code;
}

bool Modifier::testfinal(const BasicPoint& p) {
  // Makes the same move as UpdateFigs but puts the places back even on success, so it only answers
  // whether p can be reached.
  Figs.enablemodifyall();
  Point* g = ptguide(pointmobile);
  const std::optional<BasicPoint> target = decal(pointmobile, p);
  if (!g || !target) return false;
  Figs.save();
  const bool ok = Figs.Update(g, *target);
  Figs.restore();
  Figs.canceloldbpts();
  Figs.enablemodifyall();
  return ok;
}

void Modifier::MouseUp(const BasicPoint& p) {
  if (cancel) return;
  SelectAndDragOperation::MouseUp(p);
  Cross();
}

void Modifier::EndOperation() {
  // pointmobile is cleared at the end, so a second call does nothing.
  if (!pointmobile) return;
  pointmobile->drapmagn = false;
  pointmobile->UnHighLight();
  Figs.updateoldM();
  Figs.fx1cancel();
  for (std::int64_t i = 0; i < Figs.count(); ++i)
    if (Figure* f = Figs.item(i)) f->pointmobile() = nullptr;
  SelectAndDragOperation::EndOperation();
  // Dropped only after the base class has ended the operation: once it is null, ToXml writes no
  // point.
  pointmobile = nullptr;
  EndPoint = BasicPoint(0, 0);
}

void Modifier::Paint(Graphics& g) {
  paint(g);
  if (drapchoix && CurrentHighlightedShape) {
    CurrentHighlightedShape->HighLight();
    CurrentHighlightedShape->paint(g);
    display = Dictionnaires::thispoint() + " ?";
  }
  if (!drapchoix) {
    // Painting changes state here: after a refused trial the held point is dropped, and
    // EndOperation then returns at once.
    pointmobile = nullptr;
    display = Dictionnaires::choose() + Dictionnaires::apoint();
  }
  // Comes last so that a held point replaces the question or prompt set above with an empty help
  // text.
  if (pointmobile) {
    display.clear();
    pointmobile->paint(g);
  }
  Help(g, display);
}

// --- The end of a replayed drag.

void Modifier::EndReplay() {
  // Temp is filled only when RedoOperation starts a timed replay. The three calls below are the
  // ones RedoOperation makes itself when it moves the point at once.
  Figs.updateoldM();
  if (Temp.IsNull()) return;
  ReDeleteDeletedFigures(Temp);
  ReCreateCreatedFigures(Temp);
  RedoneAsRecorded(Temp);
}

// --- The run of a point along its support.

void Modifier::Animer(Point* point) {
  if (!point) return;
  pointmobile = point;
  CurrentShape = point;
  Shape* support = point->PointSur() ? point->PointSur()->item(0) : nullptr;
  InitFigs();
  Figs.enablemodifyall();
  animation = true;
  // Free circles, arcs and lines are the supports a point can run along.
  if (!support || !(support->IsKindOf(ShapeKind::FreeCircle) || support->IsKindOf(ShapeKind::Arc) ||
                    support->IsKindOf(ShapeKind::Droite)))
    return;
  if (auto* d = dynamic_cast<Droite*>(support)) {
    // A sixtieth of the extent must reach 0.01, so a line shorter than 0.6 starts no run. When
    // nextre is 0 and both ends are known, they give the extent instead of the two defining
    // points.
    BasicPoint extent = d->SecondP() - d->FirstP();
    if (d->nextre == 0 && d->Extre1 && d->Extre2) extent = *d->Extre2 - *d->Extre1;
    if (extent.norme() / 60 < 0.01) return;
  }
  // The timer holds a plain pointer to this operation, while Globals::dret owns the timer;
  // assigning it destroys the one held before.
  Globals::dret = std::make_unique<AnimTimer>(this);
}
