// Every shape class written to its full element and read back from it in a
// fresh document: the element written again is the same, and the shape has
// its vertices, the point lying on it, side colours, fill, thickness, marks
// and label back.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "document/WindContent.h"
#include "model/LabList.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "model/ShapeFactory.h"
#include "platform/XmlDocument.h"
#include "platform/XmlElement.h"
#include "platform/XmlNodeList.h"
#include "render/Couleur.h"
#include "render/Etiq.h"
#include "support/TestWorld.h"

namespace {

// Runs each row of a table of shape classes through two reads and two writes. A decorated element
// is built from the row, read into a new document and written; that text is read into another new
// document and written again. The two written texts must be equal, while the built source is never
// compared as text. The second shape is then checked member by member against the row and against
// values copied from the first. Flags in a row switch off checks that its class doesn't meet.
std::string Num(double v) {
    char buf[64];
    // Seventeen significant digits bring a double back unchanged, which matters for values such as
    // the 1.0 / 3 of the straight chain.
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// The last argument is pasted in as ready attributes; the fill colour uses it for its two
// opacities.
std::string Colour(const std::string& name, int r, int g, int b, const std::string& more = "") {
    return "<" + name + " Rouge=\"" + std::to_string(r) + "\" Vert=\"" + std::to_string(g) + "\" Bleu=\"" +
           std::to_string(b) + "\" " + more + "/>";
}

// The rows fill this aggregate by position and stop after the last field they change, so a new
// field belongs at the end or every longer row shifts.
struct ClassRow {
    const char* name;
    std::int64_t fam, form;
    std::vector<BasicPoint> vertices;
    // Further attributes and children of the class.
    std::string attrs, extra;
    // Read through this reader instead of the table by codes.
    const char* reader = nullptr;
    // Border colour elements the class writes (one per side for chains).
    int borders = 1;
    // When false, the source has no fill colour element and the written text must have none
    // either.
    bool fill = true;
    // A standard shape sets its own deformation kind and marks its vertices.
    bool flags = true;
    // Attributes of the class's own, as written.
    std::vector<std::pair<std::string, std::string>> own = {};
    // A class that sets its own opacities and thickness.
    bool opacities = true;
};

// The centre has to fit the vertices of the row: in the disc sector, (0, 0) is at distance 1 from
// both (1, 0) and (0, 1).
std::string OneArc(const BasicPoint& c) {
    return "<InfosArcs><Supports N=\"1\"><Centre Nr=\"1\" CoordX=\"" + Num(c.x) + "\" CoordY=\"" + Num(c.y) +
           "\"/></Supports></InfosArcs>";
}

// Codes alone don't pick the class in every row: the plain triangle and the triangle share family
// 2, form 0, and the second names its reader. An empty string in the list of own attributes asks
// only that the attribute be present. The number of borders need not match the number of vertices:
// the band has three vertices and two borders, the cube seven and nine.
std::vector<ClassRow> Classes() {
    // Some expected attributes are derived, not given in the source. The arc about (0, 0) starts
    // at (0, 2) and ends at (-2, 0), hence the angles pi/2 and pi, compared as exact text.
    return {
        {"point", 0, 0, {}, "", "", nullptr, 1, false},
        {"two-point shape", 1, -1, {{0, 0}, {3, 4}}, "", "", nullptr, 1, false},
        {"segment", 1, 0, {{0, 0}, {3, 4}}, "", "", nullptr, 1, false},
        {"line", 1, 3, {{-1, 0}, {2, 1}}, "", "", nullptr, 1, false},
        {"half-line", 1, 6, {{0, 1}, {2, 3}}, "", "", nullptr, 1, false},
        {"homothety support", 1, -2, {{0, 0}, {2, 0}, {3, 0}}, "", ""},
        {"free circle", 5, 0, {{1, 2}, {4, 6}}, "Angle=\"0.75\"", "", nullptr, 1, true, true, {{"Angle", "0.75"}}},
        {"arc", 5, 1, {{0, 0}, {0, 2}, {-2, 0}}, "", "", nullptr, 1, true, true,
         {{"StartAngle", "1.5707963267948966"}, {"EndAngle", "3.141592653589793"}}},
        {"standard circle", 11, 2, {{1, 1}, {3, 1}}, "Type=\"CercleStd\" Rayon=\"2\"", "", "StdCircle", 1, true, false,
         {{"Rayon", "2"}, {"StdFile", ""}}},
        {"chain", 7, 0, {{0, 0}, {2, 0}, {3, 1}, {2, 2}}, "Ori=\"1\"", OneArc({2.5, 0}), nullptr, 4},
        {"straight chain", 7, 0, {{0, 0}, {4, 0}, {4, 3}, {1.0 / 3, 4.1}, {0, 2}}, "Ori=\"1\"", "", nullptr, 5},
        {"disc sector", 5, 2, {{0, 0}, {1, 0}, {0, 1}}, "Ori=\"1\"", OneArc({0, 0}), nullptr, 3, true, true,
         {{"Ncpts", "3"}}},
        {"half disc", 5, 3, {{0, 0}, {1, 0}, {-1, 0}}, "Ori=\"1\"", OneArc({0, 0}), nullptr, 3, true, true,
         {{"Ncpts", "2"}}},
        {"angular sector", 1, 8, {{0, 0}, {1, 0}, {0, 1}}, "Ori=\"1\"", OneArc({0, 0}), nullptr, 3},
        {"free polygon", 6, 2, {{0, 0}, {4, 0}, {5, 2}, {3, 4}, {0, 3}}, "", "", nullptr, 5},
        {"plain triangle", 2, 0, {{0, 0}, {4, 0}, {1, 3}}, "", "", nullptr, 3},
        {"plain quadrilateral", 3, 0, {{0, 0}, {4, 0}, {5, 3}, {-1, 2}}, "", "", nullptr, 4},
        {"triangle", 2, 0, {{0, 0}, {4, 0}, {1, 3}}, "", "", "Triangle", 3},
        {"regular polygon", 4, 1, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, "", "", nullptr, 4},
        {"isosceles triangle", 2, 1, {{0, 0}, {4, 0}, {2, 3}}, "", "", nullptr, 3},
        {"rectangle", 3, 5, {{0, 0}, {4, 0}, {4, 2}, {0, 2}}, "", "", nullptr, 4},
        {"band", 1, 7, {{0, 0}, {4, 0}, {0, 2}}, "", "", nullptr, 2},
        {"standard polygon", 11, 0, {{0, 0}, {2, 0}, {2, 2}, {0, 2}},
         "Type=\"PolygStd\" StdFile=\"Std.std\" Taille=\"2\" Angle=\"0\" Ori=\"1\"", "", "StandardPolygon", 4, true,
         false, {{"StdFile", ""}, {"Taille", "2"}, {"Angle", "0"}, {"Ori", "1"}}},
        {"cube", 10, 0, {{0, 0}, {2, 0}, {3, 1}, {3, 3}, {1, 3}, {0, 2}, {1.5, 1.5}},
         "Type=\"Cube\" StdFile=\"Std.std\" Taille=\"2\" Angle=\"0\" Ori=\"1\"", "", "Cube", 9, true, false,
         {{"Taille", "2"}, {"Angle", "0"}}, false},
    };
}

class ShapeRoundTripTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // At 40 pixels a unit the 800 pixels span 20 units, which suits shapes a few units wide.
        testworld::InstallCanvas(800, 800, 40);
        testworld::NewDocument();
    }
    // The current document is looked up at each call because the test replaces it twice per row; a
    // list kept from earlier would be the wrong one.
    ObjectsList& list() { return Globals::CurrentContent->TheObjects; }

