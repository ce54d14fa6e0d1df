// The EPS picture of a figure: names made from label texts, the file's
// layout, and the picture read by a PostScript interpreter (Ghostscript)
// without error and drawn inside its bounding box.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/LabList.h"
#include "model/ShapeFactory.h"
#include "operations/Ouvrir.h"
#include "platform/FolderItem.h"
#include "platform/NumberText.h"
#include "platform/TextOutputStream.h"
#include "render/EpsFile.h"
#include "render/Etiq.h"
#include "render/Tip.h"
#include "shapes/Arc.h"
#include "shapes/Circle.h"
#include "shapes/CircleFixtures.h"
#include "shapes/DSect.h"
#include "shapes/FreeCircle.h"
#include "shapes/Repere.h"
#include "shapes/Supphom.h"
#include "transform/Transformation.h"

namespace {

namespace fs = std::filesystem;

TEST(EpsNamesTest, LabelTextsBecomeNamesThatStandForNothingElse) {
  struct Case {
    const char* text;
    const char* name;
  };
  const Case cases[] = {
      {"A", "A"},
      {"A'", "A_27_"},
      {"A B", "A_20_B"},
      {"M\xE2\x82\x81", "M_2081_"},  // M with a subscript one
      {"\xC3\xA9", "_E9_"},
      {"%", "_25_"},
      {"*", "_2A_"},
      {"(", "_28_"},
      {"/x", "_2F_x"},
      {"\xF0\x9F\x98\x80", "_1F600_"},
      {"\xC3", "_C3_"},  // a lone lead byte stands for itself
      // Names the file calls or that read as numbers or as generated names.
      {"segment", "_73_egment"},
      {"droite", "_64_roite"},
      {"exch", "_65_xch"},
      {"showpage", "_73_howpage"},
      {"nan", "_6E_an"},
      {"true", "_74_rue"},
      {"12", "_31_2"},
      {"1e5", "_31_e5"},
      {"f12", "_66_12"},
      {"p3", "_70_3"},
      // Near misses stay as they are.
      {"f", "f"},
      {"p3a", "p3a"},
      {"segments", "segments"},
      {"e5", "e5"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(EpsFile::Name(c.text), c.name) << c.text;
  EXPECT_EQ(EpsFile::Escaped("segment"), "segment");
  EXPECT_EQ(EpsFile::Separated("A"), "A ");
  EXPECT_EQ(EpsFile::Separated("p3 "), "p3 ");
}

// The box a text gives in its first "%%HiResBoundingBox:" comment, x0 y0
// x1 y1: an EPS file's declared one, or the bbox device's report of the
// marks drawn.
std::vector<double> Box(const std::string& text) {
  std::vector<double> box;
  const auto at = text.find("%%HiResBoundingBox:");
  if (at == std::string::npos) return box;
  std::istringstream in(text.substr(at + 19));
  double v = 0;
  while (box.size() < 4 && in >> v) box.push_back(v);
  return box;
}

// What the interpreter said of a file.
struct Interpreted {
  int status = -1;
  std::string output;
  // The marks' bounding box, from the bbox device: x0 y0 x1 y1.
  std::vector<double> marks;
};

Interpreted Interpret(const fs::path& file) {
  Interpreted r;
  const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox '" + file.string() + "' 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buf{};
  std::size_t n = 0;
  while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) r.output.append(buf.data(), n);
  const int st = ::pclose(pipe);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  r.marks = Box(r.output);
  return r;
}

bool HaveInterpreter() { return std::system("gs --version > /dev/null 2>&1") == 0; }

class EpsFileTest : public CircleWorld {
protected:
  Point* Named(double x, double y, const std::string& name) {
    Point* p = Pt(x, y);
    auto lab = std::make_shared<Etiq>();
    lab->SetText(name);
    p->EditRare().Labs.edit().AddObject(lab);
    return p;
  }
  Shape* Read(std::int64_t fam, std::int64_t form, std::initializer_list<BasicPoint> vertices,
              const std::string& attrs = "", const std::string& rest = "", const char* reader = nullptr) {
    const XmlElement e = Element(fam, form, vertices, attrs, rest);
    Shape* s = reader ? (*ShapeFactory::FindReader(reader))(list(), e) : list().CreateShape(e);
    EXPECT_NE(s, nullptr);
    if (s) {
      s->plan = -1;  // the element names no drawing plane: a new one
      doc->Addshape(s);
    }
    return s;
  }
  template <class S>
  S* Filed(S* s) {
    doc->Addshape(s);
    return s;
  }
  static std::string Arcs(int side, BasicPoint c) {
    return "<InfosArcs><Supports N=\"1\"><Centre Nr=\"" + std::to_string(side) + "\" CoordX=\"" + Str(c.x) +
           "\" CoordY=\"" + Str(c.y) + "\"/></Supports></InfosArcs>";
  }
  // Gives s a label of the given text.
  static void Label(Shape* s, const std::string& text, std::int64_t loc = -1) {
    auto lab = std::make_shared<Etiq>();
    lab->SetText(text);
    lab->loc = loc;
    lab->chape = s;
    s->EditRare().Labs.edit().AddObject(lab);
  }
  std::string Eps(WindContent& d) {
    TextOutputStream out = TextOutputStream::InMemory();
    EpsFile::Write(d, out);
    return out.Text();
  }
  // The picture of d written to a file and read by the interpreter.
  Interpreted Check(WindContent& d, const std::string& name, std::string* text = nullptr) {
    const std::string eps = Eps(d);
    if (text) *text = eps;
    const fs::path file = testworld::DocumentsFolder() / name;
    std::ofstream(file, std::ios::binary) << eps;
    Interpreted r = Interpret(file);
    EXPECT_EQ(r.status, 0) << name << "\n" << r.output << "\n" << eps;
    EXPECT_EQ(r.output.find("Error"), std::string::npos) << name << "\n" << r.output << "\n" << eps;
    return r;
  }
  static void ExpectMarksInside(const Interpreted& r, const std::string& eps) {
    const std::vector<double> box = Box(eps);
    ASSERT_EQ(box.size(), 4u);
    ASSERT_EQ(r.marks.size(), 4u) << r.output;
    EXPECT_LT(r.marks[0], r.marks[2]) << "nothing drawn";
    EXPECT_GE(r.marks[0], box[0] - 0.01);
    EXPECT_GE(r.marks[1], box[1] - 0.01);
    EXPECT_LE(r.marks[2], box[2] + 0.01);
    EXPECT_LE(r.marks[3], box[3] + 0.01);
  }
};

TEST_F(EpsFileTest, TheFileDefinesPointsThenShapesThenDraws) {
  Droite* s = Filed(list().make<Droite>(Named(0, 0, "A"), Named(4, 0, "B"), std::int64_t{2}));
  Polygon* g = Poly({{0, 0}, {4, 0}, {1, 3}});
  const std::string eps = Eps(*doc);
  EXPECT_EQ(eps.rfind("%!PS-Adobe-3.0 EPSF-3.0\n", 0), 0u);
  // Four units and a margin of one each side, a centimetre a unit.
  const std::vector<double> box = Box(eps);
  ASSERT_EQ(box.size(), 4u);
  EXPECT_NEAR(box[2], 6 * 72 / 2.54, 1e-6);
  EXPECT_NEAR(box[3], 5 * 72 / 2.54, 1e-6);
  EXPECT_NE(eps.find("%%BoundingBox: 0 0 171 142\n"), std::string::npos);

  const std::string fs_ = "f" + Str(s->id), fg = "f" + Str(g->id);
  const auto pointA = eps.find("/A [0 0]   store");
  const auto defS = eps.find("/" + fs_ + " [ A B ] store");
  const auto defG = eps.find("/" + fg + " [ ");
  const auto drawS = eps.find(fs_ + " segment");
  ASSERT_NE(pointA, std::string::npos) << eps;
  ASSERT_NE(defS, std::string::npos) << eps;
  ASSERT_NE(defG, std::string::npos) << eps;
  ASSERT_NE(drawS, std::string::npos) << eps;
  EXPECT_LT(pointA, defS);
  EXPECT_LT(defG, drawS);
  EXPECT_LT(drawS, eps.find("showpage"));
  EXPECT_EQ(eps.substr(eps.size() - 6), "%%EOF\n");
}

TEST_F(EpsFileTest, ASegmentIsDrawnWhereItStands) {
  if (!HaveInterpreter()) GTEST_FAIL() << "Ghostscript (gs) is needed: scripts/deps.sh installs it";
  Filed(list().make<Droite>(Named(0, 0, "A"), Named(4, 0, "B"), std::int64_t{2}));
  std::string eps;
  const Interpreted r = Check(*doc, "segment.eps", &eps);
  ASSERT_EQ(r.marks.size(), 4u) << r.output;
  // One unit of margin, a centimetre a unit; the line's round caps reach
  // half its width (one point) beyond its ends.
  const double cm = 72 / 2.54;
  EXPECT_NEAR(r.marks[0], cm - 0.5, 0.6);
  EXPECT_NEAR(r.marks[2], 5 * cm + 0.5, 0.6);
  EXPECT_NEAR(r.marks[1], cm - 0.5, 0.6);
  EXPECT_NEAR(r.marks[3], cm + 0.5, 0.6);
}

// Outlined, then filled: the marks cover the polygon and no more.
TEST_F(EpsFileTest, APolygonIsDrawnWhereItStands) {
  if (!HaveInterpreter()) GTEST_FAIL() << "Ghostscript (gs) is needed: scripts/deps.sh installs it";
  Polygon* g = Poly({{0, 0}, {4, 0}, {4, 3}});
  const double cm = 72 / 2.54;
  for (const auto& [fill, command] : {std::pair<std::int64_t, std::string>{0, "] polygone\n"}, {100, "] polygonerempli\n"}}) {
    SCOPED_TRACE(command);
    g->Fill = fill;
    std::string eps;
    const Interpreted r = Check(*doc, "polygon.eps", &eps);
    EXPECT_NE(eps.find(command), std::string::npos) << eps;
    ASSERT_EQ(r.marks.size(), 4u) << r.output;
    EXPECT_NEAR(r.marks[0], cm, 2);
    EXPECT_NEAR(r.marks[1], cm, 2);
    EXPECT_NEAR(r.marks[2], 5 * cm, 2);
    EXPECT_NEAR(r.marks[3], 4 * cm, 2);
  }
}

// One shape of every class, each with its points labelled by awkward texts:
// operator names, numbers, blanks, signs, a text shared by two points, the
// identifier and measure texts.
TEST_F(EpsFileTest, AFigureOfEveryClassIsReadWithoutError) {
  if (!HaveInterpreter()) GTEST_FAIL() << "Ghostscript (gs) is needed: scripts/deps.sh installs it";
  list().SetId(-1);
  doc->Addshape(list().make<Repere>());
  Filed(list().make<Droite>(Named(0, 0, "add"), Named(4, 0, "def"), std::int64_t{2}));
  Filed(list().make<Droite>(Named(0, 1, "segment"), Named(4, 1, "A B"), std::int64_t{3}));
  Droite* half = Filed(list().make<Droite>(Named(0, 2, "12"), Named(4, 3, "1e5"), std::int64_t{6}));
  half->Ti = std::make_shared<Tip>();
  Droite* arrow = Filed(list().make<Droite>(Named(0, 3, "%"), Named(4, 4, "*"), std::int64_t{2}));
  arrow->Ti = std::make_shared<Tip>();
  Filed(list().make<Supphom>(Named(-4, 0, "moveto"), Named(-3, 0, "exec"), Named(-2, 0, "dup")));
  Circle* disc = Filed(list().make<Circle>(std::vector<Point*>{Named(-5, -5, "true"), Named(-3, -5, "A")}));
  disc->Fill = 50;
  disc->Ti = std::make_shared<Tip>();
  Shape* circle = Read(5, 0, {{6, 6}, {8, 6}});
  FreeCircle* image = Filed(list().make<FreeCircle>(Named(10, 0, "C"), Named(12, 0, "R")));
  Transformation t(9, nullptr);
  t.M = Matrix(BasicPoint(2, 0), BasicPoint(0, 1), BasicPoint(10, 0));
  image->SetConstructedBy(circle, ConstructionCode::Image);
  image->ConstructedBy->Data = {&t};
  Arc* arc = Filed(list().make<Arc>(Named(0, -6, "O"), Named(3, -6, "showpage"), Named(0, -3, "f2")));
  arc->Fill = 100;
  Arc* cw = Filed(list().make<Arc>(Pt(0, -8), Pt(2, -8), Pt(0, -10)));
  cw->Ti = std::make_shared<Tip>();
  Read(11, 2, {{-8, 6}, {-6, 6}}, "StdFile=\"Std.std\"", "", "StdCircle");
  Shape* cutFrom = Read(5, 0, {{-10, -10}, {-8, -10}});
  Shape* chain = Read(7, 0, {{-10, -12}, {-8, -10}, {-10, -8}, {-11, -10}}, "Ori=\"1\"", Arcs(2, {-10, -10}));
  chain->SetConstructedBy(cutFrom, ConstructionCode::Cut);
  chain->Fill = 50;
  Filed(list().make<DSect>(Named(5, -5, "inf"), Named(7, -5, "p3"), Named(5, -3, "(")));
  Read(5, 3, {{8, -8}, {9, -8}, {7, -8}}, "Ori=\"1\"", Arcs(1, {8, -8}));
  Read(1, 8, {{-6, 2}, {-5, 2}, {-6, 3}}, "Ori=\"1\"", Arcs(0, {-6, 2}));
  Polygon* quad = Poly({{1, 5}, {3, 5}, {3, 7}, {1, 8}});
  quad->Fill = 50;
  Read(2, 0, {{4, 8}, {6, 8}, {5, 10}}, "", "", "Triangle");
  Read(4, 1, {{-2, 8}, {0, 8}, {0, 10}, {-2, 10}});
  Shape* strip = Read(1, 7, {{-12, 0}, {-10, 0}, {-12, 1}});
  strip->Fill = 50;
  Read(1, 7, {{-12, 3}, {-10, 3}, {-12, 4}});
  Read(11, 0, {{12, 8}, {14, 8}, {14, 10}}, "StdFile=\"Std.std\"", "", "StandardPolygon");
  const std::string cube = "Type=\"Cube\" StdFile=\"Std.std\" Taille=\"2\" Angle=\"0\" Ori=\"1\"";
  Read(10, 0, {{12, 0}, {14, 0}, {15, 1}, {15, 3}, {13, 3}, {12, 2}, {14, 2}}, cube, "", "Cube");
  Read(10, 2, {{12, -6}, {14, -6}, {15, -5}, {15, -3}, {13, -3}, {12, -4}, {14, -4}, {13, -5}}, cube, "", "Cube");
  // Texts of the shapes' own labels and of points lying on shapes.
  Label(quad, "*", 1);
  Label(disc, "%");
  Point* on = Named(2, 0, "*");
  on->forme = 2;
  Filed(on);
  Filed(Named(20, 20, "A"));

  std::string eps;
  const Interpreted r = Check(*doc, "every-class.eps", &eps);
  ExpectMarksInside(r, eps);
  // Every class wrote its lines (polygons not cut from a circle have none).
  const std::string body = eps.substr(eps.find("%%EndProlog"));
  for (const char* command : {"segment", "droite", "demidroite", "fleche", "disqueorienteneg", "ellipse",
                              "arcsecteur secteurdisque", "arcorineg", "lacetrempli", "suitepoints", "polygonerempli",
                              "polygone", "paralld", "traittirete"})
    EXPECT_NE(body.find(command), std::string::npos) << command;
}

TEST_F(EpsFileTest, ShapesLackingAPointAreLeftOut) {
  if (!HaveInterpreter()) GTEST_FAIL() << "Ghostscript (gs) is needed: scripts/deps.sh installs it";
  Filed(list().make<Droite>(Named(0, 0, "A"), Named(4, 0, "B"), std::int64_t{2}));
  // A chain without its arc centre, a cube short of the vertices its view
  // draws.
  Shape* chain = Read(7, 0, {{0, 0}, {2, 0}, {3, 1}, {2, 2}}, "Ori=\"1\"", Arcs(1, {2.5, 0}));
  chain->SetConstructedBy(Read(5, 0, {{0, 0}, {2, 0}}), ConstructionCode::Cut);
  Shape* cube = Read(10, 2, {{12, -6}, {14, -6}, {15, -5}, {15, -3}, {13, -3}, {12, -4}, {14, -4}, {13, -5}},
                     "Type=\"Cube\" StdFile=\"Std.std\" Taille=\"2\" Angle=\"0\" Ori=\"1\"", "", "Cube");
  ASSERT_NE(cube, nullptr);
  cube->Points.resize(5);
  std::string eps;
  const Interpreted r = Check(*doc, "short.eps", &eps);
  ExpectMarksInside(r, eps);
  EXPECT_NE(eps.find(" segment"), std::string::npos);
}

TEST_F(EpsFileTest, PointsLabelledAlikeKeepTheirOwnPlaces) {
  Droite* first = Filed(list().make<Droite>(Named(0, 0, "A"), Named(4, 0, "B"), std::int64_t{2}));
  Point* again = Named(0, 10, "A");
  Droite* second = Filed(list().make<Droite>(again, Named(0, 12, "C"), std::int64_t{2}));
  // A text that only becomes the name of another: "12" is written "n12".
  Droite* third = Filed(list().make<Droite>(Named(5, 5, "12"), Named(6, 6, "n12"), std::int64_t{2}));
  const std::string eps = Eps(*doc);
  const std::string p = "p" + Str(again->id), q = "p" + Str(third->Points[1]->id);
  EXPECT_NE(eps.find("/A [0 0]   store"), std::string::npos) << eps;
  EXPECT_NE(eps.find("/" + p + "  [0 10]   store"), std::string::npos) << eps;
  EXPECT_NE(eps.find("/f" + Str(first->id) + " [ A B ] store"), std::string::npos) << eps;
  EXPECT_NE(eps.find("/f" + Str(second->id) + " [ " + p + "  C ] store"), std::string::npos) << eps;
  EXPECT_NE(eps.find("/f" + Str(third->id) + " [ n12 " + q + "  ] store"), std::string::npos) << eps;
  // Outside a picture a point writes under its label again.
  EXPECT_EQ(again->etiquet(), "A");
}

TEST_F(EpsFileTest, LongAndManyLabelsStayReadable) {
  if (!HaveInterpreter()) GTEST_FAIL() << "Ghostscript (gs) is needed: scripts/deps.sh installs it";
  // A text of 200 accented letters becomes a name of 800 characters.
  std::string longText;
  for (int i = 0; i < 200; ++i) longText += "\xC3\xA9";
  Filed(list().make<Droite>(Named(0, 0, longText), Named(4, 0, longText + "x"), std::int64_t{2}));
  for (int i = 0; i < 300; ++i) Filed(Named(i % 20, i / 20, "P" + std::to_string(i)));
  std::string eps;
  const Interpreted r = Check(*doc, "long.eps", &eps);
  ExpectMarksInside(r, eps);
}

// Every figure document shipped or kept as a fixture, opened as the window
// opens one, gives a picture the interpreter reads.  A plain polygon draws
// nothing in EPS, and many shipped figures are nothing else: theirs are
// only required to lie in the box where they draw.  The damaged documents
// kept for the readers' tests are no figures.
TEST_F(EpsFileTest, EveryFigureDocumentGivesAReadablePicture) {
  if (!HaveInterpreter()) GTEST_FAIL() << "Ghostscript (gs) is needed: scripts/deps.sh installs it";
  std::vector<fs::path> files;
  const fs::path damaged = testworld::DataFile("damaged");
  for (const fs::path& root : {testworld::SourceDir() / "tests" / "data", testworld::SourceDir() / "resources"}) {
    if (!fs::exists(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root))
      if (entry.is_regular_file() && entry.path().extension() == ".fkw" && entry.path().parent_path() != damaged)
        files.push_back(entry.path());
  }
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    WindContent opened;
    Globals::CurrentContent = &opened;
    Ouvrir op{FolderItem(file)};
    ASSERT_TRUE(op.Opened) << op.Refusal << ": " << op.Reason;
    std::string eps;
    const Interpreted r = Check(opened, file.stem().string() + ".eps", &eps);
    const bool shipped = file.string().rfind((testworld::SourceDir() / "resources").string(), 0) == 0;
    if (!shipped || (r.marks.size() == 4 && r.marks[0] < r.marks[2])) ExpectMarksInside(r, eps);
    Globals::CurrentContent = doc;
  }
}

}  // namespace
