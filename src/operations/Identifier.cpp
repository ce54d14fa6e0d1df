#include "operations/Identifier.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/DeformationKinds.h"
#include "model/DocumentRead.h"
#include "model/FigsList.h"
#include "model/Figure.h"
#include "model/IdMap.h"
#include "model/Intersec.h"
#include "model/LabList.h"
#include "model/MacConstructionInfo.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/StepPromises.h"
#include "model/TransfosList.h"
#include "operations/RecordElements.h"
#include "operations/RecordFields.h"
#include "operations/RecordForms.h"
#include "platform/NumberText.h"
#include "platform/XmlDocument.h"
#include "transform/Transformation.h"

namespace {

// A point is bound when it lies on a shape, has a construction record or
// has a duplicate or a cut copy built from it.
bool Bound(Point* p) {
  return (p->PointSur() && p->PointSur()->count() > 0) || p->ConstructedBy || p->hasduplicate();
}

// Whether one of targets moves when p does: built from p, by its macros or
// by the maps it supports, or from what does, or held by or standing on
// what does.  Put on such a shape, p would depend on itself.
bool Carries(Point* p, const std::vector<const Shape*>& targets) {
  std::vector<Shape*> todo{p};
  std::unordered_set<const Shape*> seen{p};
  auto reach = [&](Shape* x) {
    if (x && seen.insert(x).second) todo.push_back(x);
  };
  while (!todo.empty()) {
    Shape* x = todo.back();
    todo.pop_back();
    if (std::find(targets.begin(), targets.end(), x) != targets.end()) return true;
    for (Shape* c : x->ConstructedShapes) reach(c);
    if (x->HasRare())
      for (Shape* c : x->MacConstructedShapes()) reach(c);
    if (x->tsfi())
      for (std::int64_t k = 0; k < x->tsfi()->count(); ++k)
        if (const Transformation* t = x->tsfi()->item(k))
          for (Shape* c : t->Constructedshapes) reach(c);
    if (Point* q = x->ThisPoint()) {
      for (Shape* h : q->parents) reach(h);
    } else {
      for (Point* c : x->Childs)
        if (c && c->PointSur() && c->PointSur()->GetPosition(x) != -1) reach(c);
    }
  }
  return false;
}

bool Carries(Point* p, const Shape* s) { return Carries(p, std::vector<const Shape*>{s}); }

// Whether merging gone into stays would hand stays a support, a macro's
// initial object or a record source that moves with it: stays would be
// placed from its own place (the image of its own support's point, a point
// on a shape built from it).  A record built from stays goes with gone.
bool MergeCarried(Point* gone, Point* stays) {
  std::vector<const Shape*> over;
  if (gone->PointSur())
    for (const Shape* s : gone->PointSur()->Objects) over.push_back(s);
  if (const ConstructionInfo* c = gone->ConstructedBy.get(); c && !gone->BuiltFrom(stays)) {
    over.push_back(c->Shape);
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(c->Data.size()); ++i) {
      over.push_back(c->ShapeAt(i));
      if (const Transformation* t = c->TransformationAt(i)) over.push_back(t->supp);
    }
  }
  if (const MacConstructionInfo* m = gone->MacConstructedby.get(); m && gone->objects) {
    const IdMap ids = gone->objects->IdIndex();
    for (std::int64_t id : m->RealInit) over.push_back(ids.find(id));
  }
  std::erase(over, nullptr);
  return !over.empty() && Carries(stays, over);
}

// Whether p's place is given by what it lies on or by its record.
bool HeldInPlace(const Point* p) { return (p->PointSur() && p->PointSur()->count() > 0) || p->ConstructedBy; }

// Whether every shape p is a vertex of lets that vertex go anywhere and
// follows it by its own update: a shape of general kind, or a line, a
// segment or a circle through two points that nothing else places.
bool FollowsAnywhere(Point* p) {
  for (Shape* s : p->parents)
    if (s && s->GetIndexPoint(p) != -1 && s->Auto != DeformationKind::General &&
        !(s->npts == 2 && s->ncpts == 2 && s->Points.size() == 2))
      return false;
  return true;
}

// An identifier list: "Nb" the last index, "Id0", "Id1", ...
XmlElement IdList(XmlDocument& d, const char* name, const std::vector<std::int64_t>& ids) {
  XmlElement e = d.CreateElement(name);
  e.SetAttribute("Nb", static_cast<std::int64_t>(ids.size()) - 1);
  for (std::size_t k = 0; k < ids.size(); ++k) e.SetAttribute("Id" + std::to_string(k), ids[k]);
  return e;
}

// The shapes an identifier list names, in its order; none when "Nb" counts
// more identifiers than the list holds or one of them names no shape of the
// document.
std::optional<std::vector<Shape*>> ReadIdList(const XmlElement& e, ObjectsList& objects) {
  std::vector<Shape*> out;
  if (e.IsNull()) return out;
  const std::int64_t nb = records::Int(e, "Nb");
  if (nb < -1) return std::nullopt;
  for (std::int64_t k = 0; k <= nb; ++k) {
    const std::string name = "Id" + std::to_string(k);
    if (!e.HasAttribute(name)) return std::nullopt;
    Shape* s = objects.GetShape(records::Int(e, name));
    if (!s) return std::nullopt;
    out.push_back(s);
  }
  return out;
}

// The figure, in the document's list, of the source of an image by t that
// f holds.
Figure* LiveSourceOf(WindContent& doc, Figure& f, const Transformation* t) {
  const auto source = [&](const Shape* s) -> Figure* {
    const ConstructionInfo* c = s ? s->ConstructedBy.get() : nullptr;
    if (!c || c->Oper != ConstructionCode::Image || c->TransformationAt(0) != t || !c->Shape) return nullptr;
    Figure* g = c->Shape->Fig;
    return g && doc.TheFigs.GetPosition(g) != -1 ? g : nullptr;
  };
  for (std::int64_t i = 0; i < f.Shapes.count(); ++i) {
    Shape* s = f.Shapes.item(i);
    if (Figure* g = source(s)) return g;
    if (s)
      for (const Point* c : s->Childs)
        if (Figure* g = source(c)) return g;
  }
  return nullptr;
}

