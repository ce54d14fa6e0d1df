// Construction records in a document: the writer of a shape's
// "ConstructedBy", the readers of every construction code, a support's
// transformations and a shape's condition.  A record that names nothing,
// or a value no figure has, refuses the file (DocumentReadError).
#include <memory>
#include <string>

#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "geometry/Matrix.h"
#include "geometry/nBpoint.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/DocumentRead.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/TransfosList.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "platform/XmlNodeList.h"
#include "transform/Transformation.h"

namespace docread {

// A null list counts as a list without the shape, so a caller with no document at hand gets the
// same refusal as one with an unknown id. The text in what opens the message, so it names the kind
// of record that was being read.
Shape* Need(ObjectsList* list, std::int64_t id, const char* what) {
  Shape* s = list ? list->GetShape(id) : nullptr;
  if (!s) throw DocumentReadError(std::string(what) + " names no shape: " + std::to_string(id));
  return s;
}

// The result may be null when neither name is there; XMLReadTsf then builds no transformation but
// still retires the ones from an earlier reading.
XmlElement TsfRecord(const XmlNode& e) {
  const std::string& named = XmlName("TransfosMenu");
  XmlElement list = First(e, named);
  // A document written under another dictionary names it literally.
  if (list.IsNull() && named != "TransfosMenu") list = First(e, "TransfosMenu");
  return list;
}

// The shared references are copied before ResetTsfi, so the transformations outlive the emptied
// list and XMLReadTsf can hand them to Transformation::Make. A support with no list, or an empty
// one, gives an empty vector and is left untouched.
std::vector<std::shared_ptr<Transformation>> TakeTsfi(Shape& s) {
  std::vector<std::shared_ptr<Transformation>> had;
  if (!s.tsfi() || s.tsfi()->count() == 0) return had;
  for (std::int64_t i = 0; i < s.tsfi()->count(); ++i) had.push_back(s.tsfi()->ref(i));
  s.ResetTsfi();
  return had;
}

// Moves each of these transformations that the document still lists from TheTransfos to
// KeptTransfos. Construction records hold bare Transformation pointers, so one that leaves the
// list must still have an owner. The caller's vector keeps t alive between the removal and the
// push.
void Dropped(const std::vector<std::shared_ptr<Transformation>>& gone) {
  WindContent* doc = Globals::CurrentContent;
  if (!doc) return;
  for (const std::shared_ptr<Transformation>& t : gone)
    if (doc->TheTransfos.GetPosition(t.get()) != -1) {
      doc->TheTransfos.RemoveObject(t.get());
      doc->KeptTransfos.push_back(t);
    }
}

namespace {
// The document of the innermost live ScratchScope; null when there is none.
XmlDocument* gScratch = nullptr;
}  // namespace

// The initializer of outer_ reads gScratch before the body replaces it, so a nested scope
// remembers the one around it.
ScratchScope::ScratchScope() : doc_(std::make_unique<XmlDocument>()), outer_(gScratch) { gScratch = doc_.get(); }

// Runs before doc_ is destroyed, so gScratch is not left pointing at a dead document. Scopes must
// end in the reverse order of their creation, or an older pointer would be put back.
ScratchScope::~ScratchScope() { gScratch = outer_; }

XmlDocument* Scratch() { return gScratch; }

}  // namespace docread

