// Position snapshots of figures around a drag step, their restore, and the
// transformation images brought back in line with a restored figure.
//
// A snapshot is matched with the figure's lists by position.  Nothing keeps
// the lists from changing between Save and Restore, so each entry is read
// only when the snapshot has it: a member without an entry is passed by.
#include <algorithm>

#include "model/FigsList.h"
#include "model/Figure.h"
#include "model/LabList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/TransfosList.h"
#include "render/Etiq.h"
#include "transform/Transformation.h"

namespace {

bool Listed(const std::vector<std::int64_t>& v, std::int64_t k) {
  return std::find(v.begin(), v.end(), k) != v.end();
}

void SavePoints(const PointsList& l, std::vector<BasicPoint>& pos, std::vector<std::int64_t>& invalid) {
  for (std::int64_t k = 0; k < l.count(); ++k) {
    Point* p = l.item(k);
    pos.push_back(p ? p->Bpt : BasicPoint());
    if (p && p->Invalid) invalid.push_back(k);
  }
}

void SetValidity(Point* p, bool invalid) {
  if (invalid)
    p->Invalider();
  else
    p->Valider();
}

// The sides of a closed chain's skeleton, bounded by its arrays.
std::int64_t Sides(const Shape& s) {
  if (!s.coord) return 0;
  const std::int64_t n = std::min<std::int64_t>(s.npts, static_cast<std::int64_t>(s.coord->curved.size()));
  return std::max<std::int64_t>(n, 0);
}

void RestoreTransfos(Shape* s, bool shapesPass) {
  if (!s || !s->tsfi) return;
  for (std::int64_t j = 0; j < s->tsfi->count(); ++j) {
    Transformation* t = s->tsfi->item(j);
    if (!t) continue;
    if (shapesPass && t->type <= 0) continue;
    t->restore();
  }
}

}  // namespace

// --- The list passes each call on, in list order.

void FigsList::save() {
  for (std::int64_t i = 0; i < count(); ++i)
    if (Figure* f = item(i)) f->Save();
}

void FigsList::restore() {
  for (std::int64_t i = 0; i < count(); ++i)
    if (Figure* f = item(i)) f->Restore();
}

void FigsList::canceloldbpts() {
  for (std::int64_t i = 0; i < count(); ++i)
    if (Figure* f = item(i)) f->canceloldbpts();
}

void FigsList::updateoldM() {
  for (std::int64_t i = 0; i < count(); ++i)
    if (Figure* f = item(i)) f->updateoldM();
}

// --- The figure.

void Figure::Save() {
  invalidpts.clear();
  invalidptscsted.clear();
  invalidptssur.clear();
  // A snapshot in hand stays as it is.
  if (!Oldbpts.empty()) return;
  oldptscsted.clear();
  oldptssur.clear();
  oldcentres.clear();
  SavePoints(Somm, Oldbpts, invalidpts);
  SavePoints(PtsConsted, oldptscsted, invalidptscsted);
  SavePoints(PtsSur, oldptssur, invalidptssur);
  for (std::int64_t j = 0; j < Shapes.count(); ++j) {
    Shape* s = Shapes.item(j);
    if (!s || !s->IsKindOf(ShapeKind::Lacet)) continue;
    const std::int64_t n = Sides(*s);
    for (std::int64_t k = 0; k < n; ++k) {
      const auto kk = static_cast<std::size_t>(k);
      if (s->coord->curved[kk] != 1) continue;
      const bool has = kk < s->coord->centres.size() && s->coord->centres[kk];
      oldcentres.push_back(has ? *s->coord->centres[kk] : BasicPoint());
    }
  }
  for (std::int64_t i = 0; i < Subs.count(); ++i)
    if (Figure* f = Subs.item(i)) f->Save();
}

void Figure::Restore() {
  if (Oldbpts.empty()) return;
  Restorebpt();
  RestoreLab();
  Restoretsf();
  updatemacconstructedshapes();
  for (std::int64_t i = 0; i < Subs.count(); ++i)
    if (Figure* f = Subs.item(i)) f->Restore();
}

