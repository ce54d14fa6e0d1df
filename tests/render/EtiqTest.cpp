// The label object: automatic letters, the two copies, the setters, its EPS
// name, and its "Label" element written and read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/AppWindow.h"
#include "model/LabList.h"
#include "platform/XmlDocument.h"
#include "render/Etiq.h"
#include "render/RenderFixtures.h"
#include "shapes/Repere.h"

namespace {

// Builds labels with their constructors or from a "Label" element and compares what they hold,
// what they write and what they leave behind. Two values outlive a label and are watched along
// with its own fields: the letter counter Globals::Etiquette, which some constructors advance, and
// the measure flag drapdim of the window. A label made from a number has neither shape nor place,
// so tests that look at its Position set chape and call SetPosition first, while the shape
// constructor and the reader do the placing themselves.
class EtiqTest : public RenderWorld {
protected:
  void SetUp() override {
    RenderWorld::SetUp();
    Globals::wnd = &window;
  }
  std::string Written(const Etiq& e) { return e.ToXml(xml).ToString(); }
  // The label read from an element with these attributes.
  std::shared_ptr<Etiq> Read(const std::vector<std::pair<const char*, const char*>>& attrs, Shape* shape = nullptr) {
    XmlElement e = xml.CreateElement("Label");
    for (auto [name, value] : attrs) e.SetAttribute(name, value);
    LabList labs;
    // The list ends with this call; the label outlives it through the returned shared pointer.
    return labs.newlab(e, shape);
  }
  AppWindow window;
  XmlDocument xml;
};

TEST_F(EtiqTest, LettersComeInTurnFromBothConstructors) {
  Droite* s = Seg({0, 0}, {4, 0});
  // The number becomes the label's loc. It is typed in full because a bare 0 would convert equally
  // well to a null shape pointer, making the call ambiguous.
  Etiq first(std::int64_t{2});
  Etiq named(s);  // consumes a letter its caller replaces
  Etiq third(std::int64_t{-1});
  EXPECT_EQ(first.Text(), "A");
  EXPECT_EQ(named.Text(), "");
  EXPECT_EQ(third.Text(), "C");
  EXPECT_EQ(first.loc, 2);
  EXPECT_EQ(third.loc, -1);
  // The counter goes on past "Z", through every code a document can hold.
  const std::vector<std::pair<std::int64_t, std::string>> after = {
      {89, "Z"}, {90, "["}, {91, "\\"}, {0xD7FE, "\xED\x9F\xBF"}, {0xD7FF, "\xEE\x80\x80"}, {0xFFFD, "\xF0\x90\x80\x80"},
      {0x10FFFE, "\xF4\x8F\xBF\xBF"}, {0x10FFFF, ""}};
  // Each pair is the counter before construction and the text of the next code: 89 gives 90, "Z".
  // The step after 0xD7FF lands on 0xE000, over the surrogates, and the one after 0xFFFD on
  // 0x10000, over two codes XML does not allow. After 0x10FFFF there is no code left and the text
  // is empty.
  for (const auto& [before, letter] : after) {
    Globals::Etiquette = before;
    EXPECT_EQ(Etiq(std::int64_t{0}).Text(), letter) << before;
  }
  // A new document starts again at "A".
  testworld::NewDocument();
  EXPECT_EQ(Etiq(std::int64_t{0}).Text(), "A");
}

TEST_F(EtiqTest, ALetteredLabelAndALabelOfAShapeGetTheirDefaults) {
  Etiq lettered(std::int64_t{1});
  EXPECT_EQ(lettered.TextFont(), "Times Roman");
  EXPECT_TRUE(lettered.Italic());
  EXPECT_EQ(lettered.TextSize(), 18);
  EXPECT_EQ(lettered.HorizontalAlignment(), 2);
  EXPECT_EQ(lettered.TextUnit(), 1);
  EXPECT_EQ(lettered.FillColor(), Color(0));
  EXPECT_EQ(lettered.BorderColor(), Color(0));
  EXPECT_EQ(lettered.Fill(), 100);
  EXPECT_EQ(lettered.Border(), 100);
  EXPECT_EQ(lettered.Scale(), 1);
  EXPECT_EQ(lettered.chape, nullptr);
  EXPECT_FALSE(lettered.Position);

  Polygon* t = Poly({{0, 0}, {4, 0}, {2, 6}});
  // Unlike the lettered label above, this one is attached and placed by its constructor. With loc
  // 0 it sits at the middle of the side from (0, 0) to (4, 0), hence (2, 0), and it is upright.
  Etiq of(t);
  EXPECT_EQ(of.chape, t);
  EXPECT_EQ(of.loc, 0);
  ASSERT_TRUE(of.Position);
  EXPECT_EQ(*of.Position, BasicPoint(2, 0));  // side 0
  EXPECT_FALSE(of.Italic());
  EXPECT_EQ(of.TextSize(), 18);
  EXPECT_EQ(of.Scale(), 1);
}

TEST_F(EtiqTest, CopyTakesTheTextAndThePlaceAndAPlacementCopyThePlaceOnly) {
  Polygon* t = Poly({{0, 0}, {4, 0}, {2, 6}});
  Etiq source(std::int64_t{1});
  source.chape = t;
  source.SetPosition();
  // Size 25, Courier, upright, bold and scale 3 all differ from a lettered label's 18, Times
  // Roman, italic, not bold and 1, so a value that was copied cannot be mistaken for a default.
  source.SetText("M");
  source.SetSize(25);
  source.SetColor(Color::RGB(200, 10, 10));
  source.SetItalic(false);
  source.SetFont("Courier");
  source.SetBold(true);
  source.Scale(3);
  source.fixe = true;
  source.correction = BasicPoint(1, -1);
  source.psw = 2, source.psh = 3, source.psp = 4;

  const std::int64_t letters = Globals::Etiquette;
  // Copy builds a new lettered label and then overwrites part of it, so it uses up one letter even
  // though the text ends as "M".
  std::shared_ptr<Etiq> copy = source.Copy();
  EXPECT_EQ(Globals::Etiquette, letters + 1);
  EXPECT_EQ(copy->Text(), "M");
  EXPECT_EQ(copy->loc, 1);
  EXPECT_EQ(copy->TextSize(), 25);
  EXPECT_EQ(copy->FillColor(), Color::RGB(200, 10, 10));
  EXPECT_FALSE(copy->Italic());
  EXPECT_EQ(copy->TextFont(), "Courier");
  EXPECT_TRUE(copy->fixe);
  EXPECT_EQ(copy->chape, t);
  EXPECT_EQ(copy->Position, source.Position);
  EXPECT_EQ(copy->correction, source.correction);
  // What Copy does not take is the lettered label's.
  EXPECT_EQ(copy->BorderColor(), Color(0));
  EXPECT_FALSE(copy->Bold());
  EXPECT_EQ(copy->Scale(), 1);

  // The copy constructor takes no letter: the counter stays where Copy left it. Of the three sizes
  // set above, psw and psh come along but psp starts again at 0.
  const Etiq placed(source);
  EXPECT_EQ(Globals::Etiquette, letters + 1);
  EXPECT_EQ(placed.Position, source.Position);
  EXPECT_EQ(placed.correction, source.correction);
  EXPECT_EQ(placed.loc, 1);
  EXPECT_EQ(placed.psw, 2);
  EXPECT_EQ(placed.psh, 3);
  EXPECT_EQ(placed.psp, 0);
  EXPECT_EQ(placed.Text(), "");
  // Only the difference from the source is required here; the font and size such a copy starts
  // with are left open.
  EXPECT_NE(placed.TextFont(), "Courier");
  EXPECT_NE(placed.TextSize(), 25);
  EXPECT_EQ(placed.FillColor(), Color(0));
  EXPECT_FALSE(placed.fixe);
  EXPECT_EQ(placed.chape, nullptr);

  // Each keeps its place when another is placed again.
  source.MouseCorrection(BasicPoint(9, 9));
  EXPECT_EQ(copy->correction, BasicPoint(1, -1));
  EXPECT_EQ(placed.correction, BasicPoint(1, -1));
}

TEST_F(EtiqTest, SettersChangeOnlyWhatTheyName) {
  Etiq e(std::int64_t{0});
  e.SetColor(Color::RGB(1, 2, 3));
  EXPECT_EQ(e.FillColor(), Color::RGB(1, 2, 3));
  EXPECT_EQ(e.BorderColor(), Color::RGB(1, 2, 3));
  // The step is 2 both ways. Shrinking looks at the size before the step: 10 stays 10, but 11
  // still goes down to 9. Growing shows no upper limit at 500.
  for (auto [size, smaller, larger] :
       {std::tuple{10.0, 10.0, 12.0}, {11.0, 9.0, 13.0}, {12.0, 10.0, 14.0}, {18.0, 16.0, 20.0}, {500.0, 498.0, 502.0}}) {
    e.SetSize(size);
    e.DiminueFont();
    EXPECT_EQ(e.TextSize(), smaller) << size;
    // DiminueFont has changed the size, so it is set again before the other direction is tried.
    e.SetSize(size);
    e.Augmentefont();
    EXPECT_EQ(e.TextSize(), larger) << size;
  }
  // Fixing a label moves nothing until it is placed again.
  Droite* s = Seg({0, 0}, {4, 2});
  e.chape = s;
  e.SetPosition();
  // The free label stood at the segment's middle, (2, 1). The flag alone leaves it there; the next
  // SetPosition takes it to (0, 0).
  e.SetFixe(true);
  EXPECT_EQ(e.Position, BasicPoint(2, 1));
  e.SetPosition();
  EXPECT_EQ(e.Position, BasicPoint(0, 0));
}

TEST_F(EtiqTest, TheEpsNameOfALabel) {
  // A whole number or a non-zero decimal gets the prefix "n" and no final space; other names end
  // in a space. Characters that cannot stand are written as their code in hexadecimal between
  // underscores, so "é" gives _E9_, one code and not two UTF-8 bytes. A small letter is coded only
  // in first place: "segment" gives _73_egment. A lone "*" or space has no name.
  const std::vector<std::pair<std::string, std::string>> names = {
      {"0", "n0"},         {"12", "n12"},   {"A", "A "},          {"*", ""},         {" ", ""},
      {"0.0", "0_2E_0 "},  {"1.5", "n1_2E_5"}, {"A B", "A_20_B "}, {"%", "_25_ "},   {"é", "_E9_ "},
      {"segment", "_73_egment "}, {"f12", "_66_12 "},
  };
  for (const auto& [text, name] : names) {
    // Cleared for each text, or the "*" case would leave the flag on for those after it.
    window.drapdim = false;
    Etiq e(std::int64_t{0});
    e.SetText(text);
    EXPECT_EQ(e.Etiquet(), name) << "'" << text << "'";
    EXPECT_EQ(window.drapdim, text == "*") << "'" << text << "'";
  }
}

TEST_F(EtiqTest, TheElementHoldsItsAttributesInOrder) {
  Etiq e(std::int64_t{2});
  e.SetText("B");
  e.SetFont("Helvetica");
  e.SetSize(20);
  e.SetItalic(true);
  e.correction = BasicPoint(12.5, -3);
  // Comparing the whole string fixes the order and the number format too: 20 has no decimals. A
  // label that is not fixed has no Fixe attribute at all; once fixed it gains Fixe="1" between
  // Scale and Rouge.
  EXPECT_EQ(Written(e),
            "<Label Text=\"B\" Font=\"Helvetica\" Size=\"20\" Scale=\"1\" Rouge=\"0\" Vert=\"0\" Bleu=\"0\" "
            "Italic=\"True\" CorrectionX=\"12.5\" CorrectionY=\"-3\" Side=\"2\"/>");
  e.SetFixe(true);
  e.SetItalic(false);
  e.SetColor(Color::RGB(255, 0, 0));
  EXPECT_EQ(Written(e),
            "<Label Text=\"B\" Font=\"Helvetica\" Size=\"20\" Scale=\"1\" Fixe=\"1\" Rouge=\"255\" Vert=\"0\" "
            "Bleu=\"0\" Italic=\"False\" CorrectionX=\"12.5\" CorrectionY=\"-3\" Side=\"2\"/>");
  // Three different values, so that two exchanged components would show.
  e.SetColor(Color::RGB(18, 52, 86));
  EXPECT_NE(Written(e).find("Rouge=\"18\" Vert=\"52\" Bleu=\"86\""), std::string::npos);

  // The axes' labels have no side, and read back for the whole shape.
  auto* axes = list().make<Repere>();
  // loc is still 2 here, so it is the shape that keeps Side from being written. The reader,
  // finding none, sets loc to -1. It also gives the single stored colour to both fill and border.
  e.chape = axes;
  const std::string text = Written(e);
  EXPECT_EQ(text.find("Side"), std::string::npos);
  XmlDocument back;
  ASSERT_TRUE(back.LoadXml(text));
  LabList labs;
  auto read = labs.newlab(back.DocumentElement(), axes);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->loc, -1);
  EXPECT_EQ(read->Text(), "B");
  EXPECT_EQ(read->FillColor(), Color::RGB(18, 52, 86));
  EXPECT_EQ(read->BorderColor(), Color::RGB(18, 52, 86));
  EXPECT_TRUE(read->fixe);
  EXPECT_EQ(read->correction, BasicPoint(12.5, -3));
  EXPECT_EQ(read->TextSize(), 20);
  EXPECT_EQ(read->TextFont(), "Helvetica");
}

