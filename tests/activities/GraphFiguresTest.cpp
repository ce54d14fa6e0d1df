// The function-graph figures of activity 9, reached by their page titles:
// the frame each one installs for the canvas's size, the graphs' values and
// drawings, the composition circuit that follows the pupil's abscissa, the
// captions, and the graphs built again after the frame moved.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "activities/Data.h"
#include "activities/FonctionPol.h"
#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "geometry/Matrix.h"
#include "model/LabList.h"
#include "model/Point.h"
#include "operations/SelectAndDragOperation.h"
#include "platform/CurveShape.h"
#include "platform/Group2D.h"
#include "platform/Raster.h"
#include "operations/Operation.h"
#include "render/CustomCanvas1.h"
#include "render/Etiq.h"
#include "shapes/Droite.h"
#include "shapes/Repere.h"
#include "activities/WindowWorld.h"
#include "support/DrawnTexts.h"

namespace {

class GraphFigures : public WindowWorld {
protected:
  // The page shown on a canvas of width x height pixels.
  void Show(const std::string& title, int width = 640, int height = 770) {
    Size(2 * width, height + 30);
    WindowWorld::Show(title);
  }
  static BasicPoint Pixel(BasicPoint p) { return *Globals::can->transform(p); }
  static std::vector<std::string> Texts(Shape* s) {
    std::vector<std::string> t;
    for (std::int64_t i = 0; i < s->Labs()->count(); ++i) t.push_back(s->Labs()->item(i)->Text());
    return t;
  }
};

void ExpectAt(const BasicPoint& p, double x, double y, const std::string& what) {
  EXPECT_NEAR(p.x, x, 1e-9) << what;
  EXPECT_NEAR(p.y, y, 1e-9) << what;
}

TEST_F(GraphFigures, EachFigureInstallsItsFrameForTheCanvasSize) {
  struct Case {
    const char* title;
    int width, height;
    double x, y;  // the origin's pixel
  };
  for (const Case& c : {Case{"Vorlas9_1", 1000, 600, 50, 400}, Case{"Vorlas9_2", 1000, 600, 500, 400},
                        Case{"Vorlas9_3", 1000, 600, 500, 450}, Case{"Vorlas9_2", 601, 600, 300.5, 400},
                        Case{"vorlas9_3", 1001, 601, 500.5, 450.75}}) {
    const std::string what = std::string(c.title) + " " + std::to_string(c.width);
    Show(c.title, c.width, c.height);
    ASSERT_EQ(Globals::can->Width, c.width) << what;
    ASSERT_NE(Globals::can->Rep, nullptr) << what;
    ExpectAt(Pixel({0, 0}), c.x, c.y, what);
    ExpectAt(Pixel({1, 0}), c.x + 50, c.y, what);
    ExpectAt(Pixel({0, 1}), c.x, c.y - 50, what);
    // The frame's axes are lines of the document through the origin.
    ASSERT_NE(Data::AxesCarte, nullptr) << what;
    ASSERT_NE(Data::AxesCarte->OX, nullptr) << what;
    EXPECT_EQ(Data::AxesCarte->OX->Points.size(), 2u) << what;
    EXPECT_TRUE(Globals::CurrentContent->TheObjects.GetPosition(Data::AxesCarte->OY) >= 0) << what;
    EXPECT_TRUE(App->drapfkw) << what;
    EXPECT_EQ(Data::Fonc.size(), 3u) << what;
  }
}

TEST_F(GraphFigures, TheGraphsTakeTheirFunctionsByName) {
  Show("Vorlas9_1");
  const double e2 = std::exp(2.0);
  auto& f = Data::Fonc;
  // f is the logarithm, g the polynomial x² - 5x + 6, and the third graph
  // g∘f: zero where ln x is 2 or 3.
  EXPECT_NEAR(f[0]->Executer(e2), 2, 1e-12);
  for (double x : {2.0, 3.0}) EXPECT_NEAR(f[1]->Executer(x), 0, 1e-12) << x;
  EXPECT_NEAR(f[1]->Executer(0), 6, 1e-12);
  EXPECT_NEAR(f[1]->Executer(5), 6, 1e-12);
  EXPECT_NEAR(f[2]->Executer(e2), 0, 1e-12);
  EXPECT_NEAR(f[2]->Executer(std::exp(3.0)), 0, 1e-12);

  struct Case {
    const char* name;
    double x, value;
  };
  for (const Case& c : {Case{"FEXP", 1, std::numbers::e}, Case{"fsin", std::numbers::pi / 2, 1},
                        Case{"FTAN", std::numbers::pi / 4, 1}, Case{"COMPO2", std::log(3.0), 0},
                        Case{"Compo3", 0, 6}, Case{"COMPO4", 0, 6}, Case{"FCOS", 1, 0}}) {
    auto g = AN::Fonction::Make(c.name, 0, 1, 0.5, 1, Couleur(0, 0, 0));
    EXPECT_NEAR(g->Executer(c.x), c.value, 1e-12) << c.name;
  }
  EXPECT_THROW(AN::FonctionPol::Make("P", 0, 1, 0.5, 1, Couleur(0, 0, 0), 1, 1, 2, 3), std::out_of_range);
}

TEST_F(GraphFigures, AGraphIsOnePiecePerPairOfFiniteSamplesInPixelsFromTheOrigin) {
  Show("Vorlas9_1", 1000, 600);
  const Couleur red(255, 0, 0);
  auto pieces = [](AN::Fonction& f) {
    std::vector<const CurveShape*> v;
    for (int i = 0; i < f.Graf->Count(); ++i) v.push_back(dynamic_cast<const CurveShape*>(f.Graf->Item(i)));
    return v;
  };
  auto log = AN::Fonction::Make("FLOG", 1, 2, 0.25, 2, red);
  const auto p = pieces(*log);
  ASSERT_EQ(p.size(), 4u);
  EXPECT_DOUBLE_EQ(log->Graf->X(), 50);
  EXPECT_DOUBLE_EQ(log->Graf->Y(), 400);
  EXPECT_NEAR(p[0]->X(), 50, 1e-4);
  EXPECT_NEAR(p[0]->Y(), 0, 1e-4);
  EXPECT_NEAR(p[3]->X2(), 100, 1e-4);
  EXPECT_NEAR(p[3]->Y2(), -50 * std::log(2.0), 1e-4);
  // ln 0 has no value: the line starts at the next sample.
  EXPECT_EQ(pieces(*AN::Fonction::Make("FLOG", 0, 1, 0.25, 2, red)).size(), 3u);
  // A single sample draws nothing.
  EXPECT_EQ(AN::Fonction::Make("FLOG", 1, 1, 0.25, 2, red)->Graf->Count(), 0);
  // The step is the frame's unit: twice the unit, twice the pixels.
  Globals::can->Rep->Transform(HomothetyMatrix(BasicPoint(0, 0), 2));
  log->CreerGraph();
  EXPECT_NEAR(pieces(*log)[3]->X2(), 200, 1e-4);
}

// The pieces drawn: those that leave the canvas end at its edge, beyond it
// by the stroke's margin; those wholly beyond it are not drawn.
TEST_F(GraphFigures, APieceLeavingTheCanvasIsDrawnUpToItsEdge) {
  Show("Vorlas9_1", 1000, 600);
  struct Pieces : Raster {
    Pieces() : Raster(8, 8) {}
    void DrawObject(const Object2D& obj, double, double) override {
      if (const auto* c = dynamic_cast<const CurveShape*>(&obj)) drawn.push_back({c->X(), c->Y(), c->X2(), c->Y2()});
    }
    std::vector<std::vector<double>> drawn;
  } g;
  // Samples at x = 0, 1, 2, ... from (50, 350), 50 pixels a unit: e^3 is
  // far above the canvas.
  auto exp = AN::Fonction::Make("FEXP", 0, 5, 1, 2, Couleur(0, 0, 0));
  exp->Paint(g, 1000, 600);
  ASSERT_EQ(g.drawn.size(), 3u);
  const double y2 = 400 - 50 * std::exp(2.0), y3 = 400 - 50 * std::exp(3.0);
  const std::vector<std::vector<double>> inside = {{50, 350, 100, 400 - 50 * std::exp(1.0)},
                                                   {100, 400 - 50 * std::exp(1.0), 150, y2}};
  for (std::size_t i = 0; i < 2; ++i)
    for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(g.drawn[i][k], inside[i][k], 1e-3) << i << " " << k;
  // The margin is the line's width and 2 pixels.
  const std::vector<double> cut = {150, y2, 150 + 50 * (y2 + 4) / (y2 - y3), -4};
  for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(g.drawn[2][k], cut[k], 1e-3) << k;
}

TEST_F(GraphFigures, TheCircuitCarriesTheAbscissaThroughBothFunctions) {
  Show("Vorlas9_1");
  ASSERT_EQ(Data::Pt.size(), 6u);
  ASSERT_EQ(Data::Seg.size(), 5u);
  auto corners = [] {
    std::vector<BasicPoint> v;
    for (Point* p : Data::Pt) v.push_back(p->Bpt);
    return v;
  };
  // Built at x = 4.5.
  const double u = std::log(4.5), v = (u - 5) * u + 6;
  const std::vector<BasicPoint> start = {{4.5, 0}, {4.5, u}, {0, u}, {u, 0}, {u, v}, {4.5, v}};
  for (std::size_t i = 0; i < 6; ++i) ExpectAt(corners()[i], start[i].x, start[i].y, "corner " + std::to_string(i));

  const double e2 = std::exp(2.0);
  Data::Circuit1(e2);
  const std::vector<BasicPoint> at = {{e2, 0}, {e2, 2}, {0, 2}, {2, 0}, {2, 0}, {e2, 0}};
  for (std::size_t i = 0; i < 6; ++i) ExpectAt(corners()[i], at[i].x, at[i].y, "corner " + std::to_string(i));
  // The arrows follow their ends.
  for (std::size_t i = 0; i < 5; ++i) {
    ASSERT_EQ(Data::Seg[i]->Points.size(), 2u);
    EXPECT_EQ(Data::Seg[i]->Points[0], Data::Pt[i]);
    EXPECT_EQ(Data::Seg[i]->Points[1], Data::Pt[i + 1]);
  }
  // Where the logarithm has no value the circuit stays.
  for (double x : {-1.0, 0.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    Data::Circuit1(x);
    ExpectAt(corners()[0], e2, 0, "after " + std::to_string(x));
  }
  Data::Circuit1(1);
  ExpectAt(corners()[4], 0, 6, "x = 1");

  // The sine figure takes negative abscissas.
  Show("Vorlas9_3");
  Data::Circuit1(-std::numbers::pi / 2);
  ExpectAt(Data::Pt[2]->Bpt, 0, -1, "sine");
  ExpectAt(Data::Pt[5]->Bpt, -std::numbers::pi / 2, 12, "sine");
}

TEST_F(GraphFigures, PagesWithoutAFigureHaveNoCircuit) {
  Show("Vorlas9_1");
  Show("Vorlas1_1");
  EXPECT_FALSE(Data::GraphActivity());
  EXPECT_TRUE(Data::Fonc.empty());
  EXPECT_TRUE(Data::Pt.empty());
  EXPECT_EQ(Data::AxesCarte, nullptr);
  const auto count = Globals::CurrentContent->TheObjects.count();
  Data::Circuit1(2);
  EXPECT_EQ(Globals::CurrentContent->TheObjects.count(), count);
  Show("VORLAS9_2");
  EXPECT_TRUE(Data::GraphActivity());
}

// A figure handed over from outside replaces the graph page's document:
// the circuit no longer names its shapes, even under a name of the page's.
TEST_F(GraphFigures, AFigureHandedOverEndsTheCircuit) {
  Show("Vorlas9_1");
  ASSERT_EQ(Data::Pt.size(), 6u);
  const auto file = testworld::DocumentsFolder() / "Vorlas9_1.fkw";
  std::filesystem::copy_file(App->resfolder.FsPath() / "Vorlas1" / "Vorlas1_2.fkw", file);
  ASSERT_TRUE(w->ShowFigure(FolderItem(file)));
  EXPECT_TRUE(Data::Pt.empty());
  EXPECT_TRUE(Data::Seg.empty());
  const auto count = Globals::CurrentContent->TheObjects.count();
  Data::Circuit1(2);
  EXPECT_EQ(Globals::CurrentContent->TheObjects.count(), count);
}

// A pupil may come to a graph page before any figure document has set the
// language: the tool's help line beside the pointer still reads as French.
TEST_F(GraphFigures, TheToolsHelpLineReadsAsFrenchOnAGraphPageReachedFirst) {
  Show("Vorlas9_3");
  w->Modif_Action();
  Operation* op = Globals::CurrentContent->CurrentOperation;
  ASSERT_NE(op, nullptr);
  // Over an empty place of the canvas, coming from its corner.
  Globals::can->Event_MouseMove(2, 2);
  Globals::can->Event_MouseMove(100, 100);
  EXPECT_EQ(testworld::DrawnTexts([&](Graphics& g) { op->Paint(g); }, 640, 770),
            std::vector<std::string>{"choisir un point"});
}

TEST_F(GraphFigures, EachFigureIsCaptioned) {
  struct Case {
    const char* title;
    const char* caption;
    const char* letter;
  };
  for (const Case& c : {Case{"Vorlas9_1", "Figure 9_1", "L"}, Case{"Vorlas9_2", "Figure 9_3", "E"},
                        Case{"Vorlas9_3", "Figure 9_5", "S"}}) {
    Show(c.title);
    EXPECT_EQ(Texts(Globals::can->Rep),
              (std::vector<std::string>{c.caption, "0", "1", "2", "3", "1", "2", "3", "C", "P", c.letter}))
        << c.title;
    EXPECT_EQ(Texts(Data::Pt[0]), std::vector<std::string>{"x"}) << c.title;
  }
}

TEST_F(GraphFigures, AStepThatMovesTheFrameBuildsTheGraphsAgain) {
  Show("Vorlas9_2", 1000, 600);
  Globals::can->Rep->Transform(Translationmatrix(BasicPoint(30, -20)));
  EXPECT_DOUBLE_EQ(Data::Fonc[0]->Graf->X(), 500) << "graphs stay until a step ends";
  SelectAndDragOperation step;
  step.CompleteOperation(BasicPoint(0, 0));
  for (const auto& f : Data::Fonc) {
    EXPECT_DOUBLE_EQ(f->Graf->X(), 530);
    EXPECT_DOUBLE_EQ(f->Graf->Y(), 380);
  }
  // On another page a step leaves graphs alone.
  auto kept = AN::Fonction::Make("FEXP", 0, 1, 0.5, 1, Couleur(0, 0, 0));
  Show("Vorlas1_1");
  Data::Fonc.push_back(std::move(kept));
  const auto before = Data::Fonc[0]->Graf;
  step.CompleteOperation(BasicPoint(0, 0));
  EXPECT_EQ(Data::Fonc[0]->Graf, before);
  Data::Clear();
}

}  // namespace