namespace {

using docread::Int;
using docread::Real;

// The six entries are passed through Real for its check alone and the numbers are dropped;
// Matrix(e) then takes its values from the element itself. The map of a duplicate, a cut piece and
// each half of a merge is read this way.
Matrix ReadMatrix(const XmlElement& e) {
  for (const char* n : {"Data00", "Data01", "Data10", "Data11", "Data20", "Data21"}) (void)Real(e, n);
  return Matrix(e);
}

// Throws logic_error, not DocumentReadError, since a missing map is first of all a broken record
// in memory. When the writer is run by CheckWritable, the error is turned into a refusal of the
// file.
const Matrix& MatrixAt(const ConstructionInfo& c, std::size_t i) {
  if (i >= c.Data.size() || !std::holds_alternative<Matrix>(c.Data[i]))
    throw std::logic_error("a construction record lacks its map");
  return std::get<Matrix>(c.Data[i]);
}

// Anything that is not a number, an empty datum or a link included, is written as "0".
std::string DatumText(const ConstructionInfo::Datum& d) {
  if (const auto* i = std::get_if<std::int64_t>(&d)) return std::to_string(*i);
  if (const auto* r = std::get_if<double>(&d)) return Str(*r);
  return "0";
}

// Null gives null, so a caller that must tell a missing shape from one that is no point has to
// test the shape itself as well, as the division reader does.
Point* AsPoint(Shape* s) { return s && s->IsKindOf(ShapeKind::Point) ? static_cast<Point*>(s) : nullptr; }

// The transformation at position nr of the support's list.
Transformation* TsfOf(Shape* supp, std::int64_t nr) {
  // Positions count from 0: a support with two transformations accepts 0 and 1. The support's own
  // transformations must therefore be read before any record that names them.
  if (!supp->tsfi() || nr < 0 || nr >= supp->tsfi()->count())
    throw DocumentReadError("a record names a transformation its support does not have");
  return supp->tsfi()->item(nr);
}

}  // namespace

// --- Writing

XmlElement Shape::XMLPutConstructionInfoInContainer(XmlDocument& doc) {
  // This writer also serves as a test while reading: CheckWritable runs it and discards the
  // element. A throw added here can therefore make files unreadable, not only unsaveable.
  if (!ConstructedBy) throw std::logic_error("the shape has no construction record");
  const ConstructionInfo& c = *ConstructedBy;
  XmlElement e = doc.CreateElement("ConstructedBy");
  const bool merge = c.Oper == ConstructionCode::Merge;
  if (!merge) {
    // A merge has two origins, kept in Data, and may have no single source; any other record must
    // have one.
    if (!c.Shape) throw std::logic_error("a construction record without source");
    e.SetAttribute("Id", c.Shape->id);
  }
  e.SetAttribute("Oper", c.Oper);
  WindContent* docu = Globals::CurrentContent;
  // The source's own identity element goes inside the record, except while a macro is being
  // created, when the Id attribute alone names it.
  if (!merge && !(docu && docu->MacroCreation))
    if (XmlElement id = c.Shape->XMLPutIdINContainer(doc); !id.IsNull()) e.AppendChild(id);
  switch (c.Oper) {
  case ConstructionCode::Parallel:
  case ConstructionCode::Perpendicular:
    // Data holds the side index at 0, the transformation at 1 and the orientation at 2. The
    // transformation is not written: the reader finds or makes it again from the other two.
    e.SetAttribute("Index", c.Data.size() > 0 ? DatumText(c.Data[0]) : "0");
    e.SetAttribute(XmlName("Ori"), c.Data.size() > 2 ? DatumText(c.Data[2]) : "0");
    break;
  case ConstructionCode::Duplicate:
    MatrixAt(c, 0).XMLPutAttribute(e);
    break;
  case ConstructionCode::Cut: {
    XmlElement cut = doc.CreateElement("CutPoints");
    cut.SetAttribute("Ncpts", ncpts);
    for (Point* v : Points) {
      // A vertex without a source is left out of the list, so the list may be shorter than Points;
      // the reader accepts that.
      if (!v || !v->ConstructedBy || !v->ConstructedBy->Shape) continue;
      XmlElement m = v->Shape::XMLPutIdINContainer(doc);
      if (m.IsNull()) continue;
      // The reader looks up this id to give the vertex its own cut record again, with the piece's
      // map.
      m.SetAttribute("Constructedby", v->ConstructedBy->Shape->id);
      cut.AppendChild(m);
    }
    e.AppendChild(cut);
    MatrixAt(c, 0).XMLPutAttribute(e);
    break;
  }
  case ConstructionCode::Image:
  case ConstructionCode::FixedPoint: {
    Transformation* t = c.TransformationAt(0);
    if (!t || !t->supp) throw std::logic_error("an image record without transformation");
    e.SetAttribute("SuppTsf", t->supp->id);
    // The transformation is named by its support and its position there, not by its values. The
    // order of the support's list must survive saving and reading, or the record would pick
    // another transformation.
    e.SetAttribute("Nr", t->supp->GetIndexTsf(t));
    break;
  }
  case ConstructionCode::Prolongation:
    // With no datum, or more than one, the Index attribute is left out altogether.
    if (c.Data.size() == 1) e.SetAttribute("Index", DatumText(c.Data[0]));
    break;
  case ConstructionCode::Merge:
    // Data alternates shape and map: the joined shapes are at 0 and 2, their maps at 1 and 3,
    // hence i + 1.
    for (std::size_t i : {std::size_t{0}, std::size_t{2}}) {
      Shape* s = c.ShapeAt(static_cast<std::int64_t>(i));
      if (!s) throw std::logic_error("a merge record lacks a joined shape");
      XmlElement h = s->Shape::XMLPutIdINContainer(doc);
      if (h.IsNull()) h = doc.CreateElement(XmlName("Form"));
      // The reader finds the joined polygon by this id, so it is filled in when the element came
      // without one.
      if (h.GetAttribute("Id").empty()) h.SetAttribute("Id", s->id);
      MatrixAt(c, i + 1).XMLPutAttribute(h);
      e.AppendChild(h);
    }
    break;
  case ConstructionCode::DuplicatedPoint:
    e.SetAttribute(XmlName("Data0"), c.Data.empty() ? "0" : DatumText(c.Data[0]));
    break;
  default:
    break;
  }
  return e;
}

