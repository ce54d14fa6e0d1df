// Documents of every kind the program writes, handed to the program, saved,
// opened again and saved again: the two texts are the same but for their
// creation date, and a drag of a free point saves and opens too.
#include <gtest/gtest.h>

#include <functional>

#include "document/RoundTripFixtures.h"
#include "shapes/Arc.h"
#include "shapes/Droite.h"
#include "shapes/Polygon.h"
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

// A quadrilateral whose first vertex stands again as its last (as a merge
// of those two leaves it) with a point on a side: that point is filed with
// the quadrilateral's figure, so every save writes its figure number.
TEST_F(RoundTripTest, APointOnAShapeWithAVertexTwiceKeepsItsFigure) {
  const auto point = [](int id, int x, int y, const std::string& inside = "") {
    return "<Form Id=\"" + std::to_string(id) + "\" Type=\"Point\" NrFam=\"0\" NrForm=\"" + (inside.empty() ? "0" : "1") +
           "\" FigId=\"3\"><Coord X=\"" + std::to_string(x) + "\" Y=\"" + std::to_string(y) + "\"/>" + inside +
           "</Form>";
  };
  const std::string text =
      "<KW Langage=\"Francais\"><Objects><Form Id=\"0\" Type=\"Repere\" NrFam=\"-1\" NrForm=\"0\" Npts=\"0\" "
      "Ncpts=\"0\"><Taille_Can W=\"800\" H=\"600\"/><Origine X=\"400\" Y=\"300\"/><IdX X=\"25\" Y=\"0\"/><IdY "
      "X=\"0\" Y=\"-25\"/></Form><Form Id=\"5\" Type=\"Quadri\" NrFam=\"6\" NrForm=\"1\" Npts=\"4\" Ncpts=\"4\" "
      "Ori=\"1\" Plan=\"1\" FigId=\"3\"><Childs>" +
      point(1, 0, 0) + point(2, 4, 0) + point(3, 4, 3) + point(1, 0, 0) +
      point(4, 4, 1, "<PointSur><Form Id=\"5\" NrCote=\"1\" Location=\"0.25\"/></PointSur>") +
      "</Childs></Form></Objects></KW>";
  const roundtrip::Trip t = roundtrip::Run(text, "vertex-twice");
  ASSERT_TRUE(t.opened) << t.reason;
  EXPECT_EQ(t.failure, "");
  EXPECT_TRUE(t.Equal()) << t.first << "\n----\n" << t.second;
  const std::size_t on = t.first.find("<Form Id=\"4\"");
  ASSERT_NE(on, std::string::npos) << t.first;
  const std::string element = t.first.substr(on, t.first.find('>', on) - on);
  EXPECT_NE(element.find("FigId=\""), std::string::npos) << element;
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

// A crossing point as a drag saves it: its place and parameters, or the
// vertices of its shapes, end a rounding from what the reader computes
// from the vertices written.  It reads back where written, and a place
// truly off its crossing is still put on it.
TEST_F(RoundTripTest, ACrossingWrittenARoundingOffItsShapesReadsBackWhereWritten) {
  const auto figure = [](const std::string& end, const std::string& x, const std::string& location) {
    const auto point = [](int id, const std::string& x, const std::string& y, const std::string& inside = "") {
      return "<Form Id=\"" + std::to_string(id) + "\" Type=\"Point\" NrFam=\"0\" NrForm=\"" +
             (inside.empty() ? "0" : "2") + "\"><Coord X=\"" + x + "\" Y=\"" + y + "\"/>" + inside + "</Form>";
    };
    const std::string crossing = point(7, x, "2",
                                       "<PointSur><Form Id=\"3\" NrCote=\"0\" Location=\"" + location +
                                           "\"/><Form Id=\"6\" NrCote=\"0\" Location=\"" + location + "\"/></PointSur>");
    const auto segment = [&](int id, const std::string& vertices) {
      return "<Form Id=\"" + std::to_string(id) +
             "\" Type=\"Segment\" NrFam=\"1\" NrForm=\"0\" Npts=\"2\" Ncpts=\"2\"><Childs>" + vertices + crossing +
             "</Childs></Form>";
    };
    std::string text = testworld::AxesOnlyFigure();
    return text.insert(text.find("</Objects>"), segment(3, point(1, "0", "0") + point(2, end, "4")) +
                                                    segment(6, point(4, "0", "4") + point(5, "4", "0")));
  };
  const struct {
    const char* what;
    // The x of an end of the first segment, of the crossing, its parameter.
    std::string end, x, location;
    // The place and parameter saved.
    std::string savedX, savedLocation;
  } cases[] = {
      {"on its crossing", "4", "2", "0.5", "2", "0.5"},
      {"a rounding off", "4", "2.0000000000000004", "0.5000000000000001", "2.0000000000000004", "0.5000000000000001"},
      {"its parameter alone a rounding off", "4", "2", "0.5000000000000001", "2", "0.5000000000000001"},
      {"an end a rounding off", "4.000000000000001", "2", "0.5", "2", "0.5"},
      {"a ten-thousandth off", "4", "2.0001", "0.5", "2", "0.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    const roundtrip::Trip t = roundtrip::Run(figure(c.end, c.x, c.location), "crossing");
    ASSERT_TRUE(t.opened) << t.reason;
    EXPECT_EQ(t.failure, "");
    EXPECT_TRUE(t.Equal()) << t.first << "\n----\n" << t.second;
    EXPECT_NE(t.first.find("<Coord X=\"" + c.savedX + "\" Y=\"2\"/>"), std::string::npos) << t.first;
    EXPECT_NE(t.first.find("Location=\"" + c.savedLocation + "\""), std::string::npos) << t.first;
  }
}

// A half-line through the radius point of a circle, and the point on both
// written where a drag leaves it: on that radius point, the crossing its
// file names, the other 0.2 away.  The radius point lying there marks that
// crossing as held, as the reader computes the pair; the point read takes
// it all the same, as the drag let it keep it.
TEST_F(RoundTripTest, ACrossingWrittenOnAVertexOfOneShapeLyingOnTheOtherStaysThere) {
  const auto point = [](int id, const std::string& x, const std::string& y, const std::string& on = "") {
    return "<Form Id=\"" + std::to_string(id) + "\" Type=\"Point\" NrFam=\"0\" NrForm=\"" +
           std::to_string(on.empty() ? 0 : on.find("Form Id=\"6\"") == std::string::npos ? 1 : 2) + "\"><Coord X=\"" +
           x + "\" Y=\"" + y + "\"/>" + (on.empty() ? "" : "<PointSur>" + on + "</PointSur>") + "</Form>";
  };
  const std::string radius = point(5, "2.9", "0", "<Form Id=\"3\" NrCote=\"0\" Location=\"2.9\"/>");
  for (const std::string column : {"0", "1"}) {
    SCOPED_TRACE("the circle's crossing " + column);
    const std::string crossing =
        point(7, column == "0" ? "2.9" : "3.1", "0",
              "<Form Id=\"3\" NrCote=\"0\" Location=\"0\"/><Form Id=\"6\" NrCote=\"" + column + "\" Location=\"0\"/>");
    std::string text = testworld::AxesOnlyFigure();
    text.insert(text.find("</Objects>"),
                "<Form Id=\"3\" Type=\"DemiDroite\" NrFam=\"1\" NrForm=\"6\" Npts=\"2\" Ncpts=\"2\"><Childs>" +
                    point(1, "0", "0") + point(2, "1", "0") + radius + crossing +
                    "</Childs></Form><Form Id=\"6\" Type=\"FreeCircle\" NrFam=\"5\" NrForm=\"0\" Npts=\"2\" "
                    "Ncpts=\"2\" Ori=\"1\"><Childs>" +
                    point(4, "3", "1") + radius + crossing + "</Childs></Form>");
    Fresh();
    const roundtrip::Trip t = roundtrip::Run(text, "on-a-vertex");
    ASSERT_TRUE(t.opened) << t.reason;
    EXPECT_EQ(t.failure, "");
    EXPECT_TRUE(t.Equal()) << t.first << "\n----\n" << t.second;
    const std::size_t at = t.first.find("<Form Id=\"7\"");
    ASSERT_NE(at, std::string::npos) << t.first;
    const std::size_t coord = t.first.find("<Coord", at);
    EXPECT_EQ(t.first.substr(coord, t.first.find("/>", coord) + 2 - coord),
              "<Coord X=\"" + std::string(column == "0" ? "2.9" : "3.1") + "\" Y=\"0\"/>");
    EXPECT_EQ(t.first.find("<Invalid/>"), std::string::npos) << t.first;
  }
}

// A shape one of whose vertices stands twice, as the engine's classes make
// it (a segment whose ends are one point, an arc whose ends are one point:
// a whole circle, a polygon that comes back to a vertex), with a point
// lying on it: saved, it opens without a message and saves the same.
TEST_F(RoundTripTest, AShapeWhoseVertexStandsTwiceReadsBackAsWritten) {
  const struct {
    const char* what;
    std::function<Shape*()> build;
  } cases[] = {
      {"a segment",
       [this] {
         Point* a = list().make<Point>(BasicPoint(1, 1));
         return list().make<Droite>(a, a, std::int64_t{2});
       }},
      {"an arc",
       [this] {
         Point* e = list().make<Point>(BasicPoint(3, 0));
         return list().make<Arc>(list().make<Point>(BasicPoint(0, 0)), e, e);
       }},
      {"a polygon",
       [this] {
         Point* a = list().make<Point>(BasicPoint(0, 0));
         return list().make<Polygon>(std::vector<Point*>{a, list().make<Point>(BasicPoint(4, 0)), a,
                                                         list().make<Point>(BasicPoint(0, 4))});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    const std::string text = Written([&] {
      Shape* s = c.build();
      s->EndConstruction();
      if (list().GetPosition(s) == -1) doc->Addshape(s);
      s->AddToFigure();
      Point* on = Pt(s->Points[1]->Bpt.x, s->Points[1]->Bpt.y);
      on->PutOn(s);
      on->placerptsursurfigure();
      doc->Optimize();
    });
    const roundtrip::Trip t = roundtrip::Run(text, "twice");
    ASSERT_TRUE(t.opened) << t.reason << "\n" << text;
    EXPECT_EQ(t.failure, "");
    EXPECT_TRUE(t.Equal()) << t.first << "\n----\n" << t.second;
    // The point lying on the shape is read as one, not as a vertex.
    EXPECT_NE(t.first.find("<PointSur"), std::string::npos) << t.first;
  }
}

// A segment written after a circle lists a point lying on it alone, then
// its crossing with the circle, which the circle's element lists first (as
// a prolongation leaves them): the points on the segment read back in the
// order written, and the half turn about the first stays with it.
TEST_F(RoundTripTest, PointsOnAShapeReadBackInTheOrderWritten) {
  const auto point = [](int id, const std::string& x, const std::string& y, const std::string& inside = "") {
    return "<Form Id=\"" + std::to_string(id) + "\" Type=\"Point\" NrFam=\"0\" NrForm=\"" +
           std::to_string(inside.find("Id=\"3\"") != std::string::npos ? 2 : inside.empty() ? 0 : 1) +
           "\"><Coord X=\"" + x + "\" Y=\"" + y + "\"/>" + inside + "</Form>";
  };
  const std::string alone =
      point(8, "-2", "0",
            "<PointSur><Form Id=\"6\" NrCote=\"0\" Location=\"0.25\"/></PointSur>"
            "<TransfosMenu><Transformation TsfType=\"3\" Ori=\"1\"><Form Id=\"8\" Type=\"Point\" NrFam=\"0\" "
            "NrForm=\"1\"/></Transformation></TransfosMenu>");
  const std::string crossing = point(7, "2", "0",
                                     "<PointSur><Form Id=\"6\" NrCote=\"0\" Location=\"0.75\"/>"
                                     "<Form Id=\"3\" NrCote=\"0\" Location=\"0\"/></PointSur>");
  std::string text = testworld::AxesOnlyFigure();
  text.insert(text.find("</Objects>"),
              "<Form Id=\"3\" Type=\"FreeCircle\" NrFam=\"5\" NrForm=\"0\" Npts=\"2\" Ncpts=\"2\" Ori=\"1\"><Childs>" +
                  point(1, "0", "0") + point(2, "2", "0") + crossing +
                  "</Childs></Form><Form Id=\"6\" Type=\"Segment\" NrFam=\"1\" NrForm=\"0\" Npts=\"2\" "
                  "Ncpts=\"2\"><Childs>" +
                  point(4, "-4", "0") + point(5, "4", "0") + alone + crossing + "</Childs></Form>");
  const roundtrip::Trip t = roundtrip::Run(text, "order");
  ASSERT_TRUE(t.opened) << t.reason;
  EXPECT_EQ(t.failure, "");
  EXPECT_TRUE(t.Equal()) << t.first << "\n----\n" << t.second;
  const std::size_t segment = t.first.find("Type=\"Segment\"");
  ASSERT_NE(segment, std::string::npos) << t.first;
  const std::size_t first = t.first.find("<Form Id=\"8\"", segment), second = t.first.find("<Form Id=\"7\"", segment);
  ASSERT_NE(first, std::string::npos) << t.first;
  EXPECT_LT(first, second) << t.first;
  const std::size_t menu = t.first.find("<TransfosMenu>", segment);
  EXPECT_GT(menu, first) << t.first;
  EXPECT_LT(menu, second) << t.first;
}

}  // namespace
