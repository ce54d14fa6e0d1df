// Identifiers, membership, lookup, groups and upkeep of the object list;
// selection, finding shapes under a position, painting order, bounding
// boxes and the updates passed on to every shape.
#include "model/ObjectsList.h"

#include <algorithm>
#include <utility>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "geometry/Matrix.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/LabList.h"
#include "model/MacConstructionInfo.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/WalkGuard.h"
#include "platform/Graphics.h"
#include "platform/NumberText.h"
#include "platform/RectShape.h"
#include "render/CustomCanvas1.h"
#include "render/Etiq.h"

ObjectsList::ObjectsList() {
  extras().selection = std::make_unique<ObjectsList>(false);
  extras().PrevId = -1;
}

ObjectsList::ObjectsList(bool withSelection) {
  if (withSelection) extras().selection = std::make_unique<ObjectsList>(false);
}

ObjectsList::~ObjectsList() {
  // The lists that refer to shapes go first, then the shapes, newest first.
  Objects.clear();
  if (!extras_) return;
  extras_->Groupes.clear();
  extras_->selection.reset();
  extras_->OldSelection.reset();
  auto& store = extras_->store;
  while (!store.empty()) store.pop_back();
}

ObjectsList::Extras& ObjectsList::extras() {
  if (!extras_) extras_ = std::make_unique<Extras>();
  return *extras_;
}

void ObjectsList::Keep(std::unique_ptr<Shape> s) { extras().store.push_back(std::move(s)); }

const std::vector<std::unique_ptr<Shape>>& ObjectsList::Store() const {
  static const std::vector<std::unique_ptr<Shape>> none;
  return extras_ ? extras_->store : none;
}

LazyVector<std::unique_ptr<ObjectsList>>& ObjectsList::Groupes() { return extras().Groupes; }

const LazyVector<std::unique_ptr<ObjectsList>>& ObjectsList::Groupes() const {
  static const LazyVector<std::unique_ptr<ObjectsList>> none;
  return extras_ ? extras_->Groupes : none;
}

std::unique_ptr<ObjectsList>& ObjectsList::selection() { return extras().selection; }

const std::unique_ptr<ObjectsList>& ObjectsList::selection() const {
  static const std::unique_ptr<ObjectsList> none;
  return extras_ ? extras_->selection : none;
}

bool& ObjectsList::CreerTrace() { return extras().CreerTrace; }
bool& ObjectsList::drapplan() { return extras().drapplan; }
bool& ObjectsList::tracept() { return extras().tracept; }
bool ObjectsList::CreerTrace() const { return extras_ && extras_->CreerTrace; }
bool ObjectsList::drapplan() const { return extras_ && extras_->drapplan; }
bool ObjectsList::tracept() const { return extras_ && extras_->tracept; }

std::shared_ptr<ObjectsList>& ObjectsList::OldSelection() { return extras().OldSelection; }

const std::shared_ptr<ObjectsList>& ObjectsList::OldSelection() const {
  static const std::shared_ptr<ObjectsList> none;
  return extras_ ? extras_->OldSelection : none;
}

void ObjectsList::SetLoadIndex(IdMap* index) {
  if (index || extras_) extras().loadIndex = index;
}

// --- Identifiers.

std::int64_t ObjectsList::NewId() { return ++extras().PrevId; }

void ObjectsList::CheckId(std::int64_t n) {
  if (PrevId() < n) extras().PrevId = n;
}

void ObjectsList::SetId(std::int64_t n) {
  if (n != PrevId()) extras().PrevId = n;
}

void ObjectsList::updateids() {
  std::int64_t m = 0;
  // The identifiers a macro's record names count too: a final object
  // deleted since leaves its own there, which no new shape may take.
  const auto named = [&m](const Shape* s) {
    if (!s->MacConstructedby) return;
    for (const std::int64_t id : s->MacConstructedby->RealFinal) m = std::max(m, id);
  };
  for (Shape* s : Objects) {
    if (!s) continue;
    m = std::max(m, s->id);
    named(s);
    for (Point* c : s->Childs)
      if (c) {
        m = std::max(m, c->id);
        named(c);
      }
  }
  SetId(m);
}

// --- Membership.

