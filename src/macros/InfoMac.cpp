/*
 * Turns construction steps into InfoMac objects and back into "IfMac" elements. A step comes
 * either from a saved element, from a transformation record, or from an identity element paired
 * with a data element whose layout depends on the operation code. In the last case CopyParam fills
 * the supports and side numbers, then CreateChildren links the vertices to steps already held by
 * the MacConstructionInfo. Supports must therefore be registered there before the steps that
 * depend on them. Vertex steps are shared pointers, so one point can serve several shapes.
 */
#include "macros/InfoMac.h"

#include <stdexcept>

#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "model/DocumentRead.h"
#include "model/MacConstructionInfo.h"
#include "platform/XmlNodeList.h"

namespace {

// With no current document nothing counts as being recorded.
bool Recording() {
  const WindContent* doc = Globals::CurrentContent;
  return doc && doc->MacroCreation;
}

// Counts element children only, from zero, so text and other nodes between them do not shift the
// index: among text, element, text, element, n = 1 gives the fourth node. Too few elements give a
// null element, which callers test with IsNull.
XmlElement NthChildElement(const XmlNode& e, std::int64_t n) {
  for (std::int64_t i = 0, seen = 0; i < e.ChildCount(); ++i) {
    const XmlNode c = e.Child(i);
    if (c.Type() != XmlNodeType::Element) continue;
    if (seen++ == n) return c.AsElement();
  }
  return XmlElement();
}

using docread::IntOr0;
using docread::RealOr0;

}  // namespace

// Falls back to M when n has no map of its own, and gives null when there is none either. The
// pointer refers into Maps or M, so a later SetMap can invalidate it or change what it points to.
const Matrix* InfoMac::MapOf(std::int64_t n) const {
  for (const auto& [k, m] : Maps)
    if (k == n) return &m;
  return M ? &*M : nullptr;
}

void InfoMac::SetMap(std::int64_t n, const Matrix& m) {
  // M follows the latest map set, whatever its number. After SetMap(0, A) and SetMap(1, B),
  // MapOf(0) gives A, while MapOf(2) finds no entry and gives B.
  M = m;
  for (auto& [k, own] : Maps)
    if (k == n) {
      own = m;
      return;
    }
  Maps.emplace_back(n, m);
}

// --- The step element

InfoMac::InfoMac(const XmlElement& e) {
  using docread::Int;
  fa = Int(e, XmlName("NrFam"));
  fo = Int(e, XmlName("NrForm"));
  Npts = Int(e, "Npts");
  Ncpts = Int(e, "Ncpts");
  oper = Int(e, "Oper");
  MacId = Int(e, "MId");
  ori = Int(e, "Ori");
  ptsur = Int(e, "PtSur");
  RealId = Int(e, "RId");
  RealSide = Int(e, "Side");
  Forme0 = Int(e, "Forme0");
  Forme1 = Int(e, "Forme1");
  Forme2 = Int(e, "Forme2");
  numside0 = Int(e, "Numside0");
  numside1 = Int(e, "Numside1");
  ndiv = Int(e, "Ndiv");
  idiv = Int(e, "Idiv");
  location = docread::Real(e, "Location");
  type = Int(e, "Type");
  num = Int(e, "Num");
  final = Int(e, "Fin") == 1;
  init = Int(e, "Ini") == 1;
  interm = Int(e, "Int") == 1;
  seg = Int(e, "Seg") == 1;
  // A step written without a map has none.
  if (e.HasAttribute("Data00")) M = Matrix(e);
  const XmlElement coords = e.FirstElement("Coords");
  if (!coords.IsNull()) coord = MacCoords::Read(coords);
}

