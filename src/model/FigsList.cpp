#include "model/FigsList.h"

#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/Figure.h"

void FigsList::AddObject(Figure* f) {
  if (!f || GetPosition(f) != -1) return;
  std::shared_ptr<Figure> ref = f->weak_from_this().lock();
  // A figure that no shared reference owns cannot be kept by a list.
  if (!ref) return;
  Objects.push_back(std::move(ref));
  if (Globals::CurrentContent && &Globals::CurrentContent->TheFigs == this && f->idfig == -1)
    f->idfig = NewIdFig();
}
