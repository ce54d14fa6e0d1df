/*
 * Carries a chosen shape through one operation: a click selects it, runs DoOperation, records the
 * step and ends it. The choice lives in the document's own selection list, which tempshape points
 * to, so selecting through Objects changes what the operation acts on. Recording has to come
 * before EndOperation, which empties that list. Choixvalide decides whether a shape may be moved
 * without breaking figures built from it, and SelectIdForms and reputids bring selections and
 * identifiers back from a record.
 */
#include "operations/SelectOperation.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "app/Debug.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/TracedException.h"
#include "document/WindContent.h"
#include "geometry/MatrixnD.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "operations/RecordForms.h"
#include "platform/Graphics.h"
#include "platform/NumberText.h"
#include "platform/XmlDocument.h"
#include "platform/XmlNodeList.h"
#include "render/LSkull.h"
#include "transform/Transformation.h"

SelectOperation::SelectOperation() = default;
SelectOperation::~SelectOperation() = default;

namespace {

std::int64_t IntAttr(const XmlNode& e, const std::string& name) {
  // The fraction is dropped toward zero, so "2.9" reads as 2.
  return static_cast<std::int64_t>(std::trunc(Val(e.GetAttribute(name))));
}

std::vector<XmlElement> ChildElements(const XmlNode& e) {
  std::vector<XmlElement> out;
  // A null node gives an empty list, which lets callers pass on the result of a failed search
  // without testing it.
  for (XmlNode c = e.IsNull() ? XmlNode() : e.FirstChild(); !c.IsNull(); c = c.NextSibling())
    if (c.Type() == XmlNodeType::Element) out.push_back(c.AsElement());
  return out;
}

// The list of a shape's child points in its record, found by its name
// rather than its place, since labels come before it.
XmlElement ChildPoints(const XmlElement& shape) {
  for (const XmlElement& c : ChildElements(shape))
    if (c.Name() == "Childs") return c;
  return XmlElement();
}

}  // namespace

void SelectOperation::Constructor() {
  Operation::Constructor();
  // The pointer is borrowed from the object list, which keeps ownership. It is null without a
  // document, hence the tests on tempshape elsewhere.
  tempshape = Objects ? Objects->selection().get() : nullptr;
  Figs.RemoveAll();
  figsimges.RemoveAll();
  if (Objects) Objects->ReAttractingAll();
}

void SelectOperation::RunOnChoice() {
  // The selection must be in place first, because DoOperation works on tempshape.
  selection();
  Finished = false;
  SetWaitCursor();
  RefreshTitle();
  GuardedDoOperation();
}

void SelectOperation::RecordIfChanged(bool changed) {
  if (changed)
    AddToHistory();
  else
    Entry.Clear();
}

bool SelectOperation::HasCopy(const Shape* s) {
  return !s->IsKindOf(ShapeKind::Repere) && !s->IsKindOf(ShapeKind::Supphom);
}

void SelectOperation::GuardedDoOperation() {
  try {
    DoOperation();
  } catch (...) {
    Finished = true;
    SetArrowCursor();
    throw;
  }
}

void SelectOperation::MouseDown(const BasicPoint&) {
  // A press on an empty place only drops the selection; the operation is neither run nor ended.
  if (!CurrentHighlightedShape) {
    if (Objects) Objects->unselectAll();
    return;
  }
  RunOnChoice();
  // An operation that started an animation is recorded and ended by the
  // animation.
  if (Globals::dret) return;
  RecordIfChanged(ClickChanged());
  EndOperation();
}

void SelectOperation::MouseWheel() {
  if (!Visible || Visible->count() == 0) return;
  nobj = Visible->count();
  // Wraps to the first candidate after the last: with three, index 2 is followed by 0. The test
  // above guarantees that nobj is not zero.
  iobj = (iobj + 1) % nobj;
  if (CurrentHighlightedShape) CurrentHighlightedShape->UnHighLight();
  CurrentHighlightedShape = Visible->item(iobj);
  if (CurrentHighlightedShape) CurrentHighlightedShape->HighLight();
  if (!KeepsCurrentShape()) CurrentShape = CurrentHighlightedShape;
  RepaintCanvas();
}

