// The figure record: its constructors and small queries, what operations
// ask of it, the figures tied to it by constructions, the construction links
// between figures, and the calls it passes on to its shapes and points.
#include "model/Figure.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "app/Debug.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/TracedException.h"
#include "document/WindContent.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/DeformationKinds.h"
#include "model/DragReadings.h"
#include "model/FigsList.h"
#include "model/KeyTable.h"
#include "model/MacConstructionInfo.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/SubfigureVertices.h"
#include "model/TransfosList.h"
#include "platform/NumberText.h"
#include "platform/Platform.h"
#include "transform/Transformation.h"

// A figure's member lists never hold a selection of their own: leaving it out
// saves four lists per figure, two figures per shape read.
Figure::Figure(Made) : Shapes(false), Somm(false) {}

Figure::PointLists::PointLists() : PtsConsted(false), PtsSur(false) {}

struct Figure::Holders {
  // ListsChanges when the index below was made or last found unmade.
  std::uint64_t changes = 0;
  bool asked = false;
  bool made = false;
  KeyTable<Figure*> first;
  // Kept here, made on demand, so that no figure grows for it.
  FilingState filing;
};

Figure::Parts::Parts() = default;
Figure::Parts::~Parts() = default;

void Figure::MakeParts() { parts_ = std::make_unique<Parts>(); }

const Figure::Parts& Figure::NoParts() {
  static const Parts none;
  return none;
}

Figure::Holders& Figure::holders() {
  std::unique_ptr<Holders>& h = parts().holders;
  if (!h) h = std::make_unique<Holders>();
  return *h;
}

Figure::FilingState& Figure::Filing() { return holders().filing; }

Figure::FilingState* Figure::FilingIfAny() const {
  return parts_ && parts_->holders ? &parts_->holders->filing : nullptr;
}

// A list watching this figure reads it as none from now on.
Figure::~Figure() { ++ListsChanges; }

namespace {

// The first of subs holding s, walked.
Figure* FirstHolding(const FigsList& subs, const Shape* s) {
  for (std::int64_t i = 0; i < subs.count(); ++i) {
    const Figure* sf = subs.item(i);
    if (!sf) continue;
    if (sf->Shapes.GetPosition(s) != -1 || sf->Somm.GetPosition(s) != -1 || sf->PtsSur().GetPosition(s) != -1 ||
        sf->PtsConsted().GetPosition(s) != -1)
      return subs.item(i);
  }
  return nullptr;
}

}  // namespace

Figure* Figure::SubHolding(const Shape* s) {
  // A figure of a sub-figure or two is walked: an index of its members
  // would cost more to make than the walks it saves.
  constexpr std::int64_t kWalked = 2;
  if (Subs.count() <= kWalked) return FirstHolding(Subs, s);
  Holders& h = holders();
  if (h.changes != ListsChanges || !h.asked) {
    if (h.made) h.first = KeyTable<Figure*>();
    h.changes = ListsChanges;
    h.asked = true;
    h.made = false;
    // Once: a walk over the sub-figures.
    return FirstHolding(Subs, s);
  }
  if (!h.made) {
    // Room for a shape and its few points in each sub-figure, as most
    // hold: the walk below is the one read of the sub-figures' lists.
    constexpr std::size_t kMembers = 4;
    h.first.reserve(kMembers * static_cast<std::size_t>(Subs.count()));
    for (std::int64_t i = 0; i < Subs.count(); ++i) {
      Figure* sf = Subs.item(i);
      if (!sf) continue;
      const Figure& c = *sf;
      for (const ObjectsList* l : {static_cast<const ObjectsList*>(&c.Shapes), static_cast<const ObjectsList*>(&c.Somm),
                                   static_cast<const ObjectsList*>(&c.PtsSur()),
                                   static_cast<const ObjectsList*>(&c.PtsConsted())})
        for (std::int64_t k = 0; k < l->count(); ++k)
          if (const Shape* x = l->item(k)) h.first.try_emplace(reinterpret_cast<std::uintptr_t>(x), sf);
    }
    h.made = true;
  }
  Figure* const* f = h.first.find(reinterpret_cast<std::uintptr_t>(s));
  return f ? *f : nullptr;
}

