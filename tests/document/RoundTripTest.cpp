// Documents of every kind the program writes, handed to the program, saved,
// opened again and saved again: the two texts are the same but for their
// creation date, and a drag of a free point saves and opens too.
#include <gtest/gtest.h>

#include "document/RoundTripFixtures.h"
#include "platform/Utf8.h"
#include "support/SavedText.h"
#include "support/SourceDir.h"

namespace {

class RoundTripTest : public RoundTripWorld {};

TEST_F(RoundTripTest, DocumentsOfEachKindSaveTheSameTwice) {
  for (const Seed& k : ProgramDocuments()) {
    SCOPED_TRACE(k.what);
    const roundtrip::Trip t = roundtrip::Run(k.text, "kind");
    ASSERT_TRUE(t.opened) << t.reason;
    EXPECT_EQ(t.failure, "");
    EXPECT_TRUE(t.Equal()) << t.first << "\n----\n" << t.second;
    // A macro's lists are written once, however often it is saved.
    for (const char* list : {"<Initial>", "<Final>", "<Interm>"})
      EXPECT_EQ(t.second.find(list), t.second.rfind(list)) << list;
  }
}

// Elements the reader took but the writer wrote back in a form that no
// open reads: no save of the program makes them.  Each is refused at open
// with one message, or read as a document its writer writes back (a cut
// record naming fewer vertices than its piece has leaves the piece its
// vertices).
TEST_F(RoundTripTest, ElementsTheWriterCouldNotWriteBackAreRefusedOrKept) {
  for (const Seed& c : UnwritableElements()) {
    SCOPED_TRACE(c.what);
    Fresh();
    const roundtrip::Trip t = roundtrip::Run(c.text, "refused");
    if (c.kept) {
      ASSERT_TRUE(t.opened) << t.reason;
      EXPECT_EQ(t.failure, "");
      EXPECT_TRUE(t.Equal()) << t.first << "\n----\n" << t.second;
    } else {
      EXPECT_FALSE(t.opened) << t.failure;
      EXPECT_EQ(t.refusals, 1u);
    }
  }
}

// A label text holding a byte that starts no character (a file written in
// another encoding): it opens as before, and is saved as the character the
// reader took it for, in UTF-8, so that the saved file is well-formed.
TEST_F(RoundTripTest, ALabelByteThatIsNoUtf8IsSavedAsItsCharacter) {
  const std::string text =
      Written([this] { Labelled(Pt(1, 2), "x"); });
  std::string stray = text;
  stray.replace(stray.find("Text=\"x\""), 8, "Text=\"\xE9t\xE9\"");
  const roundtrip::Trip t = roundtrip::Run(stray, "latin");
  ASSERT_TRUE(t.opened) << t.reason;
  EXPECT_EQ(t.failure, "");
  EXPECT_TRUE(t.Equal());
  EXPECT_NE(t.first.find("Text=\"\xC3\xA9t\xC3\xA9\""), std::string::npos) << t.first;
  for (std::size_t i = 0, n = 1; i < t.first.size(); i += n) {
    const std::uint32_t c = utf8::Decode(t.first, i, n);
    ASSERT_FALSE(utf8::Stray(c, n)) << "byte " << i;
  }
}

// A built shape's element given twice at the top of the objects (a file
// edited by hand): the second reading of its record leaves it where it
// stands among what its source built, so the first save is written as the
// next one.
TEST_F(RoundTripTest, ABuiltShapeReadTwiceKeepsItsPlaceAmongWhatItsSourceBuilt) {
  std::vector<Seed> seeds = {{"records", RecordsFigure()}};
  const auto figure = testworld::SourceDir() / "resources" / "Vorlas2" / "Vorlas2_3.fkw";
  seeds.push_back({"division points of a rectangle", savedtext::FileText(figure)});
  int copies = 0;
  for (const Seed& seed : seeds) {
    XmlDocument base;
    ASSERT_TRUE(base.LoadXml(seed.text).Ok());
    const XmlElement objects = base.DocumentElement().Xql(XmlName("Objects")).Item(0).AsElement();
    for (std::int64_t i = 0; i < objects.ChildCount(); ++i) {
      if (objects.Child(i).Type() != XmlNodeType::Element) continue;
      const XmlElement e = objects.Child(i).AsElement();
      if (e.Xql(XmlName("ConstructedBy")).Length() == 0) continue;
      const std::string id = e.GetAttribute("Id");
      std::string text = seed.text;
      const std::string copy = e.ToString();
      text.insert(text.rfind("</Objects>"), copy + "\n");
      SCOPED_TRACE(seed.what + ", shape " + id);
      Fresh();
      const roundtrip::Trip t = roundtrip::Run(text, "twice");
      ++copies;
      ASSERT_TRUE(t.opened) << t.reason;
      EXPECT_EQ(t.failure, "");
      EXPECT_TRUE(t.Equal()) << t.first << "\n----\n" << t.second;
    }
  }
  EXPECT_GT(copies, 10);
}

}  // namespace