void ObjectsList::addShape(Shape* s) {
  if (!s) return;
  if (Point* p = s->ThisPoint()) {
    for (Shape* h : p->parents)
      if (h && GetPosition(h) >= 0 && h->GetIndexPoint(p) != -1) return;
  }
  Liste<Shape>::AddObject(s);
}

void ObjectsList::Concat(const ObjectsList& other) {
  // Into an empty list, many elements each there once go at once.
  if (Objects.AssignDistinct(other.Objects)) return;
  for (std::int64_t i = 0; i <= other.count() - 1; ++i) concat(other.item(i));
}

Shape* ObjectsList::GetShapeIn(Shape* s, std::int64_t id) const {
  if (!s) return nullptr;
  if (s->id == id) return s;
  for (Point* c : s->Childs)
    if (c && c->id == id) return c;
  for (Shape* c : s->ConstructedShapes)
    if (c && c->IsKindOf(ShapeKind::Point) && c->centerordivpoint() && c->id == id) return c;
  return nullptr;
}

Shape* ObjectsList::GetShape(std::int64_t id) const {
  if (auto* loadIndex = LoadIndex()) return loadIndex->find(id);
  for (Shape* s : Objects) {
    if (!s || s->deleted) continue;
    if (Shape* r = GetShapeIn(s, id)) return r;
  }
  return nullptr;
}

namespace {

// Past a few thousand shapes a walk over a document's shapes and their
// points outgrows the nearer caches, and each shape or point it reads is a
// miss (at a thousand, asking ahead gains nothing).
constexpr std::size_t kFarWalk = 4096;

// Asks for the lines of a point that the hit tests read: its kind, its
// marks, its own fields and its position.
void FetchPoint(const Point* c) {
  const char* b = reinterpret_cast<const char*>(c);
  __builtin_prefetch(b);
  __builtin_prefetch(&c->Hidden);
  __builtin_prefetch(b + sizeof(Shape));
  __builtin_prefetch(&c->Bpt);
}

// ForEachIdentified's walk over the shapes d[0..n).  With fetch, those a
// few steps ahead are asked for early, so that the walk does not wait on
// each miss in turn: the shape, then its list of points, then the points.
template <bool fetch, class Visit>
void WalkIdentified(Shape* const* d, std::size_t n, Visit& visit) {
  constexpr std::size_t kShapesAhead = 12, kChildsAhead = 6, kPointsAhead = 2;
  for (std::size_t i = 0; i < n; ++i) {
    if constexpr (fetch) {
      if (i + kShapesAhead < n)
        if (const Shape* a = d[i + kShapesAhead]) {
          __builtin_prefetch(&a->Childs);
          __builtin_prefetch(&a->id);
          __builtin_prefetch(&a->ConstructedShapes);
          __builtin_prefetch(&a->deleted);
        }
      if (i + kChildsAhead < n)
        if (const Shape* a = d[i + kChildsAhead]) __builtin_prefetch(a->Childs.data());
      if (i + kPointsAhead < n)
        if (const Shape* a = d[i + kPointsAhead])
          for (const Point* c : a->Childs)
            if (c) __builtin_prefetch(&c->id);
    }
    Shape* s = d[i];
    if (!s || s->deleted) continue;
    visit(s->id, s);
    for (Point* c : s->Childs)
      if (c) visit(c->id, c);
    for (Shape* c : s->ConstructedShapes)
      if (c && c->IsKindOf(ShapeKind::Point) && c->centerordivpoint()) visit(c->id, c);
  }
}

}  // namespace

template <class Visit>
void ObjectsList::ForEachIdentified(Visit visit) const {
  if (Objects.size() >= kFarWalk)
    WalkIdentified<true>(Objects.data(), Objects.size(), visit);
  else
    WalkIdentified<false>(Objects.data(), Objects.size(), visit);
}

IdMap ObjectsList::IdIndex() const {
  IdMap index;
  FillIdIndex(index);
  return index;
}

void ObjectsList::FillIdIndex(IdMap& index) const {
  index.clear();
  index.reserve(Objects.size() * 2);
  // emplace keeps the first match, as GetShape does.
  ForEachIdentified([&index](std::int64_t id, Shape* s) { index.emplace(id, s); });
}