void Figure::ClearForGrowth() {
  Auto = 0;
  idfig = -1;
  Supfig = nullptr;
  takenMark = 0;
  tobereconstructed = false;
  restartsexhausted = false;
  chosen = false;
  Modified = false;
  invalid = false;
  work_.reset();
  saveMark_ = 0;
  cancelMark_ = 0;
  if (parts_ && parts_->holders) {
    Holders& h = *parts_->holders;
    if (h.made) h.first = KeyTable<Figure*>();
    h.changes = 0;
    h.asked = false;
    h.made = false;
  }
}

std::shared_ptr<Figure> Figure::Constructor() { return std::make_shared<Figure>(Made()); }

std::shared_ptr<Figure> Figure::Constructor(Figure* g) {
  std::shared_ptr<Figure> n = Constructor();
  if (!g) return n;
  if (g->Supfig) {
    n->Subs.AddObject(g);
    g->Supfig = n.get();
  } else {
    for (std::int64_t i = 0; i <= g->Subs.count() - 1; ++i) {
      Figure* sub = g->Subs.item(i);
      if (!sub) continue;
      n->Subs.AddObject(sub);
      sub->Supfig = n.get();
    }
  }
  for (std::int64_t i = 0; i <= g->Shapes.count() - 1; ++i) {
    Shape* s = g->Shapes.item(i);
    if (!s) continue;
    n->Shapes.addShape(s);
    s->Fig = n.get();
  }
  for (std::int64_t i = 0; i <= g->Somm.count() - 1; ++i) {
    Point* p = g->Somm.item(i);
    if (!p) continue;
    n->Somm.AddObject(p);
    p->Fig = n.get();
  }
  for (std::int64_t i = 0; i <= g->PtsConsted().count() - 1; ++i) {
    Point* p = g->PtsConsted().item(i);
    if (!p) continue;
    n->PtsConsted().addShape(p);
    p->Fig = n.get();
  }
  for (std::int64_t i = 0; i <= g->PtsSur().count() - 1; ++i) {
    Point* p = g->PtsSur().item(i);
    if (!p) continue;
    n->PtsSur().addShape(p);
    p->Fig = n.get();
  }
  return n;
}

std::shared_ptr<Figure> Figure::Constructor(Shape* s) {
  std::shared_ptr<Figure> n = Constructor();
  if (!s) return n;
  std::shared_ptr<Figure> u = Constructor();
  u->Supfig = n.get();
  u->Shapes.addShape(s);
  u->InsererPoints(s);
  u->TakeKind(s->Auto);
  n->Subs.AddObject(u.get());
  n->Shapes.addShape(s);
  n->InsererPoints(s);
  s->Fig = n.get();
  return n;
}

namespace {

// The points a figure files with s, each handed to its list's visit in
// turn: its vertices (or itself, for a point), the points lying on it, and
// the centres and division points built on it.
template <class Somm, class Sur, class Consted>
void VisitFiledPoints(Shape* s, Somm somm, Sur sur, Consted consted) {
  if (!s) return;
  if (Point* p = s->ThisPoint()) {
    somm(p);
  } else {
    for (Point* v : s->Points)
      if (v) somm(v);
  }
  const std::size_t first = s->npts < 0 ? 0 : static_cast<std::size_t>(s->npts);
  if (s->Childs.size() >= first && s->Points.size() >= first &&
      std::equal(s->Points.begin(), s->Points.begin() + static_cast<std::ptrdiff_t>(first), s->Childs.begin())) {
    for (std::size_t i = first; i < s->Childs.size(); ++i)
      if (Point* c = s->Childs[i]) sur(c);
  } else {
    // A vertex that stands twice is held once: the points on the shape are
    // those that are no vertex, wherever they stand.
    const std::unordered_set<const Point*> vertices(s->Points.begin(), s->Points.end());
    for (Point* c : s->Childs)
      if (c && !vertices.count(c)) sur(c);
  }
  for (Shape* c : s->ConstructedShapes)
    // Only points answer centerordivpoint true.
    if (c && c->centerordivpoint()) consted(c);
}

}  // namespace

