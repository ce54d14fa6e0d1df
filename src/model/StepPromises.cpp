#include "model/StepPromises.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/TransfosList.h"
#include "transform/Transformation.h"

namespace {

bool IsImage(const Shape& s) { return s.ConstructedBy && s.ConstructedBy->Oper == ConstructionCode::Image; }

}  // namespace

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
  // Each point once, with the place it had before its first move; each
  // shape once, with whether it existed before its first change.
  std::stable_sort(moved_.begin(), moved_.end(), [](const Move& a, const Move& b) { return std::less<Point*>()(a.point, b.point); });
  moved_.erase(std::unique(moved_.begin(), moved_.end(), [](const Move& a, const Move& b) { return a.point == b.point; }),
               moved_.end());
  std::stable_sort(validity_.begin(), validity_.end(),
                   [](const Change& a, const Change& b) { return std::less<Shape*>()(a.shape, b.shape); });
  validity_.erase(std::unique(validity_.begin(), validity_.end(),
                              [](const Change& a, const Change& b) { return a.shape == b.shape; }),
                  validity_.end());
  std::vector<Shape*> asked;
  // The maps of the moved supports that have images, whether each is
  // defined now and on which side of its singular place it stands.
  struct MapNow {
    Transformation* t;
    bool defined;
    std::optional<double> side;
    std::optional<double> turn;
  };
  std::vector<MapNow> maps;
  auto turnNow = [](Transformation& t) -> std::optional<double> {
    const std::optional<Matrix> m = t.MapNow();
    return m ? t.TurnOf(*m) : std::nullopt;
  };
  std::vector<Transformation*> moving;
  // The transformations s supports that have images (their images and
  // vertices are asked once each, below).
  auto images = [&moving](Shape* s) {
    if (!s->tsfi()) return;
    for (std::int64_t i = 0; i < s->tsfi()->count(); ++i)
      if (Transformation* t = s->tsfi()->item(i); t && !t->Constructedshapes.empty()) moving.push_back(t);
  };
  auto around = [&asked, &images](Shape* s) {
    asked.push_back(s);
    for (Shape* c : s->ConstructedShapes) asked.push_back(c);
    images(s);
    if (Point* p = s->ThisPoint()) {
      for (Shape* t : p->parents) {
        if (!t) continue;
        asked.push_back(t);
        for (Point* c : t->Childs) asked.push_back(c);
        for (Shape* c : t->ConstructedShapes) asked.push_back(c);
        images(t);
      }
    } else {
      for (Point* c : s->Childs) asked.push_back(c);
    }
  };
  for (const Move& m : moved_) {
    Point* p = m.point;
    // What the file keeps of a point must be numbers: its place, and its
    // place on each of its supports.
    if (!std::isfinite(p->Bpt.x) || !std::isfinite(p->Bpt.y)) return false;
    for (const double t : p->location())
      if (!std::isfinite(t)) return false;
    around(p);
  }
  for (const Change& c : validity_)
    if (c.invalid && !c.shape->Invalid) around(c.shape);
  std::sort(moving.begin(), moving.end());
  moving.erase(std::unique(moving.begin(), moving.end()), moving.end());
  std::sort(asked.begin(), asked.end());
  asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
  std::vector<Shape*> broken;
  {
    // Nothing moves while the questions are asked: a map worked out
    // afresh serves every image of its transformation.
    const Round round;
    // An image keeps its source's kind only as far as its map does: its
    // promise is the map, asked of its vertices.
    auto ask = [&broken](Shape* s) {
      if (s && !s->Invalid && !s->deleted && (s->ThisPoint() || !IsImage(*s)) && !s->PromiseKept()) broken.push_back(s);
    };
    for (Shape* s : asked) ask(s);
    // The images of the moved supports, those that did not move with
    // them too.
    auto unasked = [&asked](Shape* s) { return !std::binary_search(asked.begin(), asked.end(), s); };
    for (Transformation* t : moving) {
      maps.push_back({t, t->MapDefined(), t->SingularSide(), turnNow(*t)});
      for (Shape* image : t->Constructedshapes) {
        if (!image) continue;
        if (image->ThisPoint() && unasked(image)) ask(image);
        for (Point* c : image->Childs)
          if (unasked(c)) ask(c);
      }
    }
  }
  std::sort(broken.begin(), broken.end());
  broken.erase(std::unique(broken.begin(), broken.end()), broken.end());
  // A map that stays defined and on its side asks no more.
  maps.erase(std::remove_if(maps.begin(), maps.end(), [](const MapNow& m) { return m.defined && !m.side && !m.turn; }),
             maps.end());
  if (broken.empty() && maps.empty()) return true;
  // The step broke only what held before it: asked again with every moved
  // point where it stood and every shape as it existed, then put back as
  // the step left them.  A shape that did not exist promised nothing.
  std::vector<BasicPoint> now;
  now.reserve(moved_.size());
  for (const Move& m : moved_) {
    now.push_back(m.point->Bpt);
    m.point->SetBpt(m.from);
  }
  std::vector<bool> invalidNow;
  invalidNow.reserve(validity_.size());
  for (const Change& c : validity_) {
    invalidNow.push_back(c.shape->Invalid);
    c.shape->Invalid = c.invalid;
  }
  bool held = false;
  {
    const Round round;
    for (Shape* s : broken) held = held || s->Invalid || s->PromiseKept();
    // A map the step made undefined, or took across its singular place.
    for (const MapNow& m : maps) {
      if (!m.defined && m.t->MapDefined()) held = true;
      if (const std::optional<double> before = m.t->SingularSide(); before && m.side && *before * *m.side < 0) held = true;
      if (const std::optional<double> before = turnNow(*m.t); before && m.turn) {
        const double d = std::remainder(*m.turn - *before, 2 * M_PI);
        if (std::fabs(d) > M_PI / 2) held = true;
      }
    }
  }
  for (std::size_t i = 0; i < moved_.size(); ++i) moved_[i].point->SetBpt(now[i]);
  for (std::size_t i = 0; i < validity_.size(); ++i) validity_[i].shape->Invalid = invalidNow[i];
  return !held;
}