void SelectOperation::paint(Graphics& g) {
  Operation::Paint(g);
  Shape* s = CurrentHighlightedShape;
  if (!s) return;
  WindContent* doc = Globals::CurrentContent;
  const Operation* cur = doc ? doc->CurrentOperation : nullptr;
  // The skeleton is built on first need and kept in nsk for later paints.
  if (!s->nsk && s->IsKindOf(ShapeKind::Lacet)) s->createskull();
  // When the current operation has colsep set and a side is designated, only that side is painted
  // in the highlight colour instead of the whole shape.
  if (s->IsKindOf(ShapeKind::Lacet) && !s->IsKindOf(ShapeKind::Cube) && cur && cur->colsep && side != -1 &&
      s->nsk) {
    if (auto* sk = dynamic_cast<LSkull*>(s->nsk.get()))
      sk->paintside(g, side, 1.5, Globals::Config ? Globals::Config->HighlightColor : Globals::red());
    return;
  }
  s->WhileHighlighted([&] { s->PaintAll(g); });
}

void SelectOperation::selection() {
  Shape* s = CurrentHighlightedShape;
  // Returning for a shape already selected is what keeps a multiple selection whole when one of
  // its members is pressed.
  if (!s || s->selected || !Objects) return;
  Objects->unselectAll();
  Objects->selectObject(s);
  s->tsp = false;
}

void SelectOperation::Highlight(Shape* s) {
  if (s) s->HighLight();
}

void SelectOperation::ImmediateDoOperation() {
  // Runs on the shapes selected beforehand, without a click. Unlike a click, it records the step
  // without asking ClickChanged.
  if (!tempshape || tempshape->count() == 0) return;
  SetWaitCursor();
  RefreshTitle();
  GuardedDoOperation();
  AddToHistory();
  EndOperation();
}

void SelectOperation::EndOperation() {
  ReinitAttraction();
  WindContent* doc = Globals::CurrentContent;
  if (Objects) {
    Objects->ReAttractingAll();
    Objects->unhighlightall();
  }
  if (doc) doc->CurrentfileUpToDate = false;
  RefreshTitle();
  if (Objects) Objects->unselectAll();
  CurrentShape = nullptr;
  RepaintCanvas();
  // Figs is emptied only after the base has ended the operation, while CurrentShape and the
  // selection are already cleared by then.
  Operation::EndOperation();
  Figs.RemoveAll();
  Finished = true;
  SetArrowCursor();
}

// --- Choice validation.

bool SelectOperation::Choixvalide(Shape* s) {
  try {
    // A null shape is simply refused, whereas a shape without a figure is an inconsistent document
    // and throws.
    if (!s) return false;
    if (s->MacConstructedby) return false;
    Figure* F = s->Fig;
    if (!F) throw std::runtime_error("shape without a figure");
    if (!F->PossibleDrag(this)) return false;
    // An index of -1 means no group. Otherwise the whole group must be draggable, so one member
    // whose figure refuses the drag refuses the choice.
    if (s->IDGroupe != -1 && Objects && s->IDGroupe >= 0 &&
        static_cast<std::size_t>(s->IDGroupe) < Objects->Groupes().size() && Objects->Groupes()[s->IDGroupe]) {
      const ObjectsList& grp = *Objects->Groupes()[static_cast<std::size_t>(s->IDGroupe)];
      for (std::int64_t i = 0; i < grp.count(); ++i) {
        Shape* m = grp.item(i);
        if (m && m->Fig && !m->Fig->PossibleDrag(this)) return false;
      }
    }
    for (std::int64_t i = 0; i < F->constructedfigs().count(); ++i) {
      Figure* C = F->constructedfigs().item(i);
      if (!C || C == F) continue;
      for (const auto& rec : C->Constructioninfos()) {
        // A figure built from F blocks the move when the support of its transformation lies in
        // that figure itself, or when it also depends on a third figure.
        if (rec.tsf && rec.tsf->supp && rec.tsf->supp->Fig == C) return false;
        Figure* src = rec.Source();
        if (src != F && src != C) return false;
      }
    }
    for (std::int64_t i = 0; i < F->Shapes.count(); ++i) {
      Shape* S = F->Shapes.item(i);
      if (!S || !S->tsfi()) continue;
      for (std::int64_t t = 0; t < S->tsfi()->count(); ++t) {
        Transformation* T = S->tsfi()->item(t);
        if (!T) continue;
        for (std::int64_t k = 0; k < T->constructedfigs.count(); ++k) {
          Figure* I = T->constructedfigs.item(k);
          if (!I || I == F) continue;
          for (const auto& rec : I->Constructioninfos()) {
            // Only constructions by T whose source is the image's own figure matter here; the
            // others are passed over.
            if (rec.tsf != T || rec.Source() != I) continue;
            const bool slide = MotionKind() == Slide && T->type == 1;
            const Point* c = TurnCentre();
            // The centre is compared by identity: another point at the same coordinates does not
            // count as the same centre.
            const bool turn = MotionKind() == Turn && T->type == 2 && c && T->supp && !T->supp->Points.empty() &&
                              T->supp->Points[0] == c;
            // Such an image allows only a slide when T has type 1, or a turn about T's own support
            // point when T has type 2. Any other motion refuses the shape.
            if (!slide && !turn) return false;
          }
        }
      }
    }
    return true;
  } catch (std::exception& e) {
    Debug d;
    d.setMethod(getString(), "Choixvalide");
    d.setVariable("s", s ? s->GetId() : std::int64_t{-1});
    // The exception goes on with the operation's name and the shape's id added to its text; -1
    // stands for a null shape.
    throw TracedException(std::string(e.what()) + d.getString());
  }
}

