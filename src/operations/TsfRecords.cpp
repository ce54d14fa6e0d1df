/*
 * Turns what a history record names back into live objects: a transformation by its support and
 * place, shapes by the Ids in the record's figure lists. Held wants both lists, the support's and
 * the document's, to contain the transformation. Unfile gathers the identifiers through FigureIds
 * before it detaches anything.
 */
#include "operations/TsfRecords.h"

#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "model/DocumentRead.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/Shape.h"
#include "model/TransfosList.h"
#include "operations/RecordForms.h"
#include "platform/XmlElement.h"

namespace tsfrecords {

std::shared_ptr<Transformation> TsfAt(Shape* s, std::int64_t n) {
  if (!s || !s->tsfi() || n < 0 || n >= s->tsfi()->count()) return nullptr;
  return s->tsfi()->ref(n);
}

bool Held(const Transformation* t) {
  WindContent* doc = Globals::CurrentContent;
  if (!t || !t->supp || !doc || !t->supp->tsfi()) return false;
  return t->supp->tsfi()->GetPosition(t) != -1 && doc->TheTransfos.GetPosition(t) != -1;
}

void FigureIds(const XmlElement& record, const char* which, std::unordered_set<std::int64_t>& ids) {
  const XmlElement objects = record.FirstElement(which).FirstElement(XmlName("Objects"));
  for (XmlNode c = objects.IsNull() ? XmlNode() : objects.FirstChild(); !c.IsNull(); c = c.NextSibling())
    if (c.Type() == XmlNodeType::Element && !c.AttributeView("Id").empty()) ids.insert(docread::IntOr0(c, "Id"));
}

void Unfile(const XmlElement& record, const char* which, ObjectsList& objects) {
  WindContent* doc = Globals::CurrentContent;
  std::unordered_set<std::int64_t> ids;
  FigureIds(record, which, ids);
  for (std::int64_t id : ids) {
    // Identifiers with no shape, or whose shape is in no figure, are skipped.
    Shape* s = objects.GetShape(id);
    Figure* f = s ? s->Fig : nullptr;
    if (!f) continue;
    // This reference keeps the figure alive past RemoveFromFigure, since its shape count is read
    // afterwards to decide whether it leaves the document.
    const std::shared_ptr<Figure> keep = f->Shared();
    s->RemoveFromFigure();
    if (doc && f->Shapes.count() == 0) records::TakeOutFigures(*doc, {f});
  }
}

}  // namespace tsfrecords
