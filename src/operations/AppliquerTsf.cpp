// The application of a transformation: its two choices, the copies that
// become the images, their links, the immediate or animated placing and the
// end of each application.
#include "operations/AppliquerTsf.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "app/Debug.h"
#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "app/TracedException.h"
#include "document/WindContent.h"
#include "geometry/BiBPoint.h"
#include "model/DocumentRead.h"
#include "model/Figure.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/TransfosList.h"
#include "operations/RecordElements.h"
#include "operations/TsfRecords.h"
#include "platform/Graphics.h"
#include "transform/RetTimer.h"
#include "transform/Transformation.h"
#include "transform/TsfTimer.h"

// Applies a chosen transformation to chosen shapes in two steps held in CurrentItemToSet: 1 picks
// the transformation, 2 picks the shape and at once makes the copies. The copies are read in
// parallel with tempshape, index i pairing a source with its image when they are linked, traced
// and placed. DoOperation links the pairs, then either places the images at once or hands them to
// a timer, in which case AnimationStopped places and records them. EndOperation empties the copies
// and returns to step 2, ready for further shapes.
AppliquerTsf::~AppliquerTsf() = default;

namespace {

WindContent* Doc() { return Globals::CurrentContent; }

// A vertex a copy made and gave up for a shared one: it leaves the
// document with its figure.
void DropOrphan(Point* p) {
  WindContent* doc = Doc();
  // A point that still has parents is in use by a shape and stays.
  if (!p || !p->parents.empty() || !doc) return;
  Figure* f = p->Fig;
  // Holding a share keeps f readable after p->Delete(), when its shapes are counted to decide
  // whether the emptied figure goes too.
  const std::shared_ptr<Figure> keep = f ? f->Shared() : nullptr;
  p->Delete();
  if (f && f->Shapes.count() == 0) doc->TheFigs.RemoveFigure(f);
}

}  // namespace

void AppliquerTsf::Constructor() {
  MultipleSelectOperation::Constructor();
  OpId = OperationCode::AppliquerTsf;
  NumberOfItemsToSelect = 2;
  copies = std::make_unique<ObjectsList>(false);
  if (Objects) Objects->unhighlightall();
}

void AppliquerTsf::Constructor(const XmlElement& record) {
  Constructor();
  const XmlElement form = records::ChildElement(record, 0);
  Shape* supp = Objects ? Objects->GetShape(records::Int(form, "Id")) : nullptr;
  Tsf = tsfrecords::TsfAt(supp, records::Int(form, "NumTSF"));
  ListTsf.RemoveAll();
  if (Tsf) ListTsf.AddObject(Tsf);
  itsf = 0;
  listed_ = true;
  SelectIdForms(record);
  // Makes DoOperation try the animation whatever Globals::Config->Trace says.
  animate_ = true;
}

std::string AppliquerTsf::GetName() { return Dictionnaires::Lookup("Appliquer"); }

// --- The choices.

void AppliquerTsf::MouseMove(const BasicPoint& p) {
  if (CurrentItemToSet == 1) {
    colsep = true;
    MouseMoveTsf(p);
    listed_ = true;
    if (CurrentHighlightedShape) RepaintCanvas();
  } else if (CurrentItemToSet == 2) {
    colsep = false;
    Operation::MouseMove(p);
  }
}

Shape* AppliquerTsf::GetShape(const BasicPoint& p) {
  CurrentHighlightedShape = nullptr;
  if (!Operation::GetShape(p) || CurrentItemToSet != 2) return nullptr;
  // A shape that has an image by the transformation already is not
  // offered again; its image is.
  // Nor is one that gives no copy to be its image.
  if (Tsf)
    for (std::int64_t i = Visible->count() - 1; i >= 0; --i) {
      Shape* s = Visible->item(i);
      if (!HasCopy(s)) {
        Visible->RemoveObject(s);
        continue;
      }
      for (const Shape* image : Tsf->Constructedshapes)
        if (image && image->ConstructedBy && image->ConstructedBy->Shape == s) Visible->RemoveObject(s);
    }
  CurrentHighlightedShape = iobj < Visible->count() ? Visible->item(iobj) : nullptr;
  return CurrentHighlightedShape;
}

void AppliquerTsf::MouseWheel() {
  if (CurrentItemToSet == 1) {
    if (!listed_) return;
    MouseWheelTsf();
    // HideAll comes first, or it would hide again the one transformation the wheel has just
    // reached.
    if (WindContent* doc = Doc()) doc->TheTransfos.HideAll();
    if (Transformation* t = ListTsf.item(itsf)) t->Hidden = false;
  } else if (CurrentItemToSet == 2) {
    SelectOperation::MouseWheel();
  }
}