void ObjectsList::RemoveObject(const Shape* e) {
  Liste<Shape>::RemoveObject(e);
  WindContent* doc = Globals::CurrentContent;
  if (!e || !doc || &doc->TheObjects != this) return;
  const std::int64_t g = e->IDGroupe;
  // A group number that indexes no group is left alone.
  if (!extras_) return;
  auto& groups = extras_->Groupes;
  if (g < 0 || g >= static_cast<std::int64_t>(groups.size()) || !groups[g]) return;
  groups[g]->RemoveObject(e);
  if (groups[g]->count() == 0 && extras_->groupsHeld == 0) OptimizeGroups();
}

void ObjectsList::OptimizeGroups() {
  if (!extras_) return;
  auto& groups = extras_->Groupes;
  for (std::int64_t n = static_cast<std::int64_t>(groups.size()) - 1; n >= 0; --n)
    if (!groups[n] || groups[n]->count() == 0) groups.erase(groups.begin() + n);
  for (std::size_t i = 0; i < groups.size(); ++i)
    for (std::int64_t j = 0; j < groups[i]->count(); ++j)
      if (Shape* s = groups[i]->item(j)) s->IDGroupe = static_cast<std::int64_t>(i);
}

void ObjectsList::Optimize() {
  for (std::int64_t n = count() - 1; n >= 0; --n) {
    // Every shape is walked at each new shape: the point is read without a cast.
    Point* p = Objects[n] ? Objects[n]->ThisPoint() : nullptr;
    if (!p || p->parents.empty()) continue;
    if (!p->ConstructedBy || p->ConstructedBy->Oper == ConstructionCode::DuplicatedPoint)
      Objects.erase(Objects.begin() + n);
  }
}

bool ObjectsList::IsSame(const ObjectsList& other) const {
  for (std::int64_t i = 0; i < count(); ++i)
    if (item(i) != other.item(i)) return false;
  return true;
}

// Selection, highlight, candidate and attraction marks, group captions.

void ObjectsList::selectObject(Shape* s) {
  if (!s) return;
  if (ObjectsList* selected = Selected()) selected->addShape(s);
  s->doSelect();
}

void ObjectsList::unSelectObject(Shape* s) {
  if (!s) return;
  if (ObjectsList* selected = Selected()) selected->RemoveObject(s);
  s->doUnselect();
}

void ObjectsList::unselectAll() {
  ObjectsList* selected = Selected();
  if (!selected) return;
  for (std::int64_t i = 0; i < selected->count(); ++i)
    if (Shape* s = selected->item(i)) s->doUnselect();
  selected->RemoveAll();
}

void ObjectsList::selectall() {
  for (std::int64_t i = 1; i <= count() - 1; ++i) {
    Shape* s = item(i);
    if (!s) continue;
    if (!s->Invalid && !s->deleted) selectObject(s);
    for (std::size_t j = static_cast<std::size_t>(std::max<std::int64_t>(s->npts, 0)); j < s->Childs.size(); ++j)
      if (Point* c = s->Childs[j]; c && c->isolated()) selectObject(c);
  }
}

void ObjectsList::selectfigure(Figure& F) {
  for (std::int64_t i = 0; i < F.Shapes.count(); ++i) selectObject(F.Shapes.item(i));
}

void ObjectsList::Reselect() {
  unselectAll();
  const std::shared_ptr<ObjectsList>& old = std::as_const(*this).OldSelection();
  ObjectsList* selected = Selected();
  if (!old || !selected) return;
  for (std::int64_t i = 0; i < old->count(); ++i) {
    Shape* s = old->item(i);
    if (!s || s->Hidden || s->Invalid || s->deleted) continue;
    selected->addShape(s);
    s->doSelect();
  }
}

void ObjectsList::unhighlightall() {
  for (std::int64_t i = count() - 1; i >= 0; --i)
    // A shape with nothing highlighted in its reach would clear nothing.
    if (Shape* s = item(i); s && s->HighlightInReach()) s->UnHighLight();
}

void ObjectsList::tspfalse() {
  for (Shape* s : Objects)
    if (s) s->tsp = false;
}

void ObjectsList::ReAttractingAll() {
  for (Shape* s : Objects) {
    if (!s) continue;
    s->Attracting = true;
    for (Point* c : s->Childs)
      if (c) c->Attracting = true;
  }
}

void ObjectsList::ShowAll() {
  for (Shape* s : Objects)
    if (s) s->Show();
}

