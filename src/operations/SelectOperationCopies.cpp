// The selection-driven base: snapshots of its lists, the points the copies
// of chosen shapes share, the groups of the copies, and the picking of the
// transformations under the mouse.
#include <memory>

#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "operations/SelectOperation.h"
#include "platform/NumberText.h"
#include "transform/Transformation.h"

// The result is a separate list owned by the caller, so adding to or removing from Figs afterwards
// leaves its membership as it was.
std::unique_ptr<FigsList> SelectOperation::Copyfigs() {
  auto l = std::make_unique<FigsList>();
  for (std::int64_t i = 0; i < Figs.count(); ++i) l->AddObject(Figs.item(i));
  return l;
}

std::unique_ptr<ObjectsList> SelectOperation::CopyTempShape() {
  auto l = std::make_unique<ObjectsList>();
  // Without a selection list the result is an empty list, not null.
  if (tempshape)
    for (std::int64_t i = 0; i < tempshape->count(); ++i) l->addShape(tempshape->item(i));
  return l;
}

// Relies on copies and tempshape running in parallel: the copy at j belongs to the chosen shape at
// j. For n = 2, if vertex 1 of the chosen shape is also vertex 3 of chosen shape 0, point 1 of s
// gives way to point 3 of copy 0. The copies before n must therefore already be in the list.
void SelectOperation::IdentifyPointsinCopies(Shape*& s, std::int64_t n) {
  if (!s || !tempshape || !copies || tempshape->count() == 1) return;
  Shape* M = tempshape->item(n);
  if (!M || M->IsKindOf(ShapeKind::Point)) return;
  for (std::int64_t i = 0; i < M->npts && static_cast<std::size_t>(i) < M->Points.size(); ++i) {
    Point* P = M->Points[static_cast<std::size_t>(i)];
    if (!P) continue;
    for (std::int64_t j = 0; j < n; ++j) {
      Shape* C = tempshape->item(j);
      bool parent = false;
      // The parents of P tell cheaply whether C is built on it, before its index in C is looked
      // up.
      for (Shape* q : P->parents) parent = parent || q == C;
      if (!parent) continue;
      const std::int64_t a = C->GetIndexPoint(P);
      if (a != -1) {
        Shape* K = copies->item(j);
        if (K && static_cast<std::size_t>(a) < K->Points.size() && static_cast<std::size_t>(i) < s->Points.size())
          s->SubstitutePoint(K->Points[static_cast<std::size_t>(a)], s->Points[static_cast<std::size_t>(i)]);
      }
      // The first earlier shape built on P settles the matter; later ones are not consulted.
      break;
    }
  }
}

// One new group is made per group met among the chosen shapes. With chosen groups 4, 4, -1 and six
// groups in the document, the first pass creates group 6 and puts copies 0 and 1 in it; the second
// pass skips copy 1, already grouped, and the third skips the ungrouped shape. Copies must arrive
// with IDGroupe -1, or they are passed over.
void SelectOperation::LierGroupes() {
  if (!tempshape || !copies || !Objects) return;
  for (std::int64_t i = 0; i < tempshape->count(); ++i) {
    Shape* chosen = tempshape->item(i);
    Shape* copy = copies->item(i);
    if (!chosen || chosen->IDGroupe == -1 || !copy || copy->IDGroupe != -1) continue;
    Objects->Groupes().push_back(std::make_unique<ObjectsList>());
    // A group's number is its position in Groupes, so it is read after the push.
    const auto G = static_cast<std::int64_t>(Objects->Groupes().size()) - 1;
    for (std::int64_t j = 0; j < copies->count(); ++j) {
      Shape* cj = tempshape->item(j);
      Shape* kj = copies->item(j);
      if (!cj || !kj || cj->IDGroupe != chosen->IDGroupe) continue;
      kj->IDGroupe = G;
      Objects->Groupes().back()->addShape(kj);
    }
  }
}

void SelectOperation::MouseMoveTsf(const BasicPoint& p) {
  ListTsf.RemoveAll();
  itsf = 0;
  // The old highlight goes before the new search, so a move to an empty place leaves no
  // transformation highlighted.
  if (CurrentHighlightedTsf) {
    CurrentHighlightedTsf->Unhighlight();
    CurrentHighlightedTsf = nullptr;
    CurrentHighlightedShape = nullptr;
  }
  WindContent* doc = Globals::CurrentContent;
  if (doc) doc->TheTransfos.GetTsf(p, ListTsf);
  if (ListTsf.count() > 0) {
    CurrentHighlightedTsf = ListTsf.item(0);
    CurrentHighlightedTsf->Highlighted = true;
    CurrentHighlightedShape = CurrentHighlightedTsf->supp;
    ntsf = ListTsf.count();
  }
}

void SelectOperation::MouseWheelTsf() {
  if (ListTsf.count() == 0 || ntsf <= 0) return;
  if (Transformation* t = ListTsf.item(itsf)) t->Highlighted = false;
  // Wraps round: with ntsf 3, itsf goes 0, 1, 2 and back to 0.
  itsf = (itsf + 1) % ntsf;
  CurrentHighlightedTsf = ListTsf.item(itsf);
  if (CurrentHighlightedTsf) CurrentHighlightedTsf->Highlighted = true;
  RepaintCanvas();
}

void SelectOperation::HelpTsf(Graphics& g) {
  ntsf = ListTsf.count();
  // itsf counts from 0, hence the + 1: the second of three candidates gives " (3,2)".
  info = ntsf > 1 ? " (" + Str(ntsf) + "," + Str(itsf + 1) + ")" : std::string();
  using Dictionnaires::Lookup;
  if (ntsf == 0) {
    Help(g, Lookup("Choose") + Lookup("atransformation"));
    return;
  }
  if (!CurrentHighlightedTsf) return;
  std::string w;
  switch (CurrentHighlightedTsf->type) {
    case 1: w = Lookup("thistranslation"); break;
    case 2: w = Lookup("thisrotation"); break;
    case 3: w = Lookup("thishalfturn"); break;
    case 4: w = Lookup("thisquarterleft"); break;
    case 5: w = Lookup("thisquarterright"); break;
    case 6: w = Lookup("thissymmetry"); break;
    case 7: case 71: case 72: w = Lookup("thishomothety"); break;
    case 8: case 81: case 82: w = Lookup("thissimilarity"); break;
    case 9: w = Lookup("thisstretch"); break;
    case 10: w = Lookup("thisdisplacement"); break;
    case 11: w = "ce cisaillement"; break;
    default: break;
  }
  Help(g, w + " ?");
}
