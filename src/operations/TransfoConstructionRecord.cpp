// The definition's history and macro records, its undo and its redo.
#include <cmath>
#include <initializer_list>
#include <unordered_set>
#include <vector>

#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/TransfosList.h"
#include "operations/RecordElements.h"
#include "operations/RecordForms.h"
#include "operations/TransfoConstruction.h"
#include "operations/TsfRecords.h"
#include "platform/NumberText.h"
#include "platform/XmlDocument.h"
#include "transform/Transformation.h"

namespace {

// Whether the record's deleted figures hold every shape of its created
// ones but the support: each set then gives the document back whole.
bool Whole(const XmlElement& h, std::int64_t suppId) {
  std::unordered_set<std::int64_t> made, found;
  records::NamedIds(h, "Created_Figures", made);
  records::NamedIds(h, "Deleted_Figures", found);
  made.erase(suppId);
  if (made.empty()) return false;
  for (std::int64_t id : made)
    if (!found.count(id)) return false;
  return true;
}

// The support's side the transformation was made with, on a chain of sides.
void SideInto(XmlElement& e, const char* name, const Transformation& t) {
  if (t.supp && t.supp->IsKindOf(ShapeKind::Lacet)) e.SetAttribute(name, t.index);
}

// The links of the shapes built on those the record's lists name, which
// the replay drops and reads back.
records::OutsideLinks OutsideLinksOf(const XmlElement& h, std::initializer_list<const char*> lists,
                                     const ObjectsList& objects) {
  std::unordered_set<std::int64_t> ids;
  for (const char* which : lists) records::NamedIds(h, which, ids);
  return records::OutsideLinks(ids, objects);
}

}  // namespace

struct TransfoConstruction::Read {
  Shape* supp = nullptr;
  std::int64_t n = 0;
  // A support built from points: the shapes of its figures.
  bool built = false;
  // Its record holds the picked points' figures as they stood before: the
  // undo reads them back in place of the joined figure.  An undo of a
  // record written without them gives back what the document meant.
  bool whole = false;
  std::int64_t suppId = 0;
  // The fourth point moved by the definition, and where it was picked.
  Point* moved = nullptr;
  BasicPoint from{0, 0};
};

XmlElement TransfoConstruction::ToXML(XmlDocument& doc) {
  XmlElement R = doc.CreateElement("Transformation");
  if (!tsf || !tsf->supp) return R;
  if (built_) R.SetAttribute("NewSupp", "1");
  R.AppendChild(tsf->supp->XMLPutIdINContainer(doc));
  R.SetAttribute("TsfType", type);
  R.SetAttribute("Ori", ori);
  SideInto(R, "Index", *tsf);
  R.SetAttribute("NumTSF", tsf->GetNum());
  if (oldWidth_) R.SetAttribute("OldWidth", *oldWidth_);
  if (moved_) {
    R.SetAttribute("Moved", moved_->id);
    R.SetAttribute("FromX", from_.x);
    R.SetAttribute("FromY", from_.y);
    R.SetAttribute("ToX", to_.x);
    R.SetAttribute("ToY", to_.y);
  }
  return R;
}

XmlElement TransfoConstruction::ToMac(XmlDocument& doc, XmlElement& step) {
  if (!tsf || !tsf->supp || step.IsNull()) return step;
  step.AppendChild(tsf->supp->XMLPutIdINContainer(doc));
  step.SetAttribute("TsfType", type);
  step.SetAttribute("TsfOri", ori);
  SideInto(step, "TsfSide", *tsf);
  step.SetAttribute("TsfNum", tsf->GetNum());
  return step;
}

bool TransfoConstruction::ReadRecord(const XmlElement& h, bool undo, Read& out) {
  WindContent* doc = Globals::CurrentContent;
  const XmlElement R = records::ChildElement(h, 0);
  const XmlElement form = records::ChildElement(R, 0);
  if (!doc || !Objects || form.IsNull()) return false;
  const std::int64_t kind = records::Int(R, "TsfType");
  if (kind == 0 || !Transformation::KnownKind(kind)) return false;
  out.suppId = records::Int(form, "Id");
  out.built = records::Int(R, "NewSupp") == 1;
  out.supp = Objects->GetShape(out.suppId);
  // A built support is one of the shapes its figures bring back, never one
  // the definition found.
  if (out.built) {
    std::unordered_set<std::int64_t> made, found;
    tsfrecords::FigureIds(h, "Created_Figures", made);
    tsfrecords::FigureIds(h, "Deleted_Figures", found);
    if (!made.count(out.suppId) || found.count(out.suppId)) return false;
    out.whole = Whole(h, out.suppId);
    // The figures read back are tried without the shapes taken out first.
    std::unordered_set<std::int64_t> leaving;
    records::NamedIds(h, "Created_Figures", leaving);
    if (!undo) {
      // A built support that is still there is used as it stands.
      records::NamedIds(h, "Deleted_Figures", leaving);
      if (!out.supp && !doc->ReloadReads(h.FirstElement("Created_Figures").FirstElement(XmlName("Objects")), leaving))
        return false;
    } else if (out.whole &&
               !doc->ReloadReads(h.FirstElement("Deleted_Figures").FirstElement(XmlName("Objects")), leaving)) {
      return false;
    }
  }
  if (!R.GetAttribute("Moved").empty()) {
    out.moved = dynamic_cast<Point*>(Objects->GetShape(records::Int(R, "Moved")));
    const double fx = Val(R.GetAttribute("FromX")), fy = Val(R.GetAttribute("FromY"));
    const double tx = Val(R.GetAttribute("ToX")), ty = Val(R.GetAttribute("ToY"));
    if (!out.moved || !out.built || !std::isfinite(fx) || !std::isfinite(fy) || !std::isfinite(tx) ||
        !std::isfinite(ty))
      return false;
    out.from = BasicPoint(fx, fy);
  }
  if (!undo) return out.built || out.supp;
  // The transformation at "NumTSF" is the one the record describes.
  if (!out.supp) return false;
  out.n = records::Int(R, "NumTSF");
  const std::shared_ptr<Transformation> t = tsfrecords::TsfAt(out.supp, out.n);
  if (!t || t->type != kind || t->ori != records::Int(R, "Ori")) return false;
  if (out.supp->IsKindOf(ShapeKind::Lacet) && t->index != records::Int(R, "Index")) return false;
  if (out.moved && out.supp->GetIndexPoint(out.moved) == -1) return false;
  return true;
}

