// A macro step's element: what a point step and a shape step write, and
// what a step element reads back as.
#include "macros/InfoMac.h"
#include "macros/MacroFixtures.h"

namespace {

using MacroStepTest = MacroWorld;

// Keeps the order in which the element holds its attributes, so the tests can check the order of
// writing and not just which names exist.
std::vector<std::string> AttributeNames(const XmlElement& e) {
  std::vector<std::string> names;
  for (std::int64_t i = 0; i < e.AttributeCount(); ++i) names.push_back(e.AttributeName(i));
  return names;
}

XmlElement Parsed(XmlDocument& d, const std::string& text) {
  // A fatal check can't be used here, because googletest's ASSERT macros return without a value
  // and this function returns one. A bad text is reported and the test goes on.
  EXPECT_TRUE(d.LoadXml(text).Ok()) << text;
  return d.DocumentElement();
}

TEST_F(MacroStepTest, PointAndShapeStepsWriteTheirOwnAttributes) {
  XmlDocument d;
  InfoMac point(0, 1);
  point.location = 0.25;
  point.final = true;
  // The full list is compared, so an added, lost or moved attribute fails. The flags are written
  // even when false: only final is set here, yet Ini, Int and Seg appear too.
  EXPECT_EQ(AttributeNames(point.XMLPutInContainer(d)),
            (std::vector<std::string>{"NrFam", "NrForm", "PtSur", "Location", "Ndiv", "Idiv", "Oper", "MId", "RId",
                                      "Side", "Forme0", "Forme1", "Forme2", "Numside0", "Numside1", "Num", "Type",
                                      "Fin", "Ini", "Int", "Seg"}));
  InfoMac shape(2, 0);
  shape.Npts = 3;
  auto a = std::make_shared<InfoMac>(0, 0);
  a->MacId = 4;
  auto b = std::make_shared<InfoMac>(0, 0);
  b->MacId = 5;
  shape.childs = {a, b};
  shape.coord = MacCoords();
  shape.coord->Append(BasicPoint(1, 2));
  // One position is left empty, as for a vertex that could not be computed.
  shape.coord->Append(std::nullopt);
  shape.M = Matrix(BasicPoint(1, 0), BasicPoint(0, 1), BasicPoint(3, 4));
  XmlElement e = shape.XMLPutInContainer(d);
  const std::vector<std::string> names = AttributeNames(e);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
            (std::vector<std::string>{"NrFam", "NrForm", "Npts", "Ncpts", "Ori"}));
  // The map's numbers come after the other attributes, and only when the step has a map.
  EXPECT_EQ(names.back(), "Data21");
  ASSERT_EQ(e.ChildCount(), 2);
  EXPECT_EQ(e.Child(0).Name(), "Childs");
  ASSERT_EQ(e.Child(0).ChildCount(), 2);
  EXPECT_EQ(e.Child(0).Child(1).GetAttribute("MId"), "5");
  EXPECT_EQ(e.Child(1).Name(), "Coords");

  // A step without children, skeleton or map writes none of them; while a
  // macro is recorded the skeleton is left out.
  InfoMac bare(0, 0);
  XmlElement be = bare.XMLPutInContainer(d);
  EXPECT_EQ(be.ChildCount(), 0);
  EXPECT_FALSE(be.HasAttribute("Data00"));
  doc->MacroCreation = true;
  // The same shape had two children above; with its coordinates left out, just Childs remains.
  EXPECT_EQ(shape.XMLPutInContainer(d).ChildCount(), 1);
}

TEST_F(MacroStepTest, AStepElementReadsBack) {
  XmlDocument d;
  // Whole numbers are cut toward zero: 24.9 gives 24 and -2.5 gives -2. Of the three flag texts
  // only "1" reads as true; "2" and "true" do not. A missing MId gives 0, and Npts is read even
  // for a point step, which does not write it.
  const InfoMac s(Parsed(d,
                         "<IfMac NrFam=\"0\" NrForm=\"1\" Oper=\"24.9\" RId=\"-2.5\" Location=\"0.25\" Fin=\"1\" "
                         "Ini=\"2\" Int=\"true\" Npts=\"4\"><Coords><Coord X=\"1\" Y=\"2\"/><Coord/>"
                         "<Coord X=\"-3\" Y=\"0.5\"/></Coords></IfMac>"));
  EXPECT_EQ(s.oper, 24);
  EXPECT_EQ(s.RealId, -2);
  EXPECT_EQ(s.MacId, 0);
  EXPECT_DOUBLE_EQ(s.location, 0.25);
  EXPECT_TRUE(s.final);
  EXPECT_FALSE(s.init);
  EXPECT_FALSE(s.interm);
  EXPECT_EQ(s.Npts, 4);
  // A step written without a map has none, not the zero map.
  EXPECT_FALSE(s.M.has_value());
  ASSERT_TRUE(s.coord.has_value());
  ASSERT_EQ(s.coord->Taille(), 3);
  EXPECT_EQ(s.coord->At(0), BasicPoint(1, 2));
  // A Coord without X and Y stays in the table as an empty position, so the next one keeps index
  // 2.
  EXPECT_FALSE(s.coord->At(1).has_value());
  EXPECT_EQ(s.coord->At(2), BasicPoint(-3, 0.5));

  const InfoMac none(Parsed(d, "<IfMac/>"));
  // Without a Coords element the table is unset, not an empty table.
  EXPECT_FALSE(none.coord.has_value());
}

TEST_F(MacroStepTest, WrittenAndReadTheStepIsTheSame) {
  // The family is not 0, so the shape attributes Npts, Ncpts and Ori are written and can be
  // compared.
  InfoMac s(1, 4);
  s.oper = 1;
  s.MacId = 31;
  s.Npts = 2;
  s.Ncpts = 1;
  s.ori = -1;
  s.Forme0 = 10;
  s.numside0 = 2;
  s.num = 3;
  s.type = 72;
  s.RealId = 44;
  s.RealSide = 1;
  s.seg = true;
  s.interm = true;
  s.M = Matrix(BasicPoint(0.5, 1), BasicPoint(-1, 0.5), BasicPoint(2, -3));
  XmlDocument d;
  const InfoMac r(s.XMLPutInContainer(d));
  // Tuples of references compare all these fields at once, so a failure does not name the field
  // that differs.
  EXPECT_EQ(std::tie(r.fa, r.fo, r.oper, r.MacId, r.Npts, r.Ncpts, r.ori, r.Forme0, r.numside0, r.num, r.type,
                     r.RealId, r.RealSide, r.seg, r.interm, r.final),
            std::tie(s.fa, s.fo, s.oper, s.MacId, s.Npts, s.Ncpts, s.ori, s.Forme0, s.numside0, s.num, s.type,
                     s.RealId, s.RealSide, s.seg, s.interm, s.final));
  // The fatal check protects the next line, which reads through the optional.
  ASSERT_TRUE(r.M.has_value());
  EXPECT_TRUE(r.M->Equal(*s.M));
}

}  // namespace