// The figures of those numbers read back from a record are new objects:
// the links of the images they hold are made again, as a reading makes
// them, and the figures they replace, out of the document's list, leave
// the transformations' lists.
void RelinkImages(WindContent& doc, const std::unordered_set<std::int64_t>& read) {
  for (std::int64_t n : read)
    if (Figure* f = doc.TheFigs.GetFigure(n))
      for (std::int64_t i = 0; i < f->Shapes.count(); ++i)
        if (Shape* s = f->Shapes.item(i)) s->setfigconstructioninfos();
  // An image figure the step did not read back may still name as its
  // source a figure the step took out of the list: it follows the figure
  // its source stands in now, or a motion would leave it behind.
  for (std::int64_t i = 0; i < doc.TheFigs.count(); ++i) {
    Figure* f = doc.TheFigs.item(i);
    if (!f) continue;
    auto& recs = f->Constructioninfos();
    for (std::size_t k = recs.size(); k-- > 0;) {
      Figure* was = recs[k].Source();
      if (!was || doc.TheFigs.GetPosition(was) != -1) continue;
      Transformation* t = recs[k].tsf;
      Figure* now = LiveSourceOf(doc, *f, t);
      if (!now) continue;
      was->constructedfigs().RemoveFigure(f);
      const bool linked = std::any_of(recs.begin(), recs.end(), [&](const FigConstructioninfo& r) {
        return r.tsf == t && r.Source() == now;
      });
      if (linked) {
        recs.erase(recs.begin() + static_cast<std::ptrdiff_t>(k));
      } else {
        recs[k].sourcefig = now->Shared();
        now->constructedfigs().AddObject(f);
      }
    }
  }
  for (std::int64_t k = 0; k < doc.TheTransfos.count(); ++k)
    if (Transformation* t = doc.TheTransfos.item(k))
      for (std::int64_t i = t->constructedfigs.count() - 1; i >= 0; --i)
        if (Figure* f = t->constructedfigs.item(i); f && doc.TheFigs.GetPosition(f) == -1)
          t->constructedfigs.RemoveFigure(f);
}

// The numbers of the figures a figure list of the record names.
std::unordered_set<std::int64_t> FigureNumbers(const XmlElement& h, const char* which) {
  std::unordered_set<std::int64_t> read;
  for (const XmlElement& container : recordfields::Elements(h.FirstElement(which)))
    for (const XmlElement& e : recordfields::Elements(container)) read.insert(records::Int(e, "FigId"));
  return read;
}

// The shapes of l in the order of order, when it lists the very same ones.
void InOrder(ObjectsList& l, const std::vector<Shape*>& order) {
  if (static_cast<std::int64_t>(order.size()) != l.count()) return;
  for (Shape* s : order)
    if (l.GetPosition(s) == -1) return;
  l.Objects = order;
}

// A point and the places it held before the work: its position in the
// document's list and in the drawing order, -1 for none.
struct Placed {
  Shape* shape;
  std::int64_t rang;
  std::int64_t plan;
};

// The points back at their places, from the first place up, so that each
// later place counts the earlier ones.
void PutBack(WindContent& doc, std::vector<Placed> places) {
  for (const Placed& p : places) {
    doc.TheObjects.Liste<Shape>::RemoveObject(p.shape);
    if (const auto it = std::find(doc.plans.begin(), doc.plans.end(), p.shape->id); it != doc.plans.end())
      doc.plans.erase(it);
  }
  std::stable_sort(places.begin(), places.end(), [](const Placed& a, const Placed& b) { return a.rang < b.rang; });
  for (const Placed& p : places)
    if (p.rang >= 0)
      doc.TheObjects.Objects.insert(doc.TheObjects.Objects.begin() + std::min(p.rang, doc.TheObjects.count()), p.shape);
  std::stable_sort(places.begin(), places.end(), [](const Placed& a, const Placed& b) { return a.plan < b.plan; });
  for (const Placed& p : places)
    if (p.plan >= 0)
      doc.plans.insert(doc.plans.begin() + std::min<std::int64_t>(p.plan, static_cast<std::int64_t>(doc.plans.size())),
                       p.shape->id);
  doc.UpdatePlans();
}

// What stands on a shape whose vertices moved follows them: the points on
// its sides, its centre and division points, the maps it supports with
// their fixed points and images; and the other shapes such a point is a
// vertex of, with what stands on them.  A shape already being followed
// (on the path) is not followed again from what stands on it.
void FollowVertices(Shape* s, std::unordered_set<Shape*>& path) {
  if (!s || !path.insert(s).second) return;
  // A move below the merge's reach keeps the shape's turn: the undo gives
  // back the places, not a turn worked out again.
  const std::int64_t ori = s->Ori;
  s->UpdateShape();
  s->Ori = ori;
  const auto carry = [&](Point* p) {
    for (Shape* h : std::vector<Shape*>(p->parents.begin(), p->parents.end()))
      if (h && h != s && h->GetIndexPoint(p) != -1) FollowVertices(h, path);
  };
  const std::size_t first = s->npts > 0 ? static_cast<std::size_t>(s->npts) : 0;
  for (std::size_t i = first; i < s->Childs.size(); ++i)
    if (Point* p = s->Childs[i]; p && p->forme == 1 && p->PointSur() && p->PointSur()->count() == 1 &&
                                 p->PointSur()->item(0) == s) {
      p->UpdateShape();
      carry(p);
    }
  for (Shape* c : std::vector<Shape*>(s->ConstructedShapes.begin(), s->ConstructedShapes.end()))
    if (auto* q = dynamic_cast<Point*>(c);
        q && q->ConstructedBy && q->ConstructedBy->Shape == s && ConstructionCode::CentreOrDivision(q->ConstructedBy->Oper)) {
      q->repositioncstedpoint();
      q->UpdateShape();
      carry(q);
    }
  if (s->tsfi())
    for (std::int64_t i = 0; i < s->tsfi()->count(); ++i)
      if (Transformation* t = s->tsfi()->item(i)) {
        t->Update();
        if (t->FixPt) {
          t->FixPt->UpdateShape();
          carry(t->FixPt);
        }
        t->ModifyImages();
      }
  path.erase(s);
}

