#include "model/StepPromises.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "model/Point.h"
#include "model/Shape.h"

StepPromises::StepPromises() {
  if (noting_) return;
  outer_ = true;
  noting_ = this;
}

StepPromises::~StepPromises() {
  if (noting_ == this) noting_ = nullptr;
}

bool StepPromises::Kept() {
  if (!outer_) return true;
  // The questions move nothing.
  noting_ = nullptr;
  // Each point once, with the place it had before its first move.
  std::stable_sort(moved_.begin(), moved_.end(), [](const Move& a, const Move& b) { return std::less<Point*>()(a.point, b.point); });
  moved_.erase(std::unique(moved_.begin(), moved_.end(), [](const Move& a, const Move& b) { return a.point == b.point; }),
               moved_.end());
  std::vector<Shape*> asked;
  for (const Move& m : moved_) {
    Point* p = m.point;
    if (!std::isfinite(p->Bpt.x) || !std::isfinite(p->Bpt.y)) return false;
    asked.push_back(p);
    for (Shape* c : p->ConstructedShapes) asked.push_back(c);
    for (Shape* s : p->parents) {
      if (!s) continue;
      asked.push_back(s);
      for (Point* c : s->Childs) asked.push_back(c);
      for (Shape* c : s->ConstructedShapes) asked.push_back(c);
    }
  }
  std::sort(asked.begin(), asked.end());
  asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
  std::vector<Shape*> broken;
  for (Shape* s : asked)
    if (s && !s->Invalid && !s->deleted && !s->PromiseKept()) broken.push_back(s);
  if (broken.empty()) return true;
  // The step broke only what held before it: asked again with every moved
  // point where it stood, then put back where the step took it.
  std::vector<BasicPoint> now;
  now.reserve(moved_.size());
  for (const Move& m : moved_) {
    now.push_back(m.point->Bpt);
    m.point->SetBpt(m.from);
  }
  bool held = false;
  for (Shape* s : broken) held = held || s->PromiseKept();
  for (std::size_t i = 0; i < moved_.size(); ++i) moved_[i].point->SetBpt(now[i]);
  return !held;
}