bool SelectOperation::CancelAttraction(Point* p) {
  Shape* a = CurrentAttractingShape;
  if (!p || !a) return false;
  // The attraction of the axes can be cancelled only if allparentsqcq holds for p.
  if (a->IsKindOf(ShapeKind::Repere) && !p->allparentsqcq()) return false;
  const std::int64_t c = p->Fig ? Figs.GetPosition(p->Fig) : -1;
  const std::int64_t m = a->Fig ? Figs.GetPosition(a->Fig) : -1;
  // Both figures must be in Figs, since their positions index the matrix and -1 would fall outside
  // it. An entry of 1 at (c, m) drops the attraction.
  if (c != m && c != -1 && m != -1 && Figs.Mat() && Figs.Mat()->At(c, m) == 1) {
    a->UnHighLight();
    CurrentAttractingShape = nullptr;
    return true;
  }
  return false;
}

// --- Records of the chosen shapes.

SelectOperation::PointForShape SelectOperation::MakePointFor(Shape* s, const BasicPoint& at) {
  WindContent* doc = Globals::CurrentContent;
  PointForShape made;
  // The shared pointer is taken before the figure leaves the document's list, so that the removal
  // cannot destroy it while the caller still needs it.
  made.kept = s->Fig ? s->Fig->Shared() : nullptr;
  if (doc && made.kept) {
    Entry.Deleting(made.kept.get());
    doc->TheFigs.RemoveFigure(made.kept.get());
  }
  Point* c = Objects->make<Point>(at);
  if (Figure* own = c->Fig) {
    // Holds the point's first figure alive until it has been taken off the list, even once the
    // point has left it.
    const std::shared_ptr<Figure> gone = own->Shared();
    c->RemoveFromFigure();
    if (doc) doc->TheFigs.RemoveFigure(own);
  }
  made.point = c;
  return made;
}

XmlElement SelectOperation::FormsOf(XmlDocument& doc, const ObjectsList& l) {
  // An empty selection gives a null element, which ToXML tests so as not to append it.
  if (l.count() == 0) return XmlElement();
  XmlElement F = doc.CreateElement(Dictionnaires::Lookup("Forms"));
  for (std::int64_t i = 0; i < l.count(); ++i)
    if (Shape* s = l.item(i)) F.AppendChild(s->XMLPutIdINContainer(doc));
  return F;
}

XmlElement SelectOperation::ToXML(XmlDocument& doc) {
  XmlElement E = doc.CreateElement(GetName());
  if (tempshape) {
    XmlElement F = FormsOf(doc, *tempshape);
    if (!F.IsNull()) E.AppendChild(F);
  }
  return E;
}

// The macro side's record is the history's: a subclass's own ToXML.
XmlElement SelectOperation::ToMac(XmlDocument& doc) { return ToXML(doc); }

