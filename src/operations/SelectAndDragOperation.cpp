/*
 * Runs a drag from press to release, and restores or replays what it recorded. MouseDown picks the
 * shape and gathers its figures in Figs, MouseDrag hands each position to CompleteOperation, and
 * MouseUp records the drag before ending it. StartPoint and EndPoint carry the motion between
 * steps: a slide moves by the distance from EndPoint, which must therefore be the last position
 * reached. Undo and redo put back states saved under "MovedFigures", while Ajustement finds a
 * final snap that ajuster can replay from Angle and AjustRatio.
 */
#include "operations/SelectAndDragOperation.h"

#include <cmath>
#include <variant>
#include <vector>

#include "activities/Data.h"
#include "app/Application.h"
#include "app/CaseFold.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/Figure.h"
#include "model/MacConstructionInfo.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/ReachGrid.h"
#include "model/Shape.h"
#include "operations/Duplicate.h"
#include "operations/Modifier.h"
#include "operations/RecordFields.h"
#include "operations/RecordForms.h"
#include "platform/NumberText.h"
#include "platform/XmlNodeList.h"
#include "render/CustomCanvas1.h"
#include "render/Etiq.h"
#include "shapes/Droite.h"
#include "shapes/Repere.h"

SelectAndDragOperation::SelectAndDragOperation() = default;
SelectAndDragOperation::~SelectAndDragOperation() = default;

void SelectAndDragOperation::ClearVisi() {
  // MouseDrag sets tsp on the shapes of visi. They are reset through that same list, so this must
  // run before visi is replaced, or flags of the previous step would stay set.
  if (visi) visi->tspfalse();
}

void SelectAndDragOperation::MouseDown(const BasicPoint& p) {
  // The hover searches again only past the magnetic distance: a pointer
  // that crept onto a shape in small moves finds it at the press.
  if (!CurrentHighlightedShape) Search(p);
  // A press starts a new drag: what an earlier press named is dropped.
  Entry.Clear();
  drapUA = false;
  drapUL = false;
  Figs.RemoveAll();
  StartPoint = p;
  EndPoint = p;
  // A Modifier does not drag whole figures: on an empty place it leaves the view alone, and
  // further down it gathers no figures and saves no states here.
  const bool pointDrag = dynamic_cast<Modifier*>(this) != nullptr;
  if (!CurrentHighlightedShape && pointDrag) return;
  if (!Objects) return;
  if (!CurrentHighlightedShape) {
    auto found = Objects->findObject(p);
    if (found->count() == 0) {
      // An empty place: the drag moves the view.
      Objects->unselectAll();
      Repere* axes = Globals::can ? Globals::can->GetRepere() : nullptr;
      // Without a canvas or axes CurrentShape becomes null, and MouseDrag then returns at its
      // first test.
      CurrentShape = axes;
      if (Globals::can) {
        // MouseDrag passes the pointer through the same transform when the axes are dragged, so
        // both ends of the motion must be in those coordinates for their difference to mean
        // anything.
        if (auto q = Globals::can->transform(Operation::MouseUser)) {
          StartPoint = *q;
          EndPoint = *q;
        }
      }
      if (axes) Objects->selectObject(axes);
    }
    nobj = 1;
    return;
  }
  // A shape that is already selected keeps the whole selection, so several chosen shapes are
  // dragged together; another one replaces it.
  selection();
  CurrentShape = CurrentHighlightedShape;
  Objects->tspfalse();
  Finished = false;
  if (!pointDrag) {
    // The linked shapes have to join the selection before the loop below reads it, or their
    // figures would be missing from Figs and from the undo states.
    CurrentShape->SelectNeighboor();
    if (tempshape)
      for (std::int64_t i = 0; i < tempshape->count(); ++i)
        if (Shape* s = tempshape->item(i); s && s->Fig) Figs.AddObject(s->Fig);
    Figs.creerlistesfigures();
    // Their states before the drag, for its undo: the figures dragged and
    // the images that follow them.
    Entry.Moving(Figs.figs0() ? *Figs.figs0() : Figs);
  }
  // A resize keeps the document's units up to date while it runs.
  if (MotionKind() == Resize)
    if (WindContent* doc = Globals::CurrentContent)
      for (std::int64_t i = 0; i < Figs.count(); ++i) {
        Figure* f = Figs.item(i);
        if (!f) continue;
        // The flags record whether a resized figure contains the document's SHUL or SHUA shape;
        // GetPosition gives -1 when it does not.
        if (doc->SHUL && f->Shapes.GetPosition(doc->SHUL) != -1) drapUL = true;
        if (doc->SHUA && f->Shapes.GetPosition(doc->SHUA) != -1) drapUA = true;
      }
  nobj = 1;
}