void FollowVertices(Shape* s) {
  std::unordered_set<Shape*> path;
  FollowVertices(s, path);
}

}  // namespace

void Identifier::Constructor() {
  SelectOperation::Constructor();
  OpId = OperationCode::Identifier;
}

std::string Identifier::GetName() { return Dictionnaires::Lookup("OperaIdentify"); }

bool Identifier::positionner(Point* p1, Point* p2) {
  if (!p1 || !p2) return false;
  if (!Bound(p1)) {
    Remplacement = p1;
    Remplace = p2;
    return true;
  }
  if (!Bound(p2)) {
    Remplacement = p2;
    Remplace = p1;
    return true;
  }
  return false;
}

Shape* Identifier::GetShape(const BasicPoint& p) {
  Remplace = nullptr;
  Remplacement = nullptr;
  support = nullptr;
  Operation::GetShape(p);
  if (!Visible) return nullptr;
  for (std::int64_t i = Visible->count() - 1; i >= 0; --i) {
    Shape* s = Visible->item(i);
    auto* q = dynamic_cast<Point*>(s);
    if (!q || q->HasStdParent() || (q->ConstructedBy && q->ConstructedBy->Oper == ConstructionCode::Merge))
      Visible->RemoveObject(s);
  }
  nobj = Visible->count();
  bool chosen = false;
  if (nobj == 2) {
    auto* p1 = dynamic_cast<Point*>(Visible->item(0));
    auto* p2 = dynamic_cast<Point*>(Visible->item(1));
    if (p1->Bpt.Distance(p2->Bpt) < 0.01) chosen = positionner(p1, p2);
    // No place keeps a survivor placed from itself: the merge is not offered.
    if (chosen && MergeCarried(Remplace, Remplacement)) chosen = false;
  } else if (nobj == 1) {
    Remplacement = dynamic_cast<Point*>(Visible->item(0));
    BasicPoint attracted = Remplacement->Bpt;
    Shape* w = nullptr;
    Shape* second = nullptr;
    Remplacement->Magnetisme(attracted, w, second);
    if (CancelAttraction(Remplacement)) {
      Remplacement = nullptr;
    } else if (w && !w->IsKindOf(ShapeKind::Point) && !w->Invalid && !w->deleted && !w->Hidden &&
               w->PointOnSide(Remplacement->Bpt) != -1 && Remplacement->authorisedputon(w) &&
               !Carries(Remplacement, w)) {
      support = w;
    }
  }
  if (Remplacement) {
    auto unsupported = [](const Point* q) { return !q->PointSur() || q->PointSur()->count() == 0; };
    // A point its record places (an image, a centre, a division point, a
    // fixed point) has no freedom left to lie on a shape as well.
    const ConstructionInfo* by = Remplacement->ConstructedBy.get();
    const bool placed = by && (by->Oper == ConstructionCode::Image || ConstructionCode::CentreOrDivision(by->Oper));
    const bool free = unsupported(Remplacement) && (!Remplacement->Guide() || unsupported(Remplacement->Guide())) &&
                      !placed;
    const bool accepted = (nobj == 2 && chosen) || (nobj == 1 && support && free);
    if (!accepted) Remplacement = nullptr;
  }
  return Remplacement;
}

void Identifier::Paint(Graphics& g) {
  using Dictionnaires::Lookup;
  if (nobj == 0)
    display = Lookup("Choose") + Lookup("apoint");
  else if (Remplacement && Remplace)
    display = Lookup("Identify") + " " + Lookup("thesetwopoints") + " ?";
  else if (Remplacement && support)
    display = Lookup("put") + "  " + Lookup("thepoint") + "  " + Lookup("ontheline");
  Help(g, display);
}

void Identifier::MouseDown(const BasicPoint&) {
  if (!Remplacement || (!Remplace && !support)) return;
  // A merge that Identify2 refuses is refused before any figure leaves the
  // document's list.
  if (Remplace && !Remplace->MergeAllowed(Remplacement)) return;
  if (Objects) {
    Objects->unselectAll();
    Objects->selectObject(CurrentHighlightedShape);
  }
  Finished = false;
  SetWaitCursor();
  RefreshTitle();
  TakeFigures();
  GuardedDoOperation();
  AddToHistory();
  EndOperation();
}

