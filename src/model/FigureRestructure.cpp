// Regrouping a figure after deletions: what is left is split into connected
// groups, one new figure each, filed in the document with new identifiers.
#include <vector>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/TransfosList.h"
#include "transform/Transformation.h"

void Figure::restructurer() {
  // This figure may leave every list below while it runs.
  const std::shared_ptr<Figure> keep = Shared();
  WindContent* doc = Globals::CurrentContent;
  // The new figures live in the document's figure list: without one there
  // is nowhere to file them.
  if (!doc) return;

  // 1. Empty sub-figures go.
  for (std::int64_t i = Subs.count() - 1; i >= 0; --i)
    if (Figure* s = Subs.item(i); s && s->isempty()) Subs.RemoveFigure(s);

  // 2. Vertices left without shapes: kept as free points when something
  // hangs on them, dropped otherwise.
  for (std::int64_t i = Somm.count() - 1; i >= 0; --i) {
    Point* p = Somm.item(i);
    if (!p || !p->parents.empty()) continue;
    const bool survives = (p->tsfi && p->tsfi->count() > 0) || !p->ConstructedShapes.empty() ||
                          (p->ConstructedBy && p->ConstructedBy->Oper == 6);
    if (survives) {
      Shapes.addShape(p);
      doc->Addshape(p);
    } else {
      Somm.RemoveObject(p);
    }
  }

  // 3. Nothing left.
  if (Shapes.count() == 0) return;

  // 4. Groups of linked shapes.
  FigsList newfigs;
  if (Shapes.count() == 1) {
    newfigs.AddObject(this);
  } else {
    for (std::int64_t i = 0; i <= Shapes.count() - 1; ++i) {
      Shape* s = Shapes.item(i);
      if (!s) continue;
      bool placed = false;
      for (std::int64_t k = 0; k <= newfigs.count() - 1 && !placed; ++k)
        placed = newfigs.item(k)->Shapes.GetPosition(s) != -1;
      if (placed) continue;
      std::shared_ptr<Figure> n = Constructor(s);
      FigsList group;
      group.AddObject(n.get());
      for (std::int64_t k = newfigs.count() - 1; k >= 0; --k) {
        Figure* g = newfigs.item(k);
        if (g && s->mustbeinfigure(g)) {
          group.AddObject(g);
          newfigs.RemoveFigure(g);
        }
      }
      std::shared_ptr<Figure> m = group.Concat();
      if (!m) continue;
      m->ListerPrecedences();
      newfigs.AddObject(m.get());
    }
  }

  // 5. The transformations' links to this figure move to the new figures.
  {
    for (std::int64_t t = 0; t <= doc->TheTransfos.count() - 1; ++t) {
      Transformation* T = doc->TheTransfos.item(t);
      if (!T) continue;
      bool changed = false;
      const std::vector<std::shared_ptr<Figure>> images = T->constructedfigs.Objects;
      for (const std::shared_ptr<Figure>& h : images) {
        if (!h) continue;
        for (std::int64_t r = static_cast<std::int64_t>(h->Constructioninfos.size()) - 1; r >= 0; --r) {
          const FigConstructioninfo& info = h->Constructioninfos[static_cast<std::size_t>(r)];
          if (info.tsf == T && info.sourcefig.get() == this) {
            h->Constructioninfos.erase(h->Constructioninfos.begin() + r);
            changed = true;
          }
        }
        if (h.get() == this) {
          T->constructedfigs.RemoveFigure(this);
          changed = true;
        }
      }
      if (!changed) continue;
      for (std::size_t c = 0; c < T->Constructedshapes.size(); ++c) {
        Shape* image = T->Constructedshapes[c];
        Shape* source = image && image->ConstructedBy ? image->ConstructedBy->Shape : nullptr;
        if (!source || !image->Fig || !source->Fig) continue;
        if (newfigs.GetPosition(source->Fig) == -1 && newfigs.GetPosition(image->Fig) == -1) continue;
        image->Fig->SetConstructedBy(source->Fig, T);
        T->constructedfigs.AddObject(image->Fig);
      }
    }
  }

  // 6. Filing, each under a new identifier.
  for (std::int64_t i = 0; i <= newfigs.count() - 1; ++i) {
    Figure* f = newfigs.item(i);
    if (!f) continue;
    f->idfig = -1;
    doc->TheFigs.AddObject(f);
  }
}