// --- Reading

void Shape::XMLReadConstructionInfo(const XmlElement& element) {
  const XmlElement r = docread::ConstructionRecord(element);
  if (r.IsNull()) return;
  const std::int64_t sid = Int(r, "Id");
  const std::int64_t oper = Int(r, "Oper");
  Shape* source = sid != 0 ? docread::Need(objects, sid, "a construction record") : nullptr;
  // A shape cannot be made from itself.
  if (source == this) throw DocumentReadError("a shape is recorded as made from itself");
  // Id 0 stands for no source, which a merge alone may have.
  if (!source && oper != ConstructionCode::Merge)
    throw DocumentReadError("a construction record names no source");
  // The record must exist before the switch, since the readers below append to its Data. Their
  // order of appending fixes the index at which the writer finds each value.
  SetConstructedBy(source, oper);
  switch (oper) {
  case ConstructionCode::Parallel:
  case ConstructionCode::Perpendicular: XMLReadConstructionInfoParaperp(r); break;
  case ConstructionCode::Duplicate: XMLReadConstructionInfoDuplicate(r); break;
  case ConstructionCode::DivisionPoint: XMLReadConstructionInfoDivPoint(r, source); break;
  case ConstructionCode::Cut: XMLReadConstructionInfoCutPoints(r); break;
  case ConstructionCode::Image: XMLReadConstructionInfoImgPt(r); break;
  case ConstructionCode::FixedPoint: XMLReadConstructionInfoPtFix(r); break;
  case ConstructionCode::Prolongation: XMLReadConstructionInfoProl(r); break;
  case ConstructionCode::Merge: XMLReadConstructionInfoMerge(r); break;
  case ConstructionCode::DuplicatedPoint: XMLReadConstructionInfoDuplPoint(r); break;
  default: break;
  }
  // Comes after the reader has filled Data, because it tries the whole record on the writer.
  CheckWritable();
  if (Point* p = AsPoint(this)) {
    p->Mobility();
    p->updateguides();
  }
}