void ObjectsList::affichergroupe(std::int64_t n, const Couleur& colour, Graphics& g) {
  g.ForeColor(colour.col);
  const auto& groups = std::as_const(*this).Groupes();
  if (n < 0 || n >= static_cast<std::int64_t>(groups.size()) || !groups[n]) return;
  const ObjectsList& group = *groups[n];
  const std::string caption = "Groupe " + Str(n);
  for (std::int64_t i = 0; i < group.count(); ++i) {
    Shape* s = group.item(i);
    if (!s || !Globals::can) continue;
    const auto centre = s->GetGravityCenter();
    if (!centre) continue;
    const auto q = Globals::can->transform(*centre);
    if (!q) continue;
    g.DrawString(caption, q->x - 20, q->y + 5);
  }
}

// Hit tests: the current document's planes from the front to the back, each
// plane's shape put to its own class's test.

namespace {

const std::vector<std::int64_t>* Plans() {
  return Globals::CurrentContent ? &Globals::CurrentContent->plans : nullptr;
}

bool Usable(const Shape& s) { return !s.Invalid && !s.deleted; }

// Visits shapes[n] from n = size - 1 down to last, skipping nulls.  With
// fetch, the shapes and points a few planes on are asked for early: the
// hit tests read their kind, their marks and their points' positions.
template <bool fetch, class Visit>
void VisitFromFront(const std::vector<Shape*>& shapes, std::int64_t last, Visit& visit) {
  constexpr std::int64_t kShapesAhead = 8, kChildsAhead = 4, kPointsAhead = 2;
  const auto at = [&shapes, last](std::int64_t n) -> const Shape* {
    return n >= last ? shapes[static_cast<std::size_t>(n)] : nullptr;
  };
  for (std::int64_t n = static_cast<std::int64_t>(shapes.size()) - 1; n >= last; --n) {
    if constexpr (fetch) {
      if (const Shape* a = at(n - kShapesAhead)) {
        __builtin_prefetch(a);
        __builtin_prefetch(&a->ConstructedShapes);
        __builtin_prefetch(&a->Hidden);
      }
      if (const Shape* a = at(n - kChildsAhead)) __builtin_prefetch(a->Childs.data());
      if (const Shape* a = at(n - kPointsAhead))
        for (const Point* c : a->Childs)
          if (c) FetchPoint(c);
    }
    if (Shape* s = shapes[static_cast<std::size_t>(n)]) visit(s);
  }
}

// Calls visit with the shape of every plane, from the front down to plane
// last, skipping identifiers that name no shape.
template <class Visit>
void FromFront(const ObjectsList& list, std::int64_t last, Visit visit) {
  const auto* plans = Plans();
  if (!plans) return;
  const std::vector<Shape*> shapes = list.ShapesOf(*plans);
  if (shapes.size() >= kFarWalk)
    VisitFromFront<true>(shapes, last, visit);
  else
    VisitFromFront<false>(shapes, last, visit);
}

}  // namespace

std::unique_ptr<ObjectsList> ObjectsList::FindPoint(const BasicPoint& p) {
  auto found = std::make_unique<ObjectsList>();
  FromFront(*this, 0, [&](Shape* s) {
    if (s->IsKindOf(ShapeKind::Point) && Usable(*s) && !s->Hidden && s->pInShape(p)) {
      found->addShape(s);
      return;
    }
    for (Point* c : s->Childs)
      if (c && Usable(*c) && !c->Hidden && c->pInShape(p)) found->addShape(c);
  });
  return found;
}

std::unique_ptr<ObjectsList> ObjectsList::findObject(const BasicPoint& p) {
  auto found = std::make_unique<ObjectsList>();
  // Plane 0, the axes, is never picked.
  FromFront(*this, 1, [&](Shape* s) {
    if (s->deleted) return;
    Shape* answer = s->SelectShape(p);
    if (!answer || !Usable(*answer)) return;
    // A bare two-point shape is picked through its points.
    if (answer->IsKindOf(ShapeKind::Bipoint) && !answer->IsKindOf(ShapeKind::Droite)) {
      answer = FindPoint(p)->item(0);
      if (!answer) return;
    }
    found->addShape(answer);
  });
  return found;
}

