// The document's lists, the drawing planes, the clean-up of the object list
// and the bounding box.
#include "document/WindContent.h"

#include <algorithm>
#include <functional>
#include <unordered_set>
#include <vector>

#include "app/Application.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/DragReadings.h"
#include "model/Figure.h"
#include "model/IdMap.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "operations/Coller.h"
#include "operations/Operation.h"
#include "render/CustomCanvas1.h"
#include "render/Etiq.h"
#include "render/Grid.h"
#include "shapes/Repere.h"

WindContent::WindContent() {
  Globals::Etiquette = 64;
  PolygPointes = Globals::Config ? Globals::Config->PolPointes : false;
}

WindContent::~WindContent() {
  // A running animation of the shown document ticks on its shapes and
  // operations: it stops while they still exist.
  if (Globals::CurrentContent == this) Globals::dret.reset();
  // The clipboard must not outlive the shapes it names.
  try {
    Coller::KeepClipboardApart(*this);
  } catch (...) {
    if (App && App->Tampon) App->Tampon->RemoveAll();
  }
}

// --- Objects entering and leaving

void WindContent::Addshape(Shape* s) {
  if (!s) return;
  drag::ForgetReadings();
  // A shape taken out in the batch under way comes back: its old entry goes
  // first, so that the new one is the one kept.
  if (removalDepth_ > 0 && pendingRemovals_.count(s->id)) FlushRemovals();
  TheObjects.addShape(s);
  if (auto* p = dynamic_cast<Point*>(s)) NoteTidyCandidate(p);
  // A vertex of a listed shape is not listed: it is drawn with its shape
  // and gets no entry of its own.
  if (TheObjects.GetPosition(s) == -1) return;
  if (s->plan < 0) {
    AddPlan(s);
  } else if (s->plan >= static_cast<std::int64_t>(plans.size())) {
    plans.push_back(s->id);
  } else if (const auto at = plans.begin() + s->plan; *at != s->id) {
    // Back at its plane: a shape that holds that entry since keeps its
    // own, one up.
    if (TheObjects.GetShape(*at))
      plans.insert(at, s->id);
    else
      *at = s->id;
  }
}

void WindContent::removeobject(Shape* s) { Unlist(s, false); }

void WindContent::Unlist(Shape* s, bool keepGroup) {
  if (!s) return;
  drag::ForgetReadings();
  if (s == SHUA) SHUA = nullptr;
  if (s == SHUL) SHUL = nullptr;
  const auto take = [&] {
    if (keepGroup)
      TheObjects.Liste<Shape>::RemoveObject(s);
    else
      TheObjects.RemoveObject(s);
  };
  if (removalDepth_ > 0) {
    ++pendingRemovals_[s->id];
    take();
    s->plan = -1;
    return;
  }
  auto it = std::find(plans.begin(), plans.end(), s->id);
  if (it != plans.end()) plans.erase(it);
  take();
  // Out of the order: a later Addshape puts it on top, not into the entry
  // it held.
  s->plan = -1;
  UpdatePlans();
}

void WindContent::removeobjects(const std::vector<Shape*>& shapes) {
  // From the back of the object list to its front: each removal then
  // leaves the positions still to find exact.
  std::vector<std::pair<std::int64_t, Shape*>> byPlace;
  byPlace.reserve(shapes.size());
  for (Shape* s : shapes)
    if (s) byPlace.emplace_back(TheObjects.GetPosition(s), s);
  std::stable_sort(byPlace.begin(), byPlace.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  RemovalBatch batch(*this);
  for (const auto& [place, s] : byPlace) removeobject(s);
}

void WindContent::FlushRemovals() {
  if (pendingRemovals_.empty()) return;
  // The first entries of each identifier taken out go, in one pass.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < plans.size(); ++i) {
    auto it = pendingRemovals_.find(plans[i]);
    if (it != pendingRemovals_.end() && it->second > 0) {
      --it->second;
      continue;
    }
    plans[kept++] = plans[i];
  }
  plans.resize(kept);
  pendingRemovals_.clear();
  UpdatePlans();
}

void WindContent::removeall() {
  // The unit shapes go with the others.
  SHUA = SHUL = nullptr;
  TheObjects.RemoveAll();
  plans.clear();
}

void WindContent::abortConstruction() {
  drapabort = false;
  CurrentOperation = nullptr;
}

Repere* WindContent::GetRepere() const {
  Shape* first = TheObjects.item(0);
  return first && first->IsKindOf(ShapeKind::Repere) ? static_cast<Repere*>(first) : nullptr;
}

std::string WindContent::GetWindTitle() const {
  std::string title = "AnimVorlas";
  if (!Currentfile.IsNull()) title += " - " + Currentfile.Name();
  // Operations name themselves in the dictionary's text already.
  if (CurrentOperation) title += " - " + CurrentOperation->GetName();
  return title;
}

void WindContent::setfleches(std::int64_t value) { PolygFleches = value == 1; }

void WindContent::setpolygpointes(std::int64_t value) { PolygPointes = value == 1; }

