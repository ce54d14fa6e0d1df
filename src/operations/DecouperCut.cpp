// The cut itself: the two pieces along the cut line, their records, their
// side colours and the figures of the cut points.
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "app/Configuration.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "geometry/nBpoint.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "operations/Decouper.h"
#include "shapes/Lacet.h"
#include "shapes/Polyqcq.h"
#include "shapes/StandardPolygon.h"

namespace {

// The vertices of S met on its border from start on to end, in the order
// of its vertex indices; none when the walk does not reach end within a
// round of S's vertices.
std::optional<std::vector<Point*>> BorderWalk(Shape* S, Point* start, Point* end) {
  std::vector<Point*> met;
  Point* current = start;
  for (std::int64_t steps = 0; steps <= S->npts + 1; ++steps) {
    Point* next = S->NextBorderPoint(current, end);
    if (!next) return std::nullopt;
    if (next == end) return met;
    met.push_back(next);
    current = next;
  }
  return std::nullopt;
}

bool WithArcs(Shape* S) { return S->IsKindOf(ShapeKind::Circle) || S->Hybrid(); }

}  // namespace

bool Decouper::WalksReachTheirEnds() {
  Shape* S = CurrentShape;
  if (!S || CutPts.size() < 2) return false;
  return BorderWalk(S, CutPts.back(), CutPts.front()) && BorderWalk(S, CutPts.front(), CutPts.back());
}

void Decouper::DoOperation() {
  Shape* S = CurrentShape;
  if (!S || !Objects || CutPts.size() < 2 || !WalksReachTheirEnds()) return;
  // The entry already holds what the picks did.
  S->MoveToBack();
  Cut[0] = GetCutShape(0);
  Cut[1] = GetCutShape(1);
  addtofigurecutinfos();
  // Each piece has a figure of its own, which a move of the cut shape or of
  // a cut point carries along.
  for (Shape* piece : Cut)
    if (piece) {
      piece->AddToFigure();
      Entry.Created(piece->Fig);
    }
  // The figure that took the points the picks made.
  if (pointsMade_) Entry.Created(S->Fig);
  // The cut's step, recorded next, replaces the picks'.
  if (WindContent* doc = Globals::CurrentContent; doc && picks_) doc->DropRecord(picks_, false);
  picks_ = 0;
}

Shape* Decouper::GetCutShape(std::int64_t i) {
  Shape* S = CurrentShape;
  const auto n = static_cast<std::int64_t>(CutPts.size());
  const bool arcs = WithArcs(S);
  const bool standard = !arcs && S->IsKindOf(ShapeKind::StandardPolygon);
  Lacet* piece = nullptr;
  if (arcs)
    piece = Objects->make<Lacet>();
  else if (standard)
    piece = Objects->make<StandardPolygon>();
  else
    piece = Objects->make<Polyqcq>();
  auto C = [this, i, n](std::int64_t k) { return CutPts[static_cast<std::size_t>(i == 0 ? k : n - 1 - k)]; };
  for (std::int64_t k = 0; k < n; ++k) piece->addpoint(C(k)->Bpt);
  std::vector<std::optional<BasicPoint>> centres(static_cast<std::size_t>(n - 1));
  std::vector<std::int64_t> curved(static_cast<std::size_t>(n - 1), 0);
  auto sideEntry = [&](Point* current) {
    if (S->IsKindOf(ShapeKind::Polygon)) {
      centres.emplace_back();
      curved.push_back(0);
    } else if (S->IsKindOf(ShapeKind::Circle)) {
      centres.emplace_back(S->Points[0]->Bpt);
      curved.push_back(1);
    } else {
      std::int64_t s = S->GetIndexPoint(current);
      if (s == -1) s = S->PointOnSide(current->Bpt);
      const bool known = S->coord && s >= 0 && static_cast<std::size_t>(s) < S->coord->curved.size() &&
                         static_cast<std::size_t>(s) < S->coord->centres.size();
      centres.push_back(known ? S->coord->centres[static_cast<std::size_t>(s)] : std::nullopt);
      curved.push_back(known ? S->coord->curved[static_cast<std::size_t>(s)] : 0);
    }
  };
  Point* start = C(n - 1);
  Point* end = C(0);
  const std::vector<Point*> met = BorderWalk(S, start, end).value_or(std::vector<Point*>());
  Point* current = start;
  for (Point* next : met) {
    Point* v = Objects->make<Point>(next->Bpt);
    if (!standard) v->SetConstructedBy(next, ConstructionCode::Cut);
    piece->InsertPoint(piece->npts, v);
    sideEntry(current);
    current = next;
  }
  // The closing side, from the last vertex back to vertex 0.
  sideEntry(current);
  piece->narcs = 0;
  for (std::int64_t f : curved) piece->narcs += f;
  piece->Autos();

  // Along the cut line as picked, for both pieces.
  const BasicPoint d = CutPts.back()->Bpt - CutPts.front()->Bpt;
  const BasicPoint t = d.VecNorPerp() * (0.2 * static_cast<double>(S->Ori) * (i == 0 ? 1.0 : -1.0));
  const Matrix M = Translationmatrix(t);
  if (!standard) SetConstructionInfo(piece, i, M);
  piece->Ori = S->Ori;
  if (S->Fillcolor) piece->FixeCouleurFond(*S->Fillcolor, S->Fill);
  // A straight piece is filed with the polygons: a document reads family 7
  // back as a curvilinear chain, which a polygon piece is not.
  piece->fam = arcs ? 7 : 6;
  piece->forme = piece->npts - 2;
  piece->InitConstruction();
  recopiercouleurs(piece);
  if (piece->narcs > 0 && piece->coord) {
    piece->coord->centres = centres;
    piece->coord->curved = curved;
  }
  if (standard) {
    // The lengths are in the cut polygon's units; without a size of its
    // own, a piece rebuilt from its lists would fold onto its first vertex.
    auto* sp = static_cast<StandardPolygon*>(piece);
    const auto* from = static_cast<const StandardPolygon*>(S);
    sp->fam = 14;
    sp->file = from->file;
    sp->stdsize = from->stdsize != 0 ? from->stdsize : 1;
    sp->ListsFromVertices();
  }
  piece->PrepareSkull(piece->Points[0]->Bpt);
  if (piece->narcs > 0 && piece->coord) {
    piece->CreateCurveData();
    piece->coord->MoveExtreCtrl(M);
  }
  piece->Move(M);
  piece->EndConstruction();
  return piece;
}