void Figure::FiledPoints(Shape* s, std::vector<Shape*>& somm, std::vector<Shape*>& sur,
                         std::vector<Shape*>& consted) {
  VisitFiledPoints(
      s, [&somm](Point* p) { somm.push_back(p); }, [&sur](Point* c) { sur.push_back(c); },
      [&consted](Shape* c) { consted.push_back(c); });
}

void Figure::InsererPoints(Shape* s) {
  // Filed as they are found: every shape of an open comes through here,
  // and lists gathered first would cost three allocations each time.
  VisitFiledPoints(
      s,
      [this](Point* p) {
        Somm.AddObject(p);
        p->Fig = this;
      },
      [this](Point* c) {
        PtsSur().addShape(c);
        c->Fig = this;
      },
      [this](Shape* c) {
        PtsConsted().addShape(c);
        c->Fig = this;
      });
}

Point* Figure::IsaPoint() {
  if (Shapes.count() != 1) return nullptr;
  const Shape* s = Shapes.item(0);
  return s ? s->ThisPoint() : nullptr;
}

bool Figure::isempty() { return Shapes.count() == 0; }

std::int64_t Figure::NbShapes(Point* p) {
  std::int64_t n = 0;
  for (std::int64_t i = 0; i <= Shapes.count() - 1; ++i)
    if (Shape* s = Shapes.item(i); s && s->GetIndexPoint(p) != -1) ++n;
  return n;
}

void Figure::constructshapes() {
  for (std::int64_t i = 0; i <= Shapes.count() - 1; ++i)
    if (Shape* s = Shapes.item(i)) s->ConstructShape();
}

BiBPoint Figure::ComputeBoundingBox() {
  double a = 10000, b = 10000, c = -10000, d = -10000;
  const auto fold = [&](const BiBPoint& box) {
    a = std::min(a, box.First().x);
    b = std::min(b, box.First().y);
    c = std::max(c, box.Second().x);
    d = std::max(d, box.Second().y);
  };
  fold(Somm.ComputeBoundingBox());
  // Point lists never made are empty: their box would change nothing.
  if (HasPointLists()) {
    fold(PtsSur().ComputeBoundingBox());
    fold(PtsConsted().ComputeBoundingBox());
  }
  fold(Shapes.ComputeBoundingBox());
  return BiBPoint(BasicPoint(a, b), BasicPoint(c, d));
}

std::string Figure::getString() {
  return "Figure " + Str(idfig) + " (" + Str(Shapes.count()) + " shapes, " + Str(Subs.count()) +
         " sub-figures)";
}

// --- The figure's calls passed on to its shapes and points.

void Figure::Canceltrace() {
  for (std::int64_t i = 0; i < Shapes.count(); ++i)
    if (Shape* s = Shapes.item(i)) s->Canceltrace();
  for (std::int64_t i = 0; i < PtsConsted().count(); ++i)
    if (Point* p = PtsConsted().item(i)) p->TracePt = false;
}

void Figure::enablemodifyall() {
  Modified = false;
  // Every figure of a drag is reached at each step, a large one with its
  // thousands of points: each list's storage is read straight, and the
  // point lists are reached once, through the reading side (lifting marks
  // makes no lists for a figure that has none).
  const auto enable = [](const PointsList& l) {
    for (Shape* s : l.Objects)
      if (Point* p = s ? s->ThisPoint() : nullptr) p->enablemodify();
  };
  enable(Somm);
  const PointLists& lists = std::as_const(*this).points();
  enable(lists.PtsSur);
  enable(lists.PtsConsted);
}

void Figure::invalider() {
  for (std::int64_t i = 0; i < Shapes.count(); ++i)
    if (Shape* s = Shapes.item(i)) s->Invalider();
  invalid = true;
}

void Figure::valider() {
  for (std::int64_t i = 0; i < Shapes.count(); ++i)
    if (Shape* s = Shapes.item(i)) s->Valider();
  invalid = false;
}

// --- Fixed-vertex resets of a drag's start and end (the rest of the
// auto-update is FigureUpdate*.cpp).

void Figure::CancelfixedPoints() {
  // The short way's kept readings hold the sub-figures' fixed vertices.
  drag::ForgetReadings();
  for (std::int64_t i = 0; i < Subs.count(); ++i)
    if (Figure* s = Subs.item(i)) {
      s->fx1() = -1;
      s->fx2() = -1;
    }
}