void SelectAndDragOperation::MouseDrag(const BasicPoint& p0) {
  if (!tempshape || tempshape->count() == 0 || !CurrentShape) return;
  ReinitAttraction();
  BasicPoint p = p0;
  WindContent* doc = Globals::CurrentContent;
  if (CurrentShape->IsKindOf(ShapeKind::Repere)) {
    // If the transform gives no result, p keeps the raw position.
    if (Globals::can)
      if (auto q = Globals::can->transform(p0)) p = *q;
    if (doc) doc->TheLabs.UpdateLabs();
  }
  ClearVisi();
  if (Objects) {
    visi = Objects->findObject(p);
    const std::int64_t mine = Objects->GetPosition(CurrentShape);
    // Shapes under the pointer that come later in the object list than the dragged one are
    // flagged. With the dragged shape at position 3, one at 5 gets tsp true and one at 1 gets
    // false.
    for (std::int64_t i = 0; i < visi->count(); ++i)
      if (Shape* s = visi->item(i)) s->tsp = Objects->GetPosition(s) > mine;
  }
  try {
    CompleteOperation(p);
  } catch (...) {
    // A failed step must not leave the operation half running: it is marked finished and the
    // cursor restored before the exception goes on.
    Finished = true;
    SetArrowCursor();
    throw;
  }
  ShowAttraction();
}

void SelectAndDragOperation::Glissement(const BasicPoint& p) {
  // Only the part not yet travelled is applied. With EndPoint at (10, 10) and p at (13, 12) the
  // figures move by (3, 2), and EndPoint then becomes p for the next step.
  const Matrix T = Translationmatrix(p - EndPoint);
  if (dynamic_cast<Duplicate*>(this))
    Figs.Move(T);
  else
    Figs.Bouger(T);
  EndPoint = p;
  // While an animation runs, the search for an attraction is skipped, so the members set below
  // keep their values.
  if (Globals::dret) return;
  std::int64_t best = 0;
  Shape* attracted = nullptr;
  Shape* attracting = nullptr;
  Shape* next = nullptr;
  std::optional<BasicPoint> d;
  // The figures' searches read one grid of the shapes' reaches.
  const ReachGrid::Scope reaches;
  for (std::int64_t i = 0; i < Figs.count(); ++i) {
    Figure* f = Figs.item(i);
    std::optional<BasicPoint> np;
    const std::int64_t c = Magnetisme(np, f);
    // Each Magnetisme call can overwrite the three attraction members, so the best figure's
    // results are copied out and put back after the loop. The strict comparison keeps the first of
    // equal scores, and when no score exceeds 0 all the results end up empty.
    if (c > best) {
      best = c;
      attracted = CurrentAttractedShape;
      attracting = CurrentAttractingShape;
      next = NextCurrentAttractingShape;
      d = np;
    }
  }
  CurrentAttractedShape = attracted;
  CurrentAttractingShape = attracting;
  NextCurrentAttractingShape = next;
  MagneticD = d;
}

void SelectAndDragOperation::MouseUp(const BasicPoint& p) {
  if (tempshape && tempshape->count() > 0) {
    SetWaitCursor();
    try {
      // A press that moved nothing changed nothing, and only the tools that
      // say so record it.  A drag of the view is recorded by the slide, the
      // turn and the zoom, whose records replay it; any other drag of the
      // view changed no figure.
      const bool view = CurrentShape && CurrentShape->IsKindOf(ShapeKind::Repere);
      const bool moved = EndPoint != StartPoint || RecordsStillPress();
      // The record is written before EndOperation, which clears CurrentShape, Figs and the
      // selection that the record may need.
      if (CurrentShape && (!view || MotionKind() != NoMotion) && moved) AddToHistory();
      EndOperation();
    } catch (...) {
      Finished = true;
      SetArrowCursor();
      ClearVisi();
      throw;
    }
  } else {
    // With nothing selected there is no drag to record, and the base operation handles the
    // release.
    Operation::MouseUp(p);
  }
  ClearVisi();
}

