// Steps built from the records of a macro's history, in the order of the
// history, each linked to the steps built before it.
#include <tuple>

#include "macros/InfoMac.h"
#include "macros/MacroFixtures.h"
#include "model/MacConstructionInfo.h"

namespace {

// Checks how the XML records of a macro's history become InfoMac steps. The fixture prepares one
// construction record with known real shapes, and Add parses an identity and a data element,
// builds the step and files it in the record. Steps find earlier ones through that record, so the
// order of the Add calls matters: supports and vertices have to come before the steps that refer
// to them. Transformation steps are built directly from an operation element and are not filed.
class HistoryStepsTest : public MacroWorld {
protected:
  void SetUp() override {
    MacroWorld::SetUp();
    record = std::make_unique<MacConstructionInfo>(
        MacroOf("<H><Initial><O Id=\"5\"/></Initial><Final><O Id=\"9\"/></Final></H>"));
    // These pair up by position with the macro's lists: initial Id 5 stands for real shape 21, and
    // final Id 9 for 44.
    record->RealInit = {21};
    record->RealFinal = {44};
  }
  // Builds the step of one record and files it in the record's steps.
  InfoMac& Add(const std::string& identity, const std::string& data, std::int64_t code) {
    // Both documents end with this call, while the tests read the step long afterwards.
    XmlDocument i, d;
    EXPECT_TRUE(i.LoadXml(identity).Ok()) << identity;
    // With no data the document stays unloaded, and the element it returns is passed on as it is.
    if (!data.empty()) {
      EXPECT_TRUE(d.LoadXml(data).Ok()) << data;
    }
    auto s = InfoMac::FromHistory(*record, i.DocumentElement(), d.DocumentElement(), code);
    // Filing makes the step visible to later ones and keeps it alive, so the returned reference
    // holds as long as the record does.
    record->IfMacs.push_back(s);
    return *s;
  }
  std::unique_ptr<MacConstructionInfo> record;
};

// Names vertices 1, 2 and 3 by Id only; whether they have steps of their own depends on what a
// test has added before.
const char* kTriangle =
    "<Forme NrFam=\"2\" NrForm=\"0\" Id=\"8\" Npts=\"3\" Ncpts=\"3\" Ori=\"1\">"
    "<Childs><Forme Id=\"1\"/><Forme Id=\"2\"/><Forme Id=\"3\"/></Childs></Forme>";

TEST_F(HistoryStepsTest, ShapesLinkTheirVerticesAndPointsJoinTheirSupport) {
  InfoMac& one = Add("<Forme NrFam=\"0\" NrForm=\"0\" Id=\"1\"/>", "", 0);
  InfoMac& tri = Add(kTriangle, "", 0);
  EXPECT_EQ(std::tie(tri.fa, tri.Npts, tri.Ncpts, tri.ori, tri.MacId), std::make_tuple(2, 3, 3, 1, 8));
  ASSERT_EQ(tri.childs.size(), 3u);
  EXPECT_EQ(tri.childs[0].get(), &one);
  // A vertex without a step of its own is reached through the shape only.
  EXPECT_EQ(tri.childs[2]->MacId, 3);
  std::int64_t k = 0;
  // No step has Id 3, so the search answers with the triangle and sets k to the vertex's position
  // among its children.
  EXPECT_EQ(record->GetInfoMac(3, k), &tri);
  EXPECT_EQ(k, 2);

  // Code 46 puts a point on one side of a support. Besides storing the location, the new step is
  // appended to the support's children, after the three vertices.
  InfoMac& on = Add("<Forme NrFam=\"0\" NrForm=\"1\" Id=\"20\"/>",
                    "<Sur NumSide0=\"2\" Location=\"0.3\"><S Id=\"8\"/></Sur>", 46);
  EXPECT_EQ(on.ptsur, 1);
  EXPECT_EQ(on.Forme0, 8);
  EXPECT_EQ(on.numside0, 2);
  EXPECT_DOUBLE_EQ(on.location, 0.3);
  ASSERT_EQ(tri.childs.size(), 4u);
  EXPECT_EQ(tri.childs[3].get(), &on);

  // Code 45 takes two supports, each with its own side number, and ptsur stays 0. fo comes out as
  // 0 although the record has NrForm 2.
  InfoMac& cross = Add("<Forme NrFam=\"0\" NrForm=\"2\" Id=\"21\"/>",
                       "<Sur NumSide0=\"1\" NumSide1=\"3\"><S Id=\"8\"/><S Id=\"1\"/></Sur>", 45);
  EXPECT_EQ(std::tie(cross.fo, cross.ptsur, cross.Forme0, cross.Forme1, cross.numside0, cross.numside1),
            std::make_tuple(0, 0, 8, 1, 1, 3));
}

TEST_F(HistoryStepsTest, EachCodeCopiesItsOwnData) {
  Add(kTriangle, "", 0);
  InfoMac& par = Add("<Forme NrFam=\"1\" NrForm=\"4\" Id=\"30\" Npts=\"2\" Ncpts=\"2\"/>",
                     "<ConstructedBy Id=\"8\" Index=\"1\" Ori=\"-1\"/>", 1);
  EXPECT_TRUE(par.seg);
  EXPECT_EQ(std::tie(par.Forme0, par.numside0, par.ori, par.Ncpts), std::make_tuple(8, 1, -1, 2));
  // Filed first so that the next record can refer to Id 31.
  InfoMac& seg = Add("<Forme NrFam=\"1\" NrForm=\"0\" Id=\"31\" Npts=\"2\"/>", "", 0);
  InfoMac& par2 = Add("<Forme NrFam=\"1\" NrForm=\"1\" Id=\"32\" Npts=\"2\" Ncpts=\"1\"/>",
                      "<ConstructedBy Id=\"31\" Index=\"0\"/>", 1);
  EXPECT_FALSE(par2.seg);
  (void)seg;

  InfoMac& src = Add("<Forme NrFam=\"0\" NrForm=\"1\" Id=\"40\"/>", "<Sur NumSide0=\"2\"><S Id=\"8\"/></Sur>", 46);
  (void)src;
  struct Dup {
    const char* npts;
    const char* shift;
    std::int64_t side;
  };
  // The source point lies on side 2, and the shift is added to that: 2 + 3 = 5. When the record
  // has Npts, the remainder is taken, so 5 % 4 = 1. A negative sum keeps its sign: 2 - 3 = -1.
  for (const Dup& c : {Dup{"", "3", 5}, Dup{" Npts=\"4\"", "3", 1}, Dup{" Npts=\"4\"", "-3", -1}}) {
    SCOPED_TRACE(c.shift);
    InfoMac& dup = Add(std::string("<Forme NrFam=\"0\" NrForm=\"1\" Id=\"41\" Forme0=\"8\"") + c.npts + "/>",
                       std::string("<ConstructedBy Id=\"40\" Data0=\"") + c.shift + "\"/>", 19);
    EXPECT_EQ(std::tie(dup.Forme0, dup.Forme2, dup.Forme1, dup.numside1), std::make_tuple(8, 40, 8, 2));
    EXPECT_EQ(dup.numside0, c.side);
  }
  // For code 24 the support of the transformation goes to Forme0 and the source to Forme1. In the
  // codes that have no SuppTsf, Forme0 comes from Id instead.
  InfoMac& img = Add("<Forme NrFam=\"0\" Id=\"50\"/>",
                     "<ConstructedBy SuppTsf=\"8\" Id=\"40\" Nr=\"2\" NumSide=\"1\"/>", 24);
  EXPECT_EQ(std::tie(img.Forme0, img.Forme1, img.num, img.numside0), std::make_tuple(8, 40, 2, 1));
  InfoMac& div = Add("<Forme NrFam=\"0\" Id=\"51\"/>",
                     "<ConstructedBy Id=\"8\" Id0=\"1\" Id1=\"2\" NDivP=\"4\" DivP=\"3\" Side=\"0\"/>", 26);
  EXPECT_EQ(std::tie(div.Forme0, div.Forme1, div.Forme2, div.ndiv, div.idiv), std::make_tuple(8, 1, 2, 4, 3));
  // Code 37 has no source shape, only the support and the number.
  InfoMac& fix = Add("<Forme NrFam=\"0\" Id=\"52\"/>", "<ConstructedBy SuppTsf=\"8\" Nr=\"1\"/>", 37);
  EXPECT_EQ(std::tie(fix.Forme0, fix.num), std::make_tuple(8, 1));
  InfoMac& ext = Add("<Forme NrFam=\"1\" NrForm=\"3\" Id=\"53\" Npts=\"2\"/>", "<ConstructedBy Id=\"8\" Index=\"2\"/>", 28);
  EXPECT_EQ(std::tie(ext.Forme0, ext.numside0), std::make_tuple(8, 2));
  // A code outside the table copies nothing.
  InfoMac& other = Add("<Forme NrFam=\"0\" Id=\"54\"/>", "<ConstructedBy Id=\"8\" Index=\"2\"/>", 16);
  EXPECT_EQ(std::tie(other.Forme0, other.numside0), std::make_tuple(0, 0));
}

TEST_F(HistoryStepsTest, ATransformationStepNamesItsSupportAndItsRealShape) {
  XmlDocument d;
  ASSERT_TRUE(d.LoadXml("<Operation OpId=\"17\" TsfType=\"6\" TsfOri=\"-1\" TsfSide=\"2\" TsfNum=\"1\">"
                        "<Forme Id=\"5\"/></Operation>")
                  .Ok());
  // Id 5 is an initial object of the macro, so RealId is taken from RealInit.
  const InfoMac t(*record, d.DocumentElement(), 17);
  EXPECT_EQ(std::tie(t.oper, t.Forme0, t.type, t.ori, t.RealSide, t.num, t.RealId),
            std::make_tuple(17, 5, 6, -1, 2, 1, 21));
  ASSERT_TRUE(d.LoadXml("<Operation TsfType=\"1\"><Forme Id=\"9\"/></Operation>").Ok());
  EXPECT_EQ(InfoMac(*record, d.DocumentElement(), 17).RealId, 44);
  ASSERT_TRUE(d.LoadXml("<Operation TsfType=\"1\"><Forme Id=\"6\"/></Operation>").Ok());
  // An Id that is neither initial nor final has no real shape, which is reported as -1.
  EXPECT_EQ(InfoMac(*record, d.DocumentElement(), 17).RealId, -1);
}

}  // namespace