std::unique_ptr<ObjectsList> ObjectsList::findbipoint(const BasicPoint& p) {
  auto found = std::make_unique<ObjectsList>();
  FromFront(*this, 0, [&](Shape* s) {
    bool hit = false;
    if (s->IsKindOf(ShapeKind::Droite))
      hit = s->pInShape(p);
    else if (s->IsKindOf(ShapeKind::Polygon))
      hit = s->PointOnSide(p) != -1;
    if (hit && Usable(*s)) found->addShape(s);
  });
  return found;
}

std::unique_ptr<ObjectsList> ObjectsList::FindSegment(const BasicPoint& p) {
  auto found = std::make_unique<ObjectsList>();
  FromFront(*this, 0, [&](Shape* s) {
    if (!Usable(*s)) return;
    if (s->IsKindOf(ShapeKind::Droite) && s->DroiteKind() == 2 && s->pInShape(p))
      found->addShape(s);
    else if (s->IsKindOf(ShapeKind::Polygon) && s->PointOnSide(p) >= 0)
      found->addShape(s);
  });
  return found;
}

Shape* ObjectsList::ReverseFindObject(const BasicPoint& p) {
  for (std::int64_t i = 0; i < count(); ++i) {
    Shape* s = item(i);
    if (!s || !Usable(*s)) continue;
    if (Shape* answer = s->SelectShape(p)) return answer;
  }
  return nullptr;
}

// Drawing order and the reordering of elements.

Shape* ObjectsList::GetPlan(std::int64_t i) const {
  const WindContent* doc = Globals::CurrentContent;
  if (!doc || i < 0 || i >= static_cast<std::int64_t>(doc->plans.size())) return nullptr;
  return GetShape(doc->plans[static_cast<std::size_t>(i)]);
}

std::vector<Shape*> ObjectsList::PlanShapes() const {
  const WindContent* doc = Globals::CurrentContent;
  if (!doc) return {};
  const std::int64_t planes = std::min<std::int64_t>(count(), static_cast<std::int64_t>(doc->plans.size()));
  return ShapesOf(std::span(doc->plans).first(static_cast<std::size_t>(std::max<std::int64_t>(planes, 0))));
}

std::vector<Shape*> ObjectsList::ShapesOf(std::span<const std::int64_t> ids) const {
  std::vector<Shape*> shapes(ids.size(), nullptr);
  // Identifiers are handed out from 0 up, so a table indexed by them, filled
  // in one pass, costs far less than a hash map built every paint or hit
  // test; negative or far-off ones (read from a file) take the map.
  const std::size_t bound = 8 * Objects.size() + 1024;
  // Sized for the identifiers handed out so far; one set by hand may lie
  // beyond them.
  std::vector<Shape*> byId(std::min(static_cast<std::size_t>(std::max<std::int64_t>(PrevId(), 0)) + 1, bound), nullptr);
  bool dense = true;
  ForEachIdentified([&byId, &dense, bound](std::int64_t id, Shape* s) {
    const auto k = static_cast<std::size_t>(id);
    if (k < byId.size()) {
      if (!byId[k]) byId[k] = s;
    } else if (id < 0 || k >= bound) {
      dense = false;
    } else {
      byId.resize(std::min(std::max(k + 1, 2 * byId.size()), bound), nullptr);
      byId[k] = s;
    }
  });
  if (!dense) {
    const auto index = IdIndex();
    for (std::size_t i = 0; i < ids.size(); ++i) shapes[i] = index.find(ids[i]);
    return shapes;
  }
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const std::int64_t id = ids[i];
    if (id >= 0 && static_cast<std::size_t>(id) < byId.size()) shapes[i] = byId[static_cast<std::size_t>(id)];
  }
  return shapes;
}

void ObjectsList::Paint(Graphics& g) {
  for (Shape* s : PlanShapes())
    if (s) s->PaintAll(g);
}

void ObjectsList::InsertShape(Shape* s, std::int64_t k) {
  if (!s || GetPosition(s) != -1) return;
  k = std::clamp<std::int64_t>(k, 0, count());
  Objects.insert(Objects.begin() + k, s);
}

void ObjectsList::SwapObjects(Shape* a, Shape* b) {
  const std::int64_t c = GetPosition(a), d = GetPosition(b);
  if (c == -1 || d == -1) return;
  Objects.swap_elements(c, d);
}