void SelectAndDragOperation::CompleteOperation(const BasicPoint&) {
  // The graphs are pixels of the view: a step that slid, turned or zoomed
  // the frame leaves them behind until they are built again.
  if (App && (EqualsNoCase(App->FileName, "Vorlas9_1") || EqualsNoCase(App->FileName, "Vorlas9_2") ||
              EqualsNoCase(App->FileName, "Vorlas9_3")))
    Data::RecreerGraphs();
  RepaintCanvas();
}

std::optional<BasicPoint> SelectAndDragOperation::VectInter(std::int64_t n) {
  if (n < 1) n = 1;
  // Splits the whole motion into n equal steps for a replay. From (0, 0) to (30, 10) with n = 10
  // each step is (3, 1).
  const BasicPoint v = (EndPoint - StartPoint) / static_cast<double>(n);
  // DoOper adds the step to EndPoint, so EndPoint has to go back to the start, or the replay would
  // begin where the drag ended.
  EndPoint = StartPoint;
  return v;
}

void SelectAndDragOperation::AppendSnap(XmlDocument& doc, XmlElement& E) const {
  // Ajustement sets RotationPoint only when it snapped, so null means there is nothing to write.
  if (!RotationPoint) return;
  XmlElement R = doc.CreateElement("Rotation");
  R.AppendChild(static_cast<Shape*>(RotationPoint)->XMLPutIdINContainer(doc));
  R.SetAttribute("angle", Angle);
  // The attribute is left out for a pure turn, whose ratio is 1.
  if (AjustRatio != 1) R.SetAttribute("Ratio", AjustRatio);
  E.AppendChild(R);
}

void SelectAndDragOperation::UndoOperation(const XmlElement& record) {
  WindContent* doc = Globals::CurrentContent;
  XmlNodeList l = record.Xql("MovedFigures");
  if (doc && l.Length() > 0) {
    // The first child element holds the states from before the drag; text nodes ahead of it are
    // skipped.
    XmlNode box = l.Item(0).FirstChild();
    while (!box.IsNull() && box.Type() != XmlNodeType::Element) box = box.NextSibling();
    // Every named figure must exist, and its state read, before any is
    // restored.
    std::vector<std::pair<Figure*, XmlElement>> todo;
    bool ok = true;
    for (XmlNode c = box.IsNull() ? XmlNode() : box.FirstChild(); !c.IsNull(); c = c.NextSibling()) {
      if (c.Type() != XmlNodeType::Element) continue;
      Figure* f = StateFigure(*doc, c.AsElement());
      if (!f) {
        ok = false;
        break;
      }
      todo.emplace_back(f, c.AsElement());
    }
    if (ok) {
      for (auto& [f, e] : todo) {
        f->RestoreInit(e);
        f->updatemacconstructedshapes();
      }
      // The maps, labels, points and macros go back after the figures, so that their recorded
      // values are not overwritten by RestoreInit.
      ChangedAsRecorded(*doc, l.Item(0).AsElement(), true);
    } else {
      records::Refuse();
    }
  }
  RefreshTitle();
  RepaintCanvas();
}

Figure* SelectAndDragOperation::StateFigure(WindContent& doc, const XmlElement& state) {
  const std::string fid = state.GetAttribute("FigId");
  // An empty identifier gives no figure. The caller cannot tell an unknown figure from a state
  // that does not fit, since both come back as null.
  Figure* f = fid.empty() ? nullptr : doc.TheFigs.GetFigure(static_cast<std::int64_t>(std::trunc(Val(fid))));
  return f && f->StateFits(state) ? f : nullptr;
}

void SelectAndDragOperation::RedoneAsRecorded(const XmlElement& record) {
  WindContent* doc = Globals::CurrentContent;
  const XmlElement moved = record.FirstElement("MovedFigures");
  const XmlElement after = moved.IsNull() ? XmlElement() : moved.FirstElement("After");
  if (!doc || after.IsNull()) return;
  // The replay has done the work: a figure it no longer finds as it was
  // keeps what the replay made of it.
  for (XmlNode c = after.FirstChild(); !c.IsNull(); c = c.NextSibling()) {
    if (c.Type() != XmlNodeType::Element) continue;
    // Unlike undo, which restores all the figures or none, this takes each figure separately and
    // passes over one that does not fit.
    if (Figure* f = StateFigure(*doc, c.AsElement())) {
      f->RestoreInit(c.AsElement());
      f->updatemacconstructedshapes();
    }
  }
  ChangedAsRecorded(*doc, moved, false);
}