void WindContent::zoomlabels(double factor) {
  for (std::int64_t i = 0; i < TheObjects.count(); ++i) {
    Shape* s = TheObjects.item(i);
    if (!s || !s->Labs()) continue;
    for (std::int64_t k = 0; k < s->Labs()->count(); ++k)
      if (Etiq* l = s->Labs()->item(k)) l->Scale(l->Scale() * factor);
  }
}

// --- Drawing planes

void WindContent::AddPlan(Shape* s) {
  if (!s) return;
  if (auto* p = dynamic_cast<Point*>(s); p && p->PointSur() && p->PointSur()->count() > 0) return;
  // A shape's plan is as a rule the place of its entry; a stale one (after
  // a move to the front, say) is looked for among all the planes.
  if (s->plan >= 0 && s->plan < static_cast<std::int64_t>(plans.size()) &&
      plans[static_cast<std::size_t>(s->plan)] == s->id)
    return;
  if (std::find(plans.begin(), plans.end(), s->id) != plans.end()) return;
  plans.push_back(s->id);
  s->plan = static_cast<std::int64_t>(plans.size()) - 1;
}

void WindContent::UpdatePlans() {
  // One pass over the planes instead of a search per object.
  IdTable<std::int64_t> first;
  first.reserve(plans.size());
  for (std::size_t i = 0; i < plans.size(); ++i) first.emplace(plans[i], static_cast<std::int64_t>(i));
  for (std::int64_t i = 0; i < TheObjects.count(); ++i) {
    Shape* s = TheObjects.item(i);
    if (!s) continue;
    const std::int64_t* f = first.find(s->id);
    s->plan = f ? *f : -1;
  }
}

void WindContent::CreatePlans() {
  const std::int64_t n = TheObjects.count();
  plans.clear();
  if (n == 0) return;
  // Each entry with whether an object filled it and the objects whose saved
  // plane repeats it, drawn just after it: a repeated plane leaves no shape
  // without an entry.
  struct Entry {
    std::int64_t id = 0;
    bool filled = false;
    std::vector<std::int64_t> after;
  };
  std::vector<Entry> entries(static_cast<std::size_t>(n));
  entries[0].id = 0;
  entries[0].filled = true;
  for (std::int64_t i = 1; i < n; ++i) {
    Shape* s = TheObjects.item(i);
    if (!s) continue;
    const std::int64_t p = s->plan;
    const std::int64_t last = static_cast<std::int64_t>(entries.size()) - 1;
    if (p <= 0 || p > last) {
      entries.push_back(Entry{s->id, true, {}});
    } else {
      Entry& e = entries[static_cast<std::size_t>(p)];
      if (e.filled) {
        e.after.push_back(s->id);
      } else {
        e.id = s->id;
        e.filled = true;
      }
    }
  }
  plans.reserve(entries.size());
  for (const Entry& e : entries) {
    if (!e.filled) continue;
    plans.push_back(e.id);
    plans.insert(plans.end(), e.after.begin(), e.after.end());
  }
  UpdatePlans();
}

void WindContent::MoveFront(std::int64_t shapeId) {
  auto it = std::find(plans.begin(), plans.end(), shapeId);
  if (it == plans.end()) return;
  plans.erase(it);
  plans.push_back(shapeId);
  UpdatePlans();
}

void WindContent::MoveBack(std::int64_t shapeId) {
  auto it = std::find(plans.begin(), plans.end(), shapeId);
  if (it == plans.end()) return;
  plans.erase(it);
  plans.insert(plans.begin() + std::min<std::ptrdiff_t>(1, static_cast<std::ptrdiff_t>(plans.size())), shapeId);
  UpdatePlans();
}

std::int64_t WindContent::PlanOf(std::int64_t id) const {
  const auto it = std::find(plans.begin(), plans.end(), id);
  return it == plans.end() ? -1 : static_cast<std::int64_t>(it - plans.begin());
}

void WindContent::SetPosition(Shape* s, std::int64_t position) {
  if (!s) return;
  // A shape without entry (a point on a shape) has no place to restore.
  auto it = std::find(plans.begin(), plans.end(), s->id);
  if (it == plans.end()) return;
  plans.erase(it);
  if (position < 0 || position >= static_cast<std::int64_t>(plans.size()))
    plans.push_back(s->id);
  else
    plans.insert(plans.begin() + position, s->id);
}

void WindContent::RemettreTsfAvantPlan() {
  for (std::int64_t i = 0; i < TheTransfos.count(); ++i) {
    Transformation* t = TheTransfos.item(i);
    if (!t || !t->supp) continue;
    Shape* s = t->supp;
    // A vertex: the shape holding it that the list holds first, as a
    // reading links them, whatever order the steps since left its holders in.
    if (auto* p = dynamic_cast<Point*>(s); p && !p->parents.empty() && p->parents[0]) {
      s = p->parents[0];
      if (p->parents.size() > 1) {
        std::int64_t first = TheObjects.GetPosition(s);
        for (Shape* h : p->parents)
          if (const std::int64_t at = h ? TheObjects.GetPosition(h) : -1; at >= 0 && (first < 0 || at < first)) {
            first = at;
            s = h;
          }
      }
    }
    MoveFront(s->id);
  }
}

