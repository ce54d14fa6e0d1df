#include "operations/RecordForms.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "operations/RecordElements.h"
#include "operations/SelectOperation.h"
#include "platform/Platform.h"
#include "platform/XmlDocument.h"
#include "platform/XmlNodeList.h"

namespace records {

bool FormsShapes(const XmlElement& R, const ObjectsList& objects, std::vector<Shape*>& out) {
  out.clear();
  if (R.IsNull()) return true;
  XmlNodeList l = R.Xql(Dictionnaires::Lookup("Forms"));
  if (l.Length() == 0) return true;
  for (const XmlElement& c : recordfields::Elements(l.Item(0))) {
    // Int gives 0 for an absent or spoilt identifier, so a damaged entry is refused here just as
    // the axes are.
    const std::int64_t id = Int(c, "Id");
    Shape* s = id > 0 ? objects.GetShape(id) : nullptr;
    if (!s) {
      out.clear();
      return false;
    }
    out.push_back(s);
  }
  return true;
}

bool SelectRecorded(SelectOperation& op, const XmlElement& entry, std::vector<Shape*>& chosen) {
  chosen.clear();
  const XmlElement R = ChildElement(entry, 0);
  if (!op.Objects || R.IsNull()) return false;
  if (!FormsShapes(R, *op.Objects, chosen)) {
    Refuse();
    return false;
  }
  // A record without a list passes FormsShapes, so it ends here and shows no message.
  if (chosen.empty()) return false;
  op.SelectIdForms(R);
  return true;
}

void PointMarks::Before(const std::vector<Shape*>& shapes) {
  marks_.clear();
  for (Shape* s : shapes)
    if (s)
      for (Point* p : s->Childs)
        if (p) marks_.push_back({p, p->id, p->*flag_, false});
}

void PointMarks::After() {
  for (Mark& m : marks_) m.after = m.point->*flag_;
}

void PointMarks::Write(XmlDocument& doc, XmlElement& record) const {
  if (record.IsNull() || marks_.empty()) return;
  XmlElement points = doc.CreateElement("Points");
  for (const Mark& m : marks_) {
    XmlElement p = doc.CreateElement("Point");
    p.SetAttribute("Id", m.id);
    p.SetAttribute("Before", m.before ? 1 : 0);
    p.SetAttribute("After", m.after ? 1 : 0);
    points.AppendChild(p);
  }
  record.AppendChild(points);
}

void PointMarks::Restore(const XmlElement& entry, const ObjectsList& objects, bool after) const {
  const XmlElement points = ChildElement(entry, 0).FirstElement("Points");
  for (const XmlElement& p : recordfields::Elements(points))
    if (Shape* s = objects.GetShape(Int(p, "Id")); s && s->ThisPoint())
      s->*flag_ = Int(p, after ? "After" : "Before") == 1;
}

namespace {

// The shapes of a container, the points they hold and those built on
// them that they list: not the shapes their construction records and
// other parts name, which the figures may not hold (the source of a cut
// piece).
void Named(const XmlNode& e, std::unordered_set<std::int64_t>& ids) {
  for (XmlNode c = e.IsNull() ? XmlNode() : e.FirstChild(); !c.IsNull(); c = c.NextSibling()) {
    if (c.Type() != XmlNodeType::Element) continue;
    if (!c.GetAttribute("Type").empty()) ids.insert(Int(c, "Id"));
    Named(c.AsElement().FirstElement("Childs"), ids);
    Named(c.AsElement().FirstElement("PtsConsted"), ids);
  }
}

}  // namespace

void NamedIds(const XmlElement& record, const char* which, std::unordered_set<std::int64_t>& ids) {
  Named(record.FirstElement(which).FirstElement(XmlName("Objects")), ids);
}

void TakeOutFigures(WindContent& doc, const std::vector<Figure*>& gone) {
  if (gone.empty()) return;
  const std::unordered_set<const Figure*> leaving(gone.begin(), gone.end());
  const auto unfile = [&](const ObjectsList& l) {
    for (std::int64_t i = 0; i < l.count(); ++i) {
      Shape* s = l.item(i);
      if (!s) continue;
      if (leaving.count(s->Fig)) s->Fig = nullptr;
      for (Point* p : s->Childs)
        if (p && leaving.count(p->Fig)) p->Fig = nullptr;
    }
  };
  for (Figure* f : gone) unfile(f->Shapes);
  unfile(doc.TheObjects);
  // A shape the walk above does not reach may still name one: the document
  // keeps them, as it keeps every figure it let go.
  for (Figure* f : gone) {
    doc.KeepFigure(f->Shared());
    doc.TheFigs.RemoveFigure(f);
  }
}

namespace {

// A figure of the document as it stood: its number and its shapes.
struct FigureBefore {
  const Figure* figure;
  std::int64_t number;
  std::vector<const Shape*> shapes;
};

std::vector<FigureBefore> FiguresBefore(const WindContent& doc) {
  std::vector<FigureBefore> out;
  for (std::int64_t i = 0; i < doc.TheFigs.count(); ++i)
    if (const Figure* f = doc.TheFigs.item(i)) {
      out.push_back({f, f->idfig, {}});
      for (std::int64_t k = 0; k < f->Shapes.count(); ++k) out.back().shapes.push_back(f->Shapes.item(k));
    }
  return out;
}

// A point a deleted shape gives back files itself with the figure of the
// shape it is built on, which takes a new number: the replay names that
// figure nowhere, so it takes its number again.  Only a figure holding the
// very shapes of one before, and no other figure's, is renumbered.
void RenumberRefiled(WindContent& doc, const std::vector<FigureBefore>& before) {
  std::unordered_set<const Figure*> others;
  for (const FigureBefore& b : before) others.insert(b.figure);
  std::unordered_set<std::int64_t> taken;
  std::unordered_set<const Figure*> now;
  for (std::int64_t i = 0; i < doc.TheFigs.count(); ++i)
    if (const Figure* f = doc.TheFigs.item(i)) {
      now.insert(f);
      taken.insert(f->idfig);
    }
  for (const FigureBefore& b : before) {
    if (b.shapes.empty() || !b.shapes.front() || taken.count(b.number)) continue;
    Figure* made = b.shapes.front()->Fig;
    if (!made || !now.count(made) || (made != b.figure && others.count(made)) ||
        made->Shapes.count() != static_cast<std::int64_t>(b.shapes.size()) ||
        !std::all_of(b.shapes.begin(), b.shapes.end(), [&](const Shape* s) { return s && s->Fig == made; }))
      continue;
    taken.erase(made->idfig);
    made->idfig = b.number;
    taken.insert(b.number);
    others.insert(made);
  }
}

}  // namespace

void DeleteShapes(const std::unordered_set<std::int64_t>& ids, ObjectsList& objects) {
  WindContent* doc = Globals::CurrentContent;
  // A deletion gives a shape's older vertices back to the list: they go in
  // the next round.  A round that takes nothing out ends the walk: a point
  // still held elsewhere stays.
  for (std::vector<Shape*> last;;) {
    std::vector<Shape*> shapes;
    std::unordered_set<const Shape*> taken;
    for (std::int64_t i = 0; i < objects.count(); ++i) {
      Shape* s = objects.item(i);
      if (!s || s->id == 0 || !ids.count(s->id) || !taken.insert(s).second) continue;
      shapes.push_back(s);
      // Its vertices made after it leave with it, listed or not: deleted
      // before it, as the step deleted them, so that what they were built
      // from and what they carry let them go.
      for (Point* p : s->Points)
        if (p && p->id > s->id && ids.count(p->id) && objects.GetPosition(p) == -1 &&
            std::all_of(p->parents.begin(), p->parents.end(), [&](const Shape* h) { return h && ids.count(h->id); }) &&
            taken.insert(p).second)
          shapes.push_back(p);
    }
    if (shapes.empty() || shapes == last) return;
    last = shapes;
    // The newer points of those shapes that go with them (every shape
    // that holds one goes) are deleted first, from the highest identifier
    // down, as the deletion deletes them: the shapes they were built from
    // let them go.
    std::vector<Point*> newer;
    std::unordered_set<const Point*> seen;
    const auto goes = [&](const Point* p) {
      return std::all_of(p->parents.begin(), p->parents.end(), [&](const Shape* h) { return !h || ids.count(h->id); });
    };
    for (Shape* s : shapes)
      for (Point* p : s->Childs)
        if (p && p->id > s->id && ids.count(p->id) && objects.GetPosition(p) == -1 && goes(p) && seen.insert(p).second)
          newer.push_back(p);
    std::sort(newer.begin(), newer.end(), [](const Point* a, const Point* b) { return a->id > b->id; });
    const std::vector<FigureBefore> figures = doc ? FiguresBefore(*doc) : std::vector<FigureBefore>();
    for (Point* p : newer) p->Delete();
    for (auto it = shapes.rbegin(); it != shapes.rend(); ++it) {
      Figure* f = (*it)->Fig;
      const std::shared_ptr<Figure> keep = f ? f->Shared() : nullptr;
      const std::vector<Point*> vertices = (*it)->ThisPoint() ? std::vector<Point*>() : std::vector<Point*>((*it)->Points);
      (*it)->Delete();
      // Its younger vertices named too go with it, their links cut as the
      // step cut them: a source would still list a copied vertex.
      for (Point* v : vertices)
        if (v && v->id > (*it)->id && ids.count(v->id) && v->parents.empty() && objects.GetPosition(v) == -1) v->Delete();
      if (doc && f && f->Shapes.count() == 0) TakeOutFigures(*doc, {f});
    }
    if (doc) RenumberRefiled(*doc, figures);
  }
}

OutsideLinks::OutsideLinks(const std::unordered_set<std::int64_t>& ids, const ObjectsList& objects) {
  std::unordered_set<const Shape*> dropped;
  std::vector<Shape*> all;
  for (std::int64_t i = 0; i < objects.count(); ++i)
    if (Shape* s = objects.item(i)) {
      all.push_back(s);
      for (Point* p : s->Childs)
        if (p) all.push_back(p);
    }
  for (Shape* s : all)
    if (ids.count(s->id)) dropped.insert(s);
  // Centres and division points are listed by their sources only.
  for (const Shape* s : dropped)
    for (Shape* c : s->ConstructedShapes)
      if (c) all.push_back(c);
  // The shapes a macro application built from them.
  for (const Shape* s : dropped)
    if (s->HasRare())
      for (Shape* m : s->MacConstructedShapes())
        if (m && !ids.count(m->id)) macros_.push_back({m, m->id, -1, s->id});
  std::unordered_set<const Shape*> seen;
  for (Shape* x : all) {
    if (ids.count(x->id) || !x->ConstructedBy || !seen.insert(x).second) continue;
    const ConstructionInfo& c = *x->ConstructedBy;
    if (dropped.count(c.Shape)) links_.push_back({x, x->id, -1, c.Shape->id});
    for (std::size_t j = 0; j < c.Data.size(); ++j)
      if (Shape* const* d = std::get_if<Shape*>(&c.Data[j]); d && dropped.count(*d))
        links_.push_back({x, x->id, static_cast<std::int64_t>(j), (*d)->id});
  }
}

void OutsideLinks::Relink(const ObjectsList& objects) const {
  for (const Link& l : links_) {
    // A shape the drop took with it has no links to make.
    if (objects.GetShape(l.id) != l.shape || !l.shape->ConstructedBy) continue;
    Shape* source = objects.GetShape(l.source);
    if (!source) continue;
    ConstructionInfo& c = *l.shape->ConstructedBy;
    if (l.slot < 0) {
      c.Shape = source;
      source->AddConstructedShape(l.shape);
    } else if (static_cast<std::size_t>(l.slot) < c.Data.size()) {
      c.Data[static_cast<std::size_t>(l.slot)] = source;
    }
  }
  for (const Link& l : macros_)
    if (objects.GetShape(l.id) == l.shape)
      if (Shape* source = objects.GetShape(l.source)) source->AddMacConstructedShape(l.shape);
}

void DropShapesOf(const XmlElement& record, const char* which, ObjectsList& objects) {
  std::unordered_set<std::int64_t> ids;
  NamedIds(record, which, ids);
  DeleteShapes(ids, objects);
}

namespace {
std::uint64_t refusals = 0;
}

void Refuse() {
  ++refusals;
  Platform::Current().MsgBox(Dictionnaires::Lookup("MsgNovalidFile"));
}

std::uint64_t Refusals() { return refusals; }

}  // namespace records