bool SelectAndDragOperation::LabelAsRecorded(WindContent& doc, const XmlElement& label, bool undo) {
  Shape* s = doc.TheObjects.GetShape(recordfields::Id(label));
  const auto rank = recordfields::Number(label, "Rank");
  const auto at = recordfields::FromOrTo(label, undo);
  // The rank is checked as a number before it is converted to an index: with three labels, 0 to 2
  // are accepted and 3 or -1 refused.
  if (!s || !s->Labs() || !rank || !at || *rank < 0 || *rank >= static_cast<double>(s->Labs()->count())) return false;
  Etiq* e = s->Labs()->item(static_cast<std::int64_t>(*rank));
  if (e) e->correction = *at;
  return e != nullptr;
}

void SelectAndDragOperation::ChangedAsRecorded(WindContent& doc, const XmlElement& moved, bool undo) {
  // An entry that names nothing of the document, or a value that does not
  // read, is passed by.
  for (const XmlElement& m : recordfields::Elements(moved.FirstElement("Maps"))) {
    Shape* s = doc.TheObjects.GetShape(recordfields::Id(m));
    const auto index = recordfields::Number(m, "Index");
    const XmlElement value = m.FirstElement(undo ? "Before" : "After");
    // The sign is tested before the conversion to an unsigned index, as converting a negative
    // number would be undefined.
    if (!s || !s->ConstructedBy || !index || *index < 0 || value.IsNull()) continue;
    const auto k = static_cast<std::size_t>(*index);
    // Data holds values of several kinds. An entry is replaced only if it is already a Matrix, so
    // its kind never changes under the code that reads it.
    if (k >= s->ConstructedBy->Data.size() || !std::holds_alternative<Matrix>(s->ConstructedBy->Data[k])) continue;
    s->ConstructedBy->Data[k] = Matrix(value);
  }
  for (const XmlElement& l : recordfields::Elements(moved.FirstElement("Labels"))) LabelAsRecorded(doc, l, undo);
  for (const XmlElement& q : recordfields::Elements(moved.FirstElement("Points"))) {
    auto* p = dynamic_cast<Point*>(doc.TheObjects.GetShape(recordfields::Id(q)));
    const auto at = recordfields::FromOrTo(q, undo);
    if (!p || !at) continue;
    p->MoveTo(*at);
    // The shapes that have p among their own vertices compute their coordinates again from its new
    // place; the other parents, where the index is -1, are left alone.
    for (Shape* h : p->parents)
      if (h && h->GetIndexPoint(p) != -1) h->updatecoord();
  }
  for (const XmlElement& m : recordfields::Elements(moved.FirstElement("Macs"))) {
    Shape* s = doc.TheObjects.GetShape(recordfields::Id(m));
    if (s && s->MacConstructedby)
      s->MacConstructedby->ReplayedFrom(m.FirstElement(undo ? "Before" : "After").FirstElement("Steps"));
  }
}

// --- Final snap of a drag.

void SelectAndDragOperation::ajustermagnetisme(Shape* s, Shape*& bestShape, Point* q, Point*& bestVertex,
                                               std::int64_t& bestScore, std::optional<BasicPoint>& bestPosition) {
  if (!s || !q) return;
  BasicPoint pos(0, 0);
  Shape* attracting = nullptr;
  const std::int64_t score = q->Magnetism2(s, pos, attracting);
  // The four results change together and only for a strictly better score, so they always describe
  // the same vertex and the first of equal candidates wins.
  if (score > bestScore) {
    bestVertex = q;
    bestScore = score;
    bestPosition = pos;
    bestShape = s;
  }
}

