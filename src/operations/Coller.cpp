#include "operations/Coller.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "operations/OperationCodes.h"
#include "operations/RecordElements.h"
#include "operations/RecordFields.h"
#include "operations/RecordForms.h"
#include "platform/Platform.h"
#include "platform/XmlDocument.h"

namespace {

ObjectsList* Clipboard() { return App ? App->Tampon.get() : nullptr; }

// A point that ended its construction as a free point (with a figure of
// its own) and got a record or a support since: it is filed again, with
// the shapes it now depends on.
void Refile(Point* p) {
  WindContent* doc = Globals::CurrentContent;
  if (!p || !doc) return;
  if (Figure* own = p->Fig) {
    const std::shared_ptr<Figure> gone = own->Shared();
    p->RemoveFromFigure();
    if (own->Shapes.count() == 0) doc->TheFigs.RemoveFigure(own);
  }
  p->EndConstruction();
}

// A vertex a copy made and gave up for a shared one: it leaves the
// document with its figure.
void DropOrphan(Point* p) {
  WindContent* doc = Globals::CurrentContent;
  if (!p || !p->parents.empty()) return;
  if (!doc) return;
  Figure* f = p->Fig;
  const std::shared_ptr<Figure> keep = f ? f->Shared() : nullptr;
  p->Delete();
  if (f && f->Shapes.count() == 0) doc->TheFigs.RemoveFigure(f);
}

bool IsFixedPoint(const Shape* s) {
  return s->ConstructedBy && s->ConstructedBy->Oper == ConstructionCode::FixedPoint;
}

}  // namespace

void Coller::Constructor() {
  SelectOperation::Constructor();
  OpId = OperationCode::Coller;
  if (Objects) Objects->unselectAll();
  copies = std::make_unique<ObjectsList>(false);
}

std::string Coller::GetName() { return Dictionnaires::Lookup("EditPaste"); }

void Coller::MouseDown(const BasicPoint&) {
  ObjectsList* clip = Clipboard();
  if (!clip || clip->count() == 0) return;
  tempshape = clip;
  Finished = false;
  SetWaitCursor();
  GuardedDoOperation();
  // The record names the copies, which the end forgets.
  AddToHistory();
  EndOperation();
}

void Coller::DoOperation() {
  ObjectsList* clip = Clipboard();
  if (!clip || clip->count() == 0 || !Objects) return;
  if (!copies) copies = std::make_unique<ObjectsList>(false);
  copies->RemoveAll();
  const BasicPoint m = Muser();
  Shape* F = clip->item(0);
  BasicPoint a = m;
  if (auto* p = dynamic_cast<Point*>(F))
    a = p->Bpt;
  else if (!F->Points.empty() && F->Points[0])
    a = F->Points[0]->Bpt;
  const BasicPoint v = m - a;

  if (clip->count() == 1) {
    if (auto* P = dynamic_cast<Point*>(F)) {
      auto* copy = static_cast<Point*>(P->Paste(*Objects, P->Bpt + v, CurrentHighlightedShape));
      clip->RemoveAll();
      clip->AddObject(copy);
      if (copy->PointSur() && copy->PointSur()->count() > 0) {
        // Filed with the shapes it lies on: their figures give way to the
        // one it joins, and the undo gives them back.
        for (std::int64_t k = 0; k < copy->PointSur()->count(); ++k)
          if (Shape* on = copy->PointSur()->item(k)) Entry.Deleting(on->Fig);
        Refile(copy);
      } else {
        copy->EndConstruction();
      }
      copies->AddObject(copy);
      Entry.Created(copy->Fig);
      return;
    }
  }
  ObjectsList copied(false);
  MakeCopies(*clip, copied, *Objects, v, true);
  for (std::int64_t i = 0; i < copies->count(); ++i) Entry.Created(copies->item(i)->Fig);
}

