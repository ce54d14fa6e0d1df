// The point drag's history record: its element, its redo, and the detach and
// re-attach steps that the record's "ModifiedFigures" states drive.
#include <cmath>
#include <memory>
#include <vector>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "operations/Modifier.h"
#include "operations/RecordFields.h"
#include "platform/NumberText.h"
#include "platform/XmlDocument.h"
#include "transform/ModifTimer.h"

namespace {

using recordfields::Elements;
using recordfields::Id;
using recordfields::Number;

// The shapes of a record's list whose identifiers the other list lacks.
std::vector<Shape*> Left(const std::vector<XmlElement>& before, const XmlElement& after, ObjectsList& objects,
                         Modifier& op) {
  // Keeps the order of the record and skips identifiers the document does not know. With 4, 7, 9
  // before and 4, 9 after, only shape 7 is returned.
  std::vector<Shape*> out;
  for (const XmlElement& c : before) {
    const double id = Val(c.GetAttribute("Id"));
    if (!op.FormeAbsente(id, after)) continue;
    if (Shape* s = objects.GetShape(Id(c))) out.push_back(s);
  }
  return out;
}

}  // namespace

// The order of the children matters: RedoOperation takes the first as the dragged point, and
// ReplacementElement accepts only the second, marked "Rempl" = "Ini". Without a held point the
// element stays empty, and RedoOperation ignores such a record.
XmlElement Modifier::ToXml(XmlDocument& doc) {
  XmlElement E = doc.CreateElement(GetName());
  if (!pointmobile) return E;
  XmlElement pt = pointmobile->XMLPutInContainer(doc);
  pt.SetAttribute("SX", StartPoint.x);
  pt.SetAttribute("SY", StartPoint.y);
  pt.SetAttribute("EX", EndPoint.x);
  pt.SetAttribute("EY", EndPoint.y);
  E.AppendChild(pt);
  if (animation) E.SetAttribute("Animation", "1");
  if (remplini) {
    XmlElement r = remplini->XMLPutInContainer(doc);
    r.SetAttribute("Rempl", "Ini");
    E.AppendChild(r);
  }
  return E;
}

// Moves the point again from its recorded start to its recorded end, either at once or through a
// timer that shows the way.
void Modifier::RedoOperation(const XmlElement& entry) {
  WindContent* doc = Globals::CurrentContent;
  const std::vector<XmlElement> top = Elements(entry);
  if (!doc || !Objects || top.empty()) return;
  const XmlElement& E = top.front();
  const std::vector<XmlElement> kids = Elements(E);
  if (kids.empty()) return;
  const XmlElement& pt = kids.front();
  // The whole record is read before anything changes: a record naming no
  // point, or with a position that is no number, changes nothing.
  auto* P = dynamic_cast<Point*>(Objects->GetShape(Id(pt)));
  const auto sx = Number(pt, "SX"), sy = Number(pt, "SY"), ex = Number(pt, "EX"), ey = Number(pt, "EY");
  const auto anim = Number(E, "Animation");
  if (!P || !sx || !sy || !ex || !ey || !anim) return;
  if (*anim == 1) animation = true;
  pointmobile = P;
  CurrentShape = P;
  // The detach comes before InitFigs, because it changes the links by which the figures are
  // gathered. A run along a support detaches nothing.
  if (!animation) DecrocherInitial(P, entry);
  InitFigs();
  StartPoint = BasicPoint(*sx, *sy);
  EndPoint = BasicPoint(*ex, *ey);
  Figs.enablemodifyall();
  // One sixtieth of the way. From (0, 0) to (120, 0) the step is (2, 0), long enough for a timed
  // replay when Trace is on; to (0.3, 0) it is 0.005 long, and the point moves at once.
  const BasicPoint step = (EndPoint - StartPoint) / 60.0;
  if (Globals::Config && Globals::Config->Trace && step.norme() > 0.01) {
    // Kept for EndReplay, which needs the entry to finish the redo after the timed moves.
    Temp = entry;
    Globals::dret = std::make_unique<ModifTimer>(this);
    return;
  }
  const BasicPoint target = EndPoint;
  // CompleteOperation ignores a place within 0.01 of EndPoint. Left at the target, EndPoint would
  // make the call below do nothing, so it goes back to the start first.
  EndPoint = StartPoint;
  CompleteOperation(target);
  ReDeleteDeletedFigures(entry);
  ReCreateCreatedFigures(entry);
  RedoneAsRecorded(entry);
}

bool Modifier::ModifiedLinks(const XmlElement& entry, Links& links) const {
  const XmlElement mf = entry.FirstDescendant("ModifiedFigures");
  const std::vector<XmlElement> states = Elements(mf);
  // The first state is the one before the drag and the second the one after; with fewer there is
  // nothing to compare.
  if (states.size() < 2) return false;
  const XmlElement& before = states[0];
  const XmlElement& after = states[1];
  links = {before.FirstDescendant("PtSur"), after.FirstDescendant("PtSur"), before.FirstDescendant("Parents"),
           after.FirstDescendant("Parents")};
  // A list of supports without any names no support to act on.
  return links.surBefore.IsNull() || !Elements(links.surBefore).empty();
}

