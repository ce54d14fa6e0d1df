// The three function-graph figures of activity 9 and their captions: one
// routine each, differing only in their constants.
#include <memory>
#include <stdexcept>
#include <string>

#include "activities/Data.h"
#include "activities/FonctionPol.h"
#include "app/Application.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/Figure.h"
#include "model/Point.h"
#include "render/CustomCanvas1.h"
#include "render/Tip.h"
#include "shapes/Droite.h"
#include "shapes/Repere.h"

namespace Data {

namespace {

// The figures fill this by position in braces, so a field added or moved here shifts the values of
// all three.
struct Figure9 {
  // The frame's origin in canvas pixels from the canvas's width and height.
  BasicPoint (*origin)(int W, int H);
  const char* f;
  // Has to name the quadratic of f: the circuit's last corner is computed as g(f(x)) from the
  // first two graphs and meets this third curve only if the names agree.
  const char* compo;
  double from, to;
  // Where the circuit starts on the x axis.
  double xs;
  void (*captions)();
};

// Fonc is appended to, not reset, so Clear has to run first; otherwise Circuit1 would go on
// reading an earlier figure's f and g at 0 and 1.
void Build(const Figure9& c) {
  const Couleur green(0, 150, 0);
  Seg.assign(5, nullptr);
  Pt.assign(6, nullptr);
  WindContent* doc = Globals::CurrentContent;
  CustomCanvas1* can = Globals::can;
  if (!doc || !can) throw std::logic_error("a graph figure needs a document and the canvas");
  ObjectsList& ol = doc->TheObjects;
  if (App) App->drapfkw = true;

  // The frame first: the graphs and the points are placed through the view
  // it installs, 50 pixels a unit, y up.
  const BasicPoint O = c.origin(can->Width, can->Height);
  AxesCarte = std::make_unique<AN::Axes>(TriBPoint(O, O + BasicPoint(50, 0), O + BasicPoint(0, -50)));

  Fonc.push_back(AN::Fonction::Make(c.f, c.from, c.to, 0.1, 1, Globals::red()));
  // Coefficients 1, -5, 6 give x^2 - 5x + 6, the same quadratic the COMPO names apply.
  Fonc.push_back(AN::FonctionPol::Make("FPOL1", -2, 7, 0.1, 1, green, 2, 1, -5, 6));
  Fonc.push_back(AN::Fonction::Make(c.compo, c.from, c.to, 0.1, 2, Globals::blue()));

  AxesCarte->OX->Graduer(3);
  AxesCarte->OY->Graduer(3);

  Pt[0] = ol.make<Point>(BasicPoint(c.xs, 0));
  Pt[0]->Bordercolor = Globals::blue();
  Pt[0]->Borderwidth = 2.4;
  Pt[0]->PutOn(AxesCarte->OX);
  for (std::size_t i = 1; i < 6; ++i) Pt[i] = ol.make<Point>(BasicPoint(c.xs, 0));
  for (std::size_t i = 0; i < 5; ++i) {
    Droite* s = ol.make<Droite>(Pt[i], Pt[i + 1], std::int64_t{2});
    Seg[i] = s;
    s->Ti = std::make_shared<Tip>();
    // The segment's construction files it into no figure.
    const std::shared_ptr<Figure> f = Figure::Constructor(s);
    s->Fig = f.get();
    doc->TheFigs.AddObject(f.get());
  }
  // Comes after the loops because Circuit1 returns at once unless two graphs, six points and five
  // arrows exist. It moves the five corners that were all created on top of Pt[0].
  Circuit1(Pt[0]->Bpt.x);
  c.captions();
}

struct Captions {
  const char* title;
  BasicPoint titleAt;
  // The "x" under the circuit's foot, from its abscissa.
  BasicPoint xShift;
  BasicPoint composedAt;
  const char* letter;
  BasicPoint letterAt;
};

void Label(Shape* s, const char* text, bool bold, const char* font, double size, const BasicPoint& at,
           const Couleur& c) {
  if (s) s->Labelliser(text, bold, bold, font, size, at, c.col);
}

// Positions are in frame units with y up: at 50 pixels a unit, (-0.2, -0.4) is 10 pixels left of
// the origin and 20 below. The "x" alone is attached to Pt[0] instead of the frame.
void Caption(const Captions& c) {
  const Couleur black(0, 0, 0), blue(0, 0, 255), red(255, 0, 0), green(0, 150, 0);
  Shape* frame = Globals::can ? Globals::can->Rep : nullptr;
  const double x0 = Pt.empty() || !Pt[0] ? 0 : Pt[0]->Bpt.x;
  Label(frame, c.title, false, "Helvetica", 25, c.titleAt, black);
  Label(frame, "0", true, "Times", 18, BasicPoint(-0.2, -0.4), black);
  Label(frame, "1", true, "Times", 18, BasicPoint(1, -0.4), black);
  Label(frame, "2", true, "Times", 18, BasicPoint(2, -0.4), black);
  Label(frame, "3", true, "Times", 18, BasicPoint(3, -0.4), black);
  Label(Pt.empty() ? nullptr : Pt[0], "x", true, "Times", 18, BasicPoint(x0, 0) + c.xShift, blue);
  Label(frame, "1", true, "Times", 18, BasicPoint(-0.2, 1), black);
  Label(frame, "2", true, "Times", 18, BasicPoint(-0.2, 2), black);
  Label(frame, "3", true, "Times", 18, BasicPoint(-0.2, 3), black);
  Label(frame, "C", true, "Times", 25, c.composedAt, blue);
  Label(frame, "P", true, "Times", 25, BasicPoint(4.8, 6), green);
  Label(frame, c.letter, true, "Times", 25, c.letterAt, red);
}

}  // namespace

void Etiquettes1() { Caption({"Figure 9_1", {6.5, -3}, {0, -0.4}, {1.2, 6}, "L", {6, 1.9}}); }
void Etiquettes2() { Caption({"Figure 9_3", {0, -2}, {0, -0.4}, {1.2, 6}, "E", {2.3, 7}}); }
void Etiquettes5() { Caption({"Figure 9_5", {0, -2}, {0.2, -0.2}, {2.5, 6}, "S", {2, 1}}); }

void Vorlas9_1() {
  // The range starts at 0.1 because ln 0 is not finite. From x = 4.5 the circuit passes through f
  // = 1.504 and g = 0.742.
  Build({[](int, int H) { return BasicPoint(50, (2 * H) / 3.0); }, "FLOG", "COMPO1", 0.1, 21, 4.5, Etiquettes1});
}

void Vorlas9_2() {
  // From -1 the circuit has f = 0.368 and g = 4.296; at 4.5, e^x would be about 90, or 4500 pixels
  // up.
  Build({[](int W, int H) { return BasicPoint(W / 2.0, (2 * H) / 3.0); }, "FEXP", "COMPO2", -10, 10, -1,
         Etiquettes2});
}

void Vorlas9_4() {
  // The composed curve runs between 2 (sin x = 1) and 12 (sin x = -1), up to 600 pixels above the
  // axis, so the origin sits lower here.
  Build({[](int W, int H) { return BasicPoint(W / 2.0, (3 * H) / 4.0); }, "FSIN", "COMPO3", -10, 10, 4.5,
         Etiquettes5});
}

}  // namespace Data
