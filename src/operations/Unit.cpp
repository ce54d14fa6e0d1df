/*
 * Sets the document's unit of length or area from a shape under the mouse, or puts it back to 1.
 * MouseMove stores the highlighted shape and side that DoOperation later measures; GetShape has
 * already filtered the candidates by type. ToXml writes the new choice beside the former one kept
 * in oldsh and oldicot, so DoOperation must fill these before the document changes. Redo and undo
 * go through the same TakeLength, TakeArea and reset helpers, and call Refuse when a record's
 * shape or type cannot be applied.
 */
#include "operations/Unit.h"

#include <cmath>
#include <memory>

#include "app/Configuration.h"
#include "app/Debug.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/TracedException.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Shape.h"
#include "operations/OperationCodes.h"
#include "operations/RecordElements.h"
#include "operations/RecordForms.h"
#include "platform/Graphics.h"
#include "platform/Platform.h"
#include "platform/XmlDocument.h"
#include "shapes/Droite.h"

namespace {

bool IsSegment(const Shape* s) { return s && s->DroiteKind() == 2; }

// The length a unit shape and its side give: side k of a polygon (a cube's
// edge), a segment itself; none for any other shape or side.
std::optional<double> UnitLength(Shape* s, std::int64_t k) {
  if (!s) return std::nullopt;
  if (s->IsKindOf(ShapeKind::Polygon)) {
    const std::unique_ptr<Shape> side = k >= 0 ? s->GetSide(k) : nullptr;
    if (!side) return std::nullopt;
    return side->longueur(0);
  }
  // A segment measures itself, so k plays no part here, not even when it is -1.
  if (IsSegment(s)) return s->longueur(0);
  return std::nullopt;
}

bool IsSurface(Shape* s) {
  return s->IsKindOf(ShapeKind::Lacet) || s->IsKindOf(ShapeKind::StdCircle) || s->IsKindOf(ShapeKind::FreeCircle);
}

using records::Refuse;

// UL, SHUL and IcotUL change together: a length of 1 goes with no shape and side -1.
void ResetLength(WindContent& doc) {
  doc.UL = 1;
  doc.SHUL = nullptr;
  doc.IcotUL = -1;
}

void ResetArea(WindContent& doc) {
  doc.UA = 1;
  doc.SHUA = nullptr;
}

// The unit of length from shape s and its side k, as a record names them;
// false, nothing changed, when they give no length.
bool TakeLength(WindContent& doc, Shape* s, std::int64_t k) {
  // Measured before anything is written, so a refusal leaves the former unit whole. The 0.01 limit
  // is not applied here but in DoOperation; redo and undo take whatever length the shape now
  // gives.
  const std::optional<double> length = UnitLength(s, k);
  if (!length) return false;
  doc.SHUL = s;
  doc.IcotUL = k;
  doc.UL = *length;
  return true;
}

bool TakeArea(WindContent& doc, Shape* s) {
  if (!s || !IsSurface(s)) return false;
  doc.SHUA = s;
  // The area keeps its sign; only the limit tests elsewhere use its absolute value.
  doc.UA = s->aire();
  return true;
}

}  // namespace

void Unit::Constructor(std::int64_t type) {
  SelectOperation::Constructor();
  OpId = OperationCode::Unit;
  Type = type;
  icot = -1;
  // Types 2 and 3 need no shape, so they run here; Type must be set first because DoOperation
  // branches on it.
  if (Type == 2 || Type == 3) DoOperation();
}

std::string Unit::GetName() { return Dictionnaires::Lookup(LengthType() ? "PrefsUL" : "PrefsUA"); }

Shape* Unit::GetShape(const BasicPoint& p) {
  Operation::GetShape(p);
  if (!Visible || Visible->count() == 0) return nullptr;
  // Walked from the end so that a removal does not shift the places still to be visited.
  for (std::int64_t i = Visible->count() - 1; i >= 0; --i) {
    Shape* s = Visible->item(i);
    bool keep = true;
    // A closed chain that is no polygon has no side that measures.
    if (Type == 0) keep = IsSegment(s) || (s->IsKindOf(ShapeKind::Polygon) && s->PointOnSide(p) != -1);
    // An area of -4 stays a candidate through the absolute value, while 0.005 is dropped.
    if (Type == 1) keep = IsSurface(s) && std::fabs(s->aire()) > 0.01;
    if (!keep) Visible->RemoveObject(s);
  }
  return Visible->item(iobj);
}

void Unit::MouseMove(const BasicPoint& p) {
  if (Objects) Objects->unhighlightall();
  CurrentHighlightedShape = GetShape(p);
  // Only type 0 works with sides; for type 1 icot stays -1, which DoOperation requires of a Lacet
  // before taking its area.
  icot = CurrentHighlightedShape && Type == 0 ? CurrentHighlightedShape->PointOnSide(p) : -1;
  RepaintCanvas();
}

