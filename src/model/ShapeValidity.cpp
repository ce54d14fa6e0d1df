// Validity of a shape: invalidation carried to what depends on it, and
// validation when what it depends on is valid again.  The walk guard and
// the Validating guard end the walks on cycles of dependence.
#include <memory>
#include <variant>
#include <vector>

#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/StepPromises.h"
#include "model/TransfosList.h"
#include "model/WalkGuard.h"
#include "transform/Transformation.h"

namespace {

// The spreading of invalidity along the construction links.
struct InvalidWalk {};

// Valider recomputes such a point with UpdateInter instead of calling Valider on it.
bool OnTwoShapes(const Point& p) { return p.PointSur() && p.PointSur()->count() == 2; }

// True while the conditioning shape, the construction's source shape or, for an image, the support
// of its transformation is invalid. A shape without ConstructedBy can be held back only by its
// condition.
bool Blocked(const Shape& s) {
  if (s.conditionedby && s.conditionedby->Invalid) return true;
  if (!s.ConstructedBy) return false;
  const ConstructionInfo& c = *s.ConstructedBy;
  if (c.Shape && c.Shape->Invalid) return true;
  if (c.Oper == ConstructionCode::Image && !c.Data.empty())
    if (Transformation* const* t = std::get_if<Transformation*>(&c.Data[0]); t && *t && (*t)->supp && (*t)->supp->Invalid)
      return true;
  return false;
}

// Validating is cleared however the validation ends.
struct ValidatingScope {
  explicit ValidatingScope(Shape& s) : s_(s) { s_.Validating = true; }
  ~ValidatingScope() { s_.Validating = false; }
  ValidatingScope(const ValidatingScope&) = delete;
  ValidatingScope& operator=(const ValidatingScope&) = delete;
  Shape& s_;
};

}  // namespace

void Shape::Invalider() {
  WalkGuard<InvalidWalk> walk(this);
  // A shape already invalid ends the walk here, so its dependents are not visited again.
  if (!walk.First() || Invalid) return;
  StepPromises::Validity(*this, Invalid);
  Invalid = true;
  const std::size_t nv = npts < 0 ? 0 : static_cast<std::size_t>(npts);
  // Only vertices with a higher id than the shape follow it: shape 7 invalidates its vertex 9 but
  // leaves vertex 4 alone. The children from npts on follow whatever their id.
  for (std::size_t i = 0; i < nv && i < Childs.size(); ++i)
    if (Point* v = Childs[i]; v && v->id > id) v->Invalider();
  for (std::size_t i = nv; i < Childs.size(); ++i)
    if (Point* p = Childs[i]) p->Invalider();
  // The loop runs over a copy, so a change to the list during the calls cannot upset it.
  const std::vector<Shape*> built = ConstructedShapes.vector();
  for (Shape* s : built)
    if (s) s->Invalider();
  if (tsfi())
    for (std::int64_t i = 0; i <= tsfi()->count() - 1; ++i) {
      Transformation* t = tsfi()->item(i);
      if (!t) continue;
      const std::vector<Shape*> images = t->Constructedshapes;
      for (Shape* s : images)
        if (s) s->Invalider();
    }
}

void Shape::Valider() {
  if (Blocked(*this)) return;
  // Invalid stays true until the vertices have passed, so Validating is what stops a cycle from
  // entering again.
  if (Validating || !Invalid) return;
  ValidatingScope scope(*this);

  bool passed = true;
  const std::size_t nv = npts < 0 ? 0 : static_cast<std::size_t>(npts);
  // A failed vertex does not end the loop: if the first of three fails, the other two are still
  // brought up to date, though the shape stays invalid.
  for (std::size_t j = 0; j < nv && j < Points.size(); ++j) {
    Point* v = Points[j];
    if (!v) {
      passed = false;
      continue;
    }
    if (OnTwoShapes(*v))
      v->UpdateInter();
    else if (v->id > id)
      v->Valider();
    if (passed) passed = !v->Invalid && !v->deleted;
  }
  if (!passed) return;

  if (IsKindOf(ShapeKind::Circle) || Hybrid()) CreateCurveData();
  StepPromises::Validity(*this, Invalid);
  // Cleared before the dependents are validated, since Blocked would turn them away while their
  // source shape is invalid.
  Invalid = false;

  for (std::size_t j = nv; j < Childs.size(); ++j) {
    Point* p = Childs[j];
    if (!p || !p->Invalid) continue;
    if (OnTwoShapes(*p))
      p->UpdateInter();
    else
      p->Valider();
  }
  const std::vector<Shape*> built = ConstructedShapes.vector();
  for (Shape* s : built)
    if (s) s->Valider();
  if (tsfi())
    for (std::int64_t i = 0; i <= tsfi()->count() - 1; ++i) {
      Transformation* t = tsfi()->item(i);
      if (!t || t->type == 0) continue;
      // The matrix comes first, then the images, and only then their validation.
      t->computematrix();
      t->ModifyImages();
      const std::vector<Shape*> images = t->Constructedshapes;
      for (Shape* s : images)
        if (s) s->Valider();
    }
}