void Figure::fx1cancel() {
  drag::ForgetReadings();
  fx1() = -1;
  for (std::int64_t i = 0; i < Subs.count(); ++i)
    if (Figure* s = Subs.item(i)) s->fx1() = -1;
}

// What operations ask of a figure before moves and constructions.

bool Figure::isafigprp(Shape*& sh) {
  std::int64_t images = 0;
  std::int64_t lines = 0;
  Shape* first = nullptr;
  Figure* source = nullptr;
  for (std::int64_t i = 0; i <= Shapes.count() - 1; ++i) {
    Shape* t = Shapes.item(i);
    if (!t || !t->ConstructedBy) continue;
    const ConstructionInfo& c = *t->ConstructedBy;
    if (c.Oper == ConstructionCode::Image) {
      ++images;
    } else if (t->IsKindOf(ShapeKind::Droite) && c.Oper <= ConstructionCode::Perpendicular) {
      Figure* from = c.Shape ? c.Shape->Fig : nullptr;
      if (lines == 0) {
        first = t;
        source = from;
        lines = 1;
      } else if (from != source) {
        ++lines;
      }
    }
  }
  if (images == 0 && lines == 1) {
    sh = first;
    return true;
  }
  sh = nullptr;
  return false;
}

bool Figure::figduplicateorcut(Shape*& sh) {
  // Without a drag under way there is no dragged point to look for.
  Point* mobile = Supfig ? Supfig->pointmobile() : nullptr;
  for (std::int64_t i = 0; i <= Shapes.count() - 1; ++i) {
    Shape* t = Shapes.item(i);
    if (!t) continue;
    sh = t;
    if (!mobile || !t->duplicateorcut()) continue;
    Shape* source = t->ConstructedBy->Shape;
    if (source && source->GetIndexPoint(mobile) != -1) return true;
  }
  return false;
}

bool Figure::containsmaccstedshapewithoutinitobjects() {
  WindContent* doc = Globals::CurrentContent;
  for (std::int64_t i = 0; i <= Shapes.count() - 1; ++i) {
    Shape* t = Shapes.item(i);
    if (!t || !t->MacConstructedby) continue;
    for (std::int64_t id : t->MacConstructedby->RealInit) {
      // An initial object that the document no longer holds is no shape of
      // this figure.
      Shape* u = doc ? doc->TheObjects.GetShape(id) : nullptr;
      if (!u || u->Fig != this) return false;
    }
  }
  return true;
}

void Figure::Detectertsf() {
  if (HasLinkState()) ListeSupportsTsf().clear();
  for (std::int64_t i = 0; i <= Shapes.count() - 1; ++i) {
    Shape* s = Shapes.item(i);
    if (s && s->tsfi() && s->tsfi()->count() > 1) ListeSupportsTsf().push_back(i);
  }
}

// Whether the position before the drag step of a modified vertex lies on a
// line through two anchored vertices of an affine or special figure.

bool Figure::alignement() {
  std::vector<std::int64_t> anchored;
  for (std::int64_t i = 0; i <= Somm.count() - 1; ++i) {
    if (std::find(ListPtsModifs().begin(), ListPtsModifs().end(), i) != ListPtsModifs().end()) continue;
    Point* p = Somm.item(i);
    if (!p) continue;
    if ((p->Liberte == 0 && PtsConsted().GetPosition(p) == -1) || p->Liberte == 1) anchored.push_back(i);
  }
  if (Auto != DeformationKind::Affine && Auto != DeformationKind::Special) return false;
  for (std::int64_t modified : ListPtsModifs()) {
    // A stale entry names no vertex any more.
    Point* q = Somm.item(modified);
    if (!q) continue;
    // Without a snapshot of it, its position now.
    BasicPoint o = q->Bpt;
    BasicPoint now;
    getoldnewpos(q, o, now);
    for (std::int64_t k = static_cast<std::int64_t>(anchored.size()) - 1; k >= 1; --k)
      for (std::int64_t m = k - 1; m >= 0; --m) {
        const BasicPoint& b1 = Somm.item(anchored[static_cast<std::size_t>(k)])->Bpt;
        const BasicPoint& b2 = Somm.item(anchored[static_cast<std::size_t>(m)])->Bpt;
        if (o.alignes(b1, b2)) return true;
      }
  }
  return false;
}