std::optional<Matrix> SelectAndDragOperation::Ajustement() {
  // Applies when a slide has brought point A onto point B of another figure. The vertices next to
  // A are rated against the shapes around B, and the moved figures are then turned about A to
  // bring the best vertex onto its shape. An empty result means no snap, with nothing moved.
  auto* A = dynamic_cast<Point*>(CurrentAttractedShape);
  auto* B = dynamic_cast<Point*>(CurrentAttractingShape);
  if (!A || !B || A->Fig == B->Fig) return std::nullopt;
  Shape* bestShape = nullptr;
  Point* bestVertex = nullptr;
  std::int64_t bestScore = 0;
  std::optional<BasicPoint> bestPosition;
  Point* lastRated = nullptr;
  auto rate = [&](Shape* S2, Point* v) {
    if (!v) return;
    ajustermagnetisme(S2, bestShape, v, bestVertex, bestScore, bestPosition);
    lastRated = v;
  };
  // Both loops run over copies of the parent lists, so a change to those lists while rating cannot
  // invalidate the iteration.
  for (Shape* S2 : std::vector<Shape*>(B->parents)) {
    for (Shape* S1 : std::vector<Shape*>(A->parents)) {
      if (!S1 || !S2) continue;
      const std::int64_t k = S1->GetIndexPoint(A);
      if (k == -1) continue;
      const std::int64_t n = S1->npts;
      if (S1->IsKindOf(ShapeKind::Polygon) && !S1->IsKindOf(ShapeKind::Cube)) {
        if (n <= 0 || static_cast<std::int64_t>(S1->Points.size()) < n) continue;
        // The two neighbours of vertex k, wrapping around the polygon. With n = 4 and k = 0 they
        // are 3 and 1; adding n keeps the first index from going negative.
        rate(S2, S1->Points[static_cast<std::size_t>((k - 1 + n) % n)]);
        rate(S2, S1->Points[static_cast<std::size_t>((k + 1) % n)]);
      } else if (auto* D = dynamic_cast<Droite*>(S1)) {
        rate(S2, D->OtherPoint(A));
      }
    }
  }
  // A vertex and a shape of the same figure move together, so turning could not bring one onto the
  // other.
  if (bestScore == 0 || !bestShape || !bestVertex || bestShape->Fig == bestVertex->Fig || !bestPosition)
    return std::nullopt;
  BasicPoint T = *bestPosition;
  const double reach = Globals::can ? Globals::can->MagneticDist : 0;
  if (lastRated && lastRated->Bpt.Distance(T) <= reach) T = lastRated->Bpt;
  std::optional<Matrix> M;
  // The similarity keeps A fixed and sends the vertex to T. With A at (0, 0), the vertex at (10,
  // 0) and T at (0, 12), it is a quarter turn with ratio 1.2.
  const Matrix S = SimilarityMatrix(A->Bpt, bestVertex->Bpt, A->Bpt, T);
  if (!S.Null()) {
    M = S;
    // When the last parent of A has std set, only the angle is kept, so the figures turn without
    // changing size.
    if (!A->parents.empty() && A->parents.back() && A->parents.back()->std)
      M = RotationMatrix(A->Bpt, S.angle());
  }
  if (!M) return std::nullopt;
  Figs.Bouger(*M);
  RotationPoint = A;
  return M;
}

void SelectAndDragOperation::ajuster() {
  if (!Globals::Config || !Globals::Config->Ajust || !Objects) return;
  // Angle 0 with ratio 1 is the state of a drag that did not snap.
  if (Angle == 0 && AjustRatio == 1) return;
  auto* P = dynamic_cast<Point*>(Objects->GetShape(fid));
  // A record that names no point, or a ratio that is no size, turns
  // nothing.
  if (!P || !std::isfinite(Angle) || !std::isfinite(AjustRatio) || AjustRatio <= 0) return;
  // P stays fixed in both cases, so it must already be at its place after the slide when this
  // runs.
  Figs.Bouger(AjustRatio == 1 ? RotationMatrix(P->Bpt, Angle) : SimilarityMatrix(P->Bpt, AjustRatio, Angle));
}

void SelectAndDragOperation::updateangles(double x) {
  if (!tempshape) return;
  for (std::int64_t i = 0; i < tempshape->count(); ++i) {
    Shape* s = tempshape->item(i);
    if (!s || !(s->IsKindOf(ShapeKind::StandardPolygon) || s->IsKindOf(ShapeKind::StdCircle))) continue;
    // Only the first stored angle is shifted; shapes of other kinds, or with no stored angles, are
    // left as they are.
    if (std::vector<double>* a = s->StdAngles(); a && !a->empty()) (*a)[0] -= x;
  }
}
