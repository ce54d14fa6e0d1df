// Documents that a reader took and its writer wrote back wrong, kept in
// tests/data/damaged, and the smallest documents of each fault: every one
// is refused at open with one message, or opened, saved, reopened and saved
// the same, each point where the file put it, into a file that is XML.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "document/RoundTripFixtures.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "platform/XmlNodeList.h"
#include "render/Etiq.h"
#include "shapes/Droite.h"
#include "support/DragStep.h"
#include "support/SavedText.h"
#include "support/XmlWellFormed.h"

namespace fs = std::filesystem;

namespace {

class DamagedCasesTest : public RoundTripWorld {
protected:
  void SetUp() override {
    RoundTripWorld::SetUp();
    // Written on the world before any language: messages told by their
    // keys.
    testworld::NoLanguage();
    testworld::InstallCanvas(800, 600, 25);
  }
  static std::string Case(const std::string& name) { return savedtext::FileText(testworld::DataFile("damaged/" + name)); }
  // The document the window shows after opening text.
  WindContent* Opened(const std::string& text, const std::string& name = "case.fkw") {
    const fs::path file = testworld::DocumentsFolder() / name;
    std::ofstream(file, std::ios::binary) << text;
    AppWindow& window = AppWindow::Get();
    window.NewContent();
    return window.OpenFile(FolderItem(file)) ? window.Content() : nullptr;
  }
  static std::map<std::int64_t, BasicPoint> Positions(WindContent& d) {
    std::map<std::int64_t, BasicPoint> at;
    for (std::int64_t i = 0; i < d.TheObjects.count(); ++i)
      if (Shape* s = d.TheObjects.item(i))
        for (Point* p : s->Childs)
          if (p) at.emplace(p->id, p->Bpt);
    return at;
  }
  // Refused at the first open with one message, whose reason has that text.
  static void ExpectRefused(const roundtrip::Trip& t, const std::string& reason) {
    EXPECT_FALSE(t.opened);
    EXPECT_EQ(t.refusals, 1u);
    EXPECT_NE(t.reason.find(reason), std::string::npos) << t.reason;
  }
  static void ExpectSavedTheSameTwice(const roundtrip::Trip& t) {
    EXPECT_TRUE(t.opened) << t.reason;
    EXPECT_EQ(t.failure, "");
    EXPECT_TRUE(t.Equal()) << t.first << "\n---- then\n" << t.second;
    EXPECT_EQ(xmlcheck::Problem(t.first), "") << t.first;
  }
  // Axes written on a canvas of W by H with that origin and unit vectors,
  // and a line whose second point lies one unit up from its first.
  static std::string AxesAndLine(const std::string& canvas, const std::string& origin, const std::string& x,
                                 const std::string& y) {
    return "<KW><Objects><Form NrFam=\"-1\"><Taille_Can " + canvas + " /><Origine " + origin + " /><IdX " + x +
           " /><IdY " + y +
           " /></Form><Form Id=\"3\" NrFam=\"1\" NrForm=\"3\" Npts=\"2\"><Childs><Form Id=\"1\" /><Form Id=\"2\">"
           "<Coord Y=\"1\" /></Form></Childs></Form></Objects></KW>";
  }
  static std::string WithAxes(std::string text) {
    const std::string none = "<Origine /><IdX /><IdY />";
    text.replace(text.find(none), none.size(), "<Origine X=\"320\" Y=\"385\"/><IdX X=\"25\"/><IdY Y=\"-25\"/>");
    return text;
  }
};

TEST_F(DamagedCasesTest, EachIsRefusedWithOneMessageOrSavesTheSameTwice) {
  const std::map<std::string, const char*> refused = {
      {"axes-on-a-canvas-of-a-billion-pixels.fkw", "canvas"},
      {"a-band-of-four-vertices.fkw", "no usable view"},
      {"a-macro-final-in-an-unnumbered-segment.fkw", "no usable view"},
      {"a-segment-without-identifiers.fkw", "without identifier"},
      {"a-sector-with-two-vertices.fkw", "three vertices"},
  };
  int cases = 0;
  for (const auto& f : fs::directory_iterator(testworld::DataFile("damaged"))) {
    const std::string name = f.path().filename().string();
    SCOPED_TRACE(name);
    Fresh();
    const roundtrip::Trip t = roundtrip::Run(savedtext::FileText(f.path()), "case");
    if (const auto r = refused.find(name); r != refused.end())
      ExpectRefused(t, r->second);
    else
      ExpectSavedTheSameTwice(t);
    ++cases;
  }
  EXPECT_EQ(cases, 10);
}

// What the reader takes of a document that lists a shape twice, names one
// without a whole identifier or without one, is what it saves: the first
// save is already what every later save writes.
TEST_F(DamagedCasesTest, TheFirstSaveIsWhatEveryLaterSaveWrites) {
  const std::string axes =
      "<Form Id=\"12\" NrFam=\"-1\"><Taille_Can W=\"800\" H=\"600\"/><Origine X=\"400\" Y=\"300\"/><IdX X=\"25\"/>"
      "<IdY Y=\"-25\"/></Form>";
  const std::string segment =
      "<Form Id=\"5\" NrFam=\"1\" Npts=\"2\"><Childs><Form Id=\"1\"><Coord X=\"1\"/></Form><Form Id=\"2\"/></Childs></Form>";
  const struct {
    const char* what;
    std::string objects;
  } cases[] = {
      {"a vertex listed at the top before its segment", "<Form Id=\"1\"><Coord X=\"1\"/></Form>" + segment},
      {"a vertex listed again after its segment", segment + "<Form Id=\"1\"/>"},
      {"a point without identifier", segment + "<Form><Coord X=\"3\" Y=\"2\"/></Form>"},
      {"a segment whose identifier is no whole number",
       "<Form Id=\"5.5\" NrFam=\"1\" Npts=\"2\"><Childs><Form Id=\"1\"/><Form Id=\"2\"><Coord Y=\"1\"/></Form>"
       "</Childs></Form>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    const roundtrip::Trip t = roundtrip::Run("<KW><Objects>" + axes + c.objects + "</Objects></KW>", "twice");
    ExpectSavedTheSameTwice(t);
  }
}

// One step of the centre placed at 1e308 would give the arc and the point
// on it positions that are no number: refused, everything put back, and
// the save writes numbers only.
TEST_F(DamagedCasesTest, ADragStepThatGivesAPointNoNumberIsRefused) {
  WindContent* d = Opened(Case("a-drag-that-writes-nan.fkw"));
  ASSERT_NE(d, nullptr);
  const auto before = Positions(*d);
  Point* centre = dynamic_cast<Point*>(d->TheObjects.GetShape(101));
  ASSERT_NE(centre, nullptr);
  EXPECT_FALSE(testdrag::DragStep(centre, centre->Bpt + BasicPoint(0.5, -0.25)));
  const auto after = Positions(*d);
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [id, p] : before) {
    EXPECT_EQ(after.at(id).x, p.x) << id;
    EXPECT_EQ(after.at(id).y, p.y) << id;
  }
  d->Currentfile = FolderItem(testworld::DocumentsFolder() / "dragged.fkw");
  ASSERT_TRUE(d->Save());
  const std::string saved = savedtext::FileText(testworld::DocumentsFolder() / "dragged.fkw");
  EXPECT_EQ(saved.find("nan"), std::string::npos) << saved;
  Fresh();
  ExpectSavedTheSameTwice(roundtrip::Run(saved, "dragged"));
}

// Whatever got a position that is no number, the save says so and writes
// nothing: the former file stays.
TEST_F(DamagedCasesTest, NoSaveWritesANumberThatIsNotFinite) {
  WindContent* d = Opened(Case("a-drag-that-writes-nan.fkw"));
  ASSERT_NE(d, nullptr);
  const fs::path file = testworld::DocumentsFolder() / "former.fkw";
  std::ofstream(file, std::ios::binary) << "former";
  d->Currentfile = FolderItem(file);
  for (const double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    testworld::Headless().ClearRecords();
    dynamic_cast<Point*>(d->TheObjects.GetShape(102))->MoveTo(BasicPoint(bad, 0));
    EXPECT_FALSE(d->Save());
    EXPECT_EQ(testworld::Headless().Messages(), std::vector<std::string>{"ErrorOnSave Nonumber"});
    EXPECT_EQ(savedtext::FileText(file), "former");
  }
}

// The axes say where the document's points are shown: axes that give no
// usable view (a canvas no screen has, units of no size or along one line,
// an origin out of reach) are refused, and whatever opens saves the same,
// the line's point where the file put it.
TEST_F(DamagedCasesTest, AxesThatGiveNoUsableViewAreRefused) {
  const char* const w = "W=\"640\" H=\"870\"";
  const char* const o = "X=\"320\" Y=\"435\"";
  const struct {
    std::string text;
    const char* refusal;  // null for a document that opens
  } cases[] = {
      {AxesAndLine("W=\"1000000000\" H=\"870\"", "", "X=\"40\"", "Y=\"-40\""), "canvas"},
      {AxesAndLine(w, o, "X=\"1e-300\"", "Y=\"-40\""), "no usable view"},
      {AxesAndLine(w, o, "", ""), "no usable view"},
      {AxesAndLine(w, o, "X=\"40\" Y=\"40\"", "X=\"-40\" Y=\"-40\""), "no usable view"},
      {AxesAndLine(w, "X=\"1e300\"", "X=\"40\"", "Y=\"-40\""), "no usable view"},
      {AxesAndLine(w, o, "X=\"1e6\"", "Y=\"-40\""), "no usable view"},
      {AxesAndLine(w, o, "X=\"40\"", "Y=\"-40\""), nullptr},
      {AxesAndLine("W=\"1600\" H=\"900\"", "", "X=\"0.01\"", "Y=\"-0.01\""), nullptr},
      {AxesAndLine("W=\"100000\" H=\"100000\"", o, "X=\"30\" Y=\"40\"", "X=\"-40\" Y=\"30\""), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Fresh();
    const roundtrip::Trip t = roundtrip::Run(c.text, "axes");
    if (c.refusal) {
      ExpectRefused(t, c.refusal);
      continue;
    }
    ExpectSavedTheSameTwice(t);
    EXPECT_NE(t.first.find("<Coord X=\"0\" Y=\"1\"/>"), std::string::npos) << t.first;
  }
}

// A band has three vertices: a fourth would be written back as a point on
// it, which the next open refuses.
TEST_F(DamagedCasesTest, ABandOfFourVerticesIsRefused) {
  ExpectRefused(roundtrip::Run(WithAxes(Case("a-band-of-four-vertices.fkw")), "band"), "band");
}

// Points listed by a shape element without identifier would be read onto
// the axes, which write none: refused, whatever names them.
TEST_F(DamagedCasesTest, PointsOfAShapeElementWithoutIdentifierAreRefused) {
  // As the program writes a segment with a point copied from its end,
  // the segment's identifier then taken away.
  Axes();
  Droite* s = Segment(BasicPoint(0, 0), BasicPoint(4, 0));
  Point* copy = list().make<Point>(BasicPoint(1, 1));
  copy->SetConstructedBy(s->Points[0], ConstructionCode::DuplicatedPoint);
  copy->ConstructedBy->Data.emplace_back(1.0);
  copy->EndConstruction();
  XmlDocument x = *doc->MakeXML();
  const XmlNodeList forms = x.DocumentElement().FirstElement("Objects").Xql("Form");
  for (std::int64_t i = 0; i < forms.Length(); ++i)
    if (XmlElement e = forms.Item(i).AsElement(); e.GetAttribute("Id") == std::to_string(s->id)) e.RemoveAttribute("Id");
  const std::string named = x.ToString();
  ASSERT_NE(named.find("Oper=\"10\""), std::string::npos) << named;
  const std::string bare =
      "<KW><Objects><Form Id=\"0\" NrFam=\"-1\"><Taille_Can W=\"800\" H=\"600\"/><Origine X=\"400\" Y=\"300\"/><IdX X=\"25\"/>"
      "<IdY Y=\"-25\"/></Form><Form NrFam=\"1\" NrForm=\"0\" Npts=\"2\"><Childs><Form Id=\"1\"/><Form Id=\"2\">"
      "<Coord X=\"1\"/></Form></Childs></Form></Objects></KW>";
  for (const std::string& text : {named, WithAxes(Case("a-macro-final-in-an-unnumbered-segment.fkw")), bare}) {
    SCOPED_TRACE(text);
    Fresh();
    ExpectRefused(roundtrip::Run(text, "unnamed"), "without identifier");
  }
}

// A half-line's second point, a vertex of a trapezoid, lies closer to the
// first than the magnetic distance of a smaller canvas: the open, and the
// drawing after it, leave it where the file put it.
TEST_F(DamagedCasesTest, AnOpenGivesTheDocumentThatWasSaved) {
  WindContent* d = Opened(Case("a-vertex-read-back-elsewhere.fkw"));
  ASSERT_NE(d, nullptr);
  Point* p = dynamic_cast<Point*>(d->TheObjects.GetShape(1));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Bpt.x, Val("5.100000000000001"));
  EXPECT_EQ(p->Bpt.y, Val("-4.100000000000001"));
  auto* half = dynamic_cast<Droite*>(d->TheObjects.GetShape(6));
  ASSERT_NE(half, nullptr);
  half->ComputeExtre();
  EXPECT_EQ(p->Bpt.x, Val("5.100000000000001"));
  d->Currentfile = FolderItem(testworld::DocumentsFolder() / "again.fkw");
  ASSERT_TRUE(d->Save());
  EXPECT_NE(savedtext::FileText(testworld::DocumentsFolder() / "again.fkw")
                .find("<Coord X=\"5.100000000000001\" Y=\"-4.100000000000001\"/>"),
            std::string::npos);
}

TEST_F(DamagedCasesTest, ALabelWithCharactersXmlForbidsIsReadAsItIsSaved) {
  WindContent* d = Opened(Case("a-label-with-characters-xml-forbids.fkw"));
  ASSERT_NE(d, nullptr);
  Shape* p = d->TheObjects.GetShape(1);
  ASSERT_TRUE(p && p->Labs() && p->Labs()->count() == 1);
  const std::string R = "\xEF\xBF\xBD";
  EXPECT_EQ(p->Labs()->item(0)->Text(), "A" + R + "B" + R + "C" + R + "D" + R + "E");
}

}  // namespace