XmlElement InfoMac::XMLPutInContainer(XmlDocument& doc) const {
  XmlElement e = doc.CreateElement("IfMac");
  e.SetAttribute(XmlName("NrFam"), fa);
  e.SetAttribute(XmlName("NrForm"), fo);
  // Family 0 stores its place on a support instead of point counts and orientation.
  if (fa != 0) {
    e.SetAttribute("Npts", Npts);
    e.SetAttribute("Ncpts", Ncpts);
    e.SetAttribute("Ori", ori);
  } else {
    e.SetAttribute("PtSur", ptsur);
    e.SetAttribute("Location", location);
    e.SetAttribute("Ndiv", ndiv);
    e.SetAttribute("Idiv", idiv);
  }
  e.SetAttribute("Oper", oper);
  e.SetAttribute("MId", MacId);
  e.SetAttribute("RId", RealId);
  e.SetAttribute("Side", RealSide);
  e.SetAttribute("Forme0", Forme0);
  e.SetAttribute("Forme1", Forme1);
  e.SetAttribute("Forme2", Forme2);
  e.SetAttribute("Numside0", numside0);
  e.SetAttribute("Numside1", numside1);
  e.SetAttribute("Num", num);
  e.SetAttribute("Type", type);
  // The reading constructor compares these with 1, so the flags must stay numeric.
  auto flag = [](bool b) { return b ? "1" : "0"; };
  e.SetAttribute("Fin", flag(final));
  e.SetAttribute("Ini", flag(init));
  e.SetAttribute("Int", flag(interm));
  e.SetAttribute("Seg", flag(seg));
  if (!childs.empty()) {
    XmlElement c = doc.CreateElement("Childs");
    // Writes the whole subtree recursively; a child shared by several steps is written under each
    // of them.
    for (const auto& child : childs)
      if (child) c.AppendChild(child->XMLPutInContainer(doc));
    e.AppendChild(c);
  }
  // Coordinates are left out while the current document records a macro.
  if (coord && !Recording()) e.AppendChild(coord->XMLPutInContainer(doc));
  // A null map (the replay met a degenerate support) has no values to
  // write: the step is written without map, which reads back as none, and
  // images and fixed points treat no map as they treat a null one.
  if (M && !M->Null()) M->XMLPutAttribute(e);
  return e;
}

// --- Steps from a recorded history

InfoMac::InfoMac(MacConstructionInfo& info, const XmlElement& record, std::int64_t code) {
  const XmlElement support = NthChildElement(record, 0);
  MacInfo = &info;
  oper = code;
  Forme0 = IntOr0(support, "Id");
  type = IntOr0(record, "TsfType");
  ori = IntOr0(record, "TsfOri");
  RealSide = IntOr0(record, "TsfSide");
  num = IntOr0(record, "TsfNum");
  // Looked up from Forme0, which must already be set.
  RealId = info.GetRealId(Forme0);
}

InfoMac::InfoMac(MacConstructionInfo& info, const XmlElement& identity, const XmlElement& data, std::int64_t code) {
  MacInfo = &info;
  fa = IntOr0(identity, XmlName("NrFam"));
  fo = IntOr0(identity, XmlName("NrForm"));
  oper = code;
  MacId = IntOr0(identity, "Id");
  ori = IntOr0(identity, "Ori");
  Npts = IntOr0(identity, XmlName("Npts"));
  // Needs fo and Npts in place: code 1 tests fo, and code 19 wraps a side number by Npts. It also
  // sees fo before form 2 becomes 0 below, and code 1 replaces the orientation read above.
  if (!data.IsNull()) CopyParam(identity, data, code);
  if (fa == 0) {
    if (fo == 2) fo = 0;
    ptsur = fo;
  } else {
    Ncpts = IntOr0(identity, XmlName("Ncpts"));
  }
  const XmlElement vertices = NthChildElement(identity, 0);
  if (!vertices.IsNull()) CreateChildren(vertices);
}

// A family 0 step of form 1 is also added to its support's children. That needs a shared pointer
// to the finished step, which the constructor cannot supply itself. A missing support throws
// before anything is attached.
std::shared_ptr<InfoMac> InfoMac::FromHistory(MacConstructionInfo& info, const XmlElement& identity,
                                               const XmlElement& data, std::int64_t code) {
  auto step = std::make_shared<InfoMac>(info, identity, data, code);
  if (step->fa == 0 && step->fo == 1) {
    std::int64_t k = 0;
    InfoMac* support = info.GetInfoMac(step->Forme0, k);
    if (!support) throw std::invalid_argument("a point on an object without the object's step");
    support->childs.push_back(step);
  }
  return step;
}