// Writes the record once and throws the result away, so that a gap shows while the file is being
// opened and not at a later save.
void Shape::CheckWritable() {
  if (!ConstructedBy) return;
  // Only records that name objects besides their source can come out of
  // their reader short of one; the others are whole once read.  A point's
  // cut record is written by its piece, not by the point.
  switch (ConstructedBy->Oper) {
  case ConstructionCode::DivisionPoint:
  case ConstructionCode::Image:
  case ConstructionCode::FixedPoint:
  case ConstructionCode::Merge: break;
  case ConstructionCode::Cut:
    if (AsPoint(this)) return;
    break;
  default: return;
  }
  // What is kept is written by every later save: a record that its writer
  // cannot write (a missing support or end) refuses the file now.
  try {
    // Inside a ScratchScope the trial elements share one document; otherwise a temporary one is
    // made for this record.
    if (XmlDocument* shared = docread::Scratch()) {
      (void)XMLPutConstructionInfoInContainer(*shared);
    } else {
      XmlDocument scratch;
      (void)XMLPutConstructionInfoInContainer(scratch);
    }
  } catch (const std::exception& e) {
    throw DocumentReadError(std::string("a construction record that cannot be written back: ") + e.what());
  }
}

void Shape::XMLReadConstructionInfoParaperp(const XmlElement& r) {
  const std::int64_t index = Int(r, "Index");
  std::string oriName = XmlName("Ori");
  // A file written under another dictionary may carry the literal name, so that is the second
  // choice.
  if (r.GetAttribute(oriName).empty()) oriName = "Ori";
  const std::int64_t ori = Int(r, oriName);
  Shape* src = ConstructedBy->Shape;
  // A source whose npts is 0 still has side 0; one with npts 4 accepts 0 to 3.
  if (index < 0 || index >= std::max<std::int64_t>(src->npts, 1))
    throw DocumentReadError("a parallel names a side its source does not have");
  ConstructedBy->Data.emplace_back(index);
  // A transformation of type 0 that the source already has for this side is used again; a new one
  // is made with the recorded orientation only when there is none.
  Transformation* t = src->GetTsf(0, index);
  if (!t) {
    if (!Globals::CurrentContent) throw DocumentReadError("no document to read into");
    t = Transformation::Make(src, 0, index, ori).get();
  }
  ConstructedBy->Data.emplace_back(t);
  ConstructedBy->Data.emplace_back(ori);
}

void Shape::XMLReadConstructionInfoDuplicate(const XmlElement& r) {
  ConstructedBy->Data.emplace_back(ReadMatrix(r));
  if (IsKindOf(ShapeKind::Droite)) {
    if (forme == 1 || forme == 2) forme = 0;
    if (forme == 4 || forme == 5) forme = 3;
    Auto = 1;
  }
}

void Shape::XMLReadConstructionInfoDuplPoint(const XmlElement& r) {
  std::string name = "Data0";
  // Here the literal name is tried first and the dictionary's second, the reverse of the order
  // used for Ori.
  if (r.GetAttribute(name).empty()) name = XmlName("Data0");
  ConstructedBy->Data.emplace_back(Real(r, name));
}

// Appends exactly one datum, the count for which the writer puts out Index. It is stored as a
// floating value, which IntAt truncates when a whole number is wanted.
void Shape::XMLReadConstructionInfoProl(const XmlElement& r) { ConstructedBy->Data.emplace_back(Real(r, "Index")); }

void Shape::XMLReadConstructionInfoPtFix(const XmlElement& r) {
  Point* self = AsPoint(this);
  if (!self) throw DocumentReadError("a fixed-point record on a shape that is no point");
  Shape* supp = docread::Need(objects, Int(r, "SuppTsf"), "a fixed-point record");
  Transformation* t = TsfOf(supp, Int(r, "Nr"));
  ConstructedBy->Data.emplace_back(t);
  // The link goes both ways: the record names the transformation, and the transformation names its
  // fixed point.
  t->FixPt = self;
}