void Identifier::TakeFigures() {
  WindContent* doc = Globals::CurrentContent;
  if (!doc || !Remplacement) return;
  Figure* own = Remplacement->Fig;
  Figure* other = Remplace ? Remplace->Fig : (support ? support->Fig : nullptr);
  // The figure of the shape the absorbed point is built from, when it is
  // not the point's own: it lists the point among its built points, and
  // lists the survivor after the merge.
  source_ = nullptr;
  if (Remplace && Remplace->ConstructedBy && Remplace->ConstructedBy->Shape)
    if (Figure* f = Remplace->ConstructedBy->Shape->Fig; f && f != own && f != other) source_ = f;
  // Named at once, so that the record holds their shapes in the order of
  // the object list, which a reading files them in.
  FigsList taken;
  for (Figure* f : {own, other, source_})
    if (f) taken.AddObject(f);
  Entry.Deleting(taken);
  // Shapes still name both figures after the work (the absorbed point,
  // whose record gives its figure's number; in a replay the survivor,
  // until its record files it again): the document keeps them for its life.
  for (Figure* f : {own, other, source_})
    if (f) doc->KeepFigure(f->Shared());
  doc->TheFigs.RemoveFigure(own);
  doc->TheFigs.RemoveFigure(other);
  doc->TheFigs.RemoveFigure(source_);
}

void Identifier::DoOperation() {
  if (!Remplacement) return;
  before_ = Remplacement->Bpt;
  auto_ = Remplacement->Auto;
  if (WindContent* doc = Globals::CurrentContent) {
    stayRang_ = doc->TheObjects.GetPosition(Remplacement);
    stayPlan_ = doc->PlanOf(Remplacement->id);
  }
  if (nobj == 2 && Remplace) {
    labremplacement = Remplacement->Labs()->count() == 1 ? Remplacement->GetLab() : std::string();
    shapes.clear();
    csted.clear();
    for (Shape* s : Remplace->parents)
      if (s) shapes.push_back(s->id);
    for (Shape* s : Remplace->ConstructedShapes)
      if (s) csted.push_back(s->id);
    divs_.clear();
    const std::unique_ptr<ObjectsList> divisions = Remplace->IsInvolvedInSubdivPoints();
    for (std::int64_t k = 0; k < divisions->count(); ++k)
      if (Shape* v = divisions->item(k); v && v->ConstructedBy)
        for (std::int64_t j = 0; j < 2; ++j)
          if (v->ConstructedBy->ShapeAt(j) == Remplace) divs_.emplace_back(v->id, j);
    condi_.clear();
    if (Remplace->conditioned())
      for (std::int64_t k = 0; k < Remplace->conditioned()->count(); ++k)
        if (Shape* s = Remplace->conditioned()->item(k)) condi_.push_back(s->id);
    Point* by = Remplace->conditionedby;
    condby_ = by ? by->id : -1;
    condpassed_ = by && by != Remplacement && !Remplacement->conditionedby;
    const Point::MacroTies ties = Remplace->MacroTiesNow();
    macrecs_.clear();
    maccsted_.clear();
    for (Shape* s : ties.holders) macrecs_.push_back(s->id);
    for (Shape* s : ties.built)
      if (s) maccsted_.push_back(s->id);
    macpassed_ = ties.record;
    tsfs_ = Remplace->tsfi() ? Remplace->tsfi()->count() : 0;
    if (WindContent* doc = Globals::CurrentContent) {
      rang_ = doc->TheObjects.GetPosition(Remplace);
      plan_ = doc->PlanOf(Remplace->id);
    }
  }
  macDoc_ = XmlDocument();
  macBefore_ = macDoc_.CreateElement("MacFinals");
  // Each shape once, a point with the place it has before the work, or at.
  auto keep = [this](Shape* s, std::optional<BasicPoint> at = std::nullopt) {
    if (!s) return;
    for (const XmlElement& e : recordfields::Elements(macBefore_))
      if (records::Int(e, "Id") == s->id) return;
    XmlElement e = macDoc_.CreateElement("Final");
    e.SetAttribute("Id", s->id);
    if (Point* p = s->IsKindOf(ShapeKind::Point) ? static_cast<Point*>(s) : nullptr) {
      e.SetAttribute("X", at.value_or(p->Bpt).x);
      e.SetAttribute("Y", at.value_or(p->Bpt).y);
      // Its places on the shapes it lies on, as it stands before the work:
      // a replay from the initial objects works them out again.
      if (!at && p->PointSur() && p->PointSur()->count() > 0) e.AppendChild(p->XMLPutPointSur(macDoc_));
    }
    if (XmlElement by = s->XMLPutMacConstructionInfoInContainer(macDoc_); !by.IsNull()) e.AppendChild(by);
    macBefore_.AppendChild(e);
  };
  auto keepAll = [&keep](Shape* s) {
    keep(s);
    if (s)
      for (Point* v : s->Childs) keep(v);
  };
  for (const Point* from : {static_cast<const Point*>(Remplacement), static_cast<const Point*>(Remplace)}) {
    if (!from) continue;
    // The shapes built from it follow it, worked out from its new place.
    for (Shape* s : from->ConstructedShapes) keepAll(s);
    if (from->HasRare())
      for (Shape* s : from->MacConstructedShapes()) keepAll(s);
  }
  // The finals of the applications the work replays: of either point, and
  // of the initial objects built on them, however far.  A replay writes its
  // steps' places into the record of each final of its application.
  {
    std::unordered_set<const Shape*> seen;
    std::vector<Shape*> walk{Remplacement, Remplace};
    while (!walk.empty()) {
      Shape* s = walk.back();
      walk.pop_back();
      if (!s || !seen.insert(s).second) continue;
      if (s->MacConstructedby && Objects)
        for (std::int64_t id : s->MacConstructedby->RealFinal) {
          Shape* f = Objects->GetShape(id);
          keepAll(f);
          // A vertex of the shapes a final point is a vertex of, lying on
          // a shape, follows the final's place.
          if (const Point* p = f ? f->ThisPoint() : nullptr)
            for (const Shape* h : p->parents)
              if (h)
                for (Point* v : h->Childs)
                  if (v && v->PointSur() && v->PointSur()->count() > 0) keep(v);
        }
      walk.insert(walk.end(), s->ConstructedShapes.begin(), s->ConstructedShapes.end());
      if (s->HasRare()) walk.insert(walk.end(), s->MacConstructedShapes().begin(), s->MacConstructedShapes().end());
      if (const Point* p = s->ThisPoint()) walk.insert(walk.end(), p->parents.begin(), p->parents.end());
    }
  }
  // The images of the transformations the absorbed point carries follow
  // the survivor's place.
  if (Remplace && Remplace->tsfi())
    for (std::int64_t k = 0; k < Remplace->tsfi()->count(); ++k)
      if (const Transformation* t = Remplace->tsfi()->item(k))
        for (Shape* s : t->Constructedshapes) keepAll(s);
  // Every other point the work moves (what is built on what is built on
  // the survivor, a source placed back), with the place it had: the undo
  // gives each its place as written.
  std::vector<StepPromises::Move> moved;
  {
    const StepPromises noting;
    Perform();
    moved = StepPromises::Noted();
  }
  for (const StepPromises::Move& m : moved)
    if (m.point != Remplacement && m.point != Remplace) keep(m.point, m.from);
  // What the work leaves the kept shapes, which the redo's replay of the
  // work would work out again: a final's record and place (the survivor
  // among them), the place the work gives a point it moved, and the places
  // on its shapes of a point so placed.
  for (XmlElement& e : recordfields::Elements(macBefore_)) {
    const std::int64_t id = records::Int(e, "Id");
    Shape* s = Objects ? Objects->GetShape(id) : nullptr;
    Point* p = s && s->IsKindOf(ShapeKind::Point) ? static_cast<Point*>(s) : nullptr;
    const auto to = [&e](const BasicPoint& at) {
      e.SetAttribute("ToX", at.x);
      e.SetAttribute("ToY", at.y);
    };
    XmlElement after;
    if (s && s != Remplace && s->MacConstructedby) {
      if (XmlElement by = s->XMLPutMacConstructionInfoInContainer(macDoc_); !by.IsNull()) {
        after = macDoc_.CreateElement("After");
        after.AppendChild(by);
        e.AppendChild(after);
      }
      if (p) to(p->Bpt);
    }
    for (const StepPromises::Move& m : moved)
      if (m.point != Remplacement && m.point != Remplace && m.point->id == id) {
        to(m.point->Bpt);
        break;
      }
    if (!p || !e.HasAttribute("ToX") || !p->PointSur() || p->PointSur()->count() == 0) continue;
    if (after.IsNull()) {
      after = macDoc_.CreateElement("After");
      e.AppendChild(after);
    }
    after.AppendChild(p->XMLPutPointSur(macDoc_));
  }
}

