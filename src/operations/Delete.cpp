#include "operations/Delete.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "app/AppWindow.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "model/FigsList.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/PlanIndex.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/WalkGuard.h"
#include "operations/OperationCodes.h"
#include "operations/RecordElements.h"
#include "operations/RecordForms.h"
#include "operations/TsfRecords.h"
#include "platform/Platform.h"
#include "platform/XmlDocument.h"
#include "render/CustomCanvas1.h"
#include "transform/Transformation.h"

namespace {

struct DeletionWalk {};

// The figures of the document's list, to tell the ones a step adds.
std::unordered_set<const Figure*> FiguresOf(const FigsList& figs) {
  std::unordered_set<const Figure*> out;
  for (std::int64_t i = 0; i < figs.count(); ++i) out.insert(figs.item(i));
  return out;
}

}  // namespace

void Delete::Constructor() {
  SelectOperation::Constructor();
  OpId = OperationCode::Delete;
  RefreshTitle();
}

std::string Delete::GetName() { return Dictionnaires::Lookup("EditDelete"); }

Shape* Delete::GetShape(const BasicPoint& p) {
  Operation::GetShape(p);
  if (!Visible || Visible->count() == 0) return nullptr;
  for (std::int64_t i = Visible->count() - 1; i >= 0; --i) {
    auto* q = dynamic_cast<Point*>(Visible->item(i));
    if (q && !q->isolated()) {
      Visible->RemoveObject(q);
      nobj = Visible->count();
    }
  }
  return Visible->count() == 0 ? nullptr : Visible->item(iobj);
}

void Delete::Highlight(Shape* s) {
  if (!s || s->Highlighted) return;
  // A loop of links read from a document ends; each shape is walked once.
  WalkGuard<DeletionWalk> walk(s);
  if (!walk.First()) return;
  auto* p = dynamic_cast<Point*>(s);
  if (p) {
    const std::vector<Shape*> parents = p->parents;
    for (Shape* P : parents)
      if (P && P->GetIndexPoint(p) != -1 && P->id < s->id) Highlight(P);
  }
  const std::vector<Shape*> built = s->ConstructedShapes.vector();
  for (auto it = built.rbegin(); it != built.rend(); ++it) Highlight(*it);
  const std::vector<Shape*> macro = s->MacConstructedShapes().vector();
  for (auto it = macro.rbegin(); it != macro.rend(); ++it) Highlight(*it);
  if (s->tsfi())
    for (std::int64_t t = 0; t < s->tsfi()->count(); ++t)
      if (Transformation* T = s->tsfi()->item(t)) {
        const std::vector<Shape*> images = T->Constructedshapes;
        for (Shape* image : images) Highlight(image);
      }
  if (!s->Highlighted) {
    todelete.push_back(s);
    s->HighLight();
  }
  if (p) {
    const std::vector<Shape*> parents = p->parents;
    for (Shape* P : parents)
      if (P && P->GetIndexPoint(p) != -1) Highlight(P);
  } else {
    const std::vector<Point*> childs = s->Childs;
    for (Point* c : childs)
      if (c && s->id < c->id) Highlight(c);
  }
}

void Delete::MouseMove(const BasicPoint& p) {
  todelete.clear();
  if (Objects) Objects->unhighlightall();
  RepaintCanvas();
  if (Shape* s = GetShape(p)) Highlight(s);
}

void Delete::MouseWheel() {
  todelete.clear();
  if (Objects) Objects->unhighlightall();
  CurrentHighlightedShape = nullptr;
  if (!Visible || Visible->count() == 0) return;
  nobj = Visible->count();
  iobj = (iobj + 1) % nobj;
  CurrentHighlightedShape = Visible->item(iobj);
  Highlight(CurrentHighlightedShape);
  if (auto* q = dynamic_cast<Point*>(CurrentHighlightedShape)) {
    const std::vector<Shape*> parents = q->parents;
    for (Shape* P : parents) Highlight(P);
  }
  RepaintCanvas();
}

void Delete::MouseDown(const BasicPoint&) {
  Finished = false;
  SetWaitCursor();
  GuardedDoOperation();
  AddToHistory();
  EndOperation();
}