void Shape::XMLReadConstructionInfoImgPt(const XmlElement& r) {
  const std::int64_t sid = Int(r, "SuppTsf");
  Transformation* t = nullptr;
  if (sid != 0) {
    std::int64_t nr = Int(r, "Nr");
    // A position of -1 is read as the support's first transformation.
    if (nr == -1) nr = 0;
    Shape* supp = objects ? objects->GetShape(sid) : nullptr;
    // A missing support leaves the record empty.
    if (!supp) return;
    // When the support is missing, the early return above leaves Data without a transformation.
    // CheckWritable then finds that the writer cannot write the record, and the file is refused
    // there.
    t = TsfOf(supp, nr);
  } else {
    // A vertex takes the transformation of the image it is a vertex of; a
    // record that has neither cannot be read, and refuses the file.
    Point* self = AsPoint(this);
    // Only the first parent is asked, and its own image record must already be filled for the
    // vertex to take its transformation.
    Shape* parent = self && !self->parents.empty() ? self->parents[0] : nullptr;
    if (parent && parent->ConstructedBy && parent->ConstructedBy->Oper == ConstructionCode::Image)
      t = parent->ConstructedBy->TransformationAt(0);
    if (!t)
      throw DocumentReadError("an image record names no transformation",
                              Dictionnaires::Lookup("MsgNovalidFile") + Dictionnaires::Lookup("Noread"));
  }
  // Kept in a local because the record is set again below, once the checks have passed. For
  // example, a polygon with npts 3 recorded as the image of one with npts 4 is refused before any
  // vertex is touched.
  Shape* source = ConstructedBy->Shape;
  // The map puts an image's vertices onto its source's, one by one: an
  // image of another kind or size than its source cannot follow it.
  if (source)
    for (ShapeKind k : {ShapeKind::Point, ShapeKind::Droite, ShapeKind::Circle, ShapeKind::Lacet,
                        ShapeKind::Supphom, ShapeKind::Repere})
      if (IsKindOf(k) != source->IsKindOf(k) || (!IsKindOf(ShapeKind::Point) && npts != source->npts))
        throw DocumentReadError("an image does not match its source");
  SetConstructedBy(source, ConstructionCode::Image);
  ConstructedBy->Data.emplace_back(t);
  if (!IsKindOf(ShapeKind::Point) && source)
    for (std::size_t i = 0; i < Points.size() && i < source->Points.size(); ++i)
      if (Points[i] && source->Points[i] && Points[i] != source->Points[i] && !Points[i]->ConstructedBy) {
        // Vertex i becomes the image of source vertex i under the same transformation. Vertices
        // shared with the source are passed over, as they would be made from themselves, and so
        // are those that already have a record.
        Points[i]->SetConstructedBy(source->Points[i], ConstructionCode::Image);
        Points[i]->ConstructedBy->Data.emplace_back(t);
        Points[i]->Auto = 0;
      }
  // Called after the shape and its vertices have their records, so the transformation sees them
  // complete.
  t->updateconstructioninfos(this);
  if ((t->type == 9 || t->type == 11) && IsKindOf(ShapeKind::FreeCircle) && coord) coord->CreateExtreAndCtrlPoints(Ori);
  Auto = 0;
}