void Identifier::Perform() {
  const BasicPoint from = Remplacement->Bpt;
  // The shapes that held the absorbed point, and its place: they hold the
  // survivor after the work, at the survivor's place.
  const std::vector<Shape*> absorbedBy =
      Remplace ? std::vector<Shape*>(Remplace->parents.begin(), Remplace->parents.end()) : std::vector<Shape*>();
  const BasicPoint absorbedAt = Remplace ? Remplace->Bpt : from;
  if (Remplace) {
    // A survivor that no shape holds takes the place of a point that
    // shapes hold or that is bound: those shapes and what is built on them
    // stand by that place, and the survivor's own, up to 0.01 away, would
    // leave their promises broken.
    // So does a survivor whose shapes all let their vertices go anywhere,
    // merged with a vertex that a shape of set form places.  A survivor
    // whose shapes follow any move of it (lines, segments and circles among
    // them) takes the place of a point that its supports or its record
    // place, or that a shape of set form places, unless that point is
    // placed from the survivor itself: none of those follows a vertex
    // moved by its own update.
    const bool setForm = !Remplace->allparentsqcq();
    if (((!Remplace->parents.empty() || Bound(Remplace)) && Remplacement->parents.empty()) ||
        (setForm && Remplacement->allparentsqcq()) ||
        ((HeldInPlace(Remplace) || setForm) && FollowsAnywhere(Remplacement) && !Carries(Remplacement, Remplace)))
      Remplacement->MoveTo(Remplace->Bpt);
    const std::int64_t labels = Remplacement->Labs()->count();
    Remplace->Identify2(Remplacement);
    labpassed = Remplacement->Labs()->count() > labels;
  } else if (support) {
    Remplacement->PutOn(support);
    Remplacement->placerptsursurfigure();
    Remplacement->updateguides();
    Remplacement->forme = 1;
  }
  // What is built on the survivor, its own and what it took over, stands
  // where the survivor does: copies and images, macro finals, the maps it
  // supports and their images.
  Remplacement->UpdateShape();
  // Its own shapes, and what stands on them, follow it where it went; so
  // do the shapes of the absorbed point, whose vertex is now the survivor.
  for (Shape* s : std::vector<Shape*>(Remplacement->parents))
    if (s && s->GetIndexPoint(Remplacement) != -1 &&
        (Remplacement->Bpt != from ||
         (Remplacement->Bpt != absorbedAt && std::find(absorbedBy.begin(), absorbedBy.end(), s) != absorbedBy.end())))
      FollowVertices(s);
  if (Remplacement->tsfi())
    for (std::int64_t i = 0; i < Remplacement->tsfi()->count(); ++i)
      if (Transformation* t = Remplacement->tsfi()->item(i)) t->ModifyImages();
  // The macro finals the replay moved carry what stands on them, and a
  // final point the shapes that hold it.
  if (Remplacement->HasRare())
    for (Shape* s : std::vector<Shape*>(Remplacement->MacConstructedShapes().begin(),
                                        Remplacement->MacConstructedShapes().end())) {
      if (!s) continue;
      if (!s->IsKindOf(ShapeKind::Point))
        FollowVertices(s);
      else
        for (Shape* t : std::vector<Shape*>(static_cast<Point*>(s)->parents)) FollowVertices(t);
    }
  Remplacement->Mobility();
  // When nothing joined the survivor's figure (two free points), that
  // figure goes back to the document's list.  A replay leaves the list to
  // its record.
  WindContent* doc = Globals::CurrentContent;
  if (doc && doc->ForHisto())
    for (Figure* f : {Remplacement->Fig, source_})
      if (f && doc->TheFigs.GetPosition(f) == -1) doc->TheFigs.AddObject(f);
  Entry.Created(Remplacement->Fig);
  Entry.Created(source_);
}

