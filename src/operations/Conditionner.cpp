/*
 * Ties a shape, sctxt, to a point lying on two shapes, or unties it. The link is held at both
 * ends, in the shape's conditionedby and in the point's conditioned list, and both ends have to
 * change together. The state of sctxt decides the direction: an existing condition is removed on a
 * mouse move, otherwise the highlighted point is linked. oldcondby remembers that direction for
 * the record, which undo and redo then apply backwards or forwards.
 */
#include "operations/Conditionner.h"

#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "operations/RecordElements.h"
#include "platform/XmlDocument.h"

namespace {

// A null shape gives false, so the highlighted shape can be passed without a test. The count must
// be exactly 2.
bool OnTwoShapes(const Shape* s) {
  const auto* p = dynamic_cast<const Point*>(s);
  return p && p->PointSur() && p->PointSur()->count() == 2;
}

}  // namespace

void Conditionner::Constructor(Shape* s) {
  SelectOperation::Constructor();
  OpId = OperationCode::Conditionner;
  sctxt = s;
}

std::string Conditionner::GetName() { return Dictionnaires::Lookup("Conditionner"); }

Shape* Conditionner::GetShape(const BasicPoint& p) {
  Operation::GetShape(p);
  if (!Visible) return nullptr;
  for (std::int64_t i = Visible->count() - 1; i >= 0; --i) {
    Shape* s = Visible->item(i);
    // A point would wait for itself, or for a support it conditions.
    if (!OnTwoShapes(s) || s == sctxt || static_cast<Point*>(s)->PointSur()->GetPosition(sctxt) != -1)
      Visible->RemoveObject(s);
  }
  nobj = Visible->count();
  if (nobj == 0) return nullptr;
  // The removals may leave iobj past the end: with iobj 2 and two points left, the choice returns
  // to the first.
  if (iobj >= nobj) iobj = 0;
  return Visible->item(iobj);
}

void Conditionner::MouseMove(const BasicPoint& p) {
  if (sctxt && sctxt->conditionedby) {
    DoOperation();
    // The operation has already ended here, so the record relies on sctxt and oldcondby outliving
    // EndOperation.
    if (changed_) AddToHistory();
    return;
  }
  SelectOperation::MouseMove(p);
}

void Conditionner::Paint(Graphics& g) {
  using Dictionnaires::Lookup;
  paint(g);
  display = OnTwoShapes(CurrentHighlightedShape) ? Lookup("thispoint") + " ?"
                                                 : Lookup("Choose") + Lookup("apoint") + Lookup("inter");
  Help(g, display);
}

// Needs sctxt set, which ReadRecord does before undo and redo come here.
void Conditionner::Set(Point* p) {
  sctxt->conditionedby = p;
  p->EditRare().conditioned.edit().addShape(sctxt);
}

void Conditionner::Remove(Point* p) {
  sctxt->conditionedby = nullptr;
  if (p->conditioned()) p->EditRare().conditioned.edit().RemoveObject(sctxt);
}

void Conditionner::DoOperation() {
  // A step that enters neither branch below then reports no change.
  changed_ = false;
  if (sctxt && sctxt->conditionedby) {
    // Taken before Remove clears the field. Not being null, it later makes ToXML write "Condi" 0
    // and supplies the point's identifier.
    oldcondby = sctxt->conditionedby;
    Remove(oldcondby);
    changed_ = true;
    EndOperation();
  } else if (sctxt && OnTwoShapes(CurrentHighlightedShape) && CurrentHighlightedShape != sctxt) {
    auto* h = static_cast<Point*>(CurrentHighlightedShape);
    oldcondby = nullptr;
    sctxt->conditionedby = h;
    // The position test keeps the shape from being listed twice on the same point.
    if (!h->conditioned() || h->conditioned()->GetPosition(sctxt) == -1) h->EditRare().conditioned.edit().AddObject(sctxt);
    changed_ = true;
    EndOperation();
  }
  if (WindContent* doc = Globals::CurrentContent)
    if (doc->CurrentOperation == this) doc->CurrentOperation = nullptr;
  RefreshTitle();
}

XmlElement Conditionner::ToXML(XmlDocument& d) {
  XmlElement r = d.CreateElement(GetName());
  if (r.IsNull() || !sctxt) return r;
  r.AppendChild(sctxt->XMLPutIdINContainer(d));
  r.SetAttribute("Condi", oldcondby ? "0" : "1");
  // After a removal conditionedby is null, so the point comes from oldcondby.
  if (Point* p = sctxt->conditionedby ? sctxt->conditionedby : oldcondby) r.SetAttribute("Point", p->id);
  return r;
}

Point* Conditionner::ReadRecord(const XmlElement& h, std::int64_t& condi) {
  const XmlElement R = records::ChildElement(h, 0);
  if (R.IsNull() || !Objects) return nullptr;
  XmlElement form;
  for (const XmlElement& e : recordfields::Elements(R))
    if (e.Name() == XmlName("Form")) {
      form = e;
      break;
    }
  if (form.IsNull()) return nullptr;
  condi = records::Int(R, "Condi");
  if (condi != 0 && condi != 1) return nullptr;
  Shape* s = Objects->GetShape(records::Int(form, "Id"));
  auto* p = dynamic_cast<Point*>(Objects->GetShape(records::Int(R, "Point")));
  // The same rule as in GetShape: a point may not condition itself or a shape it lies on.
  if (!s || !p || p == s || (p->PointSur() && p->PointSur()->GetPosition(s) != -1)) return nullptr;
  // Set only once everything fits, so a rejected record leaves sctxt as it was.
  sctxt = s;
  return p;
}

void Conditionner::UndoOperation(const XmlElement& h) {
  std::int64_t condi = 0;
  Point* p = ReadRecord(h, condi);
  if (!p) return;
  // Undoing a condition that was set removes it, and undoing a removal sets it again; redo tests
  // for the opposite value.
  if (condi == 1)
    Remove(p);
  else
    Set(p);
}

void Conditionner::RedoOperation(const XmlElement& h) {
  std::int64_t condi = 0;
  Point* p = ReadRecord(h, condi);
  if (!p) return;
  if (condi == 0)
    Remove(p);
  else
    Set(p);
}