// The figures a drag must carry along with a figure: those tied to it by
// constructions, gathered breadth first.

namespace {

// The figures a drag carries along with shape s, each given to add (the
// same one may come again; none for a link that is gone).
template <class Add>
void EachConstructedFig(Shape* s, Add add) {
  if (!s) return;
  const bool isPoint = s->IsKindOf(ShapeKind::Point);
  if (const ConstructionInfo* cb = s->ConstructedBy.get()) {
    if (cb->Shape && (cb->Oper == ConstructionCode::Duplicate || cb->Oper == ConstructionCode::Cut ||
                      (cb->Oper == ConstructionCode::Merge && isPoint)))
      add(cb->Shape->Fig);
    if (cb->Oper == ConstructionCode::Merge && !isPoint) {
      // A merged shape names its two pieces at 0 and 2 of its data.
      if (Shape* a = cb->ShapeAt(0)) add(a->Fig);
      if (Shape* b = cb->ShapeAt(2)) add(b->Fig);
    }
  }
  if (s->tsfi())
    for (std::int64_t i = 0; i <= s->tsfi()->count() - 1; ++i)
      if (Transformation* t = s->tsfi()->item(i))
        for (std::int64_t j = 0; j < t->constructedfigs.count(); ++j) add(t->constructedfigs.item(j));
  for (Shape* c : s->ConstructedShapes)
    if (c) add(c->Fig);
  for (Shape* c : s->MacConstructedShapes())
    if (c) add(c->Fig);
}

// The figures tied to f, in the order associerfigs lists them, each given
// to add, with repeats.  (f of the plain class: no step overridden.)
template <class Add>
void EachAssociatedFig(Figure& f, Add add) {
  for (std::int64_t i = 0; i <= f.Shapes.count() - 1; ++i) EachConstructedFig(f.Shapes.item(i), add);
  for (std::int64_t i = 0; i <= f.Somm.count() - 1; ++i) EachConstructedFig(f.Somm.item(i), add);
  for (std::int64_t i = 0; i <= f.PtsSur().count() - 1; ++i) {
    Point* p = f.PtsSur().item(i);
    if (!p) continue;
    EachConstructedFig(p, add);
    if (p->ConstructedBy && p->ConstructedBy->Oper == ConstructionCode::DuplicatedPoint && p->ConstructedBy->Shape)
      add(p->ConstructedBy->Shape->Fig);
    for (Shape* c : p->ConstructedShapes)
      if (c && c->ConstructedBy && c->ConstructedBy->Oper == ConstructionCode::DuplicatedPoint) add(c->Fig);
  }
  for (std::int64_t i = 0; i <= f.PtsConsted().count() - 1; ++i) {
    Point* p = f.PtsConsted().item(i);
    if (!p) continue;
    for (Shape* parent : p->parents)
      if (parent) add(parent->Fig);
    for (Shape* c : p->ConstructedShapes)
      if (c) add(c->Fig);
  }
}

}  // namespace

void Figure::addconstructedfigs(FigsList& list, Shape* s) {
  EachConstructedFig(s, [&list](Figure* f) { list.AddObject(f); });
}

std::unique_ptr<FigsList> Figure::associerfigs() {
  auto result = std::make_unique<FigsList>();
  for (std::int64_t i = 0; i <= Shapes.count() - 1; ++i) addconstructedfigs(*result, Shapes.item(i));
  for (std::int64_t i = 0; i <= Somm.count() - 1; ++i) addconstructedfigs(*result, Somm.item(i));
  for (std::int64_t i = 0; i <= PtsSur().count() - 1; ++i) {
    Point* p = PtsSur().item(i);
    if (!p) continue;
    addconstructedfigs(*result, p);
    if (p->ConstructedBy && p->ConstructedBy->Oper == ConstructionCode::DuplicatedPoint &&
        p->ConstructedBy->Shape)
      result->AddObject(p->ConstructedBy->Shape->Fig);
    for (Shape* c : p->ConstructedShapes)
      if (c && c->ConstructedBy && c->ConstructedBy->Oper == ConstructionCode::DuplicatedPoint)
        result->AddObject(c->Fig);
  }
  for (std::int64_t i = 0; i <= PtsConsted().count() - 1; ++i) {
    Point* p = PtsConsted().item(i);
    if (!p) continue;
    for (Shape* parent : p->parents)
      if (parent) result->AddObject(parent->Fig);
    for (Shape* c : p->ConstructedShapes)
      if (c) result->AddObject(c->Fig);
  }
  return result;
}