void Identifier::EndOperation() {
  SelectOperation::EndOperation();
  Remplace = nullptr;
  Remplacement = nullptr;
  support = nullptr;
}

XmlElement Identifier::ToMac(XmlDocument&, XmlElement&) { return XmlElement(); }

XmlElement Identifier::ToXML(XmlDocument& d) {
  XmlElement r = d.CreateElement(GetName());
  if (r.IsNull() || !Remplacement) return r;
  XmlElement a = Remplacement->XMLPutInContainer(d);
  a.SetAttribute("Rang", stayRang_);
  a.SetAttribute("Plan", stayPlan_);
  r.AppendChild(a);
  if (Remplace) {
    XmlElement b = Remplace->XMLPutInContainer(d);
    b.SetAttribute("Ident", "Point");
    // Where it stood, so that the undo puts it back there.
    b.SetAttribute("Rang", rang_);
    b.SetAttribute("Plan", plan_);
    b.AppendChild(IdList(d, "Parents", shapes));
    if (!csted.empty()) b.AppendChild(IdList(d, "Csted", csted));
    // Its conditions, which the merge handed over: the point's own element
    // no longer shows them.
    if (!condi_.empty()) b.AppendChild(IdList(d, "Condi", condi_));
    // The ends of division points it was, which the survivor took over.
    for (const auto& [id, end] : divs_) {
      XmlElement e = d.CreateElement("DivEnd");
      e.SetAttribute("Id", id);
      e.SetAttribute("End", end);
      b.AppendChild(e);
    }
    if (condby_ >= 0) {
      b.SetAttribute("Condby", condby_);
      if (condpassed_) b.SetAttribute("CondPassed", "1");
    }
    // Its macro ties, which the survivor took over.
    if (!macrecs_.empty()) b.AppendChild(IdList(d, "MacRecs", macrecs_));
    if (!maccsted_.empty()) b.AppendChild(IdList(d, "MacCsted", maccsted_));
    if (macpassed_) b.SetAttribute("MacPassed", "1");
    if (tsfs_ > 0) b.SetAttribute("Tsfs", tsfs_);
    r.AppendChild(b);
    if (labpassed) r.SetAttribute("Label", "1");
  } else if (support) {
    XmlElement b = support->XMLPutInContainer(d);
    b.SetAttribute("Ident", "Shape");
    r.AppendChild(b);
  }
  if (Remplace || support) {
    XmlElement from = d.CreateElement("Before");
    from.SetAttribute("X", before_.x);
    from.SetAttribute("Y", before_.y);
    from.SetAttribute("Auto", auto_);
    r.AppendChild(from);
  }
  if (!macBefore_.IsNull() && !recordfields::Elements(macBefore_).empty())
    r.AppendChild(d.ImportNode(macBefore_, true));
  return r;
}

