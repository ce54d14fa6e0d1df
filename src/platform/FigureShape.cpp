/*
 * Keeps an ordered list of shared curves and draws them as one closed outline. Null curves are
 * turned away wherever one can be handed in, so items_ holds no null and Render dereferences
 * without a check. The curves' coordinates are mapped by the figure's own placement when drawn.
 */
#include "platform/FigureShape.h"

#include <algorithm>

#include "platform/Graphics.h"

CurveShape* FigureShape::Item(int i) const {
  // No shared copy: drawings ask for their items every paint.
  if (i < 0 || i >= Count()) return nullptr;
  return items_[static_cast<std::size_t>(i)].get();
}

std::shared_ptr<CurveShape> FigureShape::ItemShared(int i) const {
  if (i < 0 || i >= Count()) return nullptr;
  return items_[static_cast<std::size_t>(i)];
}

void FigureShape::Item(int i, std::shared_ptr<CurveShape> c) {
  if (i < 0 || i >= Count() || !c) return;
  items_[static_cast<std::size_t>(i)] = std::move(c);
}

void FigureShape::Append(std::shared_ptr<CurveShape> c) {
  if (c) items_.push_back(std::move(c));
}

void FigureShape::Insert(int i, std::shared_ptr<CurveShape> c) {
  if (!c) return;
  // With three items, 9 becomes 3 and appends, while -1 becomes 0 and puts c in front.
  i = std::clamp(i, 0, Count());
  items_.insert(items_.begin() + i, std::move(c));
}

void FigureShape::Remove(int i) {
  if (i < 0 || i >= Count()) return;
  items_.erase(items_.begin() + i);
}

void FigureShape::Remove(const CurveShape* c) {
  // Compared by address; a curve listed twice loses only its first entry.
  auto it = std::find_if(items_.begin(), items_.end(),
                         [c](const std::shared_ptr<CurveShape>& p) { return p.get() == c; });
  if (it != items_.end()) items_.erase(it);
}

CurveShape* FigureShape::AddLine(float x1, float y1, float x2, float y2) {
  auto c = std::make_shared<CurveShape>(x1, y1, x2, y2);
  items_.push_back(c);
  // The list holds the curve, so the plain pointer stays good after the local c is gone.
  return c.get();
}

CurveShape* FigureShape::AddQuad(float x1, float y1, float cx, float cy, float x2, float y2) {
  CurveShape* c = AddLine(x1, y1, x2, y2);
  c->Order(1);
  c->ControlX(0, cx);
  c->ControlY(0, cy);
  return c;
}

CurveShape* FigureShape::AddCubic(float x1, float y1, float cx1, float cy1, float cx2, float cy2,
                                  float x2, float y2) {
  CurveShape* c = AddLine(x1, y1, x2, y2);
  c->Order(2);
  c->ControlX(0, cx1);
  c->ControlY(0, cy1);
  c->ControlX(1, cx2);
  c->ControlY(1, cy2);
  return c;
}

void FigureShape::Render(Graphics& g, const Affine2D& place) const {
  if (items_.empty()) return;
  const Affine2D m = Placement(place);
  const VectorPath::Scratch path;
  VectorPath::Subpath& sub = path.Only();
  // Only the first curve sets the start; AddTo bridges any gap between later ones.
  for (std::size_t i = 0; i < items_.size(); ++i) items_[i]->AddTo(sub, m, i == 0);
  sub.closed = true;
  DrawOutline(g, *path);
}