void TransfoConstruction::UndoOperation(const XmlElement& h) {
  WindContent* doc = Globals::CurrentContent;
  Read r;
  if (!ReadRecord(h, true, r)) {
    records::Refuse();
    return;
  }
  Shape* supp = r.supp;
  Transformation* t = supp->tsfi()->item(r.n);
  doc->TheTransfos.RemoveObject(t);
  supp->EditRare().tsfi.edit().RemoveObject(t);
  // The border colour the user gave stays, and so does the thickness it
  // had before the definition marked it.
  // A point that still supports another has the thickness it had then.
  if (supp->IsKindOf(ShapeKind::Point)) {
    const XmlElement R = records::ChildElement(h, 0);
    const double old = Val(R.AttributeView("OldWidth"));
    if (R.HasAttribute("OldWidth") && std::isfinite(old) && old > 0)
      supp->Borderwidth = old;
    else if (supp->tsfi()->count() == 0)
      supp->Borderwidth = 1.5;
  }
  if (r.whole) {
    // The joined figure goes with every shape in it; the figures of the
    // points come back as they were written, in their places and planes.
    Objects->unselectAll();
    const std::vector<tsfrecords::Link> links = tsfrecords::LinksInto(h, {"Created_Figures"}, *Objects);
    const records::OutsideLinks outside = OutsideLinksOf(h, {"Created_Figures"}, *Objects);
    records::DropShapesOf(h, "Created_Figures", *Objects);
    ReDeleteCreatedFigures(h);
    ReCreateDeletedFigures(h);
    tsfrecords::Relink(links, *Objects);
    outside.Relink(*Objects);
    return;
  }
  if (r.built) {
    // The support goes; its points come back to their own figures, where
    // the definition found them.
    std::vector<Point*> vertices(supp->Points.begin(), supp->Points.end());
    if (Objects) Objects->unselectAll();
    supp->Delete();
    // A homothety support had marked its centre.
    if (!vertices.empty() && vertices[0] && supp->IsKindOf(ShapeKind::Supphom))
      vertices[0]->Borderwidth = vertices[0]->tsfi() && vertices[0]->tsfi()->count() > 0 ? 2.5 : 1.5;
    if (r.moved) r.moved->MoveTo(r.from);
    tsfrecords::Unfile(h, "Deleted_Figures", *Objects);
  }
  ReDeleteCreatedFigures(h);
  ReCreateDeletedFigures(h);
}

void TransfoConstruction::RedoOperation(const XmlElement& h) {
  Read r;
  if (!ReadRecord(h, false, r)) {
    records::Refuse();
    return;
  }
  const XmlElement R = records::ChildElement(h, 0);
  if (r.built && !r.supp) {
    // Every shape the record's figures name goes, the points where the
    // undo left them included; the joined figure comes back as the
    // definition left it, the fourth point moved.
    Objects->unselectAll();
    const std::vector<tsfrecords::Link> links = tsfrecords::LinksInto(h, {"Deleted_Figures", "Created_Figures"}, *Objects);
    const records::OutsideLinks outside = OutsideLinksOf(h, {"Deleted_Figures", "Created_Figures"}, *Objects);
    records::DropShapesOf(h, "Deleted_Figures", *Objects);
    records::DropShapesOf(h, "Created_Figures", *Objects);
    ReDeleteDeletedFigures(h);
    ReCreateCreatedFigures(h);
    tsfrecords::Relink(links, *Objects);
    outside.Relink(*Objects);
    r.supp = Objects->GetShape(r.suppId);
    if (!r.supp) return;
  }
  // A built support comes back with its figure as the definition left it,
  // its transformation with it, and one still there may carry it already:
  // a second one would double it.
  tsf.reset();
  if (r.built && r.supp->tsfi())
    for (std::int64_t i = r.supp->tsfi()->count() - 1; i >= 0 && !tsf; --i)
      if (const std::shared_ptr<Transformation> t = r.supp->tsfi()->ref(i);
          t && t->type == records::Int(R, "TsfType") && t->ori == records::Int(R, "Ori"))
        tsf = t;
  if (!tsf) {
    tsf = Transformation::Make(r.supp, R);
    r.supp->EditRare().tsfi.edit().AddObject(tsf);
  }
  if (r.supp->IsKindOf(ShapeKind::Point)) r.supp->Borderwidth = 2.5;
}
