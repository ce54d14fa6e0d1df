// The undo state of a figure: the "Figure" element and its restore, and the
// three elements describing one point ("PtsConsted", "PtSur", "Parents").
//
// The restore matches the element's children with the figure's lists by
// position.  An element that does not match the figure (fewer children
// than members, or the reverse) is read only as far as both go: members
// without a child, and children without a member, are passed by.
#include <string>
#include <variant>

#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "model/FigsList.h"
#include "model/Figure.h"
#include "model/Intersec.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "platform/NumberText.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "platform/XmlNodeList.h"
#include "transform/Transformation.h"

namespace {

// The result points into the shape's own construction data, so it must be used before that data is
// replaced. It is null when the first datum is something other than a matrix.
const Matrix* FirstMap(const Shape& s) {
  if (!s.ConstructedBy || s.ConstructedBy->Data.empty()) return nullptr;
  return std::get_if<Matrix>(&s.ConstructedBy->Data[0]);
}

std::string Number(const ConstructionInfo::Datum& d) {
  if (const auto* i = std::get_if<std::int64_t>(&d)) return Str(*i);
  if (const auto* x = std::get_if<double>(&d)) return Str(*x);
  return Str(std::int64_t{0});
}

std::string IdOf(const ConstructionInfo::Datum& d) {
  const auto* s = std::get_if<Shape*>(&d);
  return Str(s && *s ? (*s)->id : std::int64_t{-1});
}

// Each point builds its own element through PutInState, which takes a non-const document; hence
// the cast on a reference that createState holds as const.
void WritePoints(const PointsList& l, const XmlDocument& doc, XmlElement& parent) {
  for (std::int64_t i = 0; i < l.count(); ++i)
    if (Point* p = l.item(i)) parent.AppendChild(p->PutInState(const_cast<XmlDocument&>(doc)));
}

// The first child of element named name; null when there is none.
XmlNode Query(const XmlElement& element, const std::string& name) {
  // A default XmlNode stands for "not found"; callers test it with IsNull, as ReadPoints does
  // before counting children.
  XmlNodeList found = element.Xql(name);
  return found.Length() > 0 ? found.Item(0) : XmlNode();
}

void ReadPoint(Point* p, const XmlNode& c) {
  p->MoveTo(BasicPoint(Val(c.GetAttribute("X")), Val(c.GetAttribute("Y"))));
  // Only a value of 0 makes the point valid again; any other number invalidates it. The position
  // has been set by then in both cases.
  if (Val(c.GetAttribute("Invalid")) == 0)
    p->Valider();
  else
    p->Invalider();
}

// Steps 1 and 2: every member of l that has a child in list.
void ReadPoints(const PointsList& l, const XmlNode& list) {
  if (list.IsNull()) return;
  // With five points and three children, the first three points are read and the last two keep
  // their present position and validity.
  const std::int64_t n = std::min(l.count(), list.ChildCount());
  for (std::int64_t i = 0; i < n; ++i)
    if (Point* p = l.item(i)) ReadPoint(p, list.Child(i));
}

}  // namespace

// Appends one Figure element to container, with Shapes as its first child. RestoreInit takes the
// shapes from the first child and finds the point lists by name, so Shapes must stay in front
// while the others could change places.
void Figure::createState(XmlElement& container) {
  WindContent* cc = Globals::CurrentContent;
  // Without a history there is nowhere to write.
  if (!cc || !cc->Oplist || container.IsNull()) return;
  const XmlDocument& doc = *cc->Oplist;
  XmlElement fig = doc.CreateElement("Figure");
  fig.SetAttribute("FigId", idfig);
  XmlElement shapes = doc.CreateElement("Shapes");
  for (std::int64_t j = 0; j < Shapes.count(); ++j) {
    Shape* s = Shapes.item(j);
    if (!s) continue;
    XmlElement e = doc.CreateElement(XmlName("Form"));
    e.SetAttribute("Id", s->id);
    const auto n = static_cast<std::int64_t>(s->Childs.size());
    e.SetAttribute("Npts", n);
    for (std::int64_t k = 0; k < n; ++k) {
      Point* c = s->Childs[static_cast<std::size_t>(k)];
      // The numbering starts at 0: three points give Npts 3 with IdPt0, IdPt1 and IdPt2. A null
      // point is written as -1 so that the following ones keep their number.
      e.SetAttribute("IdPt" + Str(k), c ? c->id : std::int64_t{-1});
    }
    // The map's coefficients go straight onto the shape's element as attributes; RestoreInit
    // builds the matrix back from that same element.
    if (s->duplicateorcut())
      if (const Matrix* m = FirstMap(*s)) m->XMLPutAttribute(e);
    if (s->IsKindOf(ShapeKind::Lacet)) {
      // The mark is set even when the shape has no coord or no centre that is set, so it does not
      // promise any child elements.
      e.SetAttribute("coord.centres", "1");
      if (s->coord)
        for (const std::optional<BasicPoint>& centre : s->coord->centres)
          if (centre) e.AppendChild(centre->XMLPutInContainer(doc));
    }
    shapes.AppendChild(e);
  }
  fig.AppendChild(shapes);
  XmlElement somm = doc.CreateElement("Somm");
  WritePoints(Somm, doc, somm);
  fig.AppendChild(somm);
  // An empty list writes no element at all. On restore the query then gives a null node and the
  // step is passed over.
  if (PtsConsted.count() > 0) {
    XmlElement e = doc.CreateElement("PtsConsted");
    WritePoints(PtsConsted, doc, e);
    fig.AppendChild(e);
  }
  if (PtsSur.count() > 0) {
    XmlElement e = doc.CreateElement("PtsSur");
    WritePoints(PtsSur, doc, e);
    fig.AppendChild(e);
  }
  container.AppendChild(fig);
}

