/*
 * Supplies a polynomial to the base class's sampling: CreerGraph calls the virtual Executer, which
 * reads the coefficients stored here.
 */
#include "activities/FonctionPol.h"

#include <stdexcept>

namespace AN {

std::unique_ptr<FonctionPol> FonctionPol::Make(const std::string& Name, double start, double aim, double dx,
                                               double borderwidth, const Couleur& bordercolor, std::int64_t Degre,
                                               double c0, double c1, double c2) {
  auto f = std::make_unique<FonctionPol>();
  f->constructor(Name, start, aim, dx, borderwidth, bordercolor, Degre, c0, c1, c2);
  return f;
}

double FonctionPol::Executer(double x) {
  if (a.empty()) return 0;
  // For 1, -5, 6 at x = 4, s goes 1, then -5 + 4 = -1, then 6 - 4 = 2.
  double s = a[0];
  for (std::size_t i = 1; i < a.size(); ++i) s = a[i] + s * x;
  return s;
}

void FonctionPol::constructor(const std::string& name, double from, double to, double step, double width,
                              const Couleur& colour, std::int64_t degree, double c0, double c1, double c2) {
  if (degree < 2) throw std::out_of_range("a polynomial graph has three coefficients at least");
  Store(name, from, to, step, width, colour);
  Degre = degree;
  // The coefficients must be in place before CreerGraph, as an empty list evaluates to 0
  // everywhere. For degree 3 the constant term stays 0.
  a.assign(static_cast<std::size_t>(degree) + 1, 0.0);
  a[0] = c0;
  a[1] = c1;
  a[2] = c2;
  CreerGraph();
}

}  // namespace AN
