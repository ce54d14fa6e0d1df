#pragma once
// The graph of a polynomial given by its coefficients, highest power first.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "activities/Fonction.h"

namespace AN {

class FonctionPol : public Fonction {
public:
  // A polynomial graph of degree Degre (2 or more) whose first three
  // coefficients are c0, c1, c2, the others 0; built at once.
  static std::unique_ptr<FonctionPol> Make(const std::string& Name, double start, double aim, double dx,
                                           double borderwidth, const Couleur& bordercolor, std::int64_t Degre,
                                           double c0, double c1, double c2);

  // a[0] multiplies x^Degre, a[Degre] is the constant term.
  std::vector<double> a;
  std::int64_t Degre = 0;

  // Horner's rule.
  double Executer(double x) override;
  // Stores the values and the coefficients, then builds the graph.  A degree
  // below 2 has no room for c2: std::out_of_range, before any graph.
  virtual void constructor(const std::string& Name, double start, double aim, double dx, double borderwidth,
                           const Couleur& bordercolor, std::int64_t Degre, double c0, double c1, double c2);
  using Fonction::constructor;
};

}  // namespace AN