void Coller::MakeCopies(ObjectsList& clip, ObjectsList& copied, ObjectsList& into, const BasicPoint& v,
                        bool inDocument) {
  ObjectsList* const chosen = tempshape;
  tempshape = &copied;
  copies->RemoveAll();
  copied.RemoveAll();
  const std::vector<Shape*> shapes(clip.Objects.begin(), clip.Objects.end());
  for (Shape* S : shapes) {
    if (!S) continue;
    auto* P = dynamic_cast<Point*>(S);
    Shape* c = P ? P->Paste(into, P->Bpt + v) : S->Paste(into, v);
    if (!c) continue;
    copied.AddObject(S);
    copies->AddObject(c);
    const std::int64_t i = copied.count() - 1;
    const std::vector<Point*> made = c->Points;
    IdentifyPointsinCopies(c, i);
    if (inDocument)
      for (Point* q : made)
        if (std::find(c->Points.begin(), c->Points.end(), q) == c->Points.end()) DropOrphan(q);
    const bool rebuilt = P && S->centerordivpoint() && !IsFixedPoint(S);
    if (rebuilt) copiercenterordivpoint(S, c, i);
    c->pastelabs(S);
    if (inDocument) {
      if (!P) {
        c->EndConstruction();
        c->AddToFigure();
      } else if (c->ConstructedBy) {
        Refile(static_cast<Point*>(c));
      }
    }
    c->nonpointed = S->nonpointed;
  }
  if (inDocument) {
    LierGroupes();
    if (WindContent* doc = Globals::CurrentContent) doc->Optimize();
  }
  tempshape = chosen;
}

void Coller::copiercenterordivpoint(Shape* S, Shape* c, std::int64_t i) {
  auto* point = dynamic_cast<Point*>(c);
  if (!S || !point || !S->ConstructedBy || !tempshape || !copies) return;
  Shape* src = S->ConstructedBy->Shape;
  std::int64_t idx = -1;
  for (std::int64_t j = 0; j < i && j < tempshape->count(); ++j)
    if (tempshape->item(j) == src) {
      idx = j;
      break;
    }
  if (idx == -1) return;
  Shape* cs = copies->item(idx);
  if (!cs) return;
  const ConstructionInfo& theirs = *S->ConstructedBy;
  std::vector<ConstructionInfo::Datum> data;
  if (theirs.Oper == ConstructionCode::DivisionPoint) {
    // A division point whose ends are not vertices of its source has no
    // ends among the copy's vertices: it stays a free copy.
    const std::int64_t k0 = src->GetIndexPoint(dynamic_cast<Point*>(theirs.ShapeAt(0)));
    const std::int64_t k1 = src->GetIndexPoint(dynamic_cast<Point*>(theirs.ShapeAt(1)));
    if (k0 < 0 || k1 < 0 || static_cast<std::size_t>(std::max(k0, k1)) >= cs->Points.size() ||
        theirs.Data.size() < 4)
      return;
    data.push_back(static_cast<Shape*>(cs->Points[static_cast<std::size_t>(k0)]));
    data.push_back(static_cast<Shape*>(cs->Points[static_cast<std::size_t>(k1)]));
    // The count of parts and the index, and the side of a chain the
    // division lies on, hold for the copy as they are.
    data.insert(data.end(), theirs.Data.begin() + 2, theirs.Data.end());
  }
  c->SetConstructedBy(cs, theirs.Oper);
  c->ConstructedBy->Data = std::move(data);
  // Where the update of a constructed point puts it; a self-intersection
  // point stays where the paste put it.
  point->repositioncstedpoint();
}

void Coller::EndOperation() {
  SelectOperation::EndOperation();
  if (copies) copies->RemoveAll();
  tempshape = Clipboard();
}

XmlElement Coller::ToXML(XmlDocument& doc) {
  XmlElement e = doc.CreateElement(GetName());
  if (!e.IsNull() && copies) {
    XmlElement forms = FormsOf(doc, *copies);
    if (!forms.IsNull()) e.AppendChild(forms);
  }
  return e;
}

