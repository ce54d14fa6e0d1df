// The images of a transformation put back onto the images by its map of
// their sources, with what each class derives from its points; the image
// figures kept to those that hold images.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "geometry/nBpoint.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "shapes/Circle.h"
#include "shapes/StandardPolygon.h"
#include "transform/Transformation.h"

namespace {

// The images built from s by other transformations placed again after s
// moved, and theirs after them: nothing else moves them while a point is
// dragged, as their figures hold no dragged point.  seen stops a chain of
// records that comes back to a shape it has placed.
void FollowImagesOf(Shape* s, std::vector<const Shape*>& seen) {
  if (std::find(seen.begin(), seen.end(), s) != seen.end()) return;
  seen.push_back(s);
  // Read again at each step, as the move handling may change the list.
  for (std::size_t i = 0; i < s->ConstructedShapes.size(); ++i) {
    Shape* c = s->ConstructedShapes[i];
    const ConstructionInfo* r = c ? c->ConstructedBy.get() : nullptr;
    if (!r || r->Oper != ConstructionCode::Image || r->Shape != s) continue;
    Transformation* t = r->TransformationAt(0);
    if (!t || t->type == Transformation::None || t->M.Null()) continue;
    t->Appliquer(s, c);
    if (s->IsKindOf(ShapeKind::Circle) || s->IsKindOf(ShapeKind::Lacet)) t->AppliquerExtreCtrl(s, c);
    FollowImagesOf(c, seen);
  }
}

}  // namespace

void Transformation::ModifyImages() {
  if (type == None || M.Null()) return;
  std::vector<const Shape*> seen;
  // Read again at each step: an image's move handling may change the list.
  for (std::size_t i = 0; i < Constructedshapes.size(); ++i) {
    Shape* s2 = Constructedshapes[i];
    Shape* s1 = s2 && s2->ConstructedBy ? s2->ConstructedBy->Shape : nullptr;
    if (!s1) continue;
    Appliquer(s1, s2);
    if (s1->IsKindOf(ShapeKind::Circle) || s1->IsKindOf(ShapeKind::Lacet)) AppliquerExtreCtrl(s1, s2);
    FollowImagesOf(s2, seen);
  }
}

void Transformation::Appliquer(Shape* s1, Shape* s2) {
  if (!s1 || !s2) throw std::invalid_argument("Appliquer: a source and an image are needed");
  if (M.Null()) throw std::logic_error("Appliquer: a transformation without map");
  if (auto* p = dynamic_cast<Point*>(s2)) {
    const auto* from = dynamic_cast<const Point*>(s1);
    if (!from) throw std::logic_error("Appliquer: a point is the image of a point only");
    p->MoveTo(M * from->Bpt);
    p->Modified = true;
    p->EndMove();
    return;
  }
  const std::size_t n = s1->npts > 0 ? static_cast<std::size_t>(s1->npts) : 0;
  // Checked before any point moves, so that a mismatched image stays whole.
  if (s1->Points.size() < n || s2->Points.size() < n)
    throw std::out_of_range("Appliquer: an image with fewer points than its source's vertices");
  for (std::size_t i = 0; i < n; ++i)
    if (!s1->Points[i] || !s2->Points[i]) throw std::out_of_range("Appliquer: a vertex is missing");
  for (std::size_t i = 0; i < n; ++i) {
    s2->Points[i]->SetBpt(M * s1->Points[i]->Bpt);
    s2->Points[i]->Modified = true;
  }
  if (type == AxialSymmetry) s2->Ori = -s1->Ori;
  if (auto* sp = dynamic_cast<StandardPolygon*>(s2)) sp->updateangle();
  if (s1->IsKindOf(ShapeKind::Circle)) {
    AppliquerExtreCtrl(s1, s2);
    if (auto* c = dynamic_cast<Circle*>(s2)) c->computeradius();
  }
  if (s2->IsKindOf(ShapeKind::Arc) || s2->IsKindOf(ShapeKind::Secteur)) {
    s2->computearcangle();
    s2->drapori = true;
  }
  if (s2->Hybrid()) AppliquerExtreCtrl(s1, s2);
  s2->EndMove();
}

void Transformation::AppliquerExtreCtrl(Shape* s1, Shape* s2) {
  if (!s1 || !s2 || !(s1->Hybrid() || s1->IsKindOf(ShapeKind::Circle))) return;
  if (!s1->coord || !s2->coord) return;
  const nBpoint& from = *s1->coord;
  nBpoint& to = *s2->coord;
  auto map = [&](const std::vector<std::optional<BasicPoint>>& src, std::vector<std::optional<BasicPoint>>& dst,
                 std::size_t count) {
    for (std::size_t j = 0; j < count && j < src.size() && j < dst.size(); ++j)
      if (src[j]) dst[j] = M * *src[j];
  };
  map(from.extre, to.extre, to.extre.size());
  map(from.ctrl, to.ctrl, to.ctrl.size());
  map(from.centres, to.centres, from.centres.size());
}

void Transformation::CleanConstructedFigs() {
  for (std::int64_t k = constructedfigs.count() - 1; k >= 0; --k) {
    Figure* F = constructedfigs.item(k);
    bool holds = false;
    for (const Shape* s : Constructedshapes)
      if (s && s->Fig == F) {
        holds = true;
        break;
      }
    // A parallel or a perpendicular is linked to its line's figure through
    // this transformation without being one of its images: a reading that
    // leaves it out must not cut it off, or a turn of the line leaves it
    // behind.
    for (std::int64_t i = 0; F && !holds && i < F->Shapes.count(); ++i)
      if (const Shape* s = F->Shapes.item(i); s && s->Fig == F && s->ConstructedBy &&
                                              (s->ConstructedBy->Oper == ConstructionCode::Parallel ||
                                               s->ConstructedBy->Oper == ConstructionCode::Perpendicular))
        holds = s->ConstructedBy->TransformationAt(1) == this;
    if (!holds) constructedfigs.RemoveFigure(F);
  }
}

std::unique_ptr<FigsList> Transformation::GetFigSources(Figure* fig) {
  if (!fig || constructedfigs.GetPosition(fig) == -1) return nullptr;
  auto sources = std::make_unique<FigsList>();
  if (!fig->HasLinkState()) return sources;
  for (const FigConstructioninfo& info : fig->Constructioninfos())
    if (info.tsf == this) sources->AddObject(info.Source());
  return sources;
}