void Delete::DoOperation() {
  deleted_.clear();
  builtPlaces_.clear();
  WindContent* doc = Globals::CurrentContent;
  if (todelete.empty() || !doc || !Objects) return;
  CurrentHighlightedShape = nullptr;
  std::stable_sort(todelete.begin(), todelete.end(), [](const Shape* a, const Shape* b) { return a->id < b->id; });
  Figs.RemoveAll();
  for (Shape* s : todelete) {
    Objects->selectObject(s);
    if (s->Fig) Figs.AddObject(s->Fig);
    deleted_.push_back(s);
  }
  // A shape read back by the undo joins the end of its source's built
  // shapes, which the document writes in their order: its place is kept.
  const std::unordered_set<const Shape*> going(todelete.begin(), todelete.end());
  // Each source's list is walked once.
  std::unordered_set<const Shape*> sources;
  for (Shape* s : todelete)
    if (Shape* source = s->ConstructedBy ? s->ConstructedBy->Shape : nullptr;
        source && !going.count(source) && sources.insert(source).second) {
      const std::vector<Shape*>& built = source->ConstructedShapes.vector();
      for (std::size_t k = 0; k < built.size(); ++k)
        if (Shape* c = built[k]; c && going.count(c) && c->ConstructedBy && c->ConstructedBy->Shape == source)
          builtPlaces_.push_back({c->id, source->id, k});
    }
  std::stable_sort(builtPlaces_.begin(), builtPlaces_.end(),
                   [](const BuiltPlace& a, const BuiltPlace& b) { return a.place < b.place; });
  // A deleted point ends the condition of the shapes it conditions: their
  // figures, kept in the document's list, are named as they are before
  // and after the step, so that the undo gives the conditions back.
  FigsList ruled;
  for (Shape* s : todelete)
    if (auto* p = dynamic_cast<Point*>(s); p && p->conditioned())
      for (std::int64_t k = 0; k < p->conditioned()->count(); ++k)
        if (Shape* c = p->conditioned()->item(k); c && c->Fig && !going.count(c) && Figs.GetPosition(c->Fig) == -1)
          ruled.AddObject(c->Fig);
  // The figures of shapes built on the shapes of those figures, which the
  // undo and the redo read again: read again in turn, so that their
  // records name the shapes read, named the same way.  Every shape of a
  // named figure is looked at, its points and those built on it too (a
  // copy of a polygon's centre), each once.
  {
    std::unordered_set<const Figure*> named;
    std::unordered_set<const Shape*> seen;
    std::vector<Shape*> walk;
    const auto name = [&](Figure* f) {
      if (!f || !named.insert(f).second) return false;
      for (std::int64_t i = 0; i < f->Shapes.count(); ++i)
        if (Shape* s = f->Shapes.item(i)) {
          walk.push_back(s);
          walk.insert(walk.end(), s->Childs.begin(), s->Childs.end());
        }
      for (std::int64_t i = 0; i < f->PtsConsted().count(); ++i) walk.push_back(f->PtsConsted().item(i));
      return true;
    };
    for (const FigsList* l : {&Figs, &ruled})
      for (std::int64_t i = 0; i < l->count(); ++i) name(l->item(i));
    const auto built = [&](Shape* s) {
      std::vector<Shape*> out = s->ConstructedShapes.vector();
      const std::vector<Shape*> macro = s->MacConstructedShapes().vector();
      out.insert(out.end(), macro.begin(), macro.end());
      // The images by the transformations it defines: read back before
      // them, it defines new ones, which the images must name.
      if (s->tsfi())
        for (std::int64_t t = 0; t < s->tsfi()->count(); ++t)
          if (const Transformation* T = s->tsfi()->item(t))
            out.insert(out.end(), T->Constructedshapes.begin(), T->Constructedshapes.end());
      return out;
    };
    while (!walk.empty()) {
      Shape* s = walk.back();
      walk.pop_back();
      if (!s || !seen.insert(s).second) continue;
      for (Shape* c : built(s))
        if (c && !going.count(c)) {
          walk.push_back(c);
          if (c->Fig && name(c->Fig)) ruled.AddObject(c->Fig);
        }
    }
  }
  // The figures as they are before anything goes, named at once so that
  // the record holds their shapes in list order: a deleted point loses its
  // record.
  {
    FigsList named;
    for (const FigsList* l : {&Figs, &ruled})
      for (std::int64_t i = 0; i < l->count(); ++i) named.AddObject(l->item(i));
    Entry.Deleting(named);
  }
  // Their points: one the regrouping leaves without a figure gets one of
  // its own below.
  std::vector<Point*> vertices;
  for (std::int64_t i = 0; i < Figs.count(); ++i)
    if (const Figure* f = Figs.item(i))
      for (std::int64_t k = 0; k < f->Somm.count(); ++k)
        if (Point* p = f->Somm.item(k)) vertices.push_back(p);
  doc->TheFigs.RemoveFigures(Figs);
  const std::unordered_set<const Figure*> before = FiguresOf(doc->TheFigs);
  {
    WindContent::RemovalBatch batch(*doc);
    for (auto it = todelete.rbegin(); it != todelete.rend(); ++it) (*it)->Delete();
    // A point deleted while a shape deleted after it still held it as a
    // vertex (a cut piece's vertex made after the piece) stayed listed:
    // it leaves now that no shape holds it.
    for (Shape* s : todelete)
      if (Point* p = s->ThisPoint(); p && p->isolated() && (!p->PointSur() || p->PointSur()->count() == 0) &&
                                     Objects->GetPosition(p) != -1) {
        p->RemoveFromFigure();
        doc->removeobject(p);
      }
    // A deleted vertex made after its shape left with it, unlisted, but its
    // group still holds it.
    for (Shape* s : todelete)
      if (Point* p = s->ThisPoint(); p && p->IDGroupe >= 0 && p->parents.empty() && Objects->GetPosition(p) == -1)
        doc->removeobject(p);
  }
  // An older vertex a deleted shape gives back files itself with the
  // figures of its shapes (a midpoint that centred a deleted arc): those
  // figures leave the list again, or the regrouping below would keep them
  // there without an identifier.
  doc->TheFigs.RemoveFigures(Figs);
  // A replay takes the figures from its record instead.
  if (doc->ForHisto() && Figs.count() > 0) Figs.restructurer();
  // A deleted point never qualifies: it has left the document, or stays
  // as a vertex.  The others are looked for in the document only once
  // they qualify, and first in the list's own index: a walk of the whole
  // list for each would make a large deletion quadratic.
  for (Point* p : vertices) {
    if (going.count(p) || p->Fig) continue;
    // A vertex that lay on a deleted shape too: the regrouping files its
    // shapes without it, the reading files it with the first of them.
    if (!p->parents.empty()) {
      for (Shape* s : p->parents)
        if (s && s->Fig && Objects->GetShape(s->id) == s) {
          s->Fig->InsererPoints(s);
          s->Fig->ListerPrecedences();
          break;
        }
      continue;
    }
    if (p->PointSur() && p->PointSur()->count() > 0) continue;
    if (Objects->GetPosition(p) == -1 && Objects->GetShape(p->id) != p) continue;
    p->AddToFigure();
  }
  for (std::int64_t i = 0; i < doc->TheFigs.count(); ++i)
    if (Figure* f = doc->TheFigs.item(i); f && !before.count(f)) Entry.Created(f);
  Entry.Created(ruled);
}