void Figure::listerassociatedfigures() {
  // It lists this figure too, most of the time: links only.
  AssocFigs() = std::make_unique<FigsList>(FigsList::Watches);
  FigsList& out = *AssocFigs();
  // Breadth first: the figures of each one found, in the order found; a
  // figure is listed once, so this ends.  One of the plain class is read
  // straight into the list, without a list of its own made first.
  auto gather = [&out](Figure& f) {
    if (typeid(f) == typeid(Figure))
      EachAssociatedFig(f, [&out](Figure* g) { out.AddObject(g); });
    else
      out.appendlist(*f.associerfigs());
  };
  gather(*this);
  for (std::int64_t j = 0; j < out.count(); ++j)
    if (Figure* f = out.item(j)) gather(*f);
}

// Construction links between figures: a figure built from another by a
// transformation records the pair, and the source lists it.

namespace {

// The transformation that made an image (code 6): the first item of its
// construction data; none when the item is not one.
Transformation* ImageTransformation(Shape* s) {
  if (!s || !s->ConstructedBy || s->ConstructedBy->Oper != ConstructionCode::Image ||
      s->ConstructedBy->Data.empty())
    return nullptr;
  Transformation* const* t = std::get_if<Transformation*>(&s->ConstructedBy->Data.front());
  return t ? *t : nullptr;
}

}  // namespace

void Figure::SetConstructedBy(Figure* f, Transformation* tsf) {
  try {
    // A missing source is refused before any record is made.
    if (!f) throw std::invalid_argument("a construction link without its source figure");
    for (const FigConstructioninfo& info : Constructioninfos())
      if (info.Source() == f && info.tsf == tsf) return;
    std::shared_ptr<Figure> source = f->Shared();
    if (!source) throw std::logic_error("a source figure that is being dropped");
    Constructioninfos().emplace_back(source, tsf);
    f->constructedfigs().AddObject(this);
  } catch (...) {
    Debug trace;
    trace.setMethod("Figure", "SetConstructedBy");
    trace.setVariable("f", f);
    trace.setVariable("tsf", tsf);
    RethrowWithTrace(trace.getString());
  }
}

void Figure::removeconstructedby(Figure* f, Transformation* tsf) {
  if (!HasLinkState()) return;
  for (std::int64_t i = static_cast<std::int64_t>(Constructioninfos().size()) - 1; i >= 0; --i) {
    const FigConstructioninfo& info = Constructioninfos()[static_cast<std::size_t>(i)];
    if (info.Source() == f && info.tsf == tsf)
      Constructioninfos().erase(Constructioninfos().begin() + i);
  }
}

void Figure::setfigconstructioninfos() {
  for (std::int64_t i = 0; i <= Shapes.count() - 1; ++i) {
    Shape* s = Shapes.item(i);
    if (Transformation* t = ImageTransformation(s)) t->setconstructioninfos2(s->ConstructedBy->Shape, s);
  }
}

std::unique_ptr<TransfosList> Figure::gettransfosto() {
  auto list = std::make_unique<TransfosList>();
  WindContent* doc = Globals::CurrentContent;
  for (std::int64_t i = 0; i <= Shapes.count() - 1; ++i) {
    Transformation* t = ImageTransformation(Shapes.item(i));
    if (!t || list->GetPosition(t) != -1) continue;
    // The document's own reference when it holds the transformation; else a
    // reference that owns nothing.
    std::shared_ptr<Transformation> ref;
    if (doc) ref = doc->TheTransfos.ref(doc->TheTransfos.GetPosition(t));
    if (!ref) ref = std::shared_ptr<Transformation>(std::shared_ptr<void>(), t);
    list->AddObject(ref);
  }
  return list;
}