// The order of the steps matters: vertices and constructed points get their positions before any
// shape is refreshed from them, points on shapes are placed next, then the transformation images
// are restored, and only at the end are points tied to their supports again.
void Figure::RestoreInit(const XmlElement& element) {
  if (element.IsNull()) return;
  // 1, 2. Vertices and constructed points.
  ReadPoints(Somm, Query(element, "Somm"));
  ReadPoints(PtsConsted, Query(element, "PtsConsted"));
  // 3. Shapes, from the first child.
  const XmlNode S = element.FirstChild();
  for (std::int64_t j = 0; j < Shapes.count(); ++j) {
    Shape* H = Shapes.item(j);
    if (!H) continue;
    // This refresh is done for every shape, including those without a saved child, since the tests
    // that skip a shape come after it. The circle's extreme and control points are made again once
    // its coordinates are up to date.
    H->updatecoord();
    if (H->IsKindOf(ShapeKind::Circle) && H->coord) H->coord->CreateExtreAndCtrlPoints(H->Ori);
    H->updatelab();
    if (!H->duplicateorcut()) continue;
    const XmlNode E = S.IsNull() ? XmlNode() : S.Child(j);
    if (E.IsNull()) continue;
    const Matrix m(E.AsElement());
    // The saved map replaces the first datum whatever it held before, but an empty Data is not
    // extended. ConstructedBy is not tested here, so duplicateorcut must be true only for shapes
    // that have one.
    if (!H->ConstructedBy->Data.empty()) H->ConstructedBy->Data[0] = m;
    if (H->IsKindOf(ShapeKind::Point)) continue;
    // A negative npts is raised to 0 before the cast, which would otherwise turn it into a huge
    // count. With npts 4 and six Childs, the first four receive the map; with npts -1, none does.
    const std::size_t nv = std::min(static_cast<std::size_t>(std::max<std::int64_t>(H->npts, 0)), H->Childs.size());
    for (std::size_t k = 0; k < nv; ++k) {
      Point* v = H->Childs[k];
      if (v && v->ConstructedBy && !v->ConstructedBy->Data.empty()) v->ConstructedBy->Data[0] = m;
    }
  }
  // 4. Points on shapes, positions.
  const XmlNode L = Query(element, "PtsSur");
  // Only position and validity are read here. The same node is used again in step 6, after the
  // images have been restored.
  ReadPoints(PtsSur, L);
  // 5. Transformation images.
  Restoretsf();
  // 6. Points on shapes, supports.
  if (L.IsNull()) return;
  const std::int64_t n = std::min(PtsSur.count(), L.ChildCount());
  for (std::int64_t i = 0; i < n; ++i) {
    Point* P = PtsSur.item(i);
    if (!P || !P->PointSur) continue;
    const std::int64_t supports = P->PointSur->count();
    // With one support the point is put on it again; with two, the intersection record updates the
    // point. Any other number of supports leaves the position read in step 4.
    if (supports == 1) {
      if (Shape* s = P->PointSur->item(0)) P->PutOn(s);
    } else if (supports == 2) {
      // A point on two shapes without their record keeps its place.
      if (std::shared_ptr<Intersec> rec = P->GetInter()) rec->update(P);
    }
  }
}

XmlElement FigsList::InsertConstedPoints(Point* p, XmlDocument& doc) {
  XmlElement root = doc.CreateElement("PtsConsted");
  XmlElement f = doc.CreateElement("Forme");
  const ConstructionInfo* c = p ? p->ConstructedBy.get() : nullptr;
  if (c) {
    f.SetAttribute("Id", c->Shape ? c->Shape->id : std::int64_t{-1});
    f.SetAttribute("Oper", c->Oper);
    // Code 4 stores two shapes followed by two numbers, and the size test guards all four reads.
    if (c->Oper == 4 && c->Data.size() >= 4) {
      f.SetAttribute("First", IdOf(c->Data[0]));
      f.SetAttribute("Second", IdOf(c->Data[1]));
      f.SetAttribute("NdivP", Number(c->Data[2]));
      f.SetAttribute("DivP", Number(c->Data[3]));
    } else if (c->Oper == 7 && !c->Data.empty()) {
      const auto* t = std::get_if<Transformation*>(&c->Data[0]);
      // Stays -1 unless the datum is a transformation with a supporting shape, whose list then
      // gives the index.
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
  if (!p || !p->PointSur) return root;
  for (std::int64_t i = 0; i < p->PointSur->count(); ++i) {
    Shape* s = p->PointSur->item(i);
    const auto ii = static_cast<std::size_t>(i);
    XmlElement f = doc.CreateElement("Forme");
    f.SetAttribute("Id", s ? s->id : std::int64_t{-1});
    // A location or Numside list shorter than the supports gives 0 for the missing entries rather
    // than a read past the end.
    f.SetAttribute("Location", ii < p->location.size() ? p->location[ii] : 0.0);
    f.SetAttribute("Numside", ii < p->Numside.size() ? p->Numside[ii] : std::int64_t{0});
    root.AppendChild(f);
  }
  return root;
}

XmlElement FigsList::InsertTrueParents(Point* p, XmlDocument& doc) {
  XmlElement root = doc.CreateElement("Parents");
  if (!p) return root;
  for (Shape* s : p->parents) {
    if (!s || s->GetIndexPoint(p) == -1) continue;
    XmlElement f = doc.CreateElement("Forme");
    f.SetAttribute("Id", s->id);
    root.AppendChild(f);
  }
  return root;
}
