// Position snapshots of every figure around a drag step, and the three
// undo elements describing one point ("PtsConsted", "PtSur", "Parents").
#include "model/FigsList.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include <variant>

#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "model/ConstructionCodes.h"
#include "model/Figure.h"
#include "model/Intersec.h"
#include "model/LabList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/TransfosList.h"
#include "platform/NumberText.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "platform/XmlNodeList.h"
#include "render/Etiq.h"
#include "transform/Transformation.h"

// --- The list passes each call on, in list order.

void FigsList::save() {
  for (std::int64_t i = 0; i < count(); ++i)
    if (Figure* f = item(i)) f->Save();
}

void FigsList::restore() {
  for (std::int64_t i = 0; i < count(); ++i)
    if (Figure* f = item(i)) f->Restore();
}

void FigsList::canceloldbpts() {
  for (std::int64_t i = 0; i < count(); ++i)
    if (Figure* f = item(i)) f->canceloldbpts();
}

void FigsList::updateoldM() {
  for (std::int64_t i = 0; i < count(); ++i)
    if (Figure* f = item(i)) f->updateoldM();
}

// --- The undo elements of one point.

namespace {

// A datum holding neither an integer nor a double, such as a shape pointer, is written as 0.
std::string Number(const ConstructionInfo::Datum& d) {
  if (const auto* i = std::get_if<std::int64_t>(&d)) return Str(*i);
  if (const auto* x = std::get_if<double>(&d)) return Str(*x);
  return Str(std::int64_t{0});
}

// A datum that holds no shape, or a null one, gives -1, the same mark the other elements here use
// for a shape that is absent.
std::string IdOf(const ConstructionInfo::Datum& d) {
  const auto* s = std::get_if<Shape*>(&d);
  return Str(s && *s ? (*s)->id : std::int64_t{-1});
}

}  // namespace

// The Forme child is appended even when p is null or has no construction record; it then carries
// no attributes, so a reader must not count on Id or Oper being there.
XmlElement FigsList::InsertConstedPoints(Point* p, XmlDocument& doc) {
  XmlElement root = doc.CreateElement("PtsConsted");
  XmlElement f = doc.CreateElement("Forme");
  const ConstructionInfo* c = p ? p->ConstructedBy.get() : nullptr;
  if (c) {
    f.SetAttribute("Id", c->Shape ? c->Shape->id : std::int64_t{-1});
    f.SetAttribute("Oper", c->Oper);
    // A division point keeps two shapes and then two numbers in Data, in that order. The size test
    // must come before the four reads.
    if (c->Oper == ConstructionCode::DivisionPoint && c->Data.size() >= 4) {
      f.SetAttribute("First", IdOf(c->Data[0]));
      f.SetAttribute("Second", IdOf(c->Data[1]));
      f.SetAttribute("NdivP", Number(c->Data[2]));
      f.SetAttribute("DivP", Number(c->Data[3]));
    } else if (c->Oper == ConstructionCode::FixedPoint && !c->Data.empty()) {
      const auto* t = std::get_if<Transformation*>(&c->Data[0]);
      // The transformation is named by its index in its supporting shape's own list. The number
      // stays -1 when the datum is not a transformation, is null or has no support.
      std::int64_t nr = -1;
      if (t && *t && (*t)->supp) nr = (*t)->supp->GetIndexTsf(*t);
      f.SetAttribute("Nr", nr);
    }
  }
  root.AppendChild(f);
  return root;
}

XmlElement FigsList::InsertPointSurInState(Point* p, XmlDocument& doc) {
  XmlElement root = doc.CreateElement("PtSur");
  if (!p || !p->PointSur()) return root;
  for (std::int64_t i = 0; i < p->PointSur()->count(); ++i) {
    Shape* s = p->PointSur()->item(i);
    // One index runs through the supports, location and Numside, which may differ in length. With
    // two supports and one location, the second Forme gets Location 0. A null support still gets
    // its Forme, with Id -1, so later entries keep their rank.
    const auto ii = static_cast<std::size_t>(i);
    XmlElement f = doc.CreateElement("Forme");
    f.SetAttribute("Id", s ? s->id : std::int64_t{-1});
    f.SetAttribute("Location", ii < p->location().size() ? p->location()[ii] : 0.0);
    f.SetAttribute("Numside", ii < p->Numside().size() ? p->Numside()[ii] : std::int64_t{0});
    root.AppendChild(f);
  }
  return root;
}

XmlElement FigsList::InsertTrueParents(Point* p, XmlDocument& doc) {
  XmlElement root = doc.CreateElement("Parents");
  if (!p) return root;
  for (Shape* s : p->parents) {
    // A shape listed in parents counts only if it finds p among its own points; -1 means it does
    // not, and no Forme is written.
    if (!s || s->GetIndexPoint(p) == -1) continue;
    XmlElement f = doc.CreateElement("Forme");
    f.SetAttribute("Id", s->id);
    root.AppendChild(f);
  }
  return root;
}