    // The element of a decorated shape of the row: a label, a colour per
    // side, fill with opacities, thickness, marks, and a point lying on
    // side 0 of every shape that has sides.
    std::string Source(const ClassRow& r) {
        // Fixed identifiers: the shape is 50, its vertices run from 60, and the point lying on it
        // is 70. The cube's seven vertices reach 66; a row of more than ten would run into 70.
        const int shapeId = 50;
        std::string childs;
        int id = 60;
        for (const BasicPoint& p : r.vertices)
            childs += "<Form Id=\"" + std::to_string(id++) + "\" NrFam=\"0\" NrForm=\"0\"><Coord X=\"" + Num(p.x) +
                      "\" Y=\"" + Num(p.y) + "\"/></Form>";
        if (r.vertices.size() >= 2) {
            // The middle of the first two vertices, (1.5, 2) for the segment. On a circle this
            // place is not on the curve, which is why the test compares places after the first
            // read with places after the second, not with this value.
            const BasicPoint m = (r.vertices[0] + r.vertices[1]) / 2;
            childs += "<Form Id=\"70\" NrFam=\"0\" NrForm=\"1\"><Coord X=\"" + Num(m.x) + "\" Y=\"" + Num(m.y) +
                      "\"/><PointSur><Form Id=\"" + std::to_string(shapeId) +
                      "\" NrCote=\"0\" Location=\"0.5\"/></PointSur></Form>";
        }
        std::string colours;
        // Every side gets its own colour, (5, 7, 200) for side 0 and (15, 7, 199) for side 1, so a
        // lost or swapped side shows.
        for (int i = 0; i < r.borders; ++i) colours += Colour("ToolsColorBorder", 10 * i + 5, 7, 200 - i);
        if (r.fill) colours += Colour("ToolsColorFill", 1, 2, 3, "Opacity=\"40\" OpacityBorder=\"70\"");
        std::string coord;
        // A point has no vertices and carries its own coordinates instead.
        if (r.fam == 0) coord = "<Coord X=\"1.25\" Y=\"-2.5\"/>";
        return "<Form Id=\"" + std::to_string(shapeId) + "\" NrFam=\"" + std::to_string(r.fam) + "\" NrForm=\"" +
               std::to_string(r.form) + "\" Npts=\"" + std::to_string(r.vertices.size()) +
               "\" NonPointed=\"1\" TiP=\"1\" Auto=\"3\" " + r.attrs + ">" + coord +
               "<Label Text=\"A\" Side=\"-1\" Font=\"Serif\" Size=\"12\" Italic=\"True\" Scale=\"1\" "
               "CorrectionX=\"0.5\" CorrectionY=\"-0.25\" Fixe=\"0\" Rouge=\"9\" Vert=\"8\" Bleu=\"7\"/>" +
               (r.fam == 0 ? "" : "<Childs>" + childs + "</Childs>") + r.extra + colours +
               "<Thickness Value=\"2.75\"/><Hidden/><Invalid/></Form>";
    }