// --- Clean-up

namespace {
// A point that a shape holds and that its shapes write and paint.
bool Tidied(const Point& p) {
  return !p.parents.empty() &&
         (!p.ConstructedBy || p.ConstructedBy->Oper == ConstructionCode::DuplicatedPoint);
}
}  // namespace

void WindContent::Optimize() {
  RemovalBatch batch(*this);
  for (std::int64_t n = TheObjects.count() - 1; n >= 0; --n) {
    Shape* s = TheObjects.item(n);
    Point* p = s ? s->ThisPoint() : nullptr;
    if (p && Tidied(*p)) Unlist(p, true);
  }
}

std::vector<Shape*> WindContent::WrittenAtTop() const {
  // The points the written shapes hold, wherever they stand.
  std::unordered_set<const Point*> held;
  for (std::int64_t i = 1; i < TheObjects.count(); ++i)
    if (Shape* s = TheObjects.item(i); s && !s->ThisPoint())
      for (const Point* c : s->Childs)
        if (c) held.insert(c);
  std::vector<Shape*> top;
  top.reserve(static_cast<std::size_t>(std::max<std::int64_t>(TheObjects.count() - 1, 0)));
  // What the reading has met by each element: it reads an identifier met
  // before as the shape it named then.
  std::unordered_set<std::int64_t> met;
  for (std::int64_t i = 1; i < TheObjects.count(); ++i) {
    Shape* s = TheObjects.item(i);
    if (!s || met.count(s->id)) continue;
    if (const Point* p = s->ThisPoint(); p && held.count(p) && Tidied(*p)) continue;
    met.insert(s->id);
    for (const Point* c : s->Childs)
      if (c) met.insert(c->id);
    top.push_back(s);
  }
  return top;
}

void WindContent::NoteTidyCandidate(Point* p) {
  // Only points of this document's own store: they live as long as it does.
  if (p && p->objects == &TheObjects) tidyCandidates_.push_back(p);
}

void WindContent::OptimizeChanged() {
  std::vector<Point*> pending;
  pending.swap(tidyCandidates_);
  // Each candidate once, in the order first named.  A sorted copy with its
  // marks stands for the sets of candidates seen and due, so that the
  // points of a whole document cost a few allocations, not one each.
  std::vector<Point*> sorted(pending);
  std::sort(sorted.begin(), sorted.end(), std::less<Point*>());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  const auto at = [&sorted](Point* p) -> std::ptrdiff_t {
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), p, std::less<Point*>());
    return it != sorted.end() && *it == p ? it - sorted.begin() : -1;
  };
  std::vector<char> seen(sorted.size(), 0), due(sorted.size(), 0);
  bool any = false;
  for (Point* p : pending) {
    const auto k = static_cast<std::size_t>(at(p));
    if (seen[k]) continue;
    seen[k] = 1;
    if (Tidied(*p)) {
      due[k] = 1;
      any = true;
    } else if (!p->parents.empty()) {
      // A constructed point that shapes hold: it is due once its record
      // goes or becomes a duplicated point's, so it stays watched.
      tidyCandidates_.push_back(p);
    }
  }
  if (!any) return;
  RemovalBatch batch(*this);
  // One walk from the last object, as the whole clean-up walks.
  for (std::int64_t n = TheObjects.count() - 1; n >= 0; --n) {
    // Every object is walked at each finished shape: read without a cast.
    Shape* s = TheObjects.item(n);
    Point* p = s ? s->ThisPoint() : nullptr;
    if (!p) continue;
    const std::ptrdiff_t k = at(p);
    if (k >= 0 && due[static_cast<std::size_t>(k)]) Unlist(p, true);
  }
}

// --- Bounding box

void WindContent::ComputeBoundingBox() {
  Repere* axes = Globals::can ? Globals::can->Rep : nullptr;
  if (!axes) return;
  const BiBPoint b = axes->ComputeBoundingBox();
  BB = b;
  double x0 = b.First().x, y0 = b.First().y, x1 = b.Second().x, y1 = b.Second().y;
  for (std::int64_t i = 0; i < TheFigs.count(); ++i) {
    Figure* f = TheFigs.item(i);
    if (!f) continue;
    const BiBPoint fb = f->ComputeBoundingBox();
    x0 = std::min(x0, fb.First().x);
    y0 = std::min(y0, fb.First().y);
    x1 = std::max(x1, fb.Second().x);
    y1 = std::max(y1, fb.Second().y);
  }
  BB = BiBPoint(BasicPoint(x0, y0), BasicPoint(x1, y1));
}

void WindContent::ComputeBBRe() {
  if (!BB) return;
  const BasicPoint F = BB->First(), S = BB->Second();
  BBRe = std::make_unique<RectShape>();
  BBRe->Width(S.x - F.x);
  BBRe->Height(std::fabs(S.y - F.y));
  BBRe->BorderColor(Color(0));
  BBRe->Border(100);
  BBRe->BorderWidth(1);
  BBRe->Fill(0);
  BBRe->X((S.x + F.x) / 2);
  BBRe->Y((S.y + F.y) / 2);
}