void SelectOperation::SelectIdForms(const XmlElement& R) {
  if (!Objects) return;
  // The old selection goes even when the record turns out to list no shapes, so the result never
  // mixes old and recorded choices.
  Objects->unselectAll();
  if (!tempshape) return;
  XmlNodeList l = R.Xql(Dictionnaires::Lookup("Forms"));
  if (l.Length() == 0) return;
  for (const XmlElement& c : ChildElements(l.Item(0))) {
    const std::int64_t id = IntAttr(c, "Id");
    // An Id of 0 takes the first object of the list instead of a search by identifier. An
    // identifier that is not found is skipped.
    Shape* s = id != 0 ? Objects->GetShape(id) : Objects->item(0);
    if (s) tempshape->addShape(s);
  }
}

bool SelectOperation::FormeAbsente(double id, const XmlElement& L) {
  // With no list to look in, the shape counts as absent.
  if (L.IsNull()) return true;
  for (const XmlElement& c : ChildElements(L))
    if (id == Val(c.GetAttribute("Id"))) return false;
  return true;
}

bool SelectOperation::RecordFitsCopies(const std::vector<XmlElement>& kids, const std::string& typeName,
                                       const std::string& pointType) const {
  WindContent* doc = Globals::CurrentContent;
  // The record may list fewer shapes than there are copies, in which case the remaining copies
  // keep their identifiers; it may not list more. The caller has already made sure that copies and
  // the document exist.
  if (static_cast<std::int64_t>(kids.size()) > copies->count()) return false;
  for (std::size_t i = 0; i < kids.size(); ++i) {
    Shape* K = copies->item(static_cast<std::int64_t>(i));
    if (!K) return false;
    const std::int64_t id = IntAttr(kids[i], "Id");
    const std::int64_t plan = IntAttr(kids[i], "Plan");
    if (id <= 0 || plan < 0 || static_cast<std::size_t>(plan) >= doc->plans.size()) return false;
    // A point has no child points to compare, so its identifier and plan are enough.
    if (kids[i].GetAttribute(typeName) == pointType) continue;
    const std::vector<XmlElement> P = ChildElements(ChildPoints(kids[i]));
    // Extra child points in the record are accepted, but each of the copy's npts vertices needs
    // one, because reputids reads them by index.
    if (K->npts < 0 || static_cast<std::int64_t>(P.size()) < K->npts ||
        static_cast<std::int64_t>(K->Points.size()) < K->npts)
      return false;
    for (std::int64_t j = 0; j < K->npts; ++j)
      if (IntAttr(P[static_cast<std::size_t>(j)], "Id") <= 0 || !K->Points[static_cast<std::size_t>(j)]) return false;
  }
  return true;
}

void SelectOperation::reputids(const XmlElement& L) {
  WindContent* doc = Globals::CurrentContent;
  if (!doc || L.IsNull() || !copies) return;
  const std::vector<XmlElement> kids = ChildElements(L);
  const std::string pointType = Dictionnaires::Lookup("Point");
  const std::string typeName = Dictionnaires::Lookup("Type");
  // Everything is checked before anything changes: a bad record leaves the
  // document as it was.
  if (!RecordFitsCopies(kids, typeName, pointType)) {
    records::Refuse();
    return;
  }
  for (std::size_t i = 0; i < kids.size(); ++i) {
    const XmlElement& C = kids[i];
    Shape* K = copies->item(static_cast<std::int64_t>(i));
    K->id = IntAttr(C, "Id");
    K->plan = IntAttr(C, "Plan");
    // The document's plan table must name the new identifier, or the slot would still refer to the
    // one the copy had before.
    doc->plans[static_cast<std::size_t>(K->plan)] = K->id;
    Shape* chosen = tempshape ? tempshape->item(static_cast<std::int64_t>(i)) : nullptr;
    // Copies and chosen shapes correspond by position, and a group is taken from the record only
    // when the chosen shape had one.
    if (chosen && chosen->IDGroupe >= 0) K->IDGroupe = IntAttr(C, "IdGroupe");
    if (C.GetAttribute(typeName) != pointType) {
      const std::vector<XmlElement> P = ChildElements(ChildPoints(C));
      for (std::int64_t j = 0; j < K->npts; ++j)
        K->Points[static_cast<std::size_t>(j)]->id = IntAttr(P[static_cast<std::size_t>(j)], "Id");
    }
  }
  // The identifiers were written straight into the shapes and points, so the object list is
  // brought up to date once all of them are final.
  doc->TheObjects.updateids();
}