void AppliquerTsf::MouseDown(const BasicPoint&) {
  if (CurrentItemToSet == 1 && !listed_) return;
  if (!SetItem(CurrentHighlightedShape)) return;
  NextItem();
  if (!FinishedSelecting()) return;
  RunDoOperation(2);
}

bool AppliquerTsf::SetItem(Shape* s) {
  WindContent* doc = Doc();
  if (CurrentItemToSet == 1) {
    ntsf = ListTsf.count();
    if (ntsf == 0) return false;
    Tsf = ListTsf.ref(itsf);
    if (!Tsf) return false;
    if (doc) doc->TheTransfos.HideAll();
    Tsf->Hidden = false;
    Tsf->Highlight();
    if (Tsf->supp) Tsf->supp->HighLight();
    return true;
  }
  if (CurrentItemToSet != 2 || !CurrentHighlightedShape || !s || !Objects) return false;
  // An undo may have taken the transformation away meanwhile: its images
  // would tie to a transformation the document lacks.
  if (!TsfHeld()) {
    Unchoose();
    return false;
  }
  if (!s->selected) {
    Objects->unselectAll();
    Objects->selectObject(s);
    if (s->IDGroupe != -1) s->selectgroup();
  }
  // A shape of the group that gives no copy gets no image.
  if (ObjectsList* chosen = Objects->selection().get())
    for (std::int64_t i = chosen->count() - 1; i >= 0; --i)
      if (Shape* c = chosen->item(i); c && !HasCopy(c)) Objects->unSelectObject(c);
  if (!tempshape || tempshape->count() == 0) return false;
  CreerCopies();
  return true;
}

bool AppliquerTsf::TsfHeld() const { return tsfrecords::Held(Tsf.get()); }

// Goes back to step 1 with nothing listed: while listed_ is false Paint draws nothing and the
// wheel and clicks are ignored, until MouseMove lists transformations again.
void AppliquerTsf::Unchoose() {
  Tsf.reset();
  ListTsf.RemoveAll();
  CurrentHighlightedTsf = nullptr;
  listed_ = false;
  CurrentItemToSet = 1;
  if (WindContent* doc = Doc()) doc->TheTransfos.ShowAll();
}

void AppliquerTsf::Paint(Graphics& g) {
  using Dictionnaires::Lookup;
  if (!listed_) return;
  if (CurrentItemToSet == 1) {
    MultipleSelectOperation::Paint(g);
    HelpTsf(g);
  } else if (CurrentItemToSet == 2) {
    Operation::Paint(g);
    if (CurrentHighlightedShape) {
      const bool point = CurrentHighlightedShape->GetType() == Lookup("Point");
      Help(g, Dictionnaires::imageof() + (point ? Lookup("thispoint") : Lookup("thisform")) + "?");
    } else {
      Help(g, Lookup("Choose") + Lookup("aform"));
    }
  } else {
    SetWaitCursor();
    Help(g, Lookup("wait"));
  }
}

// --- The copies and the images.

void AppliquerTsf::CreerCopies() {
  if (!tempshape || !Objects) return;
  WindContent* doc = Doc();
  for (std::int64_t i = 0; i < tempshape->count(); ++i) {
    Shape* s = tempshape->item(i);
    if (!s) continue;
    auto* point = dynamic_cast<Point*>(s);
    Shape* c = point ? s->Paste(*Objects, point->Bpt) : s->Paste(*Objects, BasicPoint(0, 0));
    if (!c) throw std::logic_error("a shape gives no copy");
    copies->AddObject(c);
    // Taken by value before IdentifyPointsinCopies can swap vertices for shared ones: if made is
    // A, B, C and the copy ends with A, X, C, then B goes to DropOrphan.
    const std::vector<Point*> made = c->Points;
    IdentifyPointsinCopies(c, i);
    for (Point* q : made)
      if (std::find(c->Points.begin(), c->Points.end(), q) == c->Points.end()) DropOrphan(q);
    if (!point) {
      c->EndConstruction();
      // Its figure, which the image links need; a replay reads it from
      // the record.
      if (!doc || doc->ForHisto()) c->AddToFigure();
    }
    c->nonpointed = s->nonpointed;
  }
  LierGroupes();
  if (doc) doc->Optimize();
}