// Serves two kinds of receiver. A vertex takes its maps from the merged polygon it names, so that
// polygon's record must be read first; a polygon reads its two joined polygons and their maps from
// the record's children.
void Shape::XMLReadConstructionInfoMerge(const XmlElement& r) {
  if (Point* self = AsPoint(this)) {
    Shape* parent = docread::Need(objects, Int(r, "IdParent"), "a merged vertex");
    const ConstructionInfo* pc = parent->ConstructedBy.get();
    // Four data are required because the maps are taken from positions 1 and 3, after the shape
    // each belongs to.
    if (!parent->IsKindOf(ShapeKind::Polygon) || !pc || pc->Oper != ConstructionCode::Merge || pc->Data.size() < 4)
      throw DocumentReadError("a merged vertex names no merged polygon");
    const Matrix first = MatrixAt(*pc, 1);
    const Matrix second = MatrixAt(*pc, 3);
    // A value other than 0 names a single source point; 0 leads to the two points given by
    // ConstructedbyId1 and ConstructedbyId2.
    const std::int64_t by = Int(r, "Constructedby");
    if (by != 0) {
      Shape* src = objects ? objects->GetShape(by) : nullptr;
      if (src && !AsPoint(src)) throw DocumentReadError("a merged vertex is made from a shape that is no point");
      SetConstructedBy(src, ConstructionCode::Merge);
      ConstructedBy->Data.emplace_back(first);
      return;
    }
    // With two origins the record has no single source, and Data takes the polygon's layout:
    // point, map, point, map.
    SetConstructedBy(nullptr, ConstructionCode::Merge);
    for (auto [name, m] : {std::pair{"ConstructedbyId1", first}, std::pair{"ConstructedbyId2", second}}) {
      Shape* p = docread::Need(objects, Int(r, name), "a merged vertex");
      if (!AsPoint(p)) throw DocumentReadError("a merged vertex is made from a shape that is no point");
      ConstructedBy->Data.emplace_back(p);
      ConstructedBy->Data.emplace_back(m);
      // The record's source is null, so each of the two points is told here that the vertex
      // depends on it.
      p->AddConstructedShape(self);
    }
    return;
  }
  std::int64_t found = 0;
  // Reading stops after two polygons; further children are not looked at.
  for (std::int64_t i = 0; i < r.ChildCount() && found < 2; ++i) {
    const XmlNode c = r.Child(i);
    // A child that is not an element refuses the file here, where XMLReadTsf merely skips it.
    if (c.Type() != XmlNodeType::Element) throw DocumentReadError("a merge record holds no shape");
    const XmlElement h = c.AsElement();
    Shape* g = docread::Need(objects, Int(h, "Id"), "a merge record");
    if (!g->IsKindOf(ShapeKind::Polygon) || g == this) throw DocumentReadError("a merge record names no polygon");
    ConstructedBy->Data.emplace_back(g);
    ConstructedBy->Data.emplace_back(ReadMatrix(h));
    g->AddConstructedShape(this);
    ++found;
  }
  if (found < 2) throw DocumentReadError("a merge record lacks a joined polygon");
}

