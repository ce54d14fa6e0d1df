// The application's history and macro records, its undo and its redo.
#include <string>
#include <unordered_set>
#include <vector>

#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "operations/AppliquerTsf.h"
#include "operations/RecordElements.h"
#include "operations/RecordForms.h"
#include "operations/TsfRecords.h"
#include "platform/XmlDocument.h"
#include "transform/Transformation.h"

// What ReadRecord hands to the undo and the redo. The images are filled for an undo only, since
// before a redo they do not exist yet.
struct AppliquerTsf::Read {
  std::shared_ptr<Transformation> tsf;
  // The images' elements, and for an undo the images themselves.
  std::vector<XmlElement> elements;
  std::vector<Shape*> images;
};

// The children are read back by place, not by name: 0 the support with NumTSF, 1 the chosen
// shapes, 2 the images. An empty list therefore still gets its element, or the next one would move
// into its place. Without a transformation or its support the bare element is returned, which
// ReadRecord refuses.
XmlElement AppliquerTsf::ToXML(XmlDocument& doc) {
  XmlElement R = doc.CreateElement(GetName());
  if (R.IsNull() || !Tsf || !Tsf->supp) return R;
  XmlElement form = Tsf->supp->XMLPutIdINContainer(doc);
  form.SetAttribute("NumTSF", Tsf->GetNum());
  R.AppendChild(form);
  R.AppendChild(tempshape && tempshape->count() > 0 ? tempshape->XMLPutIdInContainer(doc)
                                                    : doc.CreateElement(XmlName("Forms")));
  R.AppendChild(copies && copies->count() > 0 ? copies->XMLPutInContainer(doc) : doc.CreateElement(XmlName("Objects")));
  return R;
}

// Only the first copy is described, with its child elements and, when it has one, its
// construction. Without a copy the step comes back unchanged.
XmlElement AppliquerTsf::ToMac(XmlDocument& doc, XmlElement& step) {
  Shape* first = copies ? copies->item(0) : nullptr;
  if (!first || step.IsNull()) return step;
  XmlElement id = first->XMLPutIdINContainer(doc);
  id.AppendChild(first->XMLPutChildsInContainer(doc));
  step.AppendChild(id);
  if (XmlElement built = first->XMLPutConstructionInfoInContainer(doc); !built.IsNull()) step.AppendChild(built);
  return step;
}

// Changes nothing in the document, so a caller can refuse a record before touching anything.
// Chosen shapes and images must be equal in number and at least one: 2 shapes with 3 images fail.
bool AppliquerTsf::ReadRecord(const XmlElement& h, bool undo, Read& out) {
  WindContent* doc = Globals::CurrentContent;
  if (!doc || !Objects) return false;
  const XmlElement R = records::ChildElement(h, 0);
  const XmlElement form = records::ChildElement(R, 0);
  const std::vector<XmlElement> chosen = recordfields::Elements(records::ChildElement(R, 1));
  out.elements = recordfields::Elements(records::ChildElement(R, 2));
  Shape* supp = Objects->GetShape(records::Int(form, "Id"));
  out.tsf = tsfrecords::TsfAt(supp, records::Int(form, "NumTSF"));
  if (!out.tsf || chosen.size() != out.elements.size() || chosen.empty()) return false;
  for (const XmlElement& c : chosen)
    if (!Objects->GetShape(records::Int(c, "Id"))) return false;
  for (const XmlElement& e : out.elements) {
    const std::int64_t id = records::Int(e, "Id");
    Shape* image = id > 0 ? Objects->GetShape(id) : nullptr;
    if (!undo) {
      // The redo makes them again: the undo took them away.
      if (id <= 0 || image) return false;
      continue;
    }
    const ConstructionInfo* made = image ? image->ConstructedBy.get() : nullptr;
    // The transformation is compared by address: an image built by another one, even with the same
    // values, fails the whole record.
    if (!made || made->Oper != ConstructionCode::Image || made->TransformationAt(0) != out.tsf.get()) return false;
    out.images.push_back(image);
  }
  return true;
}

void AppliquerTsf::UndoOperation(const XmlElement& h) {
  Read r;
  if (!ReadRecord(h, true, r)) {
    records::Refuse();
    return;
  }
  // The images, their vertices, and whatever else their figures hold.
  std::unordered_set<std::int64_t> ids;
  // The identities go into a set, so a vertex shared by two images is listed once.
  for (Shape* image : r.images) {
    ids.insert(image->id);
    for (const Point* p : image->Points)
      if (p) ids.insert(p->id);
  }
  tsfrecords::FigureIds(h, "Created_Figures", ids);
  // Must come before DeleteShapes, because r.images holds plain pointers to shapes that are about
  // to go.
  for (Shape* image : r.images) r.tsf->removeconstructioninfos(image);
  if (Objects) Objects->unselectAll();
  records::DeleteShapes(ids, *Objects);
  ReDeleteCreatedFigures(h);
}

void AppliquerTsf::RedoOperation(const XmlElement& h) {
  WindContent* doc = Globals::CurrentContent;
  Read r;
  const XmlElement made = h.FirstElement("Created_Figures").FirstElement(XmlName("Objects"));
  // ReadRecord comes first in the test: it fails without a current document, so doc is not null
  // when ReloadReads is called.
  if (!ReadRecord(h, false, r) || (!made.IsNull() && !doc->ReloadReads(made))) {
    records::Refuse();
    return;
  }
  Tsf = r.tsf;
  CurrentItemToSet = 2;
  const XmlElement R = records::ChildElement(h, 0);
  SelectIdForms(R);
  // The copies must exist before reputids is given the recorded image elements, and DoOperation
  // comes last, once copies and figures are in place.
  CreerCopies();
  reputids(records::ChildElement(R, 2));
  records::ForgetFigures(h, "Created_Figures", *Objects);
  ReCreateCreatedFigures(h);
  DoOperation();
}