void Unit::Paint(Graphics& g) {
  Operation::Paint(g);
  Shape* s = CurrentHighlightedShape;
  const Couleur highlight = Globals::Config ? Globals::Config->HighlightColor : Couleur(255, 0, 0);
  // With a side chosen only that side is painted; otherwise the whole shape is lit for this one
  // paint and put back.
  if (s && s->IsKindOf(ShapeKind::Lacet) && icot != -1) {
    s->Paintside(g, icot, 2, highlight);
  } else if (s) {
    s->HighLight();
    s->PaintAll(g);
    s->UnHighLight();
  }
  g.Bold(true);
  using namespace Dictionnaires;
  display.clear();
  if (Type == 0) display = s ? Lookup("thissegment") + " ?" : choose() + asegment();
  if (Type == 1) display = s ? Lookup("thisform") + " ?" : choose() + aform();
  if (Type == 0 || Type == 1) Help(g, display);
}

void Unit::DoOperation() {
  WindContent* doc = Globals::CurrentContent;
  if (!doc) return;
  Shape* sh = CurrentHighlightedShape;
  std::unique_ptr<Shape> dr;
  try {
    if (LengthType()) {
      // The former unit is noted before any change, with -1 for none; oldicot keeps its earlier
      // value when no shape was the unit.
      oldsh = doc->SHUL ? doc->SHUL->id : -1;
      if (doc->SHUL) oldicot = doc->IcotUL;
    } else {
      oldsh = doc->SHUA ? doc->SHUA->id : -1;
    }
    if (sh) {
      if (Type == 0) {
        const std::optional<double> length = UnitLength(sh, icot);
        if (length && *length > 0.01) TakeLength(*doc, sh, icot);
      } else if (Type == 1) {
        const bool surface = (sh->IsKindOf(ShapeKind::Lacet) && icot == -1) || sh->IsKindOf(ShapeKind::Circle);
        if (surface && std::fabs(sh->aire()) > 0.01) {
          doc->UA = sh->aire();
          doc->SHUA = sh;
        }
      }
      // A chosen shape ends the work here; only the resets go on to AddToHistory and EndOperation
      // below.
      return;
    }
    if (Type == 2)
      ResetLength(*doc);
    else if (Type == 3)
      ResetArea(*doc);
    else
      return;
  } catch (...) {
    Debug d;
    d.setMethod(GetName(), "DoOperation");
    d.setVariable("dr", dr ? dr->GetId() : std::int64_t{-1});
    d.setVariable("sh", sh ? sh->GetId() : std::int64_t{-1});
    d.setVariable("type", Type);
    d.setVariable("icot", icot);
    RethrowWithTrace(d.getString());
  }
  // A reset is done and ended as it is made.
  AddToHistory();
  EndOperation();
}

XmlElement Unit::ToXml(XmlDocument& doc) {
  WindContent* d = Globals::CurrentContent;
  XmlElement e = doc.CreateElement(GetName());
  if (e.IsNull() || !d) return e;
  e.SetAttribute("Type", Type);
  if (Type == 0 && d->SHUL) {
    e.SetAttribute("SHUL", d->SHUL->id);
    // A segment is its own side: its redo reads the absent number as 0.
    if (d->SHUL->IsKindOf(ShapeKind::Polygon)) e.SetAttribute("IcotUL", d->IcotUL);
  }
  if (Type == 1 && d->SHUA) e.SetAttribute("SHUA", d->SHUA->id);
  if (Type == 2 || Type == 3) e.SetAttribute("Default", "1");
  XmlElement old = doc.CreateElement(Dictionnaires::Lookup("OldValue"));
  old.SetAttribute("OldSH", oldsh);
  if (LengthType()) old.SetAttribute("OldIcot", oldicot);
  e.AppendChild(old);
  return e;
}

void Unit::RedoOperation(const XmlElement& entry) {
  WindContent* doc = Globals::CurrentContent;
  const XmlElement R = records::ChildElement(entry, 0);
  if (!doc || !Objects || R.IsNull()) return;
  const std::int64_t type = records::Int(R, "Type");
  if (type < 0 || type > 3) return Refuse();
  Type = type;
  if (Type == 2) return ResetLength(*doc);
  if (Type == 3) return ResetArea(*doc);
  // A refused choice in a document without unit named no shape.
  const char* const shape = Type == 0 ? "SHUL" : "SHUA";
  if (R.GetAttribute(shape).empty()) return;
  Shape* s = Objects->GetShape(records::Int(R, shape));
  const bool taken = Type == 0 ? TakeLength(*doc, s, records::Int(R, "IcotUL")) : TakeArea(*doc, s);
  if (!taken) Refuse();
}

void Unit::UndoOperation(const XmlElement& entry) {
  WindContent* doc = Globals::CurrentContent;
  const XmlElement R = records::ChildElement(entry, 0);
  const XmlElement old = records::ChildElement(R, 0);
  if (!doc || !Objects || old.IsNull()) return;
  const std::int64_t type = records::Int(R, "Type");
  if (type < 0 || type > 3) return Refuse();
  // Set from the record before LengthType is asked, as it decides which unit goes back.
  Type = type;
  oldsh = records::Int(old, "OldSH");
  if (oldsh == -1) return LengthType() ? ResetLength(*doc) : ResetArea(*doc);
  // Any other identifier below 1 yields no shape, so the Take call fails and the record is
  // refused.
  Shape* s = oldsh > 0 ? Objects->GetShape(oldsh) : nullptr;
  const bool taken = LengthType() ? TakeLength(*doc, s, records::Int(old, "OldIcot")) : TakeArea(*doc, s);
  if (!taken) Refuse();
}
