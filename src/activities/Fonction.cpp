#include "activities/Fonction.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

#include "app/CaseFold.h"
#include "app/Globals.h"
#include "geometry/ClipRange.h"
#include "platform/CurveShape.h"
#include "platform/Graphics.h"
#include "platform/Group2D.h"
#include "render/CustomCanvas1.h"
#include "shapes/Repere.h"

namespace AN {

namespace {

// The stretches of "COMPO4" sampled at half steps: (1, 1.3) and its copies
// a half-turn away, each holding the zeros atan 2 and atan 3 of one branch.
bool InRefinedWindow(double x) {
  constexpr double kPi = 3.141592653589793;
  for (double shift : {0.0, kPi, -kPi})
    if (x > 1 + shift && x < 1.3 + shift) return true;
  return false;
}

double Quadratic(double u) { return (u - 5) * u + 6; }

bool Finite(const BasicPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

Fonction::~Fonction() = default;

std::unique_ptr<Fonction> Fonction::Make(const std::string& Name, double start, double aim, double dx,
                                         double borderwidth, const Couleur& bordercolor) {
  auto f = std::make_unique<Fonction>();
  f->constructor(Name, start, aim, dx, borderwidth, bordercolor);
  return f;
}

void Fonction::constructor(const std::string& name, double from, double to, double step, double width,
                           const Couleur& colour) {
  Store(name, from, to, step, width, colour);
  CreerGraph();
}

void Fonction::Store(const std::string& name, double from, double to, double step, double width,
                     const Couleur& colour) {
  Name = name;
  start = from;
  aim = to;
  dx = step;
  borderwidth = width;
  bordercolor = colour;
}

double Fonction::Executer(double x) {
  const std::string n = FoldCase(Name);
  if (n == "flog") return std::log(x);
  if (n == "fexp") return std::exp(x);
  if (n == "fsin") return std::sin(x);
  if (n == "ftan") return std::tan(x);
  if (n == "compo1") return Quadratic(std::log(x));
  if (n == "compo2") return Quadratic(std::exp(x));
  if (n == "compo3") return Quadratic(std::sin(x));
  if (n == "compo4") return Quadratic(std::tan(x));
  return 0;
}

void Fonction::CreerGraph() {
  CustomCanvas1* can = Globals::can;
  if (!can || !can->Rep || !can->CTM) throw std::logic_error("a graph needs the canvas and its frame");
  const BasicPoint origin = can->Rep->origine;
  const bool refined = EqualsNoCase(Name, "COMPO4");
  std::vector<BasicPoint> samples;
  double x = start;
  while (x <= aim) {
    const double y = Executer(x);
    samples.push_back(*can->transform(BasicPoint(x, y)) - origin);
    const double next = x + (refined && InRefinedWindow(x) ? dx / 2 : dx);
    // A step that does not move the abscissa would sample it for ever.
    if (!(next > x)) break;
    x = next;
  }
  Graf = std::make_shared<Group2D>();
  for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
    if (!Finite(samples[i]) || !Finite(samples[i + 1])) continue;
    auto piece = std::make_shared<CurveShape>(samples[i].x, samples[i].y, samples[i + 1].x, samples[i + 1].y);
    piece->BorderColor(bordercolor.col);
    piece->BorderWidth(borderwidth);
    piece->Order(0);
    Graf->Append(piece);
  }
  Graf->Border(100);
  Graf->X(origin.x);
  Graf->Y(origin.y);
}

void Fonction::Paint(Graphics& g, double width, double height) const {
  if (!Graf) return;
  // A margin of the line's width, so that a piece leaving the canvas is
  // drawn up to its edge with its full stroke.
  const double m = borderwidth + 2;
  const BasicPoint at(Graf->X(), Graf->Y());
  for (int i = 0; i < Graf->Count(); ++i) {
    const auto* piece = dynamic_cast<const CurveShape*>(Graf->Item(i));
    if (!piece) continue;
    BasicPoint a = at + BasicPoint(piece->X(), piece->Y());
    BasicPoint b = at + BasicPoint(piece->X2(), piece->Y2());
    const std::optional<ClipRange> r = ClipRange::Of(a, b, -m, -m, width + m, height + m);
    if (!r) continue;
    // Both ends are taken along the piece, the one inside the box as well.
    const BasicPoint d = b - a;
    b = a + d * r->t1;
    a = a + d * r->t0;
    CurveShape shown(a.x, a.y, b.x, b.y);
    shown.BorderColor(piece->BorderColor());
    shown.BorderWidth(piece->BorderWidth());
    shown.Border(Graf->Border());
    g.DrawObject(shown, 0, 0);
  }
}

}  // namespace AN
