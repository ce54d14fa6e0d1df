// Moving whole figures by an affine map, the image figures that follow
// them, the drag test of a figure and the magnetism of a slid figure.
#include <algorithm>
#include <cmath>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/FigsList.h"
#include "model/Figure.h"
#include "model/LabList.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/TransfosList.h"
#include "render/Etiq.h"
#include "transform/Transformation.h"

namespace {

void ScaleLabel(Etiq* e, double r) {
  if (!e) return;
  e->Scale = e->Scale * r;
  e->correction = e->correction * r;
}

// The first record of f that names t; none when f carries none.
const FigConstructioninfo* RecordOf(const Figure& f, const Transformation* t) {
  for (const FigConstructioninfo& c : f.Constructioninfos)
    if (c.tsf == t) return &c;
  return nullptr;
}

}  // namespace

// --- Moving a whole figure.

void Figure::Movepoints(const Matrix& M) {
  for (std::int64_t i = 0; i < Somm.count(); ++i)
    if (Point* p = Somm.item(i)) p->Move(M);
  for (std::int64_t i = 0; i < PtsConsted.count(); ++i) {
    Point* p = PtsConsted.item(i);
    if (p && Somm.GetPosition(p) == -1) p->Move(M);
  }
  for (std::int64_t i = 0; i < PtsSur.count(); ++i) {
    Point* p = PtsSur.item(i);
    if (p && Somm.GetPosition(p) == -1 && PtsConsted.GetPosition(p) == -1) p->Move(M);
  }
}

void Figure::Move(const Matrix& M) {
  // Labels follow a homothety only; every other kind of map leaves them.
  const double r = M.Kind() == MatrixKind::Homothety ? std::fabs(M.Rapport()) : 0;
  Movepoints(M);
  Mmove = M;
  for (std::int64_t i = 0; i < Shapes.count(); ++i) {
    Shape* s = Shapes.item(i);
    if (!s) continue;
    if (r != 0) {
      if (s->Labs)
        for (std::int64_t k = 0; k < s->Labs->count(); ++k) ScaleLabel(s->Labs->item(k), r);
      for (Point* c : s->Childs)
        if (c && c->Labs && c->Labs->count() > 0) ScaleLabel(c->Labs->item(0), r);
    }
    s->Mmove = M;
    // The skeleton still holds the old positions here: its cached arc data
    // are carried by M before EndMove refreshes it.  A sector's drawing
    // skeleton is rebuilt by the sectors' own code.
    if ((s->IsKindOf(ShapeKind::Circle) || s->Hybrid()) && !s->IsKindOf(ShapeKind::Secteur) && s->coord)
      s->coord->MoveExtreCtrl(M);
    if (!s->IsKindOf(ShapeKind::Point)) s->EndMove();
    s->updateMacConstructedShapes();
    for (Point* c : s->Childs)
      if (c) c->updateMacConstructedShapes();
  }
  Modified = true;
}

void FigsList::Move(const Matrix& M) {
  for (std::int64_t i = 0; i < count(); ++i)
    if (Figure* f = item(i)) f->Move(M);
}

void FigsList::movepoints(const Matrix& M) {
  for (std::int64_t i = 0; i < count(); ++i)
    if (Figure* f = item(i)) f->Movepoints(M);
}

// --- Image figures following their sources.

void FigsList::creerlistesfigures() {
  listesources.clear();
  listetsf.clear();
  listebuts.clear();
  figs0 = std::make_shared<FigsList>();
  WindContent* doc = Globals::CurrentContent;
  if (doc) {
    doc->TheFigs.Enablechooseall();
    for (std::int64_t i = 0; i < doc->TheTransfos.count(); ++i)
      if (Transformation* t = doc->TheTransfos.item(i)) t->constructedfigs.Enablechooseall();
  }
  for (std::int64_t i = 0; i < count(); ++i)
    if (Figure* f = item(i)) {
      figs0->AddObject(f);
      f->chosen = true;
    }
  if (!doc || doc->TheTransfos.count() == 0) return;
  std::int64_t from = -1;
  bool more = true;
  while (more) {
    more = false;
    const std::int64_t last = figs0->count() - 1;
    for (std::int64_t i = 0; i < doc->TheTransfos.count(); ++i) {
      Transformation* tsf = doc->TheTransfos.item(i);
      if (!tsf) continue;
      for (std::int64_t j = 0; j < tsf->constructedfigs.count(); ++j) {
        Figure* img = tsf->constructedfigs.item(j);
        if (!img || img->chosen) continue;
        // An image figure is followed through its record of this very
        // transformation; one that carries none is not followed.
        const FigConstructioninfo* rec = RecordOf(*img, tsf);
        if (!rec || !rec->sourcefig) continue;
        Figure* src = rec->sourcefig.get();
        const std::int64_t ps = figs0->GetPosition(src);
        const std::int64_t pt = tsf->supp ? figs0->GetPosition(tsf->supp->Fig) : -1;
        if ((from < ps && ps <= last) || (from < pt && pt <= last)) {
          listesources.push_back(rec->sourcefig);
          listetsf.push_back(tsf);
          listebuts.push_back(tsf->constructedfigs.ref(j));
          figs0->AddObject(img);
          img->chosen = true;
          more = true;
        }
      }
    }
    from = last;
  }
  for (std::size_t i = 0; i < listesources.size(); ++i) {
    listesources[i]->Mmove = Matrix(1.0);
    listetsf[i]->OldM = listetsf[i]->M;
  }
}