void InfoMac::CopyParam(const XmlElement& identity, const XmlElement& data, std::int64_t code) {
  auto stepOf = [this](std::int64_t id) -> InfoMac* {
    if (!MacInfo) return nullptr;
    return MacInfo->StepOf(id);
  };
  switch (code) {
  case 1: {
    Forme0 = IntOr0(data, "Id");
    numside0 = IntOr0(data, "Index");
    InfoMac* base = stepOf(Forme0);
    if (!base) throw std::invalid_argument("a parallel without its base's step");
    std::int64_t k = 0;
    // Finding the base above proves MacInfo is not null, so it is used here without a test.
    if (InfoMac* entry = MacInfo->GetInfoMac(Forme0, k); entry && entry->Npts > 2) seg = true;
    if (fo == 4 || fo == 5) Ncpts = 1;
    ori = IntOr0(data, "Ori");
    break;
  }
  case 14: Forme0 = IntOr0(data, "Id"); break;
  case 19: {
    Forme0 = IntOr0(identity, "Forme0");
    Forme2 = IntOr0(data, "Id");
    num = IntOr0(data, "Data0");
    InfoMac* s = stepOf(Forme2);
    if (!s) throw std::invalid_argument("a duplicate without its source's step");
    // The duplicate takes over its source's support and side, so the source's step must have been
    // filled in first.
    Forme1 = s->Forme0;
    numside1 = s->numside0;
    numside0 = s->numside0 + num;
    // Wraps the shifted side around the shape: source side 2 shifted by 2 on 3 points gives 4 % 3
    // = 1. The test avoids a division by zero.
    if (Npts != 0) numside0 %= Npts;
    break;
  }
  case 24:
    Forme0 = IntOr0(data, "SuppTsf");
    Forme1 = IntOr0(data, "Id");
    num = IntOr0(data, "Nr");
    numside0 = IntOr0(data, "NumSide");
    break;
  case 26:
    Forme0 = IntOr0(data, "Id");
    Forme1 = IntOr0(data, "Id0");
    Forme2 = IntOr0(data, "Id1");
    ndiv = IntOr0(data, "NDivP");
    idiv = IntOr0(data, "DivP");
    numside0 = IntOr0(data, "Side");
    break;
  case 28:
    Forme0 = IntOr0(data, "Id");
    numside0 = IntOr0(data, "Index");
    break;
  case 37:
    Forme0 = IntOr0(data, "SuppTsf");
    num = IntOr0(data, "Nr");
    numside0 = IntOr0(data, "NumSide");
    break;
  case 45:
    numside0 = IntOr0(data, "NumSide0");
    numside1 = IntOr0(data, "NumSide1");
    // Both supports are given as child elements, in order, not as attributes of the data element.
    Forme0 = IntOr0(NthChildElement(data, 0), "Id");
    Forme1 = IntOr0(NthChildElement(data, 1), "Id");
    break;
  case 46:
    numside0 = IntOr0(data, "NumSide0");
    location = RealOr0(data, "Location");
    Forme0 = IntOr0(NthChildElement(data, 0), "Id");
    break;
  default: break;
  }
}

// Relies on Npts being read already. Vertices beyond that count are ignored, while too few throw.
void InfoMac::CreateChildren(const XmlElement& vertices) {
  for (std::int64_t i = 0; i < Npts; ++i) {
    const XmlElement v = NthChildElement(vertices, i);
    if (v.IsNull()) throw std::invalid_argument("fewer vertices than the shape's count");
    const std::int64_t id = IntOr0(v, "Id");
    std::shared_ptr<InfoMac> step;
    if (MacInfo) {
      std::int64_t k = 0;
      // Reuses the first step with this id, looking at each registered step and then at its direct
      // children, so that the shape and the earlier step share one object.
      for (const auto& s : MacInfo->IfMacs) {
        if (s->MacId == id) {
          step = s;
          break;
        }
        if ((k = MacInfo->GetInfoMacIn(*s, id)) != -1) {
          step = s->childs[static_cast<std::size_t>(k)];
          break;
        }
      }
    }
    // An unknown vertex gets a bare family 0 step carrying only its id. It is held by this shape's
    // children and is not added to IfMacs.
    if (!step) {
      step = std::make_shared<InfoMac>(0, 0);
      step->MacId = id;
    }
    childs.push_back(std::move(step));
  }
}
