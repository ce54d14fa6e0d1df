// The point's element, its supports, construction records, macro identity
// and undo state; reading a point and its supports back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ConstructionInfo.h"
#include "model/Figure.h"
#include "model/LabList.h"
#include "model/DocumentRead.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "platform/Graphics.h"
#include "platform/Platform.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "platform/XmlNodeList.h"
#include "render/CustomCanvas1.h"
#include "render/Etiq.h"
#include "render/OvalSkull.h"
#include "support/FakeShapes.h"
#include "support/TestWorld.h"
#include "transform/Transformation.h"
#include "model/PointFixtures.h"

namespace {

// Has a point write itself out through XMLPutInContainer, XMLPutConstructionInfoInContainer,
// XMLPutIdINContainer or PutInState, then compares element names, attribute names and values,
// order included. Reading takes two steps: makeFromElement creates the point from its element, and
// XMLReadCarac, called once the supports exist, attaches it to them. Written elements come from
// the fixture's XmlDocument, while XML given as text is loaded into a local one. The MacroCreation
// flag of doc changes what gets written, so a test that needs both forms sets and clears it around
// its calls.
std::vector<std::string> ChildNames(const XmlNode& e) {
    std::vector<std::string> names;
    for (std::int64_t i = 0; i < e.ChildCount(); ++i) names.push_back(e.Child(i).Name());
    return names;
}

// Names come back in index order, so comparing with a literal vector catches a swapped or extra
// attribute as well as a missing one.
std::vector<std::string> AttributeNames(const XmlElement& e) {
    std::vector<std::string> names;
    for (std::int64_t i = 0; i < e.AttributeCount(); ++i) names.push_back(e.AttributeName(i));
    return names;
}

class PointXmlTest : public PointWorld {
protected:
    // Factory for the elements the tests write; googletest builds a new fixture for each test, so
    // no elements carry over between tests.
    XmlDocument xml;
};

TEST_F(PointXmlTest, TheElementHoldsItsPartsInOrder) {
    Point* a = Pt(0, 0);
    Point* b = Pt(10, 0);
    auto* s = Seg(a, b);
    Point* p = Pt(1.5, -2);
    // The optional parts are switched on so that each leaves a trace: TracePt gives the BlueTrace
    // attribute, Hidden and Invalid give a child each. A plain point writes none of these
    // children, as the dictionary test below shows.
    p->TracePt = true;
    p->Hidden = true;
    p->Invalid = true;
    auto lab = std::make_shared<Etiq>();
    lab->SetText("M");
    p->EditRare().Labs.edit().AddObject(lab);
    // 0.15 along a segment from (0, 0) to (10, 0) is x = 1.5. MoveTo comes after, so the
    // coordinates checked below are the ones given there, with y = -2 off the segment.
    p->PutOn(s, 0.15);
    p->MoveTo(BasicPoint(1.5, -2));
    p->Surseg = true;
    p->ConstructedBy = std::make_unique<ConstructionInfo>(nullptr, 0);

    XmlElement e = p->XMLPutInContainer(xml);
    EXPECT_EQ(e.Name(), "Form");
    EXPECT_EQ(e.GetAttribute("Id"), std::to_string(p->id));
    EXPECT_EQ(e.GetAttribute("NrFam"), "0");
    EXPECT_FALSE(e.HasAttribute("Npts"));  // a point has no vertex counts
    EXPECT_EQ(e.GetAttribute("BlueTrace"), "1");
    ASSERT_NE(p->Fig, nullptr);
    EXPECT_EQ(e.GetAttribute("FigId"), std::to_string(p->Fig->idfig));
    // The Child(0), Child(2) and Child(6) lookups below rely on this order, so a part added in the
    // middle shifts them too.
    EXPECT_EQ(ChildNames(e), (std::vector<std::string>{"Coord", "ToolsColorBorder", "Thickness", "Hidden",
                                                       "Invalid", "Label", "PointSur", "ConstructedBy"}));
    const XmlNode coord = e.Child(0);
    EXPECT_EQ(coord.GetAttribute("X"), "1.5");
    EXPECT_EQ(coord.GetAttribute("Y"), "-2");
    // This is the Thickness child. Its 1.5 is the width a point has when none is set, and matches
    // the X value only by coincidence.
    EXPECT_EQ(e.Child(2).GetAttribute("Value"), "1.5");

    const XmlElement sur = e.Child(6).AsElement();
    ASSERT_EQ(sur.ChildCount(), 1);
    EXPECT_EQ(sur.Child(0).Name(), "Form");
    EXPECT_EQ(AttributeNames(sur.Child(0).AsElement()), (std::vector<std::string>{"Id", "NrCote", "Location"}));
    EXPECT_EQ(sur.Child(0).GetAttribute("Id"), std::to_string(s->id));
    EXPECT_EQ(sur.Child(0).GetAttribute("Location"), "0.15");
    EXPECT_EQ(sur.GetAttribute("Surseg"), "1");
    // Surseg is carried by the PointSur child; the outer element must give nothing for it.
    EXPECT_EQ(e.GetAttribute("Surseg"), "");
}

TEST_F(PointXmlTest, WhileAMacroIsRecordedOnlyIdentityAndLinksAreWritten) {
    Point* p = Pt(1, 1);
    // Both flags would normally be written, so their absence below is due to MacroCreation and not
    // to default values.
    p->TracePt = p->Hidden = true;
    doc->MacroCreation = true;
    XmlElement e = p->XMLPutInContainer(xml);
    EXPECT_TRUE(ChildNames(e).empty());
    EXPECT_FALSE(e.HasAttribute("FigId") || e.HasAttribute("BlueTrace") || e.HasAttribute("Auto") ||
                 e.HasAttribute("Plan"));
    // A cut point never writes its record in the element.
    doc->MacroCreation = false;
    // Code 5 gets the matrix it needs, so the missing child is not due to an incomplete record.
    // Asked directly, XMLPutConstructionInfoInContainer does write this code, as the records test
    // shows.
    p->ConstructedBy = std::make_unique<ConstructionInfo>(nullptr, 5);
    p->ConstructedBy->Data.push_back(Matrix(BasicPoint(1, 0), BasicPoint(0, 1), BasicPoint(0, 0)));
    EXPECT_TRUE(p->XMLPutInContainer(xml).Xql("ConstructedBy").Length() == 0);
}

TEST_F(PointXmlTest, DictionaryNamesFollowTheDictionaryAndLiteralsStay) {

    Dico().Set("Form", "Forme");
    Dico().Set("ToolsColorBorder", "Couleur");
    Dico().Set("Thickness", "Epaisseur");
    Dico().Set("NrFam", "Famille");
    Point* p = Pt(2, 3);
    XmlElement e = p->XMLPutInContainer(xml);
    EXPECT_EQ(e.Name(), "Forme");
    EXPECT_TRUE(e.HasAttribute("Famille"));
    EXPECT_EQ(ChildNames(e), (std::vector<std::string>{"Coord", "Couleur", "Epaisseur"}));

    // Read back under the same dictionary: the names meet.
    Point* q = list().makeFromElement<Point>(e);
    EXPECT_EQ(q->Bpt, BasicPoint(2, 3));
    // Reading keeps the written identifier, so p and q now carry the same one.
    EXPECT_EQ(q->id, p->id);
    EXPECT_EQ(q->fam, 0);
    EXPECT_DOUBLE_EQ(q->Borderwidth, 1.5);
}

// A point class whose reading steps are its own: what a reader calls while
// it reads must reach the class being read.
class TracedPoint : public Point {
public:
    using Point::Point;
    // Logs without calling the base version, unlike the two overrides below. The test still finds
    // Auto equal to 3, so the reader itself must set that field.
    void Autos() override { calls.push_back("Autos"); }
    void Hide() override {
        calls.push_back("Hide");
        Point::Hide();
    }
    // Forwards to the base so that a real marker is built, whose position the test then compares.
    void CreateSkull(const BasicPoint& q) override {
        calls.push_back("CreateSkull");
        Point::CreateSkull(q);
    }
    std::vector<std::string> calls;
};

TEST_F(PointXmlTest, ReadingRunsTheReadClassesOwnStepsAndTakesNoIdentifier) {
    XmlDocument file;
    ASSERT_TRUE(file.LoadXml("<Form Id=\"12\" NrFam=\"0\" Auto=\"3\"><Coord X=\"5\" Y=\"-1\"/>"
                             "<Hidden/></Form>").Ok());
    // Taken before the read, to show afterwards that the list's counter did not move.
    const std::int64_t counter = list().PrevId();
    // In C++, a virtual call made while the Point base is being constructed would stop at Point's
    // own version. The calls are logged only if reading runs on a fully constructed TracedPoint.
    TracedPoint* p = list().makeFromElement<TracedPoint>(file.DocumentElement());
    // The marker is left to the first painting of the point shown.
    EXPECT_EQ(p->calls, (std::vector<std::string>{"Autos", "Hide"}));
    EXPECT_FALSE(p->rsk);
    EXPECT_TRUE(p->Hidden);
    EXPECT_EQ(p->Auto, 3);
    EXPECT_EQ(p->Bpt, BasicPoint(5, -1));
    EXPECT_EQ(p->id, 12);
    EXPECT_EQ(p->objects, &list());
    EXPECT_EQ(list().PrevId(), counter);  // the file's identifier, none taken
    // The list's store owns the point although it has no position yet: being held and being placed
    // are separate states.
    EXPECT_EQ(list().GetPosition(p), -1);
    ASSERT_FALSE(list().Store().empty());
    EXPECT_EQ(list().Store().back().get(), p);
    p->Hidden = false;
    p->paint(*Platform::Current().NewSurface(100, 100));
    EXPECT_EQ(p->calls, (std::vector<std::string>{"Autos", "Hide", "CreateSkull"}));
    ASSERT_TRUE(p->rsk);
    // The marker's reference is in canvas coordinates, so the point's (5, -1) has to go through
    // the canvas transform before comparing.
    EXPECT_EQ(p->rsk->ref, *Globals::can->transform(BasicPoint(5, -1)));
}

struct RecordCase {
    std::int64_t oper;
    std::vector<std::string> attributes;
};

TEST_F(PointXmlTest, ConstructionRecordsWriteTheirAttributesInOrder) {
    Point* a = Pt(0, 0);
    Point* b = Pt(4, 0);
    auto* s = Seg(a, b);
    Point* p = Pt(1, 0);
    // Never added to the segment's own transformations, which is why Nr is expected to be -1
    // below. Records keep its address, so it must outlive their use.
    Transformation t(2, s, 1);
    // Replaces the point's record on each call and fills Data as the code requires; codes without
    // a case, such as 0 and 45, keep it empty. The record stays on the point afterwards, and later
    // steps alter it in place.
    auto record = [&](std::int64_t oper, Shape* source) {
        p->ConstructedBy = std::make_unique<ConstructionInfo>(source, oper);
        auto& d = p->ConstructedBy->Data;
        switch (oper) {
        case 3:
        case 5:
            d.push_back(Matrix(BasicPoint(1, 0), BasicPoint(0, 1), BasicPoint(2, 3)));
            break;
        case 4:
            // Item order matters: these become Id0, Id1, NDivP and DivP. The casts and the
            // std::int64_t braces choose the exact type each item is stored as.
            d = {static_cast<Shape*>(a), static_cast<Shape*>(b), std::int64_t{4}, std::int64_t{1}};
            break;
        case 6:
        case 7:
            d.push_back(&t);
            break;
        case 9:
            // The middle item is deliberately empty: the two merged points sit at positions 0 and
            // 2, and b at position 2 comes out as ConstructedbyId2.
            d = {static_cast<Shape*>(a), std::monostate{}, static_cast<Shape*>(b)};
            break;
        case 10:
            d.push_back(2.5);
            break;
        }
        return p->XMLPutConstructionInfoInContainer(xml);
    };
    // The first digit picks the matrix's point and the second its coordinate: with (2, 3) as third
    // point, Data20 is 2.
    const std::vector<std::string> map{"Data00", "Data01", "Data10", "Data11", "Data20", "Data21"};
    auto with = [](std::vector<std::string> head, const std::vector<std::string>& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    s->SetPoint(p);  // the merged point's first parent
    // The point has a parent in every row, yet no row expects IdParent; the code 9 records checked
    // further down do name it.
    const std::vector<RecordCase> cases = {
        {0, {"Id", "Oper"}},
        {45, {"Id", "Oper"}},
        {3, with({"Id", "Oper"}, map)},
        {5, with({"Id", "Oper"}, map)},
        {4, {"Id", "Oper", "Id0", "Id1", "NDivP", "DivP"}},
        {6, {"Id", "Oper", "SuppTsf", "Nr", "NumSide"}},
        {7, {"Id", "Oper", "SuppTsf", "Nr", "NumSide"}},
        {10, {"Id", "Oper", "Data0"}},
    };
    for (const RecordCase& c : cases) {
        XmlElement e = record(c.oper, s);
        EXPECT_EQ(e.Name(), "ConstructedBy");
        EXPECT_EQ(AttributeNames(e), c.attributes) << "code " << c.oper;
        EXPECT_EQ(e.ChildCount(), 0);
    }
    XmlElement div = record(4, s);
    EXPECT_EQ(div.GetAttribute("Id0"), std::to_string(a->id));
    EXPECT_EQ(div.GetAttribute("NDivP"), "4");
    // A fifth item after the usual four makes Side appear. The record is written directly here,
    // because calling record again would rebuild Data without it.
    p->ConstructedBy->Data.push_back(std::int64_t{2});
    XmlElement side = p->XMLPutConstructionInfoInContainer(xml);
    EXPECT_EQ(AttributeNames(side).back(), "Side");
    EXPECT_EQ(record(6, s).GetAttribute("Nr"), "-1");  // not among the support's transformations
    EXPECT_EQ(record(6, s).GetAttribute("NumSide"), "1");
    EXPECT_EQ(record(3, s).GetAttribute("Data20"), "2");
    EXPECT_EQ(record(10, s).GetAttribute("Data0"), "2.5");
    // Without a source: no "Id"; a merge names its two points.
    XmlElement merged = record(9, nullptr);
    EXPECT_EQ(AttributeNames(merged), (std::vector<std::string>{"Oper", "IdParent", "ConstructedbyId1", "ConstructedbyId2"}));
    EXPECT_EQ(merged.GetAttribute("ConstructedbyId2"), std::to_string(b->id));
    // The code is still 9 from the merge. With a source and a single matrix in place of two
    // points, the same code writes Constructedby and the six matrix values.
    p->ConstructedBy->Shape = a;
    p->ConstructedBy->Data = {Matrix(BasicPoint(1, 0), BasicPoint(0, 1), BasicPoint(0, 0))};
    EXPECT_EQ(AttributeNames(p->XMLPutConstructionInfoInContainer(xml)),
              with({"Id", "Oper", "IdParent", "Constructedby"}, map));
    // A record without the item its code needs is an error, not a crash.
    p->ConstructedBy->Oper = 4;
    EXPECT_THROW(p->XMLPutConstructionInfoInContainer(xml), std::exception);
}

TEST_F(PointXmlTest, MacroIdentityAndUndoState) {
    Point* a = Pt(0, 0);
    Point* b = Pt(4, 0);
    auto* s1 = Seg(a, b);
    auto* s2 = Seg(Pt(2, -2), Pt(2, 2));
    Point* p = Pt(2, 0);
    XmlElement box = xml.CreateElement("Step");
    // Outside macro creation the call returns a null element and leaves the container untouched;
    // during it, the container itself comes back.
    EXPECT_TRUE(p->XMLPutIdINContainer(xml, box).IsNull());
    EXPECT_EQ(box.ChildCount(), 0);

    doc->MacroCreation = true;
    EXPECT_EQ(p->XMLPutIdINContainer(xml, box), box);
    EXPECT_EQ(ChildNames(box), (std::vector<std::string>{"Form"}));

    p->PutOn(s1, 0.5);
    XmlElement one = xml.CreateElement("Step");
    p->XMLPutIdINContainer(xml, one);
    ASSERT_EQ(ChildNames(one), (std::vector<std::string>{"Form", "Forms"}));
    EXPECT_EQ(AttributeNames(one.Child(1).AsElement()), (std::vector<std::string>{"NumSide0", "Location"}));
    EXPECT_EQ(one.Child(1).ChildCount(), 1);

    // The second segment crosses the first at (2, 0). With two supports the sides are written but
    // Location is not, unlike the single support above.
    p->PutOn(s2);
    XmlElement two = xml.CreateElement("Step");
    p->XMLPutIdINContainer(xml, two);
    EXPECT_EQ(AttributeNames(two.Child(1).AsElement()), (std::vector<std::string>{"NumSide0", "NumSide1"}));
    doc->MacroCreation = false;

    XmlElement state = p->PutInState(xml);
    EXPECT_EQ(state.Name(), "Coord");
    // The places on the supports, for a restore that gives them back as
    // they were.
    EXPECT_EQ(AttributeNames(state), (std::vector<std::string>{"X", "Y", "Side0", "Side1", "Loc0", "Loc1"}));
    p->Invalid = true;
    p->RemovePointSur(s2);
    // With one support left, Loc0 comes before Side0, whereas two supports list both sides first.
    // Invalid appears because the flag was set just before.
    EXPECT_EQ(AttributeNames(p->PutInState(xml)), (std::vector<std::string>{"X", "Y", "Invalid", "Loc0", "Side0"}));
    p->RemovePointSur(s1);
    EXPECT_EQ(AttributeNames(p->PutInState(xml)), (std::vector<std::string>{"X", "Y", "Invalid"}));
}

TEST_F(PointXmlTest, SupportsAreReadBackOnceEveryShapeExists) {
    Point* a = Pt(0, 0);
    Point* b = Pt(4, 0);
    auto* s1 = Seg(a, b);
    auto* s2 = Seg(Pt(2, -2), Pt(2, 2));
    XmlDocument file;
    // The sides -1 and 3 and the missing second Location differ from what the point must end up
    // with, so the checks below can tell computed values from copied ones.
    ASSERT_TRUE(file.LoadXml("<Form Id=\"70\" NrFam=\"0\"><Coord X=\"2\" Y=\"0\"/>"
                             "<PointSur Surseg=\"1\"><Form Id=\"" + std::to_string(s1->id) +
                             "\" NrCote=\"-1\" Location=\"0.5\"/><Form Id=\"" + std::to_string(s2->id) +
                             "\" NrCote=\"3\"/></PointSur></Form>").Ok());
    const XmlElement e = file.DocumentElement();
    Point* p = list().makeFromElement<Point>(e);
    EXPECT_EQ(p->PointSur()->count(), 0);  // supports come in a later pass
    EXPECT_EQ(list().GetPosition(p), -1);
    p->XMLReadCarac(e);
    EXPECT_TRUE(p->Surseg);
    EXPECT_EQ(p->forme, 2);
    // Filed in the record of the pair, the point takes its crossing's sides
    // and parameters.
    EXPECT_EQ(p->location(), (std::vector<double>{0.5, 0.5}));
    EXPECT_EQ(p->Numside(), (std::vector<std::int64_t>{0, 0}));
    EXPECT_EQ(p->parents, (std::vector<Shape*>{s1, s2}));
    EXPECT_NE(p->GetInter(), nullptr);
    EXPECT_EQ(p->Liberte, 0);

    // A support that names no shape: the reading raises, the point is
    // unchanged, and the message is left to the open.
    Point* q = list().makeFromElement<Point>(e);
    XmlDocument bad;
    ASSERT_TRUE(bad.LoadXml("<Form Id=\"71\"><PointSur><Form Id=\"999\"/></PointSur></Form>").Ok());
    EXPECT_THROW(q->XMLReadCarac(bad.DocumentElement()), DocumentReadError);
    EXPECT_EQ(q->PointSur()->count(), 0);
    EXPECT_TRUE(q->location().empty() && q->Numside().empty());
    EXPECT_TRUE(Headless().Messages().empty());
}

}  // namespace