    // Reads the shape of the row from the text into the current document,
    // with the points lying on it.
    Shape* Read(const ClassRow& r, const std::string& text) {
        // Kept in the fixture so that the document outlives the reading of its element.
        docs.emplace_back();
        EXPECT_TRUE(docs.back().LoadXml(text)) << text;
        const XmlElement e = docs.back().DocumentElement();
        Shape* s = nullptr;
        if (r.reader) {
            // An unknown reader name leaves the shape null, and the caller's assertion reports it
            // under the row's name.
            const ShapeFactory::Reader* reader = ShapeFactory::FindReader(r.reader);
            if (reader) s = (*reader)(list(), e);
        } else {
            s = list().CreateShape(e);
        }
        if (!s) return nullptr;
        list().addShape(s);
        // The point on the shape refers to it by identifier 50, so such points are read once the
        // shape exists and is filed.
        s->XMLReadPtsSur(e);
        return s;
    }

    std::string Write(Shape* s) {
        XmlDocument out;
        // The element is turned into text while the document it was made for still exists.
        return s->XMLPutInContainer(out).ToString();
    }

    std::vector<XmlDocument> docs;
};

TEST_F(ShapeRoundTripTest, EveryClassReadsBackWhatItWrote) {
    for (const ClassRow& r : Classes()) {
        SCOPED_TRACE(r.name);
        // Every row uses the same identifiers, so each needs a document of its own; otherwise a
        // point of the row before could be taken for a vertex.
        testworld::NewDocument();
        Shape* s = Read(r, Source(r));
        ASSERT_NE(s, nullptr);
        const std::string first = Write(s);
        // Side colours and places are copied now, because the first shape is not touched again
        // once its document is replaced.
        const std::vector<Couleur> sides = s->colcotes.vector();
        std::vector<BasicPoint> places;
        for (Point* p : s->Childs) places.push_back(p->Bpt);

        // A fresh document: nothing of the first one is found again.
        testworld::NewDocument();
        Shape* back = Read(r, first);
        ASSERT_NE(back, nullptr);
        // The whole text is compared, so a difference in any written attribute or child fails
        // here, even one that has no check below.
        EXPECT_EQ(Write(back), first);

        EXPECT_EQ(back->id, 50);
        EXPECT_EQ(back->fam, r.fam);
        EXPECT_EQ(back->forme, r.form);
        EXPECT_EQ(back->npts, static_cast<std::int64_t>(r.vertices.size()));
        // This must stop the test on failure, since the loop below indexes the children by the
        // size of the saved places.
        ASSERT_EQ(back->Childs.size(), places.size());
        // The children are the vertices plus the one point lying on side 0; the point row has
        // none.
        EXPECT_EQ(back->Childs.size(), r.vertices.size() + (r.vertices.size() >= 2 ? 1 : 0));
        for (std::size_t i = 0; i < places.size(); ++i) {
            EXPECT_NEAR(back->Childs[i]->Bpt.x, places[i].x, 1e-12) << i;
            EXPECT_NEAR(back->Childs[i]->Bpt.y, places[i].y, 1e-12) << i;
        }
        if (r.vertices.size() >= 2) {
            // The point lying on the shape comes after the vertices.
            Point* on = back->Childs.back();
            ASSERT_TRUE(on->PointSur());
            ASSERT_EQ(on->PointSur()->count(), 1);
            EXPECT_EQ(on->PointSur()->item(0), back);
            EXPECT_EQ(on->location(), std::vector<double>{0.5});
        }
        EXPECT_EQ(back->colcotes, sides);
        if (r.borders > 1) {
            ASSERT_GE(back->colcotes.size(), 2u);
            EXPECT_EQ(back->colcotes[1], Couleur(15, 7, 199));
        }
        ASSERT_TRUE(back->Bordercolor);
        // The border colour of the whole shape is that of side 0.
        EXPECT_EQ(*back->Bordercolor, Couleur(5, 7, 200));
        if (r.fill) {
            ASSERT_TRUE(back->Fillcolor);
            EXPECT_EQ(*back->Fillcolor, Couleur(1, 2, 3));
        }
        if (r.fill && r.opacities) {
            // Fill takes the Opacity attribute and Border takes OpacityBorder, both from the fill
            // colour element, so a row without fill can't check them.
            EXPECT_EQ(back->Fill, 40);
            EXPECT_EQ(back->Border, 70);
        }
        if (r.opacities) {
            EXPECT_DOUBLE_EQ(back->Borderwidth, 2.75);
        }
        EXPECT_TRUE(back->Hidden);
        EXPECT_TRUE(back->Invalid);
        EXPECT_TRUE(back->Ti);
        if (r.flags) {
            EXPECT_TRUE(back->nonpointed);
            EXPECT_EQ(back->Auto, 3);
        }
        ASSERT_TRUE(back->Labs());
        ASSERT_EQ(back->Labs()->count(), 1);
        EXPECT_EQ(back->Labs()->item(0)->Text(), "A");
        EXPECT_TRUE(back->Labs()->item(0)->Italic());

        // What the shape wrote, counted by name.
        XmlDocument again;
        // The written text is parsed afresh, so the counts below concern what was written, not
        // what the shape holds in memory.
        ASSERT_TRUE(again.LoadXml(first));
        const XmlElement e = again.DocumentElement();
        EXPECT_EQ(e.Xql("ToolsColorBorder").Length(), r.borders);
        EXPECT_EQ(e.Xql("ToolsColorFill").Length(), r.fill ? 1 : 0);
        EXPECT_EQ(e.Xql("Thickness").Length(), 1);
        for (const auto& [name, value] : r.own) {
            EXPECT_TRUE(e.HasAttribute(name)) << name;
            if (!value.empty()) {
                EXPECT_EQ(e.GetAttribute(name), value) << name;
            }
        }
    }
}

}  // namespace