void Shape::XMLReadConstructionInfoCutPoints(const XmlElement& r) {
  const Matrix map = ReadMatrix(r);
  // The piece and each point listed below get their own copy of the map. In the piece's record it
  // sits at 0, where the writer looks for it, and Ncut follows at 1.
  ConstructedBy->Data.emplace_back(map);
  ConstructedBy->Data.emplace_back(Real(r, "Ncut"));
  const XmlElement cut = docread::First(r, "CutPoints");
  if (!cut.IsNull()) {
    const std::int64_t n = cut.ChildCount();
    const std::int64_t nc = Int(cut, "Ncpts");
    // The listed vertices are the piece's own: a list longer than the
    // piece would name vertices it does not have.  A shorter one leaves
    // the piece its vertices, as its writer writes them all.
    if (n > static_cast<std::int64_t>(Points.size()) || nc < 0 || nc > docread::kMaxCount)
      throw DocumentReadError("a cut piece lists more vertices than it has");
    ncpts = nc;
    for (std::int64_t i = 0; i < n; ++i) {
      const XmlNode c = cut.Child(i);
      if (c.Type() != XmlNodeType::Element) throw DocumentReadError("a cut piece's vertex is no element");
      const XmlElement v = c.AsElement();
      // LoadObject returns the vertex if the document already has it and otherwise builds it from
      // this same element, so the order in which vertices and pieces are met does not matter.
      Point* p = AsPoint(LoadObject(Int(v, "Id"), v));
      if (!p) throw DocumentReadError("a cut piece's vertex is no point");
      Shape* src = docread::Need(objects, Int(v, "Constructedby"), "a cut piece's vertex");
      if (src == p) throw DocumentReadError("a vertex is recorded as made from itself");
      p->SetConstructedBy(src, ConstructionCode::Cut);
      p->ConstructedBy->Data.emplace_back(map);
      // Called once the vertex has both its source and its map.
      p->Mobility();
    }
  }
  // A chain rebuilds its curve data now that its vertices are in place, and its SourcePoints, if
  // there are any, are not read.
  if (IsKindOf(ShapeKind::Lacet)) {
    CreateCurveData();
    return;
  }
  // These points need not be vertices of the piece, and the list is optional.
  const XmlElement sources = docread::First(r, "SourcePoints");
  if (sources.IsNull()) return;
  for (std::int64_t i = 0; i < sources.ChildCount(); ++i) {
    const XmlNode c = sources.Child(i);
    if (c.Type() != XmlNodeType::Element) throw DocumentReadError("a cut piece's point is no element");
    const XmlElement v = c.AsElement();
    Point* p = AsPoint(LoadObject(Int(v, "Id"), v));
    if (!p) throw DocumentReadError("a cut piece's point is no point");
    Shape* src = docread::Need(objects, Int(v, "Constructedby"), "a cut piece's point");
    if (src == p) throw DocumentReadError("a point is recorded as made from itself");
    p->SetConstructedBy(src, ConstructionCode::Cut);
    p->ConstructedBy->Data.emplace_back(map);
    if (p->IsChildOf(this)) {
      p->Mobility();
    } else {
      // A point that is no child of the piece still gets its record, but it is marked invalid and
      // taken out of the current document.
      p->Invalider();
      if (WindContent* doc = Globals::CurrentContent) doc->removeobject(p);
    }
  }
}

void Shape::XMLReadConstructionInfoDivPoint(const XmlElement& r, Shape* source) {
  // Only a point's writer writes the ends of a division.
  if (!IsKindOf(ShapeKind::Point)) throw DocumentReadError("a division record on a shape that is no point");
  // A record that already has data is left as it is; appending a second set would put the new
  // values behind the old ones, at positions nobody reads.
  if (!ConstructedBy->Data.empty()) return;
  for (const char* name : {"Id0", "Id1"}) {
    Shape* s = objects ? objects->GetShape(Int(r, name)) : nullptr;
    if (s && !AsPoint(s)) throw DocumentReadError("a division point ends at a shape that is no point");
    // A missing end is stored as a null link rather than left out, so that NDivP stays at 2 and
    // DivP at 3 whatever ends were found.
    ConstructedBy->Data.emplace_back(s);
  }
  ConstructedBy->Data.emplace_back(Real(r, "NDivP"));
  ConstructedBy->Data.emplace_back(Real(r, "DivP"));
  // Only a division made on a chain has this fifth datum, at position 4.
  if (source && source->IsKindOf(ShapeKind::Lacet)) ConstructedBy->Data.emplace_back(Real(r, "Side"));
}

Shape* Shape::LoadObject(std::int64_t n, const XmlElement& element) {
  if (!objects) return nullptr;
  // An object that is already loaded wins, and the element is then not read again.
  if (Shape* s = objects->GetShape(n)) return s;
  Shape* s = objects->XMLLoadObject(element);
  // While a load index is in use, the new object is entered under its own id, so that later
  // records can find it through the index.
  if (s && objects->LoadIndex()) objects->LoadIndex()->emplace(s->id, s);
  return s;
}

// --- A support's transformations and a shape's condition

