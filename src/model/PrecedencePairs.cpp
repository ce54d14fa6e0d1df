#include "model/PrecedencePairs.h"

#include <algorithm>
#include <typeinfo>

#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/KeyTable.h"
#include "model/MacConstructionInfo.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/TransfosList.h"
#include "transform/Transformation.h"

namespace {

std::uint64_t Key(const void* p) { return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)); }

void ListMembers(const ObjectsList& l, std::vector<const void*>& keys) {
  for (std::int64_t k = 0; k < l.count(); ++k) keys.push_back(l.item(k));
}

// What shape s of a sub-figure reaches; false when the precedence cases do
// not tie s to the shapes it precedes or follows by such objects.
bool ShapeKeys(Shape* s, Figure* own, ObjectsList*& objects, std::vector<const void*>& keys) {
  // A point answers every vertex question yes; a shape without vertices
  // sits on the vertices of any sub-figure.
  if (s->IsKindOf(ShapeKind::Point) || s->Points.empty()) return false;
  // A macro's results are named by identifiers in the list of the shape
  // they follow.
  if (objects != s->objects) {
    if (objects) return false;
    objects = s->objects;
  }
  keys.push_back(s);
  for (Point* v : s->Points) {
    if (!v) continue;
    keys.push_back(v);
    if (const ConstructionInfo* c = v->ConstructedBy.get()) {
      keys.push_back(c->Shape);
      if (const Transformation* t = c->TransformationAt(0)) {
        keys.push_back(t->supp);
        if (t->supp && t->supp->ConstructedBy) keys.push_back(t->supp->ConstructedBy->Shape);
      }
    }
    for (std::int64_t j = 0; j < v->PointSur->count(); ++j) keys.push_back(v->PointSur->item(j));
    for (Shape* p : v->parents)
      if (p && p->ConstructedBy) keys.push_back(p->ConstructedBy->Shape);
  }
  for (Point* c : s->Childs) {
    if (!c) continue;
    keys.push_back(c);
    for (Shape* d : c->ConstructedShapes) keys.push_back(d);
  }
  for (std::int64_t j = 0; j < s->tsfi->count(); ++j) keys.push_back(s->tsfi->item(j));
  if (const ConstructionInfo* r = s->ConstructedBy.get()) {
    keys.push_back(r->Shape);
    keys.push_back(r->ShapeAt(0));
    keys.push_back(r->ShapeAt(2));
    keys.push_back(r->TransformationAt(0));
  }
  if (s->MacConstructedby && s->objects)
    for (std::int64_t n : s->MacConstructedby->RealInit) keys.push_back(s->objects->GetShape(n));
  // The cases that read the shape's own sub-figure read the first one
  // holding it.
  Figure* sub = s->GetSousFigure(s->Fig);
  if (sub && sub != own) {
    ListMembers(sub->Somm, keys);
    ListMembers(sub->PtsConsted(), keys);
  }
  return true;
}

}  // namespace

bool PrecedenceCandidates(Figure& parent, std::int64_t last, std::vector<std::vector<std::int64_t>>& partners) {
  partners.clear();
  const std::int64_t n = last + 1;
  if (n <= 0) return true;
  std::vector<std::vector<const void*>> reach(static_cast<std::size_t>(n));
  ObjectsList* objects = nullptr;
  for (std::int64_t i = 0; i < n; ++i) {
    Figure* f = parent.Subs.item(i);
    if (!f) continue;
    if (typeid(*f) != typeid(Figure)) return false;
    std::vector<const void*>& keys = reach[static_cast<std::size_t>(i)];
    for (std::int64_t k = 0; k < f->Shapes.count(); ++k)
      if (Shape* s = f->Shapes.item(k); s && !ShapeKeys(s, f, objects, keys)) return false;
    for (std::int64_t k = 0; k < f->Somm.count(); ++k) {
      Point* p = f->Somm.item(k);
      if (!p) continue;
      keys.push_back(p);
      if (p->ConstructedBy) keys.push_back(p->ConstructedBy->Shape);
    }
    ListMembers(f->PtsSur(), keys);
    ListMembers(f->PtsConsted(), keys);
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  }
  // The sub-figures reaching each object, in rising positions, each once.
  struct Node {
    std::int64_t sub;
    std::uint32_t next;
  };
  constexpr std::uint32_t kNone = ~std::uint32_t{0};
  std::vector<Node> nodes;
  KeyTable<std::uint32_t> head;
  for (std::int64_t i = 0; i < n; ++i)
    for (const void* k : reach[static_cast<std::size_t>(i)]) {
      if (!k) continue;
      std::uint32_t* h = head.find(Key(k));
      if (h && nodes[*h].sub == i) continue;
      nodes.push_back(Node{i, h ? *h : kNone});
      head.assign(Key(k), static_cast<std::uint32_t>(nodes.size() - 1));
    }
  partners.assign(static_cast<std::size_t>(n), {});
  std::vector<std::int64_t> mark(static_cast<std::size_t>(n), -1);
  for (std::int64_t i = 0; i < n; ++i) {
    std::vector<std::int64_t>& out = partners[static_cast<std::size_t>(i)];
    for (const void* k : reach[static_cast<std::size_t>(i)]) {
      if (!k) continue;
      const std::uint32_t* h = head.find(Key(k));
      // The list runs from the last position down: the later ones first.
      for (std::uint32_t x = h ? *h : kNone; x != kNone && nodes[x].sub > i; x = nodes[x].next) {
        const std::int64_t j = nodes[x].sub;
        if (mark[static_cast<std::size_t>(j)] == i) continue;
        mark[static_cast<std::size_t>(j)] = i;
        out.push_back(j);
      }
    }
    std::sort(out.begin(), out.end());
  }
  return true;
}
