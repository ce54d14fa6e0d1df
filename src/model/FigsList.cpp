// The figure list: identifiers, adding, lookup, removal, its text form, the
// drag step's update and the calls passed on to every figure; and the
// figure's own calls passed on to its shapes and points.
#include "model/FigsList.h"

#include "app/Dictionnaires.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "platform/NumberText.h"
#include "platform/Platform.h"

FigsList::OperationFacts& FigsList::Operations() {
  static OperationFacts facts;
  return facts;
}

void FigsList::AddObject(Figure* f) {
  if (!f || GetPosition(f) != -1) return;
  std::shared_ptr<Figure> ref = f->weak_from_this().lock();
  // A figure that no shared reference owns cannot be kept by a list.
  if (!ref) return;
  Objects.push_back(std::move(ref));
  if (!Globals::CurrentContent || &Globals::CurrentContent->TheFigs != this || f->idfig != -1) return;
  f->idfig = NewIdFig();
  for (std::int64_t i = 0; i <= f->Subs.count() - 1; ++i) {
    Figure* s = f->Subs.item(i);
    if (s && s->Supfig != f) {
      const std::string text =
          Dictionnaires::Dico ? Dictionnaires::Dico->value("InconsistFigs") : std::string("InconsistFigs");
      Platform::Current().MsgBox(text);
    }
  }
}

Figure* FigsList::GetFigure(std::int64_t id) const {
  for (std::int64_t i = 0; i < count(); ++i) {
    Figure* f = item(i);
    if (f && f->idfig == id) return f;
  }
  return nullptr;
}

void FigsList::RemoveFigures(const FigsList& l) {
  // From l's end, so that l may be this very list.
  for (std::int64_t k = l.count() - 1; k >= 0; --k) RemoveFigure(l.item(k));
}

void FigsList::appendlist(const FigsList& l) {
  for (std::int64_t i = 0; i < l.count(); ++i) AddObject(l.item(i));
}

std::string FigsList::getString() const {
  std::string s = "FigsList{";
  for (std::int64_t i = 0; i < count(); ++i)
    if (Figure* f = item(i)) s += "Figure " + Str(f->idfig) + ",";
  return s + "}";
}

bool FigsList::Update(Point* p, const BasicPoint& np) {
  if (!p) return false;
  p->updatefirstpoint(np);
  bool result = true;
  for (std::int64_t i = 0; i < count(); ++i) {
    // The order comes from the last ordering: a position it lacks, or one
    // the list no longer has, updates nothing.
    if (i >= static_cast<std::int64_t>(Index.size())) break;
    Figure* f = item(Index[static_cast<std::size_t>(i)]);
    if (!f) continue;
    const bool ok = f->update1(p);
    result = ok && result;
  }
  return result;
}

// --- Calls passed on to every figure.  The count is read before each step,
// so figures added by a call are visited too.

void FigsList::cancelfixedpoints() {
  for (std::int64_t i = 0; i < count(); ++i)
    if (Figure* f = item(i)) f->CancelfixedPoints();
}

void FigsList::Canceltrace() {
  for (std::int64_t i = 0; i < count(); ++i)
    if (Figure* f = item(i)) f->Canceltrace();
}

void FigsList::Enablechooseall() {
  for (std::int64_t i = 0; i < count(); ++i)
    if (Figure* f = item(i)) f->chosen = false;
}

void FigsList::enablemodifyall() {
  for (std::int64_t i = 0; i < count(); ++i)
    if (Figure* f = item(i)) f->enablemodifyall();
}

void FigsList::fx1cancel() {
  for (std::int64_t i = 0; i < count(); ++i)
    if (Figure* f = item(i)) f->fx1cancel();
}

void FigsList::restructurer() {
  for (std::int64_t i = 0; i < count(); ++i)
    if (Figure* f = item(i)) f->restructurer();
}

void FigsList::updatematrixduplicatedshapes(const Matrix& M) {
  for (std::int64_t i = 0; i < count(); ++i)
    if (Figure* f = item(i)) f->updatematrixduplicatedshapes(M);
}

// --- The figure's calls passed on to its shapes and points.

void Figure::Canceltrace() {
  for (std::int64_t i = 0; i < Shapes.count(); ++i)
    if (Shape* s = Shapes.item(i)) s->Canceltrace();
  for (std::int64_t i = 0; i < PtsConsted.count(); ++i)
    if (Point* p = PtsConsted.item(i)) p->TracePt = false;
}

void Figure::enablemodifyall() {
  Modified = false;
  for (PointsList* l : {&Somm, &PtsSur, &PtsConsted})
    for (std::int64_t i = 0; i < l->count(); ++i)
      if (Point* p = l->item(i)) p->enablemodify();
}

void Figure::invalider() {
  for (std::int64_t i = 0; i < Shapes.count(); ++i)
    if (Shape* s = Shapes.item(i)) s->Invalider();
  invalid = true;
}

void Figure::valider() {
  for (std::int64_t i = 0; i < Shapes.count(); ++i)
    if (Shape* s = Shapes.item(i)) s->Valider();
  invalid = false;
}

// --- Fixed-vertex resets of a drag's start and end (the rest of the
// auto-update is FigureUpdate*.cpp).

void Figure::CancelfixedPoints() {
  for (std::int64_t i = 0; i < Subs.count(); ++i)
    if (Figure* s = Subs.item(i)) {
      s->fx1 = -1;
      s->fx2 = -1;
    }
}

void Figure::fx1cancel() {
  fx1 = -1;
  for (std::int64_t i = 0; i < Subs.count(); ++i)
    if (Figure* s = Subs.item(i)) s->fx1 = -1;
}