void Shape::XMLReadTsf(const XmlElement& element) {
  // A point written at each of its places is read once for each: the
  // transformations of an earlier reading are the ones this one names.
  std::vector<std::shared_ptr<Transformation>> had = docread::TakeTsfi(*this);
  const XmlElement list = docread::TsfRecord(element);
  if (!list.IsNull()) {
    for (std::int64_t i = 0; i < list.ChildCount(); ++i) {
      const XmlNode c = list.Child(i);
      // Nodes between the elements are skipped and take no position in the support's list.
      if (c.Type() != XmlNodeType::Element) continue;
      const XmlElement e = c.AsElement();
      const std::int64_t type = Int(e, "TsfType");
      if (!Transformation::KnownKind(type)) throw DocumentReadError("a transformation of no known kind");
      // For npts 4 the accepted sides are 0 to 3, and for npts 0 side 0 alone. An index of -1
      // passes only for the kinds numbered from Homothety up.
      const std::int64_t index = Int(e, "Index");
      // The side the map uses is one of the support's, but for the kinds
      // whose map reads the support's points, not a side (a homothety, a
      // similarity, a stretch, a displacement, a shear): defined on a
      // quadrilateral of picks or on a shape picked whole, they use none.
      const bool noSide = type >= Transformation::Homothety && index == -1;
      if (!noSide && (index < 0 || index >= std::max<std::int64_t>(npts, 1)))
        throw DocumentReadError("a transformation names a side its support does not have");
      std::shared_ptr<Transformation> t;
      try {
        t = Transformation::Make(this, e, had);
      } catch (const std::exception& failure) {
        // A support that cannot carry the kind (a half-turn on a segment).
        throw DocumentReadError(std::string("a transformation its support cannot carry: ") + failure.what());
      }
      // Appended in file order, since image and fixed-point records name a transformation by its
      // position in this list.
      EditRare().tsfi.edit().AddObject(t);
    }
  }
  // Must follow the loop, because each call of Make above may still look into had.
  docread::Dropped(had);
  // Ends the recursion: a point reads its own transformations and has no list of children to go
  // through.
  if (IsKindOf(ShapeKind::Point)) return;
  const XmlElement childs = docread::First(element, "Childs");
  if (childs.IsNull()) return;
  // Declared before the span and kept to the end of the method, because the span may look into it.
  std::vector<Point*> spare;
  const std::span<Point* const> points = ReadPoints(spare);
  std::size_t j = 0;
  for (std::int64_t i = 0; i < childs.ChildCount(); ++i) {
    const XmlNode c = childs.Child(i);
    if (c.Type() != XmlNodeType::Element) continue;
    // The index j counts elements while i counts nodes: with text at nodes 0 and 2 and elements at
    // 1 and 3, the elements go to points 0 and 1.
    if (j >= points.size()) throw DocumentReadError("a shape element lists more points than the shape has");
    // The points lying on the shape may be listed in another order than
    // the file's: each element's list goes to the point it names.
    Point* p = points[j];
    // When no point has the named id, the list goes to the point at its own place. A null place is
    // passed over but still uses up its position.
    if (const std::int64_t named = Int(c.AsElement(), "Id"); p && p->id != named)
      for (Point* q : points)
        if (q && q->id == named) {
          p = q;
          break;
        }
    if (p) p->XMLReadTsf(c.AsElement());
    ++j;
  }
}

void Shape::XMLReadCondi(const XmlElement& element) {
  const std::int64_t by = Int(element, "Condby");
  if (by <= 0) return;
  WindContent* doc = Globals::CurrentContent;
  // The current document's list comes first; the shape's own list is used only when no document is
  // current.
  ObjectsList* list = doc ? &doc->TheObjects : objects;
  Point* p = AsPoint(docread::Need(list, by, "a condition"));
  if (!p || p == this) throw DocumentReadError("a shape is conditioned by no point");
  conditionedby = p;
  // Both sides are linked: the shape knows its condition point, and the point lists the shapes
  // that depend on it.
  p->EditRare().conditioned.edit().addShape(this);
  // A shape whose condition point is already invalid starts out invalid too.
  if (p->Invalid) Invalider();
}