void Delete::EndOperation() {
  // Emptied first: the end's repaint draws what is marked.
  todelete.clear();
  SelectOperation::EndOperation();
  if (WindContent* doc = Globals::CurrentContent) doc->Optimize();
}

void Delete::Paint(Graphics& g) {
  display.clear();
  paint(g);
  if (CurrentHighlightedShape)
    display = Dictionnaires::This(CurrentHighlightedShape->GetType()) + " ?";
  else if (Objects && Objects->count() > 1)
    display = Dictionnaires::choose() + Dictionnaires::aform() + Dictionnaires::asupprimer();
  Help(g, display);
  for (Shape* s : todelete)
    if (s) s->paint(g);
}

XmlElement Delete::ToXML(XmlDocument& doc) {
  if (!tempshape) return XmlElement();
  tempshape->Optimize();
  return tempshape->XMLPutInContainer(doc);
}

XmlElement Delete::ToXml(XmlDocument& doc) {
  XmlElement e = doc.CreateElement(GetName());
  if (e.IsNull()) return e;
  // The deleted shapes have left the planes: each would search them all.
  const planindex::DocumentScope planes;
  XmlElement forms = doc.CreateElement(XmlName("Forms"));
  for (Shape* s : deleted_) forms.AppendChild(s->XMLPutIdINContainer(doc));
  e.AppendChild(forms);
  XmlElement objects = ToXML(doc);
  if (!objects.IsNull()) e.AppendChild(objects);
  if (!builtPlaces_.empty()) {
    XmlElement places = doc.CreateElement("BuiltPlaces");
    for (const BuiltPlace& b : builtPlaces_) {
      XmlElement built = doc.CreateElement("Built");
      built.SetAttribute("Id", b.id);
      built.SetAttribute("Source", b.source);
      built.SetAttribute("Place", static_cast<std::int64_t>(b.place));
      places.AppendChild(built);
    }
    e.AppendChild(places);
  }
  return e;
}

