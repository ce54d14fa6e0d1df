// What operations ask of a figure before moves and constructions.
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/MacConstructionInfo.h"
#include "model/Point.h"
#include "model/Shape.h"
#include "model/TransfosList.h"

// Succeeds only when no shape was constructed with Oper 6 and the lines constructed with Oper
// below 3 all come from one source figure; sh is then the first such line, otherwise null.
bool Figure::isafigprp(Shape*& sh) {
  std::int64_t images = 0;
  std::int64_t lines = 0;
  Shape* first = nullptr;
  Figure* source = nullptr;
  for (std::int64_t i = 0; i <= Shapes.count() - 1; ++i) {
    Shape* t = Shapes.item(i);
    if (!t || !t->ConstructedBy) continue;
    const ConstructionInfo& c = *t->ConstructedBy;
    if (c.Oper == 6) {
      ++images;
    } else if (t->IsKindOf(ShapeKind::Droite) && c.Oper < 3) {
      Figure* from = c.Shape ? c.Shape->Fig : nullptr;
      if (lines == 0) {
        first = t;
        source = from;
        // The count rises only for a source unlike the first: two lines from the same figure leave
        // it at 1, lines from two figures make it 2 and fail the test below. Lines without a
        // source shape share the null source.
        lines = 1;
      } else if (from != source) {
        ++lines;
      }
    }
  }
  if (images == 0 && lines == 1) {
    sh = first;
    return true;
  }
  sh = nullptr;
  return false;
}

bool Figure::figduplicateorcut(Shape*& sh) {
  // Without a drag under way there is no dragged point to look for.
  Point* mobile = Supfig ? Supfig->pointmobile : nullptr;
  for (std::int64_t i = 0; i <= Shapes.count() - 1; ++i) {
    Shape* t = Shapes.item(i);
    if (!t) continue;
    // Set before the tests, so sh names the match only on true; on false it holds the last shape
    // walked.
    sh = t;
    if (!mobile || !t->duplicateorcut()) continue;
    Shape* source = t->ConstructedBy->Shape;
    if (source && source->GetIndexPoint(mobile) != -1) return true;
  }
  return false;
}

// True also when no shape comes from a macro; a single initial object outside this figure makes it
// false.
bool Figure::containsmaccstedshapewithoutinitobjects() {
  WindContent* doc = Globals::CurrentContent;
  for (std::int64_t i = 0; i <= Shapes.count() - 1; ++i) {
    Shape* t = Shapes.item(i);
    if (!t || !t->MacConstructedby) continue;
    for (std::int64_t id : t->MacConstructedby->RealInit) {
      // An initial object that the document no longer holds is no shape of
      // this figure.
      Shape* u = doc ? doc->TheObjects.GetShape(id) : nullptr;
      if (!u || u->Fig != this) return false;
    }
  }
  return true;
}

void Figure::Detectertsf() {
  ListeSupportsTsf.clear();
  for (std::int64_t i = 0; i <= Shapes.count() - 1; ++i) {
    Shape* s = Shapes.item(i);
    // Positions in Shapes are kept, not pointers, so they hold only while that list is unchanged.
    if (s && s->tsfi && s->tsfi->count() > 1) ListeSupportsTsf.push_back(i);
  }
}
