#include "activities/Data.h"

#include <cmath>

#include "app/Application.h"
#include "app/CaseFold.h"
#include "model/Point.h"
#include "shapes/Droite.h"

namespace Data {

bool GraphActivity() {
  if (!App) return false;
  return EqualsNoCase(App->FileName.substr(0, 7), "Vorlas9");
}

void Circuit1(double x) {
  // Only a figure built for the page shown has its circuit.
  if (Fonc.size() < 2 || Pt.size() < 6 || Seg.size() < 5) return;
  const double u = Fonc[0]->Executer(x);
  const double v = Fonc[1]->Executer(u);
  // Where f or g of f(x) has no value the circuit stays where it was.
  if (!std::isfinite(x) || !std::isfinite(u) || !std::isfinite(v)) return;
  const BasicPoint at[6] = {{x, 0}, {x, u}, {0, u}, {u, 0}, {u, v}, {x, v}};
  for (int i = 0; i < 6; ++i)
    if (Pt[static_cast<std::size_t>(i)]) Pt[static_cast<std::size_t>(i)]->MoveTo(at[i]);
  for (Droite* s : Seg)
    if (s) s->updatecoord();
}

void RecreerGraphs() {
  for (auto& f : Fonc)
    if (f) f->CreerGraph();
}

void Clear() {
  Fonc.clear();
  Pt.clear();
  Seg.clear();
  AxesCarte.reset();
}

}  // namespace Data