void Identifier::UndoOperation(const XmlElement& h) {
  WindContent* doc = Globals::CurrentContent;
  const XmlElement R = records::ChildElement(h, 0);
  const XmlElement A = records::ChildElement(R, 0);
  const XmlElement B = records::ChildElement(R, 1);
  if (!doc || !Objects || A.IsNull() || B.IsNull()) return;
  auto* stays = dynamic_cast<Point*>(Objects->GetShape(records::Int(A, "Id")));
  if (!stays) return;
  const std::string ident = B.GetAttribute("Ident");
  // The shapes whose vertex goes back to another place than the merge left.
  std::vector<Shape*> moved;
  if (ident == "Point") {
    // Everything the undo needs is checked before anything changes.
    const XmlElement parentsList = B.FirstElement("Parents");
    const auto holders = ReadIdList(parentsList, *Objects);
    const auto built = ReadIdList(B.FirstElement("Csted"), *Objects);
    if (parentsList.IsNull() || !holders || !built) return;
    for (Shape* s : *holders)
      if (s->GetIndex(stays) == -1) return;
    for (Shape* s : *built)
      if (!s->ConstructedBy || s->ConstructedBy->Shape != stays) return;
    const auto ruled = ReadIdList(B.FirstElement("Condi"), *Objects);
    if (!ruled) return;
    std::vector<std::pair<Shape*, std::size_t>> ends;
    for (const XmlElement& e : recordfields::Elements(B))
      if (e.Name() == "DivEnd") {
        Shape* v = Objects->GetShape(records::Int(e, "Id"));
        const std::int64_t end = records::Int(e, "End");
        if (!v || !v->ConstructedBy || end < 0 || end > 1 || v->ConstructedBy->ShapeAt(end) != stays) return;
        ends.emplace_back(v, static_cast<std::size_t>(end));
      }
    // The survivor itself, when the absorbed point conditioned it, is
    // conditioned by none since the merge.
    for (Shape* s : *ruled)
      if (s->conditionedby != (s == stays ? nullptr : stays)) return;
    Point* ruler = nullptr;
    const bool passed = records::Int(B, "CondPassed") == 1;
    if (B.HasAttribute("Condby")) {
      ruler = dynamic_cast<Point*>(Objects->GetShape(records::Int(B, "Condby")));
      if (!ruler || (passed && stays->conditionedby != ruler)) return;
    }
    const auto macrecs = ReadIdList(B.FirstElement("MacRecs"), *Objects);
    const auto maccsted = ReadIdList(B.FirstElement("MacCsted"), *Objects);
    const bool macpassed = records::Int(B, "MacPassed") == 1;
    if (!macrecs || !maccsted || (macpassed && !stays->MacConstructedby)) return;
    const std::int64_t tsfs = records::Int(B, "Tsfs");
    if (tsfs < 0 || tsfs > (stays->tsfi() ? stays->tsfi()->count() : 0)) return;
    for (Shape* s : *macrecs)
      if (!s->MacConstructedby || !s->MacConstructedby->Names(stays->id)) return;
    for (Shape* s : *maccsted)
      if (std::find(stays->MacConstructedShapes().begin(), stays->MacConstructedShapes().end(), s) ==
          stays->MacConstructedShapes().end())
        return;
    if (B.GetAttribute("Type") != XmlName("Point") || Objects->GetShape(records::Int(B, "Id"))) return;
    Point* back = nullptr;
    try {
      back = dynamic_cast<Point*>(Objects->XMLLoadObject(B));
      // A point built from the survivor (the image of a centre by its own
      // half turn, an image of an image of it) lost its record in the
      // merge: it is read again.
      if (const XmlElement by = docread::ConstructionRecord(B); back && !stays->ConstructedBy && !by.IsNull())
        if (Shape* source = Objects->GetShape(records::Int(by, "Id"));
            source == stays || (source && source->ThisPoint() && static_cast<Point*>(source)->BuiltFrom(stays)))
          back->XMLReadConstructionInfo(B);
    } catch (const std::exception&) {
      records::Refuse();
      return;
    }
    if (!back) return;
    Remplacement = stays;
    Remplace = back;
    if (Remplace->Bpt != Remplacement->Bpt) moved = *holders;
    // Only the label the merge handed over goes back.
    if (records::Int(R, "Label") == 1 && Remplacement->Labs()->count() > 0)
      Remplacement->EditRare().Labs.edit().RemoveObject(Remplacement->Labs()->ref(Remplacement->Labs()->count() - 1).get());
    for (auto it = holders->rbegin(); it != holders->rend(); ++it) (*it)->SubstitutePoint(Remplace, Remplacement);
    for (auto it = built->rbegin(); it != built->rend(); ++it) {
      Shape* s = *it;
      Remplacement->RemoveConstructedShape(s);
      s->ConstructedBy->Shape = Remplace;
      Remplace->ConstructedShapes.push_back(s);
    }
    if (Remplacement->ConstructedBy) {
      if (Shape* source = Remplacement->ConstructedBy->Shape) source->ReplaceConstructedShape(Remplacement, Remplace);
      Remplace->ConstructedBy = std::move(Remplacement->ConstructedBy);
      Remplacement->HandRecordLinksTo(Remplace, *Remplace->ConstructedBy);
    }
    Remplacement->HandMacrosTo(Remplace, {*macrecs, *maccsted, macpassed});
    Remplacement->HandTransformationsTo(Remplace, tsfs);
    for (const auto& [v, end] : ends) v->ConstructedBy->Data[end] = static_cast<Shape*>(Remplace);
    // The conditions go back to the absorbed point, both sides together.
    for (Shape* s : *ruled) {
      Remplacement->EditRare().conditioned.edit().RemoveObject(s);
      s->conditionedby = Remplace;
      Remplace->EditRare().conditioned.edit().addShape(s);
    }
    if (ruler) {
      ObjectsList& l = ruler->EditRare().conditioned.edit();
      const std::int64_t at = passed ? l.GetPosition(Remplacement) : -1;
      if (passed) {
        Remplacement->conditionedby = nullptr;
        l.RemoveObject(Remplacement);
      }
      Remplace->conditionedby = ruler;
      if (at >= 0)
        l.InsertShape(Remplace, at);
      else
        l.addShape(Remplace);
    }
    // The supports go back, an intersection point into the record of its
    // two shapes.
    const std::int64_t n = Remplacement->PointSur() ? Remplacement->PointSur()->count() : 0;
    std::vector<Shape*> on;
    for (std::int64_t k = 0; k < n; ++k) on.push_back(Remplacement->PointSur()->item(k));
    if (n == 2)
      if (std::shared_ptr<Intersec> rec = Remplacement->GetInter()) rec->Handover(Remplacement);
    for (auto it = on.rbegin(); it != on.rend(); ++it) Remplacement->RemovePointSur(*it);
    Remplacement->forme = 0;
    if (n == 2) {
      Remplace->adjustinter(on[0], on[1]);
    } else if (n == 1) {
      Remplace->PutOn(on[0]);
      Remplace->forme = 1;
    }
    Remplace->Mobility();
    Remplacement->Mobility();
  } else if (ident == "Shape") {
    Shape* s = Objects->GetShape(records::Int(B, "Id"));
    if (!s || !stays->PointSur() || stays->PointSur()->GetPosition(s) == -1) return;
    Remplacement = stays;
    support = s;
    Remplacement->RemovePointSur(support);
    Remplacement->forme = 0;
    Remplacement->updateguides();
    Remplacement->Mobility();
  } else {
    return;
  }
  // Both points take back their places in the list and the drawing order.
  std::vector<Placed> places;
  if (A.HasAttribute("Rang")) places.push_back({Remplacement, records::Int(A, "Rang"), records::Int(A, "Plan")});
  if (Remplace) places.push_back({Remplace, records::Int(B, "Rang"), records::Int(B, "Plan")});
  PutBack(*doc, places);
  const XmlElement from = records::ChildElement(R, 2);
  if (from.Name() == "Before" && from.HasAttribute("X") && from.HasAttribute("Y")) {
    const BasicPoint was = Remplacement->Bpt;
    Remplacement->MoveTo(BasicPoint(Val(from.GetAttribute("X")), Val(from.GetAttribute("Y"))));
    Remplacement->UpdateShape();
    if (from.HasAttribute("Auto")) Remplacement->Auto = records::Int(from, "Auto");
    if (Remplacement->Bpt != was)
      for (Shape* s : Remplacement->parents)
        if (s && s->GetIndexPoint(Remplacement) != -1) moved.push_back(s);
  }
  // What stands on those shapes follows their vertices back, the maps they
  // support first of all: the points the merge moved then take their
  // places as written.
  for (Shape* s : moved) FollowVertices(s);
  for (const XmlElement& e : recordfields::Elements(R.FirstElement("MacFinals"))) {
    Shape* s = Objects->GetShape(records::Int(e, "Id"));
    if (!s) continue;
    // A record that does not read keeps the one the replay left.
    if (s->MacConstructedby && !docread::MacroRecord(e).IsNull()) try {
        s->XMLReadMacConstructionInfo(e);
      } catch (const std::exception&) {
      }
    if (auto* p = s->IsKindOf(ShapeKind::Point) ? static_cast<Point*>(s) : nullptr;
        p && e.HasAttribute("X") && e.HasAttribute("Y")) {
      const BasicPoint at(Val(e.GetAttribute("X")), Val(e.GetAttribute("Y")));
      if (const XmlElement sur = e.FirstElement("PointSur"); !sur.IsNull())
        records::PlaceAsWritten(*p, at, sur);
      else
        p->MoveTo(at);
    }
  }
  records::ChildsAsWritten(h, "Deleted_Figures", *Objects);
  records::PointsAsWritten(h, "Deleted_Figures", *Objects);
  records::ForgetFigures(h, "Deleted_Figures", *Objects);
  ReDeleteCreatedFigures(h);
  // Every shape of the recorded figures is back in the document: only the
  // figures are read.  A reading as a document reads would tidy out of the
  // top-level list every held point there, such as the survivor of an
  // earlier merge, which that step left listed.
  RecreateFigures(0, *Objects, h);
  Objects->CreateLabBoundingBoxes();
  // The figures read back take their shapes' order from those the step
  // took out (the latest kept of each number), which later filings follow.
  const std::unordered_set<std::int64_t> read = FigureNumbers(h, "Deleted_Figures");
  RelinkImages(*doc, read);
  for (std::int64_t n : read)
    if (Figure* f = doc->TheFigs.GetFigure(n))
      for (auto it = doc->KeptFigs.rbegin(); it != doc->KeptFigs.rend(); ++it)
        if (*it && (*it)->idfig == n && it->get() != f) {
          InOrder(f->Shapes, {(*it)->Shapes.Objects.begin(), (*it)->Shapes.Objects.end()});
          break;
        }
}

