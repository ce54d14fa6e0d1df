// Reading two-point shapes, lines and homothety supports from their
// document elements through the loader's table, with the common reading of
// identity, vertices, colours, thickness, marks and labels.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/Globals.h"
#include "model/LabList.h"
#include "model/ShapeFactory.h"
#include "platform/XmlDocument.h"
#include "render/SegSkull.h"
#include "shapes/Bipoint.h"
#include "shapes/Repere.h"
#include "shapes/ShapeFixtures.h"
#include "shapes/Supphom.h"
#include "support/GeometryExpect.h"

namespace {

using testgeo::ExpectPoint;

// Builds shape elements as XML text, gives them to CreateShape of the document's object list and
// checks what comes back: class, codes, vertices, colours, marks, labels, or a refusal. Point
// elements are nested in the shape element as its vertices, and one counter in the fixture numbers
// points and shapes alike, so generated identifiers don't clash within a test. The parsed
// documents stay in the fixture for the length of the test. CreateShape returns the shape without
// filing it in the list, so a test that needs it there adds it itself.
std::string PointXml(int id, double x, double y) {
    // std::to_string writes a double with six decimals, which is exact for the whole coordinates
    // used here.
    return "<Form Id=\"" + std::to_string(id) + "\" NrFam=\"0\" NrForm=\"0\"><Coord X=\"" + std::to_string(x) +
           "\" Y=\"" + std::to_string(y) + "\"/></Form>";
}

class ShapeReaderTest : public ShapeWorld {
protected:
    // A shape element of the given codes on the given vertex elements.
    XmlElement Element(std::int64_t fam, std::int64_t form, const std::string& vertices, int n,
                       const std::string& rest = "") {
        // The document goes into the fixture rather than a local, so it outlives this call while
        // the test uses the returned element.
        xml.emplace_back();
        // The vertices were numbered before this call, so a shape's identifier follows those of
        // its points: the first Segment has points 100 and 101 and is itself 102.
        const std::string text = "<Form Id=\"" + std::to_string(next++) + "\" NrFam=\"" + std::to_string(fam) +
                                 "\" NrForm=\"" + std::to_string(form) + "\" Npts=\"" + std::to_string(n) +
                                 "\"><Childs>" + vertices + "</Childs>" + rest + "</Form>";
        // ASSERT macros can't be used in a function that returns a value, so a failed parse is
        // only recorded, with its text, and the call goes on.
        EXPECT_TRUE(xml.back().LoadXml(text)) << text;
        return xml.back().DocumentElement();
    }
    // Point elements of new identifiers at the given places.
    std::string Vertices(std::initializer_list<BasicPoint> places) {
        std::string text;
        for (const BasicPoint& p : places) text += PointXml(next++, p.x, p.y);
        return text;
    }
    XmlElement Segment(std::int64_t form, const std::string& rest = "") {
        return Element(1, form, Vertices({{0, 0}, {30, 40}}), 2, rest);
    }
    std::vector<XmlDocument> xml;
    int next = 100;
};

TEST_F(ShapeReaderTest, TheLoadersTableReadsEachClassOfTheseShapes) {
    struct Row {
        std::int64_t fam, form;
        ShapeKind kind;
    };
    for (const Row r : {Row{1, -1, ShapeKind::Bipoint}, Row{1, 0, ShapeKind::Droite}, Row{1, 3, ShapeKind::Droite},
                        Row{1, 6, ShapeKind::Droite}}) {
        Shape* s = list().CreateShape(Element(r.fam, r.form, Vertices({{0, 0}, {50, 0}}), 2));
        ASSERT_NE(s, nullptr) << r.fam << " " << r.form;
        EXPECT_TRUE(s->IsKindOf(r.kind));
        EXPECT_EQ(s->fam, r.fam);
        EXPECT_EQ(s->forme, r.form);
    }
    // The loop shows only that form -1 answers to Bipoint; this also rules out that it came back
    // as a line.
    EXPECT_FALSE(list().CreateShape(Segment(-1))->IsKindOf(ShapeKind::Droite));
    Shape* h = list().CreateShape(
        Element(1, -2, Vertices({{0, 0}, {1, 0}, {2, 0}}), 3));
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->IsKindOf(ShapeKind::Supphom));
    EXPECT_TRUE(dynamic_cast<Point*>(list().CreateShape(Element(0, 0, "", 0))));
    EXPECT_EQ(ShapeFactory::ReaderClass(-1, 5), "Repere");
    // Codes of no class.
    for (auto [fam, form] : {std::pair{1, 9}, std::pair{1, -3}, std::pair{2, 5}, std::pair{8, 0}})
        EXPECT_EQ(list().CreateShape(Element(fam, form, "", 0)), nullptr) << fam << " " << form;
    // Shapes were made above, yet the list is empty: reading and filing are separate steps.
    EXPECT_EQ(list().count(), 0);
}