void FigsList::Bouger(const Matrix& M) {
  Move(M);
  const std::size_t n = std::min({listesources.size(), listetsf.size(), listebuts.size()});
  for (std::size_t i = 0; i < n; ++i) {
    Figure* S = listesources[i].get();
    Transformation* T = listetsf[i];
    Figure* I = listebuts[i].get();
    if (!S || !T || !I) continue;
    Shape* s = nullptr;
    std::optional<Matrix> R;
    if (I->isafigprp(s) && s && !s->Points.empty() && s->Points[0] && !T->M.Null() &&
        T->M.Equal(Matrix(1.0))) {
      R = M.TranslaterOrigine().Translater(s->Points[0]->Bpt);
    } else if (!T->M.Null() && !T->OldM.Null() && !S->Mmove.Null()) {
      // An old map without inverse gives no product: the image waits for
      // the next step.
      if (std::optional<Matrix> back = T->OldM.inv()) R = (T->M * S->Mmove) * *back;
    }
    if (R) I->Move(*R);
  }
}

// --- The drag test.

bool Shape::PossibleDrag(Operation*) {
  if (!tsfi) return true;
  for (std::int64_t i = 0; i < tsfi->count(); ++i) {
    Transformation* t = tsfi->item(i);
    if (!t || t->type == 1) continue;
    for (std::int64_t j = 0; j < t->constructedfigs.count(); ++j) {
      Figure* g = t->constructedfigs.item(j);
      if (!g || g == Fig) continue;
      for (const FigConstructioninfo& c : g->Constructioninfos)
        if (c.tsf == t && c.sourcefig.get() == g) return false;
    }
  }
  return true;
}

bool Figure::PossibleDrag(Operation* op) {
  const FigsList::OperationFacts& facts = FigsList::Operations();
  const int motion = facts.MotionKind ? facts.MotionKind(op) : 0;
  const Point* centre = facts.TurnCentre ? facts.TurnCentre(op) : nullptr;
  return PossibleDrag(motion, centre);
}

bool Figure::PossibleDrag(int motion, const Point* turnCentre) {
  bool result = true;
  for (const FigConstructioninfo& c : Constructioninfos) {
    const Figure* S = c.sourcefig.get();
    const Transformation* T = c.tsf;
    if (S == this && T) {
      if (T->supp && T->supp->Fig == this) continue;
      if (T->type == 1 && motion == 1) continue;
      // The turn's centre must be the rotation's own centre vertex: the
      // identity of the position is that of the point owning it.
      if (T->type == 2 && motion == 2 && turnCentre && T->supp && !T->supp->Points.empty() &&
          T->supp->Points[0] == turnCentre)
        continue;
    }
    for (std::int64_t i = 0; i < Shapes.count(); ++i)
      if (Shape* s = Shapes.item(i)) result = result && s->isaparaperp() && (motion == 1 || motion == 3);
  }
  for (std::int64_t i = 0; i < Shapes.count(); ++i) {
    Shape* s = Shapes.item(i);
    if (!s) continue;
    result = s->PossibleDrag(nullptr) && result;
    for (Point* p : s->Childs)
      if (p) result = p->PossibleDrag(nullptr) && result;
  }
  return result;
}

// --- Magnetism of a slid figure.

std::int64_t Figure::Magnetisme(BasicPoint& position, Shape*& attracted, Shape*& attracting,
                                Shape*& second) {
  std::int64_t best = 0;
  // Carried from one shape's search to the next, as the searches expect.
  BasicPoint wpos;
  Shape* wattracted = nullptr;
  Shape* wattracting = nullptr;
  Shape* wsecond = nullptr;
  for (std::int64_t i = 0; i < Shapes.count(); ++i) {
    Shape* s = Shapes.item(i);
    if (!s) continue;
    const std::int64_t score = s->Magnetisme(wpos, wattracted, wattracting, wsecond);
    if (score >= best && wattracting && wattracting->Fig != this) {
      position = wpos;
      attracted = wattracted;
      attracting = wattracting;
      if (wsecond && wsecond->Fig != this) second = wsecond;
      best = score;
    }
  }
  if (best > 0 && attracting == second) second = nullptr;
  return best;
}

std::int64_t Figure::GridMagnetism(BasicPoint& position, Point*& vertex) {
  std::int64_t best = 0;
  BasicPoint wpos(0, 0);
  for (std::int64_t i = 0; i < Somm.count(); ++i) {
    Point* v = Somm.item(i);
    if (!v) continue;
    // The point's own grid attraction; the second argument is not read.
    Point* unused = nullptr;
    const std::int64_t score = v->GridMagnetism(wpos, unused);
    if (score > best) {
      best = score;
      vertex = v;
      position = wpos;
    }
  }
  return best;
}

void Figure::lierpoint(Point* p) {
  if (!p || (p->PointSur && p->PointSur->count() > 0) || !p->firstcurrentattractingshape) return;
  Shape* S = p->firstcurrentattractingshape;
  // Three vertices on shapes are needed to decide.
  if (ListSommSur.size() < 3) return;
  for (std::size_t k = 0; k < 3; ++k) {
    Point* v = Somm.item(ListSommSur[k]);
    if (!v || !v->PointSur || v->PointSur->item(0) != S) return;
  }
  p->PutOn(S);
}
