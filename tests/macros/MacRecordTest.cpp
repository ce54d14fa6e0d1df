// The application record a macro-built shape reads: its real shapes, its
// steps shared between places, the lookups over it, and the records that
// are refused before anything changes.
#include <tuple>

#include "macros/InfoMac.h"
#include "macros/MacroFixtures.h"
#include "model/DocumentRead.h"
#include "model/MacConstructionInfo.h"
#include "shapes/Polygon.h"

namespace {

// Exercises MacConstructionInfo from XML text to queries and replay, in a small world rebuilt for
// each test: two free points, a pentagon and a triangle. Texts go through Read, which parses them
// and builds the record against a macro made with MacroOf; the tests then look at its identifier
// lists and its tree of InfoMac steps. Steps and real shapes are tied both ways, since a step
// holds the identifier of its shape and the shape's ifmac leads back to the step. The refusal test
// relies on that link to see whether a rejected text left a trace.
class MacRecordTest : public MacroWorld {
protected:
  void SetUp() override {
    // The base call comes first because it creates doc, which the lines below fill.
    MacroWorld::SetUp();
    doc->TheObjects.SetId(-1);
    a = Pt(0, 0);
    b = Pt(4, 0);
    pentagon = doc->TheObjects.make<Polygon>(nBpoint({{0, 0}, {2, 0}, {3, 1}, {1, 3}, {-1, 1}}));
    doc->Addshape(pentagon);
    triangle = doc->TheObjects.make<Polygon>(nBpoint({{5, 0}, {7, 0}, {6, 2}}));
    // Set by hand after construction, so that a step showing -1 must have taken it from this
    // shape.
    triangle->Ori = -1;
    doc->Addshape(triangle);
  }
  std::string Lists(const std::string& init, const std::string& final = "") {
    return "<H Name=\"m\"><Initial>" + init + "</Initial><Final>" + final + "</Final></H>";
  }
  // The list name becomes the end of the tag: Obj("Initial", 4) gives an ObjInitial element with
  // Id 4, ready to be placed inside Lists.
  static std::string Obj(const char* list, std::int64_t id) {
    return std::string("<Obj") + list + " Id=\"" + std::to_string(id) + "\"/>";
  }
  // A text that is not well-formed fails the test here, while a well-formed one that the record
  // refuses leaves as a DocumentReadError from the constructor. The record lives on the heap, so
  // its address stays put for the MacInfo pointers its steps keep.
  std::unique_ptr<MacConstructionInfo> Read(const std::shared_ptr<Macro>& m, const std::string& text) {
    XmlDocument d;
    EXPECT_TRUE(d.LoadXml(text).Ok()) << text;
    return std::make_unique<MacConstructionInfo>(m, d.DocumentElement());
  }
  Point *a = nullptr, *b = nullptr;
  Polygon *pentagon = nullptr, *triangle = nullptr;
};

TEST_F(MacRecordTest, CountsAndIdentifiersReadAndWriteBack) {
  auto m = MacroOf(Lists(Obj("Initial", 1) + Obj("Initial", 2), Obj("Final", 3)));
  const std::string ids = " RI0=\"" + std::to_string(a->id) + "\" RI1=\"" + std::to_string(b->id) + "\" RF0=\"" +
                          std::to_string(a->id) + "\"";
  // NRI is 2, so RI0 and RI1 are read and RI2 is ignored. NRS claims 7 on purpose: it is not kept,
  // and the record writes 0. The same point may be both an initial and a final object.
  auto r = Read(m, "<MacConstructionInfo NRF=\"1\" NRI=\"2\" NRS=\"7\"" + ids + " RI2=\"99\"><IfMacs/></MacConstructionInfo>");
  EXPECT_EQ(r->RealInit, (std::vector<std::int64_t>{a->id, b->id}));
  EXPECT_EQ(r->RealFinal, (std::vector<std::int64_t>{a->id}));
  EXPECT_TRUE(r->IfMacs.empty());
  XmlDocument d;
  XmlElement e = r->XMLPutInContainer(d);
  EXPECT_EQ(e.GetAttribute("NRS"), "0");
  // Order counts in what is written: the three counts take positions 0 to 2, so the first
  // identifier stands at 3.
  EXPECT_EQ(e.AttributeName(0), "NRF");
  EXPECT_EQ(e.AttributeName(3), "RI0");
  EXPECT_EQ(e.GetAttribute("RF0"), std::to_string(a->id));
  EXPECT_FALSE(e.HasAttribute("RI2"));
  EXPECT_EQ(e.Child(0).Name(), "IfMacs");
}

TEST_F(MacRecordTest, AStepNamedTwiceIsOneObjectWrittenAtBothPlaces) {
  auto m = MacroOf(Lists(""));
  auto r = Read(m,
                "<MacConstructionInfo NRF=\"0\" NRI=\"0\"><IfMacs>"
                "<IfMac NrFam=\"1\" NrForm=\"0\" Npts=\"2\" MId=\"5\"><Childs>"
                "<IfMac NrFam=\"0\" MId=\"3\"/><IfMac NrFam=\"0\" MId=\"4\"/></Childs></IfMac>"
                "<IfMac NrFam=\"0\" MId=\"4\" Location=\"0.5\"/>"
                "</IfMacs></MacConstructionInfo>");
  ASSERT_EQ(r->IfMacs.size(), 2u);
  // Identity is what matters here, not equal content: MId 4 comes first as the second child of
  // step 5 and again at the top level, and both places must share one InfoMac.
  EXPECT_EQ(r->IfMacs[1], r->IfMacs[0]->childs[1]);
  for (const auto& s : r->IfMacs) EXPECT_EQ(s->MacInfo, r.get());
  XmlDocument d;
  XmlElement e = r->XMLPutInContainer(d).FirstElement("IfMacs");
  ASSERT_EQ(e.ChildCount(), 2);
  EXPECT_EQ(e.Child(1).GetAttribute("MId"), "4");
  EXPECT_EQ(e.Child(0).FirstElement("Childs").Child(1).GetAttribute("MId"), "4");
}

TEST_F(MacRecordTest, InitialStepsTakeTheVerticesOfTheirRealShapes) {
  auto m = MacroOf(Lists(Obj("Initial", 1) + Obj("Initial", 8)));
  auto shapeStep = [](std::int64_t mid, std::int64_t npts, std::int64_t rid, std::int64_t side) {
    std::string childs;
    // Children are numbered from ten times the parent's MId, giving 10 and 11 for step 1 and 80 to
    // 82 for step 8. No number repeats, so no two places are merged into one step.
    for (std::int64_t i = 0; i < npts; ++i) childs += "<IfMac NrFam=\"0\" MId=\"" + std::to_string(mid * 10 + i) + "\"/>";
    return "<IfMac NrFam=\"1\" Npts=\"" + std::to_string(npts) + "\" MId=\"" + std::to_string(mid) + "\" RId=\"" +
           std::to_string(rid) + "\" Side=\"" + std::to_string(side) + "\" Ini=\"1\"><Childs>" + childs +
           "</Childs></IfMac>";
  };
  auto r = Read(m, "<MacConstructionInfo NRI=\"2\" RI0=\"" + std::to_string(pentagon->id) + "\" RI1=\"" +
                       std::to_string(triangle->id) + "\"><IfMacs>" + shapeStep(1, 2, pentagon->id, 3) +
                       shapeStep(8, 3, triangle->id, 1) + "</IfMacs></MacConstructionInfo>");
  const InfoMac& seg = *r->IfMacs[0];
  // The segment played by a side of the pentagon keeps the side it was
  // written with.
  EXPECT_TRUE(seg.seg);
  // Side 3 of the pentagon runs from Points[3] to Points[4], and the two children take those
  // vertices in that order.
  EXPECT_EQ(seg.RealSide, 3);
  EXPECT_EQ(seg.childs[0]->RealId, pentagon->Points[3]->id);
  EXPECT_EQ(seg.childs[1]->RealId, pentagon->Points[4]->id);
  const InfoMac& tri = *r->IfMacs[1];
  EXPECT_FALSE(tri.seg);
  EXPECT_EQ(tri.ori, -1);
  // Child i takes vertex (1 + i) mod 3 for Side 1, so child 2 wraps round to Points[0]. The walk
  // goes forward even though the orientation is -1.
  EXPECT_EQ(tri.childs[0]->RealId, triangle->Points[1]->id);
  EXPECT_EQ(tri.childs[2]->RealId, triangle->Points[0]->id);
  EXPECT_EQ(pentagon->ifmac.get(), &seg);
  // Replayed, the segment reads the ends of its side and the triangle its
  // whole skeleton.
  m->MacExe(*r);
  ASSERT_TRUE(seg.coord && tri.coord);
  const std::vector<std::optional<BasicPoint>> side = {BasicPoint(1, 3), BasicPoint(-1, 1)};
  EXPECT_EQ(seg.coord->Tab, side);
  EXPECT_EQ(seg.childs[1]->coord->Tab, std::vector<std::optional<BasicPoint>>{BasicPoint(-1, 1)});
  // The skeleton starts at Points[0] whatever the Side: only the children's vertices are shifted
  // by it.
  const std::vector<std::optional<BasicPoint>> whole = {BasicPoint(5, 0), BasicPoint(7, 0), BasicPoint(6, 2)};
  EXPECT_EQ(tri.coord->Tab, whole);
}

TEST_F(MacRecordTest, LookupsFindStepsRealShapesAndSides) {
  auto m = MacroOf(
      "<H Name=\"m\"><Operation OpId=\"0\"><Forme Type=\"Point\" Id=\"3\"/></Operation>"
      "<Operation OpId=\"0\"><Forme Type=\"Segment\" Id=\"5\"><Childs><P Id=\"3\"/><P Id=\"4\"/></Childs></Forme>"
      "</Operation><Initial>" +
      Obj("Initial", 4) + Obj("Initial", 6) + "</Initial><Final>" + Obj("Final", 9) + "</Final></H>");
  MacConstructionInfo r(m);
  r.RealInit = {21, 30};
  r.RealFinal = {44};
  std::int64_t k = 17;
  // With no steps at all the lookup leaves k as it was, whereas a failed search through existing
  // steps sets it to -1.
  EXPECT_EQ(r.GetInfoMac(3, k), nullptr);
  EXPECT_EQ(k, 17);
  auto point = std::make_shared<InfoMac>(0, 0);
  point->MacId = 3;
  auto segment = std::make_shared<InfoMac>(1, 0);
  segment->MacId = 5;
  auto four = std::make_shared<InfoMac>(0, 0);
  four->MacId = 4;
  auto grand = std::make_shared<InfoMac>(0, 0);
  grand->MacId = 11;
  four->childs = {grand};
  segment->childs = {point, four};
  r.IfMacs = {point, segment};
  struct Case {
    std::int64_t id;
    InfoMac* step;
    std::int64_t k;
  };
  // A child is reported as its parent plus its position, so 4 gives the segment and 1. Step 3 is
  // also the segment's child 0, but its own entry comes earlier and wins. Step 11 lies two levels
  // down, which is deeper than the search goes.
  for (const Case& c : {Case{3, point.get(), 0}, Case{4, segment.get(), 1}, Case{5, segment.get(), 0},
                        Case{9, nullptr, -1}, Case{11, nullptr, -1}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(r.GetInfoMac(c.id, k), c.step);
    EXPECT_EQ(k, c.k);
  }
  EXPECT_EQ(r.StepOf(4), four.get());
  // Real identifiers match the macro's lists by position: 6 is the second initial object, hence
  // 30. An object outside the list asked for gives -1, even when it is in the other one, as 4 is
  // for the finals.
  EXPECT_EQ(r.GetRealInit(6), 30);
  EXPECT_EQ(r.GetRealInit(5), -1);
  EXPECT_EQ(r.GetRealId(9), 44);
  EXPECT_EQ(r.GetRealFinal(4), -1);
  EXPECT_EQ(r.GetRealId(7), -1);
  // A record read from a document holds no sides.
  EXPECT_EQ(r.GetRealSide(4), 0);
  r.RealInitSide = {2, 3};
  EXPECT_EQ(r.GetRealSide(6), 3);
  EXPECT_EQ(r.GetRealSide(5), 0);
  std::int64_t index = 8;
  // Unlike GetInfoMac, this wants the shape that has the vertex, so 3 gives the segment and not
  // the point's own step. The first argument bounds the places searched in IfMacs: 0 stops before
  // the segment, and 40 is harmless past the end.
  EXPECT_EQ(r.GetSommet(1, 4, index), segment.get());
  EXPECT_EQ(index, 1);
  EXPECT_EQ(r.GetSommet(1, 3, index), segment.get());
  EXPECT_EQ(index, 0);
  EXPECT_EQ(r.GetSommet(0, 4, index), nullptr);
  EXPECT_EQ(r.GetSommet(40, 3, index), segment.get());
}

TEST_F(MacRecordTest, RecordsThatDoNotFitAreRefusedBeforeAnythingChanges) {
  auto m = MacroOf(Lists(Obj("Initial", 1), Obj("Final", 2)));
  const std::string ri = " RI0=\"" + std::to_string(pentagon->id) + "\"";
  const std::string rf = " RF0=\"" + std::to_string(a->id) + "\"";
  // Put ahead of the faulty step in most cases, this valid one names the pentagon; a reader that
  // linked shapes as it went would have set its ifmac before meeting the fault.
  const std::string init = "<IfMac NrFam=\"1\" Npts=\"2\" MId=\"1\" Ini=\"1\" RId=\"" + std::to_string(pentagon->id) +
                           "\"><Childs><IfMac NrFam=\"0\" MId=\"11\"/><IfMac NrFam=\"0\" MId=\"12\"/></Childs></IfMac>";
  auto record = [&](const std::string& attrs, const std::string& steps) {
    return "<MacConstructionInfo" + attrs + "><IfMacs>" + init + steps + "</IfMacs></MacConstructionInfo>";
  };
  const std::string counts = " NRI=\"1\" NRF=\"1\"" + ri + rf;
  const std::string fine = record(counts, "<IfMac NrFam=\"0\" MId=\"2\" Oper=\"0\" Forme1=\"11\" Fin=\"1\" RId=\"" +
                                              std::to_string(a->id) + "\"/>");
  // The control: with this text accepted, a refusal below comes from what its case alters.
  ASSERT_NO_THROW(Read(m, fine));
  // The accepted read linked the pentagon to its step. Without this reset the null checks in the
  // loop would fail for a reason unrelated to the cases.
  pentagon->ifmac.reset();
  struct Case {
    const char* what;
    std::string text;
  };
  // Each text breaks one rule. For instance, Side 5 is just past the pentagon's last side, 4, and
  // Npts 3 comes with a single child.
  const std::vector<Case> cases = {
      {"NRI above the macro's initial objects", record(" NRI=\"2\" NRF=\"1\"" + ri + " RI1=\"3\"" + rf, "")},
      {"a missing RI", record(" NRI=\"1\" NRF=\"1\"" + rf, "")},
      {"an RI naming no shape", record(" NRI=\"1\" NRF=\"1\" RI0=\"999\"" + rf, "")},
      {"an RF naming no shape", record(" NRI=\"1\" NRF=\"1\"" + ri + " RF0=\"-7\"", "")},
      {"no step list", "<MacConstructionInfo" + counts + "/>"},
      {"a point on an object of no earlier step", record(counts, "<IfMac NrFam=\"0\" MId=\"77\" Oper=\"46\"/>")},
      {"an intersection with a later step", record(counts, "<IfMac NrFam=\"0\" MId=\"5\" Oper=\"45\" Forme0=\"1\" "
                                                           "Forme1=\"6\"/><IfMac NrFam=\"0\" MId=\"6\"/>")},
      {"Ndiv 0", record(counts, "<IfMac NrFam=\"0\" MId=\"5\" Oper=\"26\" Forme0=\"1\" Forme1=\"11\" "
                                "Forme2=\"12\" Ndiv=\"0\"/>")},
      {"a final point played by a polygon",
       record(counts, "<IfMac NrFam=\"0\" MId=\"2\" Oper=\"0\" Forme1=\"11\" RId=\"" +
                          std::to_string(pentagon->id) + "\"/>")},
      {"a shape with fewer children than vertices",
       record(counts, "<IfMac NrFam=\"2\" Npts=\"3\" MId=\"7\"><Childs><IfMac MId=\"11\"/></Childs></IfMac>")},
      {"a Side outside the real shape",
       "<MacConstructionInfo" + counts +
           "><IfMacs><IfMac NrFam=\"1\" Npts=\"2\" MId=\"1\" Ini=\"1\" Side=\"5\" RId=\"" +
           std::to_string(pentagon->id) +
           "\"><Childs><IfMac MId=\"11\"/><IfMac MId=\"12\"/></Childs></IfMac></IfMacs></MacConstructionInfo>"},
      {"a given point naming no real point",
       record(counts, "<IfMac NrFam=\"1\" Npts=\"2\" Ncpts=\"1\" MId=\"7\"><Childs><IfMac MId=\"50\" Ini=\"1\" "
                      "RId=\"999\"/><IfMac MId=\"51\"/></Childs></IfMac>")},
      {"a point element naming a shape's step", record(counts, "<IfMac NrFam=\"0\" MId=\"1\"/>")},
      {"an identifier too large", record(counts, "<IfMac NrFam=\"0\" MId=\"1e300\"/>")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW(Read(m, c.text), DocumentReadError);
    EXPECT_EQ(pentagon->ifmac, nullptr);
  }
  // The text is the accepted one, so only the absent macro can cause this refusal.
  EXPECT_THROW(Read(nullptr, fine), DocumentReadError);
}

}  // namespace
