// The shape's identity and full elements, the two list forms, and the
// readers of the points on a shape, its constructed points and a shape by
// identifier.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/WindContent.h"
#include "model/ConstructionInfo.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/PointFixtures.h"
#include "model/TransfosList.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "platform/XmlNodeList.h"
#include "render/Couleur.h"
#include "shapes/Droite.h"
#include "shapes/Polygon.h"
#include "transform/Transformation.h"

namespace {

// Gives the names in document order, so comparing the whole list catches a missing, extra or
// misplaced child.
std::vector<std::string> ChildNames(const XmlNode& e) {
    std::vector<std::string> names;
    for (std::int64_t i = 0; i < e.ChildCount(); ++i) names.push_back(e.Child(i).Name());
    return names;
}

class ShapeXmlTest : public PointWorld {
protected:
    XmlDocument xml;
};

TEST_F(ShapeXmlTest, TheIdentityElementCarriesCountsOnlyForShapesAndItsPlane) {
    Point* p = Pt(1, 2);
    // Set on purpose, so that the missing Npts shows that points never write it, not that the
    // count was zero.
    p->npts = 4;
    XmlElement pe = p->XMLPutIdINContainer(xml);
    EXPECT_FALSE(pe.HasAttribute("Npts"));
    EXPECT_FALSE(pe.HasAttribute("Ncpts"));
    EXPECT_FALSE(pe.HasAttribute("Ori"));

    Droite* s = Seg(Pt(0, 0), Pt(5, 0));
    s->Ori = -1;
    s->nonpointed = true;
    // Plan is the shape's position in this order, counted from 0: the segment comes second, so it
    // gets 1.
    doc->plans = {7, s->id};
    XmlElement e = s->XMLPutIdINContainer(xml);
    EXPECT_EQ(e.GetAttribute("Npts"), "2");
    EXPECT_EQ(e.GetAttribute("Ori"), "-1");
    EXPECT_EQ(e.GetAttribute("NonPointed"), "1");
    EXPECT_FALSE(e.HasAttribute("TiP"));
    EXPECT_EQ(e.GetAttribute("IdGroupe"), "-1");
    EXPECT_EQ(e.GetAttribute("Standard"), "0");
    EXPECT_EQ(e.GetAttribute("Plan"), "1");
    EXPECT_EQ(s->plan, 1);
    EXPECT_EQ(e.ChildCount(), 0);

    // Not in the drawing order: plane -1, and the shape takes it.
    doc->plans.clear();
    EXPECT_EQ(s->XMLPutIdINContainer(xml).GetAttribute("Plan"), "-1");
    // Writing has a side effect: the plane that was written is also stored in the shape, replacing
    // the 1 from the first call.
    EXPECT_EQ(s->plan, -1);
}

TEST_F(ShapeXmlTest, ASegmentHasOneBorderColourNoFillAndItsMarksLast) {
    Droite* s = Seg(Pt(0, 0), Pt(5, 0));
    s->Borderwidth = 1.5;
    s->Hidden = true;
    s->Invalid = true;
    s->EditRare().tsfi.edit().AddObject(std::make_shared<Transformation>(1, s));
    // The last two arguments are the side and the orientation. The orientation is written as Ori,
    // but the side 0 is not written as Index, because a segment is no chain of sides.
    s->EditRare().tsfi.edit().AddObject(std::make_shared<Transformation>(6, s, 0, -1));
    XmlElement e = s->XMLPutInContainer(xml);
    // The whole order is checked: the points come first and the transformations last, with a
    // single border colour and no fill element between them.
    EXPECT_EQ(ChildNames(e), (std::vector<std::string>{"Childs", "ToolsColorBorder", "Thickness", "Hidden", "Invalid",
                                                       "TransfosMenu"}));
    EXPECT_EQ(e.Xql("Thickness").Item(0).AsElement().GetAttribute("Value"), "1.5");
    XmlElement childs = e.Xql("Childs").Item(0).AsElement();
    ASSERT_EQ(childs.ChildCount(), 2);
    EXPECT_EQ(childs.Child(0).AsElement().GetAttribute("Id"), std::to_string(s->Points[0]->id));
    // The end points are written in full, with their coordinates, and not merely named by
    // identifier.
    EXPECT_EQ(childs.Child(0).AsElement().Xql("Coord").Length(), 1);

    // The transformations in list order, each naming its support; a side
    // only on a chain of sides.
    XmlElement t = e.Xql("TransfosMenu").Item(0).AsElement();
    ASSERT_EQ(t.ChildCount(), 2);
    EXPECT_EQ(t.Child(0).AsElement().GetAttribute("TsfType"), "1");
    EXPECT_EQ(t.Child(1).AsElement().GetAttribute("TsfType"), "6");
    EXPECT_EQ(t.Child(1).AsElement().GetAttribute("Ori"), "-1");
    EXPECT_FALSE(t.Child(1).AsElement().HasAttribute("Index"));
    EXPECT_EQ(t.Child(0).AsElement().Child(0).AsElement().GetAttribute("Id"), std::to_string(s->id));

    s->Hidden = s->Invalid = false;
    // The list has been made and is then emptied, which is not the same as never having had one.
    // An empty list must write no TransfosMenu either.
    s->EditRare().tsfi.edit().RemoveAll();
    EXPECT_EQ(ChildNames(s->XMLPutInContainer(xml)), (std::vector<std::string>{"Childs", "ToolsColorBorder", "Thickness"}));
}

TEST_F(ShapeXmlTest, APolygonWritesAColourPerSideAndItsFillWithOpacities) {
    ::Polygon* g = Poly({{0, 0}, {4, 0}, {5, 3}, {2, 5}, {-1, 3}});
    // Each side gets its own number as the red part, so a colour written for the wrong side shows
    // up when they are read back in order.
    for (std::size_t i = 0; i < g->colcotes.size(); ++i) g->colcotes[i] = Couleur(static_cast<std::int64_t>(i), 0, 0);
    g->FixeCouleurFond(Couleur(1, 2, 3), 100);
    // The fill has two opacities from different places: 100 comes with the fill colour and 60 from
    // Border. Different values show that the two attributes are not mixed up.
    g->Border = 60;
    g->EditRare().tsfi.edit().AddObject(std::make_shared<Transformation>(2, g, 3));
    XmlElement e = g->XMLPutInContainer(xml);
    XmlNodeList borders = e.Xql("ToolsColorBorder");
    ASSERT_EQ(borders.Length(), 5);
    for (std::int64_t i = 0; i < 5; ++i) EXPECT_EQ(Couleur(borders.Item(i).AsElement()), Couleur(i, 0, 0)) << i;
    XmlElement f = e.Xql("ToolsColorFill").Item(0).AsElement();
    EXPECT_EQ(f.GetAttribute("Opacity"), "100");
    EXPECT_EQ(f.GetAttribute("OpacityBorder"), "60");
    EXPECT_EQ(Couleur(f), Couleur(1, 2, 3));
    EXPECT_EQ(e.Xql("TransfosMenu").Item(0).AsElement().Child(0).AsElement().GetAttribute("Index"), "3");
    EXPECT_EQ(e.Xql("InfosArcs").Length(), 0);
}

TEST_F(ShapeXmlTest, OnlyCentresAndDivisionPointsAreListedAsConstructedPoints) {
    ::Polygon* g = Poly({{0, 0}, {4, 0}, {0, 4}});
    EXPECT_EQ(g->XMLPutInContainer(xml).Xql("PtsConsted").Length(), 0);

    // The centre of the triangle: (0 + 4 + 0) / 3 = 4/3 in both directions. Its construction code
    // is 0, while the image below has code 6 and must be left out.
    Point* centre = Pt(4.0 / 3, 4.0 / 3);
    centre->ConstructedBy = std::make_unique<ConstructionInfo>(g, 0);
    Point* image = Pt(9, 9);
    image->ConstructedBy = std::make_unique<ConstructionInfo>(g, 6);
    // The image stands first, so the writer has to pass over it and go on to find the centre.
    g->ConstructedShapes = {image, centre};
    XmlNodeList consted = g->XMLPutInContainer(xml).Xql("PtsConsted");
    ASSERT_EQ(consted.Length(), 1);
    XmlElement c = consted.Item(0).AsElement();
    ASSERT_EQ(c.ChildCount(), 1);
    EXPECT_EQ(c.Child(0).AsElement().GetAttribute("Id"), std::to_string(centre->id));
    EXPECT_EQ(c.Child(0).AsElement().Xql("ConstructedBy").Length(), 1);
}

TEST_F(ShapeXmlTest, WhileAMacroIsRecordedTheElementsAreShort) {
    Droite* s = Seg(Pt(0, 0), Pt(5, 0));
    // The same segment otherwise also writes its border colour and thickness. With this flag set
    // only its points remain, and the document's bookkeeping attributes are gone.
    doc->MacroCreation = true;
    XmlElement e = s->XMLPutInContainer(xml);
    for (const char* name : {"Auto", "IdGroupe", "Plan", "Standard"}) EXPECT_FALSE(e.HasAttribute(name)) << name;
    EXPECT_EQ(ChildNames(e), std::vector<std::string>{"Childs"});
}

TEST_F(ShapeXmlTest, DictionaryNamesMeetTheirReaderAndOldLiteralOrientationsRead) {
    // Four names are replaced and the others are not, so the element must show the new names next
    // to an unchanged Childs and Plan.
    Dico().Set("Form", "Forme");
    Dico().Set("Ori", "Sens");
    Dico().Set("IdGroupe", "Groupe");
    Dico().Set("Thickness", "Epaisseur");
    ::Polygon* g = Poly({{0, 0}, {4, 0}, {0, 4}});
    g->Ori = -1;
    XmlElement e = g->XMLPutInContainer(xml);
    EXPECT_EQ(e.Name(), "Forme");
    EXPECT_EQ(e.GetAttribute("Sens"), "-1");
    EXPECT_FALSE(e.HasAttribute("Ori"));
    EXPECT_EQ(e.GetAttribute("Groupe"), "-1");
    EXPECT_TRUE(e.HasAttribute("Plan"));
    EXPECT_EQ(e.Xql("Epaisseur").Length(), 1);
    EXPECT_EQ(e.Xql("Childs").Length(), 1);

    // The element is read into a fresh document, where the shapes written above are not already
    // listed under their identifiers.
    testworld::NewDocument();
    XmlDocument in;
    ASSERT_TRUE(in.LoadXml(e.ToString()));
    Lacet* back = Globals::CurrentContent->TheObjects.makeFromElement<Lacet>(in.DocumentElement());
    EXPECT_EQ(back->Ori, -1);

    // A file of before, with the literal name.
    XmlDocument old;
    std::string text = in.DocumentElement().ToString();
    const std::string::size_type at = text.find("Sens=");
    ASSERT_NE(at, std::string::npos);
    // Replaces the four letters of the name and leaves the equals sign and the value, so Sens="-1"
    // becomes Ori="-1". The root's tag opens the text, so the first match is the root's own
    // attribute.
    text.replace(at, 4, "Ori");
    ASSERT_TRUE(old.LoadXml(text));
    EXPECT_EQ(Globals::CurrentContent->TheObjects.makeFromElement<Lacet>(old.DocumentElement())->Ori, -1);
}

TEST_F(ShapeXmlTest, TheListFormsNameOrHoldTheirShapes) {
    ObjectsList empty(false);
    // The two forms treat an empty list differently: the naming form gives no element at all, the
    // full form an Objects element without children.
    EXPECT_TRUE(empty.XMLPutIdInContainer(xml).IsNull());
    XmlElement none = empty.XMLPutInContainer(xml);
    EXPECT_EQ(none.Name(), "Objects");
    EXPECT_EQ(none.ChildCount(), 0);

    Droite* s = Seg(Pt(0, 0), Pt(5, 0));
    ::Polygon* g = Poly({{0, 0}, {4, 0}, {0, 4}});
    ObjectsList two(false);
    two.addShape(s);
    two.addShape(g);
    XmlElement forms = two.XMLPutIdInContainer(xml);
    EXPECT_EQ(forms.Name(), "Forms");
    ASSERT_EQ(forms.ChildCount(), 2);
    EXPECT_EQ(forms.Child(1).AsElement().GetAttribute("Id"), std::to_string(g->id));
    // The naming form gives childless elements; the full form below writes each shape with its
    // points.
    EXPECT_EQ(forms.Child(0).AsElement().ChildCount(), 0);
    XmlElement objects = two.XMLPutInContainer(xml);
    ASSERT_EQ(objects.ChildCount(), 2);
    EXPECT_EQ(objects.Child(0).AsElement().Xql("Childs").Length(), 1);
}

TEST_F(ShapeXmlTest, ReadingPointsOnAShapeConstructedPointsAndShapesById) {
    Droite* s = Seg(Pt(0, 0), Pt(10, 0));
    XmlDocument in;
    const std::string a = std::to_string(s->Points[0]->id), b = std::to_string(s->Points[1]->id);
    const std::string sid = std::to_string(s->id);
    // The first two children are the segment's own end points, so only 900 is new. It lies at 0.4
    // of a segment of length 10, which agrees with its coordinates (4,0). Point 901 is listed
    // apart, as a constructed point.
    ASSERT_TRUE(in.LoadXml("<Form Id=\"" + sid + "\" NrFam=\"1\" NrForm=\"0\" Npts=\"2\"><Childs>"
                           "<Form Id=\"" + a + "\" NrFam=\"0\" NrForm=\"0\"/><Form Id=\"" + b +
                           "\" NrFam=\"0\" NrForm=\"0\"/>"
                           "<Form Id=\"900\" NrFam=\"0\" NrForm=\"1\"><Coord X=\"4\" Y=\"0\"/>"
                           "<PointSur><Form Id=\"" + sid + "\" NrCote=\"0\" Location=\"0.4\"/></PointSur></Form>"
                           "</Childs><PtsConsted><Form Id=\"901\" NrFam=\"0\" NrForm=\"0\">"
                           "<Coord X=\"5\" Y=\"0\"/></Form></PtsConsted></Form>"));
    const XmlElement e = in.DocumentElement();

    // A shape already listed is found, whatever the element says.
    EXPECT_EQ(s->LoadObject(s->id, e), s);
    // Taken before both readings, yet the count ends only one higher. That one is 901, which the
    // list finds; 900 is reached through the segment's Childs and is not counted.
    const std::int64_t before = list().count();
    s->XMLReadPtsSur(e);
    ASSERT_EQ(s->Childs.size(), 3u);
    Point* on = s->Childs[2];
    EXPECT_EQ(on->id, 900);
    ASSERT_EQ(on->PointSur()->count(), 1);
    EXPECT_EQ(on->PointSur()->item(0), s);
    // Read again: the point stays where it is, once.
    s->XMLReadPtsSur(e);
    EXPECT_EQ(s->Childs.size(), 3u);
    EXPECT_EQ(on->PointSur()->count(), 1);

    s->XMLReadPtsConsted(e);
    Shape* c = list().GetShape(901);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(list().count(), before + 1);
    EXPECT_EQ(static_cast<Point*>(c)->Liberte, 0);

    // A point element that names a shape which is no point is refused.
    XmlDocument bad;
    ASSERT_TRUE(bad.LoadXml("<Form Id=\"1\" NrFam=\"1\" NrForm=\"0\" Npts=\"2\"><Childs><Form Id=\"" + a +
                            "\"/><Form Id=\"" + b + "\"/><Form Id=\"" + sid + "\" NrFam=\"0\" NrForm=\"0\"/></Childs></Form>"));
    // The third child claims to be a point, but its identifier is the segment's own. The lookup
    // finds the segment, which cannot lie on itself as a point, so the reader throws.
    EXPECT_THROW(s->XMLReadPtsSur(bad.DocumentElement()), std::invalid_argument);

    // An identifier nobody has: the shape is built from the element.
    XmlDocument fresh;
    ASSERT_TRUE(fresh.LoadXml("<Form Id=\"950\" NrFam=\"0\" NrForm=\"0\"><Coord X=\"1\" Y=\"1\"/></Form>"));
    // No listed shape has the identifier 950, so the result depends on the element, whose family
    // and form numbers make it a point.
    Shape* built = s->LoadObject(950, fresh.DocumentElement());
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->id, 950);
    EXPECT_TRUE(built->IsKindOf(ShapeKind::Point));
}

}  // namespace
