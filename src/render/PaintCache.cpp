#include "render/PaintCache.h"

#include <algorithm>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

PaintCache::PaintCache() = default;
PaintCache::~PaintCache() = default;

void PaintCache::Invalidate() {
  upTo_ = -1;
  order_.clear();
}

std::int64_t PaintCache::FirstMoving(const std::vector<Shape*>& moving) {
  const WindContent* doc = Globals::CurrentContent;
  const auto planes = doc ? static_cast<std::int64_t>(doc->plans.size()) : 0;
  std::int64_t first = planes;
  auto note = [&first](std::int64_t plan) {
    if (plan >= 0) first = std::min(first, plan);
  };
  for (Shape* s : moving) {
    if (!s) continue;
    if (s->plan >= 0) {
      note(s->plan);
    } else if (auto* p = dynamic_cast<Point*>(s)) {
      for (Shape* h : p->parents)
        if (h) note(h->plan);
    } else {
      // A shape outside the order: nothing can be kept safely.
      first = 0;
    }
  }
  return first;
}

void PaintCache::Paint(Picture& target, ObjectsList& list, const std::vector<Shape*>& moving) {
  const WindContent* doc = Globals::CurrentContent;
  if (!doc) return;
  const std::int64_t first = FirstMoving(moving);
  Graphics& g = target.Graphics();
  const bool fits = still_ && still_->Width() == target.Width() && still_->Height() == target.Height();
  auto paint = [&g, this](std::int64_t from, std::int64_t to) {
    for (std::int64_t i = std::max<std::int64_t>(from, 0); i < to && i < static_cast<std::int64_t>(order_.size()); ++i)
      if (Shape* s = order_[static_cast<std::size_t>(i)]) s->PaintAll(g);
  };
  if (fits && upTo_ == first) {
    g.DrawPicture(*still_, 0, 0);
  } else {
    // The same shapes, in the same order, as the object list's painting.
    order_.clear();
    const auto index = list.IdIndex();
    const std::int64_t planes = static_cast<std::int64_t>(doc->plans.size());
    for (std::int64_t i = 0; i < list.count() && i < planes; ++i) {
      auto it = index.find(doc->plans[static_cast<std::size_t>(i)]);
      order_.push_back(it == index.end() ? nullptr : it->second);
    }
    paint(0, first);
    if (!fits) still_ = std::make_unique<Picture>(target.Width(), target.Height());
    still_->Graphics().DrawPicture(target, 0, 0);
    upTo_ = first;
  }
  paint(first, static_cast<std::int64_t>(order_.size()));
}
