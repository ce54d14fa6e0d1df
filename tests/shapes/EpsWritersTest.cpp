// The EPS text of each shape class: its definition and its drawing lines,
// by fill, arrow, orientation, kind and visibility.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/LabList.h"
#include "model/ShapeFactory.h"
#include "platform/NumberText.h"
#include "platform/TextOutputStream.h"
#include "render/Etiq.h"
#include "render/Tip.h"
#include "shapes/Arc.h"
#include "shapes/Bande.h"
#include "shapes/Circle.h"
#include "shapes/CircleFixtures.h"
#include "shapes/Cube.h"
#include "shapes/DSect.h"
#include "shapes/FreeCircle.h"
#include "shapes/Lacet.h"
#include "shapes/Polreg.h"
#include "shapes/Repere.h"
#include "shapes/Secteur.h"
#include "shapes/Supphom.h"
#include "transform/Transformation.h"

namespace {

// Each test builds a shape, directly or from an element read as a document brings it, and compares
// its EPS text exactly, blanks included. The text comes from two calls: makedefeps() returns the
// definition, and ToEps(), reached through Lines, writes the drawing lines, which in many cases
// refer to the shape as "f" plus its id. Vertices appear in the text under their labels, so a test
// labels them before it compares letters. Fill, Ti, Hidden and the construction record are changed
// on the same shape between calls, and the next call has to follow the change.
class EpsWritersTest : public CircleWorld {
protected:
    // The point with a single label of the given text.
    Point* Named(double x, double y, const std::string& name) {
        Point* p = Pt(x, y);
        Name(p, name);
        return p;
    }
    // Adds to the point's label list and replaces nothing, so a point should be named once to keep
    // the single label that the expected texts rely on.
    static void Name(Point* p, const std::string& name) {
        auto lab = std::make_shared<Etiq>();
        lab->SetText(name);
        p->EditRare().Labs.edit().AddObject(lab);
    }
    // Names the shape's vertices A, B, C ...
    static void Letters(Shape* s) {
        // The letter follows the vertex index: 0 gives A, 6 gives G and 7 gives H, the highest one
        // the cube test needs.
        for (std::size_t i = 0; i < s->Points.size(); ++i) Name(s->Points[i], std::string(1, static_cast<char>('A' + i)));
    }
    // The shape of the element of the given codes, read as a document brings it.
    Shape* Read(std::int64_t fam, std::int64_t form, std::initializer_list<BasicPoint> vertices,
                const std::string& attrs = "", const std::string& rest = "", const char* reader = nullptr) {
        // With a reader name the element goes straight to that reader; without one CreateShape
        // chooses from the element itself. An unknown reader name leaves s null and is reported by
        // the same check as a failed creation.
        const XmlElement e = Element(fam, form, vertices, attrs, rest);
        Shape* s = nullptr;
        if (reader) {
            if (const ShapeFactory::Reader* r = ShapeFactory::FindReader(reader)) s = (*r)(list(), e);
        } else {
            s = list().CreateShape(e);
        }
        EXPECT_NE(s, nullptr);
        return s;
    }
    // Describes one curved side only: Nr carries the side number and the coordinates are those of
    // the arc's centre. Sides without an entry get no centre.
    static std::string Arcs(int side, BasicPoint c) {
        return "<InfosArcs><Supports N=\"1\"><Centre Nr=\"" + std::to_string(side) + "\" CoordX=\"" + Str(c.x) +
               "\" CoordY=\"" + Str(c.y) + "\"/></Supports></InfosArcs>";
    }
    // Every call writes to a fresh stream, so a test can alter the shape and call again without
    // the earlier text in the result. The call can still change the shape: a circle's epssaved is
    // set by it.
    static std::string Lines(Shape& s) {
        TextOutputStream out = TextOutputStream::InMemory();
        s.ToEps(out);
        return out.Text();
    }
    // Ids are handed out as the shapes are made, so expected texts take the name from the shape
    // instead of spelling it out.
    static std::string F(const Shape& s) { return "f" + Str(s.id); }
};

TEST_F(EpsWritersTest, StraightLinesWriteTheCommandOfTheirKind) {
    struct Case {
        std::int64_t kind;
        bool arrow;
        const char* line;
    };
    // A tip changes the command for kind 2 only, from segment to fleche; kinds 0 and 1 keep
    // theirs. The leading blanks differ too, two before droite and demidroite, one before segment
    // and fleche, and they are part of the compared text.
    for (const Case& c : {Case{0, false, "  droite"}, Case{0, true, "  droite"}, Case{1, false, "  demidroite"},
                          Case{1, true, "  demidroite"}, Case{2, false, " segment"}, Case{2, true, " fleche"}}) {
        Droite* d = Line({0, 0}, {3, 4}, c.kind);
        if (c.arrow) d->Ti = std::make_shared<Tip>();
        d->Hidden = true;  // a hidden line is written like a visible one
        EXPECT_EQ(Lines(*d), F(*d) + c.line + "\n") << c.kind << " " << c.arrow;
        EXPECT_EQ(d->makedefeps(), "");
    }
}

TEST_F(EpsWritersTest, ShapesWithoutADefinitionOfTheirOwnGiveNone) {
    Point* O = Pt(0, 0);
    auto* h = list().make<Supphom>(O, Pt(4, 0), Pt(8, 0));
    EXPECT_EQ(h->makedefeps(), "");
    EXPECT_EQ(Lines(*h), "");
    EXPECT_EQ(O->makedefeps(), "");
    EXPECT_EQ(Lines(*O), "");
    auto* axes = list().make<Repere>();
    EXPECT_EQ(axes->makedefeps(), "");
    EXPECT_EQ(Lines(*axes), "");
    // Only the definition is checked for this chain, whereas the three shapes above must give
    // neither a definition nor drawing lines.
    Shape* chain = Read(7, 0, {{0, 0}, {2, 0}, {3, 1}, {2, 2}}, "Ori=\"1\"", Arcs(1, {2.5, 0}));
    EXPECT_EQ(chain->makedefeps(), "");
}

TEST_F(EpsWritersTest, CirclesWriteTheirCommandByFillArrowAndOrientation) {
    struct Case {
        std::int64_t fill;
        bool candidate, arrow;
        std::int64_t ori;
        const char* command;
    };
    // The fill turns cercle into disque between 49 and 50, but a shape with tsp set stays cercle
    // even at 100. A tip then adds the orientation: fill 50 with a tip and Ori -1 gives
    // disqueorienteneg.
    const Case cases[] = {
        {49, false, false, 1, "cercle"},           {50, false, false, 1, "disque"},
        {100, true, false, 1, "cercle"},           {49, false, true, -1, "cercleorienteneg"},
        {50, false, true, -1, "disqueorienteneg"}, {100, true, true, -1, "cercleorienteneg"},
        {50, false, true, 1, "disqueorientepos"},  {0, false, true, 1, "cercleorientepos"},
    };
    for (const Case& c : cases) {
        auto* k = list().make<Circle>(std::vector<Point*>{Named(1, 2, "O"), Named(4, 6, "M")});
        k->Fill = c.fill;
        k->tsp = c.candidate;
        if (c.arrow) k->Ti = std::make_shared<Tip>();
        k->Ori = c.ori;
        EXPECT_EQ(Lines(*k), F(*k) + " " + c.command + "\n") << c.command << " " << c.fill;
        EXPECT_TRUE(k->epssaved);
        // The points are 5 apart, yet no radius is written: the definition names both points and
        // leaves the distance to be computed when the EPS runs.
        EXPECT_EQ(k->makedefeps(), "[  O [ O M ] distance ]  ");
    }
}

TEST_F(EpsWritersTest, AFreeCircleIsACircleUnlessAStretchMadeItAnEllipse) {
    Shape* source = Read(5, 0, {{0, 0}, {3, 0}});
    // With no construction record yet, the image is written as an ordinary circle on its own two
    // points.
    FreeCircle* image = list().make<FreeCircle>(Named(10, 0, "C"), Named(16, 0, "R"));
    image->Fill = 100;
    EXPECT_EQ(Lines(*image), F(*image) + " disque\n");
    EXPECT_EQ(image->makedefeps(), "[  C [ C R ] distance ]  ");

    Transformation t(9, nullptr);
    // Maps (x, y) to (2x + 10, y). The source's centre (0, 0) goes to (10, 0), which is C, and its
    // radius point (3, 0) to (16, 0), which is R, so the image's points already agree with the
    // map.
    t.M = Matrix(BasicPoint(2, 0), BasicPoint(0, 1), BasicPoint(10, 0));
    // The record has to be set first, since the next line stores the transformation in it.
    image->SetConstructedBy(source, ConstructionCode::Image);
    image->ConstructedBy->Data = {&t};
    ASSERT_TRUE(image->isaellipse());
    image->Ti = std::make_shared<Tip>();
    // Cleared here so that the last check shows that writing an ellipse leaves the flag alone. The
    // fill is still 100 and a tip is set, but neither shows in the ellipse line.
    image->epssaved = false;
    // The source's point a quarter turn from its radius point, (0, 3),
    // stretched and moved: one line, with no shape name.
    EXPECT_EQ(Lines(*image), "[  C R [ 10 3]  ] ellipse\n");
    EXPECT_FALSE(image->epssaved);
}

TEST_F(EpsWritersTest, ArcsCarryTheirRadiusAndDrawByArrowOrFill) {
    // The two arcs differ only in their end point, (0, 5) against (0, -5), and the constructor
    // derives Ori from that. The sign of the radius in the definition follows Ori: 5 for the
    // first, -5 for the second.
    Arc* ccw = list().make<Arc>(Named(0, 0, "O"), Named(5, 0, "A"), Named(0, 5, "B"));
    Arc* cw = list().make<Arc>(Named(0, 0, "O"), Named(5, 0, "A"), Named(0, -5, "B"));
    ASSERT_EQ(ccw->Ori, 1);
    ASSERT_EQ(cw->Ori, -1);
    EXPECT_EQ(ccw->makedefeps(), "[ [ A  O B ] 5]");
    EXPECT_EQ(cw->makedefeps(), "[ [ A  O B ] -5]");
    struct Case {
        Arc* arc;
        bool arrow;
        std::int64_t fill;
        std::string line;
    };
    // Without a tip the fill decides: 0 strokes the arc, 100 fills the sector, and 50 writes no
    // command, leaving newpath alone. With a tip the orientation picks arcoripos or arcorineg, and
    // a fill of 100 no longer shows.
    const Case cases[] = {
        {ccw, false, 0, " arccerclesecteur\n"}, {ccw, false, 100, " arcsecteur secteurdisque\n"},
        {ccw, false, 50, ""},                   {ccw, true, 100, " arcoripos\n"},
        {cw, true, 0, " arcorineg\n"},          {cw, false, 0, " arccerclesecteur\n"},
    };
    for (const Case& c : cases) {
        // The same two arcs serve several cases, so the tip is cleared as well as set; one left
        // over from an earlier case would change the command.
        c.arc->Ti = c.arrow ? std::make_shared<Tip>() : nullptr;
        c.arc->Fill = c.fill;
        const std::string expected = "newpath\n" + (c.line.empty() ? "" : F(*c.arc) + c.line);
        EXPECT_EQ(Lines(*c.arc), expected) << c.arc->Ori << " " << c.arrow << " " << c.fill;
    }
    // With an arrow, 0.5 and the radius without its sign.
    cw->Ti = std::make_shared<Tip>();
    EXPECT_EQ(cw->makedefeps(), "[ [ A  O B ] 0.5 5]");
}

TEST_F(EpsWritersTest, DiscSectorsAreChainsWithTheirArcPiece) {
    // The chain runs from O to A and closes with the arc from A to B about O, written with its
    // radius 2.
    auto* s = list().make<DSect>(Named(0, 0, "O"), Named(2, 0, "A"), Named(0, 2, "B"));
    // Labelled names get a blank after each in the arc piece.
    EXPECT_EQ(s->makedefeps(), "[ O  A [ [A O B ]2 ] arcsecteur ]");
    s->Fill = 49;
    EXPECT_EQ(Lines(*s), F(*s) + " lacet\n");
    s->Fill = 50;
    // Hiding a disc sector does not silence it: the filled command is still written.
    s->Hidden = true;
    EXPECT_EQ(Lines(*s), F(*s) + " lacetrempli\n");
    // Unlabelled points keep the names' own blanks.
    auto* bare = list().make<DSect>(Pt(0, 0), Pt(3, 0), Pt(0, 3));
    // The names of unlabelled points are asked of the points themselves. In the arc piece they are
    // joined with nothing between them, unlike the labelled ones above.
    const std::string c = bare->Points[0]->etiquet(), a = bare->Points[1]->etiquet(), b = bare->Points[2]->etiquet();
    EXPECT_EQ(bare->makedefeps(), "[ " + c + "  " + a + " [ [" + a + c + b + "]3 ] arcsecteur ]");
    // A half disc read from an element, its two ends opposite each other about the centre, uses
    // the same lacet command.
    Shape* half = Read(5, 3, {{0, 0}, {1, 0}, {-1, 0}}, "Ori=\"1\"", Arcs(1, {0, 0}));
    half->Fill = 0;
    EXPECT_EQ(Lines(*half), F(*half) + " lacet\n");
}

TEST_F(EpsWritersTest, AnAngularSectorDrawsItsTwoHalfLinesUnlessHidden) {
    Shape* s = Read(1, 8, {{0, 0}, {1, 0}, {0, 1}}, "Ori=\"1\"", Arcs(0, {0, 0}));
    ASSERT_TRUE(dynamic_cast<Secteur*>(s));
    const std::string unlabelled = s->makedefeps();
    // The vertex is Points[0] but is written in the middle, between the points of the two
    // half-lines.
    EXPECT_EQ(unlabelled, "[" + s->Points[1]->etiquet() + s->Points[0]->etiquet() + s->Points[2]->etiquet() + "]");
    Letters(s);  // A the vertex, B and C on the half-lines
    EXPECT_EQ(s->makedefeps(), "[B A C ]");
    // One line for each half-line, and each starts again from the shape's name because the first
    // has used up what it unpacked.
    EXPECT_EQ(Lines(*s), F(*s) + " decoupler pop exch accoupler demidroite\n" + F(*s) +
                             " decoupler 3 1 roll pop accoupler  demidroite\n");
    s->Hidden = true;
    EXPECT_EQ(Lines(*s), "");
}

TEST_F(EpsWritersTest, PolygonsDefineThemselvesByTheirVertices) {
    Polygon* p = Poly({{0, 0}, {4, 0}, {1, 3}});
    Letters(p);
    EXPECT_EQ(p->makedefeps(), "[  A  B  C ]");
    p->Ti = std::make_shared<Tip>();
    // With a tip, 0.5 follows each vertex name in the definition. The tip stays set for the
    // drawing lines below, which do not carry the 0.5.
    EXPECT_EQ(p->makedefeps(), "[  A 0.5  B 0.5  C 0.5 ]");
    // Not cut from a circle: its outline through the vertices, filled when
    // the polygon is; nothing when hidden.
    EXPECT_EQ(Lines(*p), "[  A  B  C ] polygone\n");
    p->Fill = 50;
    EXPECT_EQ(Lines(*p), "[  A  B  C ] polygonerempli\n");
    p->Hidden = true;
    EXPECT_EQ(Lines(*p), "");
    Shape* tri = Read(2, 0, {{0, 0}, {4, 0}, {1, 3}}, "", "", "Triangle");
    Letters(tri);
    EXPECT_EQ(tri->makedefeps(), "[  A  B  C ]");

    Shape* square = Read(4, 1, {{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    ASSERT_TRUE(dynamic_cast<Polreg*>(square));
    Letters(square);
    // A regular polygon is defined by its centre, its first vertex and its number of sides: the
    // square from (0, 0) to (2, 2) gives [1 1], A and 4, and the other vertices are left out.
    EXPECT_EQ(square->makedefeps(), "[  [1 1]A 4]");
}

TEST_F(EpsWritersTest, AChainCutFromACircleWritesItsOutlineAndItsPoints) {
    Shape* circle = Read(5, 0, {{0, 0}, {2, 0}});
    // The first three vertices lie on the circle of radius 2 about the origin; the fourth, (-1,
    // 0), lies inside it.
    Shape* chain = Read(7, 0, {{0, -2}, {2, 0}, {0, 2}, {-1, 0}}, "Ori=\"1\"", Arcs(2, {0, 0}));
    Letters(chain);
    chain->Fill = 49;
    EXPECT_EQ(Lines(*chain), "");  // no construction record
    // The Cut record with the circle as its reference is what lets the chain write, so the empty
    // result had to be checked before this line. The arc piece gives the centre as coordinates,
    // where the other places are named points.
    chain->SetConstructedBy(circle, ConstructionCode::Cut);
    EXPECT_EQ(Lines(*chain),
              "[  A  B  C  [ [ D [ 0 0 ] A ] 2 ] arcsecteur ]lacet\n"
              "[  A  B  C  D  ]  suitepoints \n");
    chain->Fill = 50;
    const std::string filled = Lines(*chain);
    // Only the first line is compared, up to the line break; it ends in a blank that the unfilled
    // form does not have.
    EXPECT_EQ(filled.substr(0, filled.find('\n')), "[  A  B  C  [ [ D [ 0 0 ] A ] 2 ] arcsecteur ] lacetrempli ");
    chain->Hidden = true;
    EXPECT_EQ(Lines(*chain), "");
    // A polygon cut from a circle writes the same way.
    Polygon* p = Poly({{0, -2}, {2, 0}, {0, 2}});
    // Once the record says Cut from a circle, the polygon no longer writes the polygone line that
    // a free polygon gives.
    p->SetConstructedBy(circle, ConstructionCode::Cut);
    EXPECT_EQ(Lines(*p), "");  // its skeleton has no arc centre
}

TEST_F(EpsWritersTest, BandsDrawTwoLinesOrAFilledStrip) {
    // A and B lie on one edge, y = 0, and C fixes the parallel edge, y = 2.
    Shape* b = Read(1, 7, {{0, 0}, {4, 0}, {0, 2}});
    ASSERT_TRUE(dynamic_cast<Bande*>(b));
    Letters(b);
    EXPECT_EQ(b->makedefeps(), "[ A B C]");
    const std::string F_ = F(*b);
    // The first line draws the edge through A and B. The second fetches entry 2 of the definition,
    // counted from 0 and so C, and draws the parallel through it.
    const std::string outline = F_ + " decoupler pop accoupler  droite\n" + F_ + " 2 get " + F_ +
                                " decoupler pop accoupler   paralld droiteintercadre     droite\n";
    // The filled form gathers points from both edges into one array for polygonerempli, after
    // setting the opacity to 0.5.
    const std::string strip = "0.5 .setopacityalpha\n[" + F_ + " decoupler pop accoupler  droiteintercadre decoupler " +
                              F_ + " 2 get " + F_ +
                              " decoupler pop accoupler   paralld droiteintercadre decoupler  exch ] polygonerempli\n";
    b->Fill = 49;
    EXPECT_EQ(Lines(*b), outline);
    // Hiding counts for the outline only: at fill 49 the text becomes empty, while at fill 50 the
    // strip is the same hidden or visible.
    b->Hidden = true;
    EXPECT_EQ(Lines(*b), "");
    b->Fill = 50;
    EXPECT_EQ(Lines(*b), strip);
    b->Hidden = false;
    EXPECT_EQ(Lines(*b), strip);
}

TEST_F(EpsWritersTest, CubesWriteTheirOutlineAndTheEdgesOfTheirView) {
    const std::string attrs = "Type=\"Cube\" StdFile=\"Std.std\" Taille=\"2\" Angle=\"0\" Ori=\"1\"";
    auto edge = [](char a, char b) { return std::string("[  ") + a + " " + b + " ] segment\n"; };
    // The outline takes the first six vertices only. G lies inside it and is reached by separate
    // edges, as is H where there is one.
    const std::string seven = "[  A  B  C  D  E  F ]";
    struct Case {
        std::int64_t form;
        std::string file;
        std::int64_t fill;
        std::string lines;
    };
    // The view decides which corners G joins: B, D and F for forms 0 and 2, A, C and E for form 1.
    // Form 2 of the standard file also draws H to A, C and E, between traittirete and traitplein,
    // so that the line style is put back afterwards.
    const Case cases[] = {
        {0, "Std.std", 49, seven + " polygone\n" + edge('G', 'B') + edge('G', 'D') + edge('G', 'F')},
        {1, "Std.std", 50, seven + " polygonerempli\n" + edge('G', 'A') + edge('G', 'C') + edge('G', 'E')},
        {2, "Std.std", 0,
         seven + " polygone\n" + edge('G', 'B') + edge('G', 'D') + edge('G', 'F') + "traittirete\n" + edge('H', 'A') +
             edge('H', 'C') + edge('H', 'E') + "traitplein\n"},
        // A rod's form is its length: it is drawn in the oblique view.
        {2, "Rods.std", 100, seven + " polygonerempli\n" + edge('G', 'B') + edge('G', 'D') + edge('G', 'F')},
    };
    for (const Case& c : cases) {
        // Only form 2 of the standard file has the eighth vertex; a rod of form 2 has seven.
        const bool hidden = c.form == 2 && c.file == "Std.std";
        // Both lists are named variables because a braced list cannot stand as an operand of the
        // conditional that chooses between them.
        std::initializer_list<BasicPoint> seven_v = {{0, 0}, {2, 0}, {3, 1}, {3, 3}, {1, 3}, {0, 2}, {2, 2}};
        std::initializer_list<BasicPoint> eight_v = {{0, 0}, {2, 0}, {3, 1}, {3, 3}, {1, 3}, {0, 2}, {2, 2}, {1, 1}};
        std::string a = attrs;
        // The 7 is the length of "Std.std", so exactly the file name is exchanged and the other
        // attributes stay.
        a.replace(a.find("Std.std"), 7, c.file);
        Shape* cube = Read(10, c.form, hidden ? eight_v : seven_v, a, "", "Cube");
        ASSERT_TRUE(dynamic_cast<Cube*>(cube));
        Letters(cube);
        EXPECT_EQ(cube->makedefeps(), "[  A  B  C  D  E  F  G " + std::string(hidden ? " H " : "") + "]");
        cube->Fill = c.fill;
        cube->Ti = std::make_shared<Tip>();  // neither arrow nor visibility counts
        cube->Hidden = true;
        EXPECT_EQ(Lines(*cube), c.lines) << c.form << " " << c.file;
    }
}

TEST_F(EpsWritersTest, WrittenVerticesAreMarkedUntilTheListClearsThem) {
    Polygon* p = Poly({{0, 0}, {4, 0}, {1, 3}});
    p->dejaexporte();
    for (Point* v : p->Points) EXPECT_TRUE(v->dejaexporte);
    // The list holds the polygon and not its points, so the marks can only be cleared by going
    // through the shape to its vertices.
    ObjectsList shapes;
    shapes.AddObject(p);
    shapes.canceldejaexporte();
    for (Point* v : p->Points) EXPECT_FALSE(v->dejaexporte);
}

}  // namespace