TEST_F(EtiqTest, OddValuesReadAsTheirReaderSays) {
  struct Case {
    const char* name;
    const char* value;  // null: absent
    bool italic, fixe;
    double scale, size;
  };
  // Each case sets one attribute and leaves the rest absent, which shows the reader's own
  // defaults: not italic, scale 1 and size 0, unlike a lettered label. Italic accepts "true" in
  // any case but not "1". Scale 0 becomes 1. Fixe is compared as a number, so "1.0" counts and "2"
  // does not. Size keeps the leading number: "14.5pt" gives 14.5 and "abc" gives 0.
  const Case cases[] = {
      {"Italic", "True", true, false, 1, 0},  {"Italic", "true", true, false, 1, 0},
      {"Italic", "TRUE", true, false, 1, 0},  {"Italic", "1", false, false, 1, 0},
      {"Scale", "0", false, false, 1, 0},     {"Scale", nullptr, false, false, 1, 0},
      {"Scale", "2.5", false, false, 2.5, 0}, {"Fixe", "1.0", false, true, 1, 0},
      {"Fixe", "2", false, false, 1, 0},      {"Fixe", "0", false, false, 1, 0},
      {"Size", "abc", false, false, 1, 0},    {"Size", "14.5pt", false, false, 1, 14.5},
  };
  for (const Case& c : cases) {
    auto e = c.value ? Read({{c.name, c.value}}) : Read({});
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Italic(), c.italic) << c.name << " " << (c.value ? c.value : "(none)");
    EXPECT_EQ(e->fixe, c.fixe) << c.name << " " << (c.value ? c.value : "(none)");
    EXPECT_EQ(e->Scale(), c.scale) << c.name << " " << (c.value ? c.value : "(none)");
    EXPECT_EQ(e->TextSize(), c.size) << c.name << " " << (c.value ? c.value : "(none)");
  }
  // A measure label turns the window's measure flag on.
  EXPECT_FALSE(window.drapdim);
  // The returned label is dropped at once; the flag it raised stays on.
  Read({{"Text", "*"}});
  EXPECT_TRUE(window.drapdim);
}

