#pragma once
// The graph of a real function of one variable in the frame of a
// function-graph figure: the function is chosen by name, sampled at equal
// steps over an interval and kept as a retained drawing of straight pieces
// in canvas pixels, which the canvas draws over the figure.  A graph is no
// shape of the document: it is not saved, picked or moved, and is built
// again when the view changes.
#include <memory>
#include <string>

#include "render/Couleur.h"

class Graphics;
class Group2D;

namespace AN {

class Fonction {
public:
  Fonction() = default;
  virtual ~Fonction();
  Fonction(const Fonction&) = delete;
  Fonction& operator=(const Fonction&) = delete;

  // A graph of the named function from start to aim by steps of dx, built
  // at once for the canvas's current view.
  static std::unique_ptr<Fonction> Make(const std::string& Name, double start, double aim, double dx,
                                        double borderwidth, const Couleur& bordercolor);

  std::string Name;
  double start = 0;
  double aim = 0;
  double dx = 0;
  double borderwidth = 0;
  Couleur bordercolor;
  // The drawing: one straight piece per pair of consecutive samples, in
  // pixels from the frame's origin, the group placed at that origin.  None
  // before the first build.
  std::shared_ptr<Group2D> Graf;

  // Stores the values and builds the graph.
  virtual void constructor(const std::string& Name, double start, double aim, double dx, double borderwidth,
                           const Couleur& bordercolor);
  // Builds Graf anew from the canvas's current view.  The abscissa advances
  // by adding the step (half of it in the three windows of "COMPO4" around
  // its zeros); a sample that is not finite breaks the line there.
  virtual void CreerGraph();
  // The value at x of the function the name selects, ignoring case: "FLOG"
  // ln x, "FEXP" e^x, "FSIN" sin x, "FTAN" tan x, "COMPO1" to "COMPO4" the
  // quadratic (u - 5) u + 6 of u = ln x, e^x, sin x, tan x; 0 for any other
  // name.
  virtual double Executer(double x);

  // Draws Graf on g, each piece cut to the canvas of that size: the same
  // picture, without handing the drawing far-away coordinates.
  void Paint(Graphics& g, double width, double height) const;

protected:
  // Keeps the values, without building the graph.
  void Store(const std::string& Name, double start, double aim, double dx, double borderwidth,
             const Couleur& bordercolor);
};

}  // namespace AN