XmlElement Modifier::ReplacementElement(const XmlElement& entry) const {
  const std::vector<XmlElement> top = Elements(entry);
  if (top.empty()) return XmlElement();
  const std::vector<XmlElement> kids = Elements(top.front());
  if (kids.size() < 2 || kids[1].GetAttribute("Rempl") != "Ini") return XmlElement();
  return kids[1];
}

bool Modifier::ReadLinkStep(Point* point, const XmlElement& entry, bool load, LinkStep& step) {
  // True with a null replacement means that only the supports need work. On false the callers
  // return before changing any link.
  if (!point || !Objects || !ModifiedLinks(entry, step.links)) return false;
  const Links& links = step.links;
  Point*& replacement = step.replacement;
  if (links.parBefore.IsNull()) return true;
  const XmlElement R = ReplacementElement(entry);
  if (R.IsNull()) return true;
  Shape* existing = Objects->GetShape(Id(R));
  // Without load, a replacement the document lacks makes the step fail instead of being created;
  // DecrocherInitial passes true, AccrocherInitial false.
  if (existing || !load) {
    replacement = dynamic_cast<Point*>(existing);
    if (!replacement) return false;
  } else {
    Shape* made = nullptr;
    try {
      made = Objects->XMLLoadObject(R);
    } catch (const std::exception&) {
      return false;
    }
    replacement = dynamic_cast<Point*>(made);
    if (!replacement) {
      // Loading has already put the shape in the document, so one that turns out to be no point is
      // taken out again.
      if (WindContent* doc = Globals::CurrentContent; doc && made) doc->removeobject(made);
      return false;
    }
  }
  step.left = Left(Elements(links.parBefore), links.parAfter, *Objects, *this);
  return true;
}

void Modifier::DecrocherInitial(Point* point, const XmlElement& entry) {
  // What the parents step needs is found before the supports step acts.
  LinkStep step;
  if (!ReadLinkStep(point, entry, true, step)) return;
  const auto& [links, replacement, left] = step;
  const XmlElement& surBefore = links.surBefore;
  const XmlElement& surAfter = links.surAfter;
  if (!surBefore.IsNull()) {
    const std::vector<XmlElement> sur = Elements(surBefore);
    // The support goes only when the state after no longer names it and the point still lies on
    // one. Both the record and the point are read at their first support.
    if (!sur.empty() && FormeAbsente(Val(sur.front().GetAttribute("Id")), surAfter) && point->PointSur() &&
        point->PointSur()->count() > 0)
      point->RemovePointSur(point->PointSur()->item(0));
  }
  if (!replacement) return;
  // Held in the member as well, so that ToXml can write the replacement as the second child.
  remplini = replacement;
  for (Shape* s : left) {
    // The shapes the point lost now use the replacement. AccrocherInitial passes the two points
    // the other way round to give them back.
    s->SubstitutePoint(remplini, point);
    remplini->Mobility();
    point->Mobility();
  }
}

// The reverse of DecrocherInitial: puts the point back on its support, then back into the shapes
// that had received the replacement.
void Modifier::AccrocherInitial(Point* point, const XmlElement& entry) {
  LinkStep step;
  if (!ReadLinkStep(point, entry, false, step)) return;
  const auto& [links, replacement, left] = step;
  const XmlElement& surBefore = links.surBefore;
  const XmlElement& surAfter = links.surAfter;
  if (!surBefore.IsNull()) {
    const std::vector<XmlElement> sur = Elements(surBefore);
    // ModifiedLinks has refused an empty list of supports, so there is a first one.
    const XmlElement& first = sur.front();
    Shape* S = Objects->GetShape(Id(first));
    const auto location = Number(first, "Location");
    const auto side = Number(first, "Numside");
    // Leaves before the parents step too, so a support that is missing or has unreadable numbers
    // changes no link at all.
    if (!S || !location || !side) return;
    // A support still named after the drag was never left: the point is only placed on it again.
    // Otherwise the support is added back, unless the point already has it or lies on two.
    if (!FormeAbsente(Val(first.GetAttribute("Id")), surAfter)) {
      point->PutOn(S);
    } else if (point->PointSur()->GetPosition(S) == -1 && point->PointSur()->count() < 2) {
      // PointSur, location and Numside run in parallel, one entry per support, so all three grow
      // together.
      point->EditRare().PointSur.edit().AddObject(S);
      point->EditRare().location.vec().push_back(*location);
      // The number read is cut toward zero to an integer: 1.9 gives 1 and -1.9 gives -1.
      point->EditRare().Numside.vec().push_back(static_cast<std::int64_t>(std::trunc(*side)));
      // forme follows the number of supports, going from 0 to 1 for a point that had none. It is
      // set before Mobility works out the point's freedom again.
      point->forme = point->PointSur()->count();
      S->SetPoint(point);
      point->Mobility();
    }
  }
  if (!replacement) return;
  remplini = replacement;
  for (Shape* s : left) s->SubstitutePoint(point, remplini);
}