TEST_F(EtiqTest, ALabelReadsBackAsItWasWritten) {
  Point* p = Pt(1, 2);
  Etiq e(std::int64_t{-1});
  e.SetText("Aé %");
  e.SetSize(22.5);
  e.Scale(1.25);
  e.SetColor(Color::RGB(9, 8, 7));
  // 0.1 has no exact binary form, and the comparison below is exact, so the written text must
  // carry enough digits to give back the same double.
  e.correction = BasicPoint(0.1, -7.25);
  XmlDocument back;
  ASSERT_TRUE(back.LoadXml(Written(e)));
  LabList labs;
  auto read = labs.newlab(back.DocumentElement(), p);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Text(), e.Text());
  EXPECT_EQ(read->TextFont(), e.TextFont());
  EXPECT_EQ(read->TextSize(), 22.5);
  EXPECT_EQ(read->Scale(), 1.25);
  EXPECT_EQ(read->FillColor(), e.FillColor());
  EXPECT_EQ(read->Italic(), e.Italic());
  EXPECT_EQ(read->correction, e.correction);
  EXPECT_EQ(read->loc, -1);
  // The written label never had a place; the reader computes this one from the point it is given.
  EXPECT_EQ(read->Position, BasicPoint(1, 2));
}

TEST_F(EtiqTest, DrawingLeavesItsSizeAndFontForTheNextSaveABoxLeavesNone) {
  Point* p = Pt(1, 2);
  auto lab = std::make_shared<Etiq>(std::int64_t{-1});
  lab->chape = p;
  lab->SetPosition();
  p->EditRare().Labs.edit().AddObject(lab);
  lab->Scale(2);
  ASSERT_EQ(lab->TextSize(), 18);
  // Painting writes into the label itself: 18 at scale 2 becomes size 20 at scale 1, with the font
  // name Times-Italic, and the next save stores those values.
  p->paint(g);
  EXPECT_NE(Written(*lab).find("Font=\"Times-Italic\" Size=\"20\" Scale=\"1\""), std::string::npos);
  Droite* s = Seg({0, 0}, {4, 0});
  auto other = std::make_shared<Etiq>(std::int64_t{0});
  other->chape = s;
  other->SetPosition();
  // Called directly, without painting the segment, so that only the measuring can affect the
  // label.
  other->ComputeBoundingBox();
  // Measured at size 30, written as it was made: a document opened and
  // saved unchanged is written as it was read.
  EXPECT_NE(Written(*other).find("Font=\"Times Roman\" Size=\"18\""), std::string::npos);
}

}  // namespace