void ObjectsList::inverserordre() {
  const std::int64_t n = count();
  WindContent* doc = Globals::CurrentContent;
  if (n <= 1 || !doc) return;
  for (std::int64_t i = 0; i <= n / 2 - 1; ++i) doc->TheObjects.SwapObjects(item(i), item(n - 1 - i));
}

// Label boxes and frames, in canvas pixels.

BiBPoint ObjectsList::EmptyBox() { return BiBPoint(BasicPoint(10000, 10000), BasicPoint(-10000, -10000)); }

void ObjectsList::Fold(BiBPoint& box, const BiBPoint& b) {
  const BasicPoint& f = box.First();
  const BasicPoint& s = box.Second();
  box = BiBPoint(BasicPoint(std::min(f.x, b.First().x), std::min(f.y, b.First().y)),
                 BasicPoint(std::max(s.x, b.Second().x), std::max(s.y, b.Second().y)));
}

BiBPoint ObjectsList::ComputeBoundingBox() {
  BiBPoint box = EmptyBox();
  for (std::int64_t i = 0; i <= count() - 1; ++i) {
    Shape* s = item(i);
    if (!s || !s->Labs()) continue;
    for (std::int64_t j = 0; j <= s->Labs()->count() - 1; ++j) {
      // A label made after the last box building has no box yet: it is
      // left out rather than measured, so that nothing changes here.
      const Etiq* lab = s->Labs()->item(j);
      if (lab && lab->BB) Fold(box, *lab->BB);
    }
  }
  return box;
}

void ObjectsList::CreateLabBoundingBoxes() {
  for (std::int64_t i = 0; i <= count() - 1; ++i) {
    Shape* s = item(i);
    if (!s || !s->Labs()) continue;
    for (std::int64_t j = 0; j <= s->Labs()->count() - 1; ++j) {
      Etiq* lab = s->Labs()->item(j);
      // A label its shape gives no place is not drawn: it has no box.
      if (!lab || !lab->Position) continue;
      lab->BB = lab->ComputeBoundingBox();
      auto frame = std::make_unique<RectShape>();
      frame->FillColor(Color(0xFFFFFFu));
      frame->Fill(0);
      frame->BorderColor(Color(0x000000u));
      frame->Border(100);
      frame->Width(lab->BB->Second().x - lab->BB->First().x + 10);
      frame->Height(lab->BB->First().y - lab->BB->Second().y + 10);
      frame->X(lab->truepos.x);
      frame->Y(lab->truepos.y);
      lab->Re = std::move(frame);
    }
  }
}

// Changes passed to every shape of a list, or to the shapes of one class.

void ObjectsList::updateangles(double x) {
  for (std::int64_t i = 0; i <= count() - 1; ++i) {
    Shape* s = item(i);
    if (!s) continue;
    std::vector<double>* angles = s->StdAngles();
    if (angles && !angles->empty()) (*angles)[0] -= x;
  }
}

void ObjectsList::updatecubes(std::int64_t mode, double x) {
  for (std::int64_t i = 0; i <= count() - 1; ++i)
    if (Shape* s = item(i)) s->UpdateCube(mode, x);
}

void ObjectsList::updatelabels(double x) {
  for (std::int64_t i = 0; i <= count() - 1; ++i)
    if (Shape* s = item(i)) s->updatelabel(x);
}

void ObjectsList::UpdateUserCoord(const Matrix& M) {
  // One walk: a point held by several shapes, or listed and held, moves
  // once.
  WalkGuard<UserCoordWalk> walk(this);
  // The first element, the axes in the document's list, is left out.
  for (std::int64_t i = 1; i <= count() - 1; ++i)
    if (Shape* s = item(i)) s->UpdateUserCoord(M);
}

void ObjectsList::AugmenteFont() {
  for (std::int64_t i = 0; i <= count() - 1; ++i)
    if (Shape* s = item(i)) s->AugmenteFont();
}

void ObjectsList::canceldejaexporte() {
  for (std::int64_t i = 0; i <= count() - 1; ++i) {
    Shape* s = item(i);
    if (!s) continue;
    for (Point* c : s->Childs)
      if (c) c->dejaexporte = false;
  }
}

void ObjectsList::enabletoupdatelabels() {
  for (std::int64_t i = 0; i <= count() - 1; ++i)
    if (Shape* s = item(i)) s->enabletoupdatelabel();
}
