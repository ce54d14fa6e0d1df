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
  std::vector<Shape*> out;
  for (const XmlElement& c : before) {
    const double id = Val(c.GetAttribute("Id"));
    if (!op.FormeAbsente(id, after)) continue;
    if (Shape* s = objects.GetShape(Id(c))) out.push_back(s);
  }
  return out;
}

}  // namespace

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
  if (!animation) DecrocherInitial(P, entry);
  InitFigs();
  StartPoint = BasicPoint(*sx, *sy);
  EndPoint = BasicPoint(*ex, *ey);
  Figs.enablemodifyall();
  const BasicPoint step = (EndPoint - StartPoint) / 60.0;
  if (Globals::Config && Globals::Config->Trace && step.norme() > 0.01) {
    Temp = entry;
    Globals::dret = std::make_unique<ModifTimer>(this);
    return;
  }
  const BasicPoint target = EndPoint;
  EndPoint = StartPoint;
  CompleteOperation(target);
  ReDeleteDeletedFigures(entry);
  ReCreateCreatedFigures(entry);
}

bool Modifier::ModifiedStates(const XmlElement& entry, XmlElement& before, XmlElement& after) const {
  const XmlElement mf = entry.FirstDescendant("ModifiedFigures");
  const std::vector<XmlElement> states = Elements(mf);
  if (states.size() < 2) return false;
  before = states[0];
  after = states[1];
  // A list of supports without any names no support to act on.
  const XmlElement sur = before.FirstDescendant("PtSur");
  return sur.IsNull() || !Elements(sur).empty();
}

XmlElement Modifier::ReplacementElement(const XmlElement& entry) const {
  const std::vector<XmlElement> top = Elements(entry);
  if (top.empty()) return XmlElement();
  const std::vector<XmlElement> kids = Elements(top.front());
  if (kids.size() < 2 || kids[1].GetAttribute("Rempl") != "Ini") return XmlElement();
  return kids[1];
}

void Modifier::DecrocherInitial(Point* point, const XmlElement& entry) {
  XmlElement before, after;
  if (!point || !Objects || !ModifiedStates(entry, before, after)) return;
  const XmlElement surBefore = before.FirstDescendant("PtSur");
  const XmlElement surAfter = after.FirstDescendant("PtSur");
  const XmlElement parBefore = before.FirstDescendant("Parents");
  const XmlElement parAfter = after.FirstDescendant("Parents");
  // What the parents step needs is found before the supports step acts.
  Point* replacement = nullptr;
  std::vector<Shape*> left;
  if (!parBefore.IsNull()) {
    const XmlElement R = ReplacementElement(entry);
    if (!R.IsNull()) {
      Shape* existing = Objects->GetShape(Id(R));
      if (existing) {
        replacement = dynamic_cast<Point*>(existing);
        if (!replacement) return;
      } else {
        Shape* made = nullptr;
        try {
          made = Objects->XMLLoadObject(R);
        } catch (const std::exception&) {
          return;
        }
        replacement = dynamic_cast<Point*>(made);
        if (!replacement) {
          if (WindContent* doc = Globals::CurrentContent; doc && made) doc->removeobject(made);
          return;
        }
      }
      left = Left(Elements(parBefore), parAfter, *Objects, *this);
    }
  }
  if (!surBefore.IsNull()) {
    const std::vector<XmlElement> sur = Elements(surBefore);
    if (!sur.empty() && FormeAbsente(Val(sur.front().GetAttribute("Id")), surAfter) && point->PointSur &&
        point->PointSur->count() > 0)
      point->RemovePointSur(point->PointSur->item(0));
  }
  if (!replacement) return;
  remplini = replacement;
  for (Shape* s : left) {
    s->SubstitutePoint(remplini, point);
    remplini->Mobility();
    point->Mobility();
  }
}

void Modifier::AccrocherInitial(Point* point, const XmlElement& entry) {
  XmlElement before, after;
  if (!point || !Objects || !ModifiedStates(entry, before, after)) return;
  const XmlElement surBefore = before.FirstDescendant("PtSur");
  const XmlElement surAfter = after.FirstDescendant("PtSur");
  const XmlElement parBefore = before.FirstDescendant("Parents");
  const XmlElement parAfter = after.FirstDescendant("Parents");
  Point* replacement = nullptr;
  std::vector<Shape*> left;
  if (!parBefore.IsNull()) {
    const XmlElement R = ReplacementElement(entry);
    if (!R.IsNull()) {
      replacement = dynamic_cast<Point*>(Objects->GetShape(Id(R)));
      if (!replacement) return;
      left = Left(Elements(parBefore), parAfter, *Objects, *this);
    }
  }
  if (!surBefore.IsNull()) {
    const std::vector<XmlElement> sur = Elements(surBefore);
    const XmlElement& first = sur.front();
    Shape* S = Objects->GetShape(Id(first));
    const auto location = Number(first, "Location");
    const auto side = Number(first, "Numside");
    if (!S || !location || !side) return;
    if (!FormeAbsente(Val(first.GetAttribute("Id")), surAfter)) {
      point->PutOn(S);
    } else if (point->PointSur->GetPosition(S) == -1 && point->PointSur->count() < 2) {
      point->PointSur.edit().AddObject(S);
      point->location.vec().push_back(*location);
      point->Numside.vec().push_back(static_cast<std::int64_t>(std::trunc(*side)));
      point->forme = point->PointSur->count();
      S->SetPoint(point);
      point->Mobility();
    }
  }
  if (!replacement) return;
  remplini = replacement;
  for (Shape* s : left) s->SubstitutePoint(point, remplini);
}