TEST_F(ShapeReaderTest, ALineTakesItsKindFromItsFormAndComputesItsEnds) {
    struct Case {
        std::int64_t form, kind;
    };
    // The kind follows from the form: 4 gives 0, 6 gives 1, and both 0 and 1 give 2.
    for (const Case c : {Case{4, 0}, Case{1, 2}, Case{6, 1}, Case{0, 2}}) {
        auto* d = dynamic_cast<Droite*>(list().CreateShape(Segment(c.form)));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->nextre, c.kind) << c.form;
        EXPECT_EQ(d->ncpts, 2);
        ASSERT_EQ(d->Points.size(), 2u);
        ExpectPoint(d->SecondP(), 30, 40);
        EXPECT_EQ(d->Points[0]->parents, std::vector<Shape*>{d});
        EXPECT_TRUE(d->Extre1 && d->Extre2);
        // Its drawing is there as soon as it is read.
        ASSERT_TRUE(dynamic_cast<SegSkull*>(d->nsk.get()));
        EXPECT_EQ(d->nsk->skullof, d);
    }
    // Placing the second point of a parallel read a moment ago brings its
    // drawing to the line's new middle.
    auto* para = dynamic_cast<Droite*>(list().CreateShape(Segment(1)));
    ASSERT_NE(para, nullptr);
    // Index 1 is the second point. The first stays at (0, 0), so the middle moves from (15, 20) to
    // (5, 10).
    para->Fixecoord(BasicPoint(10, 20), 1);
    // The drawing holds canvas coordinates, so the expected middle is transformed before it is
    // compared.
    const BasicPoint px = *Globals::can->transform(BasicPoint(5, 10));
    EXPECT_NEAR(para->nsk->X(), px.x, 1e-9);
    EXPECT_NEAR(para->nsk->Y(), px.y, 1e-9);
}

TEST_F(ShapeReaderTest, AVertexNamedTwiceIsOnePoint) {
    Shape* first = list().CreateShape(Element(1, 0, PointXml(7, 0, 0) + PointXml(8, 10, 0), 2));
    // The first shape is filed before the second is read, so that identifier 8 already belongs to
    // a point of the document.
    list().AddObject(first);
    Shape* second = list().CreateShape(Element(1, 0, PointXml(8, 99, 99) + PointXml(9, 10, 10), 2));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Points[0], first->Points[1]);
    // The point already there wins: the (99, 99) given in the second element is ignored.
    ExpectPoint(second->Points[0]->Bpt, 10, 0);
    EXPECT_EQ(first->Points[1]->parents, (std::vector<Shape*>{first, second}));
}

TEST_F(ShapeReaderTest, TheCommonReadingOfColoursThicknessMarksAndLabels) {
    // Only a border colour is given. The fill colour then equals it, with a fill opacity of 0, and
    // the border opacity comes from the configuration.
    auto* d = list().CreateShape(Segment(
        0, R"(<ToolsColorBorder Rouge="10" Vert="20" Bleu="30"/><Thickness Value="2.75"/><Hidden/>)"
           R"(<Label Text="AB" Side="-1"/>)"));
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->Bordercolor && d->Fillcolor);
    EXPECT_TRUE(d->Fillcolor->equal(*d->Bordercolor));
    EXPECT_EQ(d->Fill, 0);
    EXPECT_EQ(d->Border, Config().Border);
    EXPECT_DOUBLE_EQ(d->Borderwidth, 2.75);
    EXPECT_TRUE(d->Hidden);
    EXPECT_FALSE(d->Invalid);
    ASSERT_EQ(d->Labs()->count(), 1);
    EXPECT_EQ(d->Labs()->item(0)->Text(), "AB");
    EXPECT_EQ(doc->TheLabs.count(), 1);

    Shape* plain = list().CreateShape(Segment(3, "<Invalid/>"));
    EXPECT_DOUBLE_EQ(plain->Borderwidth, Config().Thickness);
    EXPECT_TRUE(plain->Invalid);
    EXPECT_FALSE(plain->Hidden);

    XmlElement kinded = Segment(0);
    // Element adds text only inside the shape element, so an attribute of the element itself is
    // set after parsing.
    kinded.SetAttribute("Auto", "3");
    EXPECT_EQ(list().CreateShape(kinded)->Auto, 3);
}

TEST_F(ShapeReaderTest, AnElementShortOfItsVerticesIsRefused) {
    EXPECT_THROW(list().CreateShape(Element(1, 0, Vertices({{0, 0}}), 2)), std::invalid_argument);
    // The text node brings the children to two, but only elements count as vertices.
    EXPECT_THROW(list().CreateShape(Element(1, 0, Vertices({{0, 0}}) + "text", 2)), std::invalid_argument);
    XmlElement huge = Segment(0);
    huge.SetAttribute("Npts", "1e12");
    // A count far beyond the two vertices present must end in the same refusal; an allocation
    // failure would throw another type and fail the test.
    EXPECT_THROW(list().CreateShape(huge), std::invalid_argument);
}

TEST_F(ShapeReaderTest, AHomothetySupportReadIsDrawnFromItsPoints) {
    auto* s = dynamic_cast<Supphom*>(list().CreateShape(
        Element(1, -2, Vertices({{0, 0}, {10, 0}, {20, 0}}), 3)));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->npts, 3);
    EXPECT_EQ(s->GetType(), "SuppHom");
    ASSERT_TRUE(s->nsk);
    EXPECT_EQ(s->nsk->skullof, s);
    // (15, 0) lies between the second and third points and is still on side 0: the support is one
    // side through all three.
    EXPECT_EQ(s->PointOnSide({15, 0}), 0);
}

}  // namespace