void Coller::UndoOperation(const XmlElement& h) {
  WindContent* doc = Globals::CurrentContent;
  const XmlElement R = records::ChildElement(h, 0);
  std::vector<Shape*> pasted;
  if (!doc || !Objects) return;
  if (!records::FormsShapes(R, *Objects, pasted)) {
    records::Refuse();
    return;
  }
  Objects->unselectAll();
  {
    WindContent::RemovalBatch batch(*doc);
    for (auto it = pasted.rbegin(); it != pasted.rend(); ++it) (*it)->Delete();
  }
  records::ForgetFigures(h, "Created_Figures", *Objects);
  ReDeleteCreatedFigures(h);
  ReCreateDeletedFigures(h);
  Objects->unselectAll();
  if (Globals::wnd) Globals::wnd->Refresh();
}

void Coller::RedoOperation(const XmlElement& h) {
  ReDeleteDeletedFigures(h);
  if (!PointCopiesAgain(h)) {
    records::Refuse();
    return;
  }
  ReCreateCreatedFigures(h);
}

bool Coller::PointCopiesAgain(const XmlElement& h) {
  // A point copy lying on a shape is written inside that shape only, where
  // the figures' reading, which reads the shapes the document lacks, does
  // not look: it is made again from there, on its shapes.
  if (!Objects) return false;
  const XmlElement forms = records::ChildElement(records::ChildElement(h, 0), 0);
  const XmlElement created = h.FirstElement("Created_Figures").FirstElement(XmlName("Objects"));
  for (const XmlElement& f : recordfields::Elements(forms)) {
    const std::int64_t id = recordfields::Id(f);
    if (id <= 0 || Objects->GetShape(id)) continue;
    XmlElement element;
    for (const XmlElement& holder : recordfields::Elements(created))
      for (const XmlElement& c : recordfields::Elements(holder.FirstElement("Childs")))
        if (element.IsNull() && recordfields::Id(c) == id && !c.FirstElement("PointSur").IsNull()) element = c;
    if (element.IsNull()) continue;
    try {
      Point* q = Objects->makeFromElement<Point>(element);
      Objects->updateids();
      q->XMLReadCarac(element);
    } catch (const std::exception&) {
      return false;
    }
  }
  return true;
}

void Coller::KeepClipboardApart(const WindContent& doc) {
  ObjectsList* clip = Clipboard();
  if (!clip || clip->count() == 0) return;
  bool held = false;
  for (Shape* s : clip->Objects) held = held || (s && s->objects == &doc.TheObjects);
  if (!held) return;
  // The copies are made outside any document: none files them.
  struct Restore {
    WindContent* doc = Globals::CurrentContent;
    ~Restore() { Globals::CurrentContent = doc; }
  } restore;
  Globals::CurrentContent = nullptr;
  Coller maker;
  maker.copies = std::make_unique<ObjectsList>(false);
  ObjectsList copied(false);
  maker.MakeCopies(*clip, copied, *clip, BasicPoint(0, 0), false);
  std::vector<Shape*> kept(maker.copies->Objects.begin(), maker.copies->Objects.end());
  // What a paste reads of each shape besides: its group and, for a point
  // on one shape, that support's kind and the point's place on it.
  for (std::size_t k = 0; k < kept.size(); ++k) {
    Shape* S = copied.item(static_cast<std::int64_t>(k));
    Shape* c = kept[k];
    c->IDGroupe = S->IDGroupe;
    auto* P = dynamic_cast<Point*>(S);
    auto* q = dynamic_cast<Point*>(c);
    if (!P || !q || !P->PointSur() || P->PointSur()->count() != 1 || P->location().empty() || P->Numside().empty()) continue;
    Shape* support = P->PointSur()->item(0);
    Shape* own = support ? support->Paste(*clip, BasicPoint(0, 0)) : nullptr;
    if (!own) continue;
    q->EditRare().PointSur.edit().addShape(own);
    q->EditRare().location.push_back(P->location()[0]);
    q->EditRare().Numside.push_back(P->Numside()[0]);
    own->SetPoint(q);
    q->forme = 1;
  }
  clip->RemoveAll();
  for (Shape* c : kept) clip->AddObject(c);
}
