/*
 * Keeps links to transformations alive across a replay by naming them with ids and ranks instead
 * of pointers. LinksInto has to run while the old supports are still there, since it reads each
 * rank from their live tsfi; Relink runs once the figures are read back and looks both ends up
 * again by id. FigureIds and Unfile start from the record's XML and act on the shapes found under
 * those ids.
 */
#include "operations/TsfRecords.h"

#include <algorithm>

#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "model/ConstructionInfo.h"
#include "model/DocumentRead.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/TransfosList.h"
#include "operations/RecordForms.h"
#include "platform/XmlElement.h"
#include "transform/Transformation.h"

namespace tsfrecords {

std::shared_ptr<Transformation> TsfAt(Shape* s, std::int64_t n) {
  if (!s || !s->tsfi() || n < 0 || n >= s->tsfi()->count()) return nullptr;
  return s->tsfi()->ref(n);
}

bool Held(const Transformation* t) {
  WindContent* doc = Globals::CurrentContent;
  if (!t || !t->supp || !doc || !t->supp->tsfi()) return false;
  // Both lists count, because an undo takes a transformation out of each separately.
  return t->supp->tsfi()->GetPosition(t) != -1 && doc->TheTransfos.GetPosition(t) != -1;
}

void FigureIds(const XmlElement& record, const char* which, std::unordered_set<std::int64_t>& ids) {
  const XmlElement objects = record.FirstElement(which).FirstElement(XmlName("Objects"));
  // Only direct children are visited, and a missing list leaves ids as it was.
  for (XmlNode c = objects.IsNull() ? XmlNode() : objects.FirstChild(); !c.IsNull(); c = c.NextSibling())
    if (c.Type() == XmlNodeType::Element && !c.AttributeView("Id").empty()) ids.insert(docread::IntOr0(c, "Id"));
}

void Unfile(const XmlElement& record, const char* which, ObjectsList& objects) {
  WindContent* doc = Globals::CurrentContent;
  std::unordered_set<std::int64_t> ids;
  FigureIds(record, which, ids);
  for (std::int64_t id : ids) {
    Shape* s = objects.GetShape(id);
    Figure* f = s ? s->Fig : nullptr;
    if (!f) continue;
    // Holds the figure while its last shape leaves, as f is still read below.
    const std::shared_ptr<Figure> keep = f->Shared();
    s->RemoveFromFigure();
    if (doc && f->Shapes.count() == 0) records::TakeOutFigures(*doc, {f});
  }
}

std::vector<Link> LinksInto(const std::unordered_set<std::int64_t>& leaving, ObjectsList& objects) {
  std::vector<Link> links;
  const auto take = [&](Shape* s) {
    if (!s || !s->ConstructedBy || leaving.count(s->id)) return;
    const ConstructionInfo& c = *s->ConstructedBy;
    // If Data[1] of shape 12 is the second transformation of shape 7, the link is {12, 1, 7, 1}.
    for (std::size_t i = 0; i < c.Data.size(); ++i)
      if (const Transformation* t = c.TransformationAt(static_cast<std::int64_t>(i));
          t && t->supp && leaving.count(t->supp->id) && t->supp->tsfi())
        if (const std::int64_t rank = t->supp->tsfi()->GetPosition(t); rank != -1)
          links.push_back({s->id, i, t->supp->id, rank});
  };
  for (std::int64_t k = 0; k < objects.count(); ++k)
    if (Shape* s = objects.item(k)) {
      take(s);
      for (Point* p : s->Childs) take(p);
    }
  return links;
}

std::vector<Link> LinksInto(const XmlElement& record, std::initializer_list<const char*> which, ObjectsList& objects) {
  std::unordered_set<std::int64_t> leaving;
  // The lists are merged before the scan, so a link between shapes of two lists is not taken.
  for (const char* w : which) records::NamedIds(record, w, leaving);
  return LinksInto(leaving, objects);
}

void Relink(const std::vector<Link>& links, ObjectsList& objects) {
  std::vector<Shape*> relinked;
  for (const Link& l : links) {
    Shape* s = objects.GetShape(l.shape);
    // The rank finds the right transformation only if the support was read back with its tsfi in
    // the same order.
    const std::shared_ptr<Transformation> t = TsfAt(objects.GetShape(l.supp), l.rank);
    if (!s || !s->ConstructedBy || !t || l.datum >= s->ConstructedBy->Data.size()) continue;
    s->ConstructedBy->Data[l.datum] = t.get();
    relinked.push_back(s);
  }
  // A vertex's links are made again by its shape, as a reading makes them.
  std::vector<Shape*> owners;
  for (Shape* s : relinked) {
    Shape* owner = s;
    // A parent merely built on the point does not list it in Childs and is passed over.
    if (s->IsKindOf(ShapeKind::Point))
      for (Shape* h : static_cast<Point*>(s)->parents)
        if (h && std::find(h->Childs.begin(), h->Childs.end(), s) != h->Childs.end()) owner = h;
    if (std::find(owners.begin(), owners.end(), owner) == owners.end()) owners.push_back(owner);
  }
  // Runs after every Data entry is written; three relinked vertices of one triangle lead to a
  // single call.
  for (Shape* o : owners) o->setfigconstructioninfos();
}

}  // namespace tsfrecords