void Figure::Restorebpt() {
  // 1. Vertices.
  for (std::int64_t j = 0; j < Somm.count(); ++j) {
    Point* p = Somm.item(j);
    if (!p || j >= static_cast<std::int64_t>(Oldbpts.size())) continue;
    p->MoveTo(Oldbpts[static_cast<std::size_t>(j)]);
    SetValidity(p, Listed(invalidpts, j));
  }
  // 2. Centres of curved sides, in the walk order of Save.
  std::size_t n = 0;
  for (std::int64_t j = 0; j < Shapes.count(); ++j) {
    Shape* s = Shapes.item(j);
    if (!s || !s->IsKindOf(ShapeKind::Lacet)) continue;
    const std::int64_t sides = Sides(*s);
    if (s->coord && s->coord->centres.size() < static_cast<std::size_t>(sides))
      s->coord->centres.resize(static_cast<std::size_t>(sides));
    for (std::int64_t i = 0; i < sides; ++i) {
      const auto ii = static_cast<std::size_t>(i);
      if (s->coord->curved[ii] == 1) {
        if (n < oldcentres.size()) s->coord->centres[ii] = oldcentres[n];
        ++n;
      } else {
        s->coord->centres[ii].reset();
      }
    }
    // A sector's drawing skeleton is rebuilt by the sectors' own code.
  }
  // 3. Constructed points; one that is also a vertex kept pass 1's place.
  for (std::int64_t l = 0; l < PtsConsted.count(); ++l) {
    Point* p = PtsConsted.item(l);
    if (!p) continue;
    if (Somm.GetPosition(p) == -1 && l < static_cast<std::int64_t>(oldptscsted.size()))
      p->MoveTo(oldptscsted[static_cast<std::size_t>(l)]);
  }
  for (std::int64_t l = 0; l < PtsConsted.count(); ++l)
    if (Point* p = PtsConsted.item(l)) SetValidity(p, Listed(invalidptscsted, l));
  // 4. Points on shapes: put back on their one support.
  for (std::int64_t l = 0; l < PtsSur.count(); ++l) {
    Point* p = PtsSur.item(l);
    if (!p) continue;
    if (l < static_cast<std::int64_t>(oldptssur.size())) p->MoveTo(oldptssur[static_cast<std::size_t>(l)]);
    if (p->forme == 1 && p->PointSur && p->PointSur->item(0)) p->PutOn(p->PointSur->item(0));
    SetValidity(p, Listed(invalidptssur, l));
  }
  // 5. Skeletons from the restored positions.
  for (std::int64_t j = 0; j < Shapes.count(); ++j) {
    Shape* s = Shapes.item(j);
    if (!s) continue;
    s->updatecoord();
    if (s->IsKindOf(ShapeKind::Arc)) s->computearcangle();
    if (s->Hybrid() && s->coord) s->coord->CreateExtreAndCtrlPoints(s->Ori);
  }
}

void Figure::RestoreLab() {
  for (std::int64_t j = 0; j < Shapes.count(); ++j) {
    Shape* s = Shapes.item(j);
    if (!s || !s->Labs) continue;
    for (std::int64_t k = 0; k < s->Labs->count(); ++k) {
      Etiq* e = s->Labs->item(k);
      if (e && e->Fixe) e->SetPosition();
      s->enabletoupdatelabel();
      s->updatelabel(1);
    }
  }
}

void Figure::Restoretsf() {
  for (const PointsList* l : {&Somm, &PtsConsted, &PtsSur})
    for (std::int64_t i = 0; i < l->count(); ++i) RestoreTransfos(l->item(i), false);
  for (std::int64_t i = 0; i < Shapes.count(); ++i) RestoreTransfos(Shapes.item(i), true);
}

void Figure::canceloldbpts() {
  Oldbpts.clear();
  oldptscsted.clear();
  oldptssur.clear();
  oldcentres.clear();
  for (std::int64_t i = 0; i < Subs.count(); ++i)
    if (Figure* f = Subs.item(i)) f->canceloldbpts();
}

void Figure::updatemacconstructedshapes() {
  for (std::int64_t i = 0; i < Shapes.count(); ++i)
    if (Shape* s = Shapes.item(i)) s->updateMacConstructedShapes();
  for (std::int64_t i = 0; i < Somm.count(); ++i)
    if (Point* p = Somm.item(i)) p->updateMacConstructedShapes();
}

void Figure::updateoldM() {
  for (const ObjectsList* l : {static_cast<const ObjectsList*>(&Shapes), static_cast<const ObjectsList*>(&Somm),
                               static_cast<const ObjectsList*>(&PtsConsted), static_cast<const ObjectsList*>(&PtsSur)})
    for (std::int64_t i = 0; i < l->count(); ++i)
      if (Shape* s = l->item(i)) s->updateoldM();
}

void Figure::getoldnewpos(Point* p, BasicPoint& oldpos, BasicPoint& newpos) {
  if (!p) return;
  const auto from = [&](const PointsList& l, const std::vector<BasicPoint>& snap) {
    const std::int64_t k = l.GetPosition(p);
    if (k == -1) return false;
    // A member the snapshot lacks keeps the caller's value.
    if (k < static_cast<std::int64_t>(snap.size())) oldpos = snap[static_cast<std::size_t>(k)];
    return true;
  };
  if (!from(Somm, Oldbpts) && !from(PtsSur, oldptssur)) from(PtsConsted, oldptscsted);
  newpos = p->Bpt;
}
