/*
 * Checks the colour value through its whole life: built from channels, a packed value or an XML
 * element, combined with others, and written out as an EPS operand or XML attributes. Channels are
 * forced into 0 to 255 on the way in, whether they come from numbers or from text. The packed
 * value also carries an alpha byte, which counts in equality and in the choice of a named EPS
 * colour. Reading never fails: what is missing or not a number becomes 0.
 */
#include "render/Couleur.h"

#include <gtest/gtest.h>

#include "app/Dictionnaires.h"
#include "platform/NumberText.h"
#include "platform/XmlDocument.h"

namespace {

// The colour attributes go through the dictionary; these tests run with no
// dictionary at all, so the names are the keys themselves.
class CouleurTest : public ::testing::Test {
protected:
  void SetUp() override { Dictionnaires::Dico.reset(); }
  void TearDown() override { Dictionnaires::Dico.reset(); }
};

TEST_F(CouleurTest, ChannelsAndComponents) {
  Couleur red(255, 0, 0);
  EXPECT_EQ(red.r(), 255);
  EXPECT_EQ(red.g(), 0);
  EXPECT_EQ(red.b(), 0);
  EXPECT_DOUBLE_EQ(red.c(), 0.0);
  EXPECT_DOUBLE_EQ(red.m(), 1.0);
  EXPECT_DOUBLE_EQ(red.y(), 1.0);
  EXPECT_EQ(red.col.value, 0x00FF0000u);

  Couleur mixed(0x21, 0x7F, 0xC7);
  EXPECT_EQ(mixed.col.value, 0x00217FC7u);
  // The printing components are 1 - channel / 255, here about 0.502 for 127.
  EXPECT_NEAR(mixed.m(), 1.0 - 127.0 / 255.0, 1e-12);
}

TEST_F(CouleurTest, OutOfRangeChannelsAreClamped) {
  // The last value has to be clamped before it is narrowed: the low 32 bits of 1 << 40 are all
  // zero and would give 0, not 255. The alpha check shows that no excess spills into the next
  // byte.
  Couleur c(-5, 300, 1LL << 40);
  EXPECT_EQ(c.r(), 0);
  EXPECT_EQ(c.g(), 255);
  EXPECT_EQ(c.b(), 255);
  EXPECT_EQ(c.col.Alpha(), 0);
}

TEST_F(CouleurTest, ComplementIsNewAndInvolutive) {
  const Couleur pos(0x21, 0x7F, 0xC7);
  Couleur neg = pos.comp();
  // Each channel is 255 minus the original: 255 - 33 = 222, which is 0xDE.
  EXPECT_EQ(neg.r(), 0xDE);
  EXPECT_EQ(neg.g(), 0x80);
  EXPECT_EQ(neg.b(), 0x38);
  EXPECT_EQ(pos.col.value, 0x00217FC7u);  // unchanged
  EXPECT_TRUE(neg.comp().equal(pos));
}

TEST_F(CouleurTest, MeanTruncatesEachChannel) {
  Couleur m = Couleur(255, 0, 0).Moyenne(Couleur(0, 0, 255));
  // (255 + 0) / 2 = 127.5 is cut to 127, so a mean can lie just below the true middle.
  EXPECT_EQ(m.r(), 127);
  EXPECT_EQ(m.g(), 0);
  EXPECT_EQ(m.b(), 127);
  EXPECT_TRUE(Couleur(1, 1, 1).Moyenne(Couleur(2, 2, 2)).equal(Couleur(1, 1, 1)));
}

TEST_F(CouleurTest, EqualityCountsTheAlphaByte) {
  Couleur plain(10, 20, 30);
  Couleur withAlpha(Color::RGB(10, 20, 30, 7));
  EXPECT_FALSE(plain.equal(withAlpha));
  EXPECT_TRUE(plain.equal(Couleur(10, 20, 30)));
  EXPECT_EQ(withAlpha.col.Alpha(), 7);
}

// The two operand forms differ in spacing: a grey has a space after the bracket, a mixed colour
// has none. The comparison is on exact text.
std::string Grey(double k) { return std::string("[ 0 0 0 ").append(Str(k)).append(" ]"); }

std::string Cmy(double c, double m, double y) {
  return std::string("[").append(Str(c)).append(" ").append(Str(m)).append(" ").append(Str(y)).append(" 0 ]");
}

struct EpsCase {
  Couleur colour;
  std::string expected;
};

// Named colours win over the general forms: black is also a grey but is written by name. Other
// greys use black ink alone, 1 - 51 / 255 = 0.8, and the rest use three inks. Names are matched on
// the whole packed value, greys on the channels only, hence the two alpha cases.
TEST_F(CouleurTest, EpsOperand) {
  const EpsCase cases[] = {
      {Couleur(0, 0, 0), "noir"},
      {Couleur(255, 255, 0), "jaune"},
      {Couleur(255, 0, 255), "magenta"},
      {Couleur(0, 255, 255), "cyan"},
      {Couleur(255, 0, 0), "rouge"},
      {Couleur(0, 255, 0), "vert"},
      {Couleur(0, 0, 255), "bleu"},
      {Couleur(255, 255, 255), "blanc"},
      {Couleur(51, 51, 51), Grey(0.8)},
      {Couleur(255, 128, 0), Cmy(0, 1 - 128.0 / 255.0, 1)},
      // A non-zero alpha byte keeps pure red from its name, but a grey stays
      // a grey.
      {Couleur(Color::RGB(255, 0, 0, 1)), "[0 1 1 0 ]"},
      {Couleur(Color::RGB(51, 51, 51, 9)), Grey(0.8)},
  };
  for (const EpsCase& c : cases) {
    EXPECT_EQ(c.colour.ToEPS(), c.expected) << c.colour.col.value;
  }
  EXPECT_EQ(Str(0.8), "0.8");
}

TEST_F(CouleurTest, WritesItsChannelsUnderTheKeyNames) {
  XmlDocument doc;
  XmlElement e = Couleur(255, 0, 7).XMLPutInContainer(doc, "Bordure");
  ASSERT_FALSE(e.IsNull());
  EXPECT_EQ(e.Name(), "Bordure");
  EXPECT_TRUE(e.Parent().IsNull());  // the caller appends it
  EXPECT_EQ(e.GetAttribute("Rouge"), "255");
  EXPECT_EQ(e.GetAttribute("Vert"), "0");
  EXPECT_EQ(e.GetAttribute("Bleu"), "7");
}

TEST_F(CouleurTest, ReadsTruncatedChannelsAndZeroForMissingOrBadOnes) {
  XmlDocument doc;
  ASSERT_TRUE(doc.LoadXml(R"(<C Rouge="12.9" Bleu="beaucoup"/>)"));
  Couleur c(doc.DocumentElement());
  EXPECT_TRUE(c.equal(Couleur(12, 0, 0)));

  // Clamping applies to text too, and 1e300 must be limited before it becomes an integer, since no
  // integer type could hold it.
  ASSERT_TRUE(doc.LoadXml(R"(<C Rouge="-4" Vert="1e300" Bleu="255"/>)"));
  Couleur clamped(doc.DocumentElement());
  EXPECT_TRUE(clamped.equal(Couleur(0, 255, 255)));

  EXPECT_TRUE(Couleur(XmlElement()).equal(Couleur(0, 0, 0)));
}

TEST_F(CouleurTest, RoundTripThroughXml) {
  XmlDocument doc;
  const Couleur original(33, 127, 199);
  XmlElement e = original.XMLPutInContainer(doc, "Couleur");
  // The element is created detached, so without this step it would be absent from the document's
  // text.
  ASSERT_TRUE(doc.AppendChild(e));
  XmlDocument back;
  ASSERT_TRUE(back.LoadXml(doc.ToString()));
  EXPECT_TRUE(Couleur(back.DocumentElement()).equal(original));
}

}  // namespace