void Identifier::RedoOperation(const XmlElement& h) {
  const XmlElement R = records::ChildElement(h, 0);
  const XmlElement A = records::ChildElement(R, 0);
  const XmlElement B = records::ChildElement(R, 1);
  if (!Objects || A.IsNull() || B.IsNull()) return;
  auto* stays = dynamic_cast<Point*>(Objects->GetShape(records::Int(A, "Id")));
  if (!stays) return;
  const std::string ident = B.GetAttribute("Ident");
  Shape* other = Objects->GetShape(records::Int(B, "Id"));
  if (ident == "Point") {
    auto* gone = dynamic_cast<Point*>(other);
    if (!gone || !gone->MergeAllowed(stays)) return;
    Remplace = gone;
  } else if (ident == "Shape") {
    if (!other || other->IsKindOf(ShapeKind::Point) || !stays->authorisedputon(other)) return;
    support = other;
  } else {
    return;
  }
  Remplacement = stays;
  TakeFigures();
  Perform();
  // A replay is not recorded.
  Entry.Clear();
  // The survivor's figure as the work joined it: the figure read back from
  // the record takes its shapes' order, which a later filing follows.
  std::vector<Shape*> joined;
  if (Figure* f = Remplacement->Fig) joined.assign(f->Shapes.Objects.begin(), f->Shapes.Objects.end());
  // A replay files no figure: the recorded ones are read again.  Their
  // shapes are all in the document, so only the figures are read: a
  // reading as a document reads would also tidy the survivor, a point now
  // held by a shape, out of the top-level list, where the step leaves it.
  records::ForgetFigures(h, "Created_Figures", *Objects);
  ReDeleteDeletedFigures(h);
  ReCreateCreatedFigures(*Objects, h);
  if (Figure* f = Remplacement->Fig) InOrder(f->Shapes, joined);
  if (WindContent* doc = Globals::CurrentContent) RelinkImages(*doc, FigureNumbers(h, "Created_Figures"));
  for (const XmlElement& e : recordfields::Elements(R.FirstElement("MacFinals"))) {
    Shape* s = Objects->GetShape(records::Int(e, "Id"));
    if (!s) continue;
    // A record that does not read keeps the one the replay left.
    if (const XmlElement after = e.FirstElement("After");
        s->MacConstructedby && !after.IsNull() && !docread::MacroRecord(after).IsNull()) try {
        s->XMLReadMacConstructionInfo(after);
      } catch (const std::exception&) {
      }
    if (auto* p = s->IsKindOf(ShapeKind::Point) ? static_cast<Point*>(s) : nullptr;
        p && e.HasAttribute("ToX") && e.HasAttribute("ToY")) {
      const BasicPoint to(Val(e.GetAttribute("ToX")), Val(e.GetAttribute("ToY")));
      p->MoveTo(to);
      if (const XmlElement sur = e.FirstElement("After").FirstElement("PointSur"); !sur.IsNull())
        records::PlaceAsWritten(*p, to, sur);
    }
  }
}