namespace {

// Whether the figures of the record's list "into" read back once the
// shapes of its list "from" are gone; tried before anything goes, so that a
// damaged record changes nothing.
bool ReadsAfterDrop(const XmlElement& h, const char* from, const char* into) {
  WindContent* doc = Globals::CurrentContent;
  const XmlElement figures = h.FirstElement(into).FirstElement(XmlName("Objects"));
  if (!doc || figures.IsNull()) return true;
  std::unordered_set<std::int64_t> leaving;
  records::NamedIds(h, from, leaving);
  return doc->ReloadReads(figures, leaving);
}

}  // namespace

void Delete::UndoOperation(const XmlElement& h) {
  if (!Objects) return;
  if (!ReadsAfterDrop(h, "Created_Figures", "Deleted_Figures")) {
    records::Refuse();
    return;
  }
  const std::vector<tsfrecords::Link> links = tsfrecords::LinksInto(h, {"Created_Figures"}, *Objects);
  records::DropShapesOf(h, "Created_Figures", *Objects);
  ReDeleteCreatedFigures(h);
  ReCreateDeletedFigures(h);
  tsfrecords::Relink(links, *Objects);
  // Each shape read back takes its place among its source's built shapes
  // again, from the first place up.
  for (const XmlElement& b : recordfields::Elements(records::ChildElement(h, 0).FirstElement("BuiltPlaces"))) {
    Shape* s = Objects->GetShape(records::Int(b, "Id"));
    Shape* source = Objects->GetShape(records::Int(b, "Source"));
    if (!s || !source || !s->ConstructedBy || s->ConstructedBy->Shape != source) continue;
    std::vector<Shape*>& built = source->ConstructedShapes.vec();
    const auto at = std::find(built.begin(), built.end(), s);
    if (at == built.end()) continue;
    built.erase(at);
    const std::int64_t place = std::clamp<std::int64_t>(records::Int(b, "Place"), 0, static_cast<std::int64_t>(built.size()));
    built.insert(built.begin() + place, s);
  }
  RepaintCanvas();
}

void Delete::RedoOperation(const XmlElement& h) {
  const XmlElement R = records::ChildElement(h, 0);
  std::vector<Shape*> gone;
  if (!Objects) return;
  if (!records::FormsShapes(R, *Objects, gone) || !ReadsAfterDrop(h, "Deleted_Figures", "Created_Figures")) {
    records::Refuse();
    return;
  }
  // The figures that held the deleted shapes go whole, and the ones the
  // step made come back as it left them.
  const std::vector<tsfrecords::Link> links = tsfrecords::LinksInto(h, {"Deleted_Figures"}, *Objects);
  records::DropShapesOf(h, "Deleted_Figures", *Objects);
  Objects->unselectAll();
  ReDeleteDeletedFigures(h);
  ReCreateCreatedFigures(h);
  tsfrecords::Relink(links, *Objects);
  if (Globals::wnd) Globals::wnd->Refresh();
}