void Decouper::SetConstructionInfo(Shape* s, std::int64_t i, const Matrix& M) {
  Shape* S = CurrentShape;
  const auto n = static_cast<std::int64_t>(CutPts.size());
  s->SetConstructedBy(S, ConstructionCode::Cut);
  s->ConstructedBy->Data.emplace_back(M);
  for (std::int64_t k = 0; k < n && static_cast<std::size_t>(k) < s->Points.size(); ++k)
    s->Points[static_cast<std::size_t>(k)]->SetConstructedBy(CutPts[static_cast<std::size_t>(i == 0 ? k : n - 1 - k)],
                                                              ConstructionCode::Cut);
  for (std::int64_t j = 0; j < s->npts && static_cast<std::size_t>(j) < s->Points.size(); ++j) {
    Point* v = s->Points[static_cast<std::size_t>(j)];
    if (!v || !v->ConstructedBy) continue;
    v->ConstructedBy->Data.emplace_back(M);
    v->updateguides();
    v->Mobility();
  }
}

void Decouper::recopiercouleurs(Shape* s) {
  Shape* S = CurrentShape;
  if (!s || s->std || !S) return;
  const auto sides = static_cast<std::size_t>(std::max<std::int64_t>(s->npts, 0));
  if (s->colcotes.size() < sides) s->colcotes.resize(sides);
  const Couleur fallback = Globals::Config ? Globals::Config->Bordercolor : Couleur();
  for (std::size_t k = 0; k < sides; ++k) {
    if (S->IsKindOf(ShapeKind::Circle)) {
      s->colcotes[k] = S->Bordercolor ? *S->Bordercolor : fallback;
      continue;
    }
    auto source = [&](std::size_t j) {
      Point* v = j < s->Points.size() ? s->Points[j] : nullptr;
      return v && v->ConstructedBy ? dynamic_cast<Point*>(v->ConstructedBy->Shape) : nullptr;
    };
    Point* a = source(k);
    Point* b = source((k + 1) % sides);
    const std::int64_t e = a && b ? S->GetCoteOfPts(a, b) : -1;
    s->colcotes[k] = e >= 0 && static_cast<std::size_t>(e) < S->colcotes.size() ? S->colcotes[static_cast<std::size_t>(e)]
                                                                                   : fallback;
  }
}

void Decouper::addtofigurecutinfos() {
  Shape* S = CurrentShape;
  WindContent* doc = Globals::CurrentContent;
  if (!S || !doc) return;
  bool merged = false;
  for (Point* c : CutPts) {
    Figure* w = S->Fig;
    if (!c || !w) continue;
    if (w->Somm.GetPosition(c) != -1 || w->PtsSur().GetPosition(c) != -1 || w->PtsConsted().GetPosition(c) != -1)
      continue;
    Figure* h = c->Fig;
    // The figures as they stood, for the undo of the merge; when the picks
    // made points on the shape, its figure as it stood before them is named
    // already, and w is one the cut made.
    if (!merged && !pointsMade_) Entry.Deleting(w);
    merged = true;
    const std::shared_ptr<Figure> keepW = w->Shared();
    if (!h) {
      // A cut point without a figure joins the cut shape's.
      c->AddToFigure(w, w->idfig);
      S->Fig = c->Fig;
      continue;
    }
    Entry.Deleting(h);
    const std::shared_ptr<Figure> keepH = h->Shared();
    doc->TheFigs.RemoveFigure(w);
    doc->TheFigs.RemoveFigure(h);
    FigsList L;
    L.AddObject(w);
    L.AddObject(h);
    const std::shared_ptr<Figure> joined = L.Concat();
    if (!joined) continue;
    S->Fig = joined.get();
    joined->ListerPrecedences();
    doc->TheFigs.AddObject(joined.get());
  }
  if (merged) Entry.Created(S->Fig);
}