void AppliquerTsf::setconstructioninfos() {
  // i lives outside the try so that the trace can name the pair that failed.
  std::int64_t i = 0;
  try {
    for (; tempshape && i < tempshape->count(); ++i) Tsf->setconstructioninfos(tempshape->item(i), copies->item(i));
  } catch (...) {
    Debug d;
    d.setMethod("AppliquerTsf", "setconstructioninfos");
    d.setVariable("i", i);
    d.setVariable("tempshape", tempshape ? tempshape->count() : std::int64_t{0});
    d.setVariable("copies", copies ? copies->count() : std::int64_t{0});
    RethrowWithTrace(d.getString());
  }
}

// Whether the images can travel to their places; when not, DoOperation places them at once. A
// homothety needs a map that is not null and a positive ratio: 0.5 passes, -2 does not. A stretch
// needs sides 0 and 2 of its support, with no meeting point found between them.
bool AppliquerTsf::TrajValide() {
  if (!Tsf) return false;
  switch (Tsf->type) {
  case Transformation::Homothety:
  case Transformation::HomothetyOfCentre:
  case Transformation::HomothetyOfPairs:
    return !Tsf->M.Null() && Tsf->M.Rapport() > 0;
  case Transformation::Stretch: {
    Shape* s = Tsf->supp;
    std::optional<BiBPoint> a = s ? s->GetBibSide(0) : std::nullopt;
    std::optional<BiBPoint> b = s ? s->GetBibSide(2) : std::nullopt;
    if (!a || !b) return false;
    double t1 = 0, t2 = 0;
    // A crossed support whose opposite sides meet.
    return !b->BibInterdroites(*a, 2, 2, t1, t2).has_value();
  }
  default:
    return true;
  }
}

void AppliquerTsf::NameCreated() {
  for (std::int64_t i = 0; copies && i < copies->count(); ++i)
    if (Shape* c = copies->item(i)) Entry.Created(c->Fig);
}

void AppliquerTsf::DoOperation() {
  if (!Tsf || !copies || !tempshape) return;
  setconstructioninfos();
  NameCreated();
  const bool trace = animate_ || (Globals::Config && Globals::Config->Trace);
  // A symmetry is animated by RetTimer, so it is spared the StepMap test that the types given to
  // TsfTimer must pass.
  const bool symmetry = Tsf->type == Transformation::AxialSymmetry;
  // An animation needs steps that show the map.
  if (!trace || !TrajValide() || (!symmetry && !TsfTimer::StepMap(*Tsf, 60))) {
    DoOper();
    AddToHistory();
    EndOperation();
    return;
  }
  // The copies take over TracePt from their source points for the animation; EndOperation clears
  // it again.
  for (std::int64_t i = 0; i < copies->count() && i < tempshape->count(); ++i) {
    Shape* c = copies->item(i);
    Shape* s = tempshape->item(i);
    for (std::size_t j = 0; j < c->Points.size() && j < s->Points.size(); ++j)
      if (c->Points[j] && s->Points[j]) c->Points[j]->TracePt = s->Points[j]->TracePt;
  }
  // Nothing is recorded or ended on this path: copies must stay filled until AnimationStopped has
  // placed them.
  if (symmetry)
    Globals::dret = std::make_unique<RetTimer>(*copies, this);
  else
    Globals::dret = std::make_unique<TsfTimer>(*copies, this);
}

// Places each copy by the transformation itself, on the immediate path and again when an animation
// stops. With stdbiface on, a filled image of an axial symmetry also gets comp() of its fill
// colour.
void AppliquerTsf::DoOper() {
  const bool biface = Globals::Config && Globals::Config->stdbiface;
  for (std::int64_t i = 0; tempshape && i < tempshape->count() && i < copies->count(); ++i) {
    Shape* c = copies->item(i);
    Tsf->Appliquer(tempshape->item(i), c);
    if (Tsf->type == Transformation::AxialSymmetry && biface && c->Fillcolor)
      c->FixeCouleurFond(c->Fillcolor->comp(), c->Fill);
  }
}

void AppliquerTsf::AnimationStopped() {
  // EndOperation empties copies, so a further call returns here and adds no second history entry.
  if (!Tsf || !copies || copies->count() == 0) return;
  DoOper();
  AddToHistory();
  EndOperation();
}

void AppliquerTsf::EndOperation() {
  MultipleSelectOperation::EndOperation();
  // The transformation stays chosen for the next shapes.
  CurrentItemToSet = 2;
  // The points are reached through copies, so their flags are cleared before the list is emptied.
  for (std::int64_t i = 0; copies && i < copies->count(); ++i)
    if (Shape* c = copies->item(i))
      for (Point* p : c->Points)
        if (p) p->TracePt = false;
  if (copies) copies->RemoveAll();
}
