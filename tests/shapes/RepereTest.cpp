// The coordinate axes: how they are made, moved and installed as the view,
// their label box and label search, and their document element.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "app/XmlNames.h"
#include "geometry/Matrix.h"
#include "geometry/TriBPoint.h"
#include "model/LabList.h"
#include "platform/Picture.h"
#include "platform/Raster.h"
#include "platform/XmlDocument.h"
#include "platform/XmlNodeList.h"
#include "render/CustomCanvas1.h"
#include "render/Etiq.h"
#include "shapes/Repere.h"
#include "shapes/ShapeFixtures.h"
#include "support/GeometryExpect.h"

namespace {

using testgeo::ExpectPoint;

// Follows a set of axes from construction to the canvas that shows through them. Axes hold an
// origin and two unit vectors in pixels; once installed on the shared canvas, they decide how it
// turns coordinates into pixels and how far its magnetic distance reaches. Default construction
// leaves them on their own, while three points, InitConstruction, a move or a read element
// installs them. Being the document's axes is a separate matter, which depends on their place as
// its first object.
class RepereTest : public ShapeWorld {
protected:
    Repere* Axes() { return list().make<Repere>(); }
    static std::shared_ptr<Etiq> Label(BasicPoint correction, BiBPoint box = BiBPoint({0, 0}, {0, 0})) {
        auto e = std::make_shared<Etiq>();
        e->correction = correction;
        e->BB = box;
        return e;
    }
    // The element the axes write, in a document of its own.
    XmlElement Written(Repere* r, XmlDocument& xml) {
        XmlElement e = r->XMLPutInContainer(xml);
        xml.AppendChild(e);
        return e;
    }
};

TEST_F(RepereTest, DefaultAxesAreNeitherInstalledNorListed) {
    Repere* r = Axes();
    ExpectPoint(r->origine, 400, 300);
    ExpectPoint(r->Idx, 25, 0);
    // Pixel rows grow downwards, so an upward y vector is negative.
    ExpectPoint(r->Idy, 0, -25);
    EXPECT_EQ(r->fam, -1);
    EXPECT_EQ(r->echelle, 0);
    EXPECT_FALSE(r->Hidden);
    EXPECT_EQ(Globals::can->GetRepere(), nullptr);
    EXPECT_EQ(list().count(), 0);
    EXPECT_EQ(doc->GetRepere(), nullptr);
    // Axes that are not the first object are not the document's.
    Pt(1, 1);
    doc->Addshape(r);
    EXPECT_EQ(doc->GetRepere(), nullptr);
}

TEST_F(RepereTest, AxesFromThreePointsAreInstalledAndAddedToTheDocument) {
    Repere* r = list().make<Repere>(TriBPoint(BasicPoint(100, 200), BasicPoint(120, 200), BasicPoint(100, 180)));
    ExpectPoint(r->Idx, 20, 0);
    ExpectPoint(r->Idy, 0, -20);
    EXPECT_EQ(r->fam, -1);
    EXPECT_EQ(Globals::can->GetRepere(), r);
    EXPECT_EQ(doc->GetRepere(), r);
    EXPECT_FALSE(r->Hidden);
    // 100 + 1 * 20 = 120 and 200 - 2 * 20 = 160. The magnetic distance is 8 pixels brought to axis
    // units, here 8 / 20 = 0.4.
    ExpectPoint(*Globals::can->transform(BasicPoint(1, 2)), 120, 160);
    EXPECT_DOUBLE_EQ(Globals::can->MagneticDist, 8.0 / 20);
}

TEST_F(RepereTest, InteractiveCreation) {
    Repere* r = Axes();
    r->InitConstruction();
    EXPECT_TRUE(r->Hidden);
    ExpectPoint(r->Idx, 50, 0);
    ExpectPoint(r->origine, 400, 300);
    EXPECT_EQ(Globals::can->GetRepere(), r);
    // Started axes already serve the canvas but are not listed yet; after EndConstruction they are
    // the document's.
    EXPECT_EQ(list().count(), 0);
    r->EndConstruction();
    EXPECT_EQ(doc->GetRepere(), r);
}

TEST_F(RepereTest, ATranslationMovesTheOriginAnyOtherMapTurnsTheVectors) {
    Repere* r = Axes();
    // A translation is applied to the origin alone, in pixels: (400, 300) + (10, -5). The rotation
    // below leaves the origin in place and turns the vectors, (25, 0) into (0, 25).
    r->Move(Translationmatrix(BasicPoint(10, -5)));
    ExpectPoint(r->origine, 410, 295);
    ExpectPoint(r->Idx, 25, 0);
    EXPECT_EQ(Globals::can->GetRepere(), r);
    r->Transform(RotationMatrix(BasicPoint(0, 0), TwoPi / 4));
    ExpectPoint(r->origine, 410, 295);
    ExpectPoint(r->Idx, 0, 25);
    ExpectPoint(r->Idy, 25, 0);
    ExpectPoint(*Globals::can->transform(BasicPoint(1, 0)), 410, 320);
    ExpectPoint(*r->GetGravityCenter(), 0, 0);
}

TEST_F(RepereTest, TheLabelBoxAndTheLabelSearch) {
    Repere* r = Axes();
    const BiBPoint none = r->ComputeBoundingBox();
    // With no label the box is inside out, its first corner beyond its second, so that any
    // ordinary label replaces both.
    ExpectPoint(none.First(), 10000, 10000);
    ExpectPoint(none.Second(), -10000, -10000);
    r->EditRare().Labs.edit().AddObject(Label({0, 0}, BiBPoint({-3.7, 2.5}, {3.7, 8.9})));
    r->EditRare().Labs.edit().AddObject(Label({5, 0}, BiBPoint({1, -4.2}, {2, 1})));
    const BiBPoint box = r->ComputeBoundingBox();
    // The labels together reach from (-3.7, -4.2) to (3.7, 8.9), and each coordinate is cut
    // towards zero, so the box can be slightly smaller than what it holds.
    ExpectPoint(box.First(), -3, -4);
    ExpectPoint(box.Second(), 3, 8);

    // Magnetic distance 8: both within it, the first wins; at 8, none.
    EXPECT_EQ(r->FindEtiq({2, 0}), r->Labs()->item(0));
    // From x = 13 the labels, placed by their correction at 0 and 5, are 13 and 8 away; from x =
    // 12 they are 12 and 7.
    EXPECT_EQ(r->FindEtiq({13, 0}), nullptr);
    EXPECT_EQ(r->FindEtiq({12, 0}), r->Labs()->item(1));
}

// The search shows the labels on the canvas's picture and leaves its pen as
// it found it.
TEST_F(RepereTest, TheLabelSearchPaintsTheLabelsAndRestoresThePen) {
    Repere* r = Axes();
    auto label = Label({5, 0});
    label->SetText("O");
    label->chape = r;
    label->Position = BasicPoint(5, 0);
    label->SetColor(Couleur(0, 0, 255).col);
    r->EditRare().Labs.edit().AddObject(label);
    Globals::can->InstallerBackground();
    Graphics& g = Globals::can->BackgroundPicture->Graphics();
    g.ForeColor(Color(0x123456u));
    auto& raster = dynamic_cast<Raster&>(g);
    // Records made while preparing the picture are dropped, so the calls looked at below come from
    // the search alone.
    raster.ClearRecords();
    EXPECT_EQ(r->FindEtiq({5, 1}), label.get());
    // Drawn once, in the highlight colour rather than its own blue, which it
    // gets back.
    const auto& drawn = raster.Records();
    const auto lit = std::find_if(drawn.begin(), drawn.end(),
                                  [](const std::string& call) { return call.rfind("Text \"O\"", 0) == 0; });
    ASSERT_NE(lit, drawn.end());
    EXPECT_EQ(lit->find("#0000FF"), std::string::npos) << *lit;
    EXPECT_NE(lit->find("#FF00FF"), std::string::npos) << *lit;
    EXPECT_EQ(label->FillColor(), Couleur(0, 0, 255).col);
    EXPECT_EQ(g.ForeColor(), Color(0x123456u));
}

TEST_F(RepereTest, TheElementReadsBackScaledToTheCanvas) {
    Repere* r = Axes();
    r->origine = BasicPoint(410.5, 290);
    r->Idx = BasicPoint(30, 1);
    r->Idy = BasicPoint(-1, -30);
    XmlDocument xml;
    XmlElement e = Written(r, xml);
    EXPECT_EQ(e.Name(), XmlName("Form"));
    EXPECT_EQ(e.GetAttribute(XmlName("NrFam")), "-1");
    EXPECT_EQ(e.Xql("Taille_Can").Item(0).AsElement().GetAttribute("W"), "800");
    // Written for visible axes too.
    EXPECT_EQ(e.Xql(XmlName("Hidden")).Length(), 1);

    struct Case {
        int w, h;
        double s;
    };
    // The scale is the smaller of the ratios to the stored 800 by 600: for 1600 by 900 these are 2
    // and 1.5, hence 1.5. It applies to the vectors and not to the origin. Each canvas is put in
    // place before the read, since reading installs the axes on the current one.
    for (const Case c : {Case{800, 600, 1}, Case{400, 600, 0.5}, Case{1600, 900, 1.5}}) {
        testworld::InstallCanvas(c.w, c.h, 1);
        Repere* back = Axes();
        back->XMLReadAxes(e);
        EXPECT_DOUBLE_EQ(back->echelle, c.s);
        ExpectPoint(back->origine, 410.5, 290);
        ExpectPoint(back->Idx, 30 * c.s, 1 * c.s);
        ExpectPoint(back->Idy, -1 * c.s, -30 * c.s);
        EXPECT_TRUE(back->Hidden);
        EXPECT_EQ(Globals::can->GetRepere(), back);
    }
}

TEST_F(RepereTest, AStoredWidthIsTakenWholeAndAnUnusableElementIsRefused) {
    XmlDocument xml;
    XmlElement e = Written(Axes(), xml);
    XmlElement size = e.Xql("Taille_Can").Item(0).AsElement();
    // The fraction is dropped before the ratio is taken: 800 / 800 gives exactly 1.
    size.SetAttribute("W", "800.9");
    Repere* r = Axes();
    r->XMLReadAxes(e);
    EXPECT_DOUBLE_EQ(r->echelle, 1);

    for (const char* w : {"0", "", "abc"}) {
        size.SetAttribute("W", w);
        // The successful read above left its axes on the canvas; without this reset the null check
        // at the end of the loop would find them.
        Globals::can->Rep = nullptr;
        EXPECT_THROW(list().makeFromElement<Repere>(e), std::invalid_argument) << w;
        Repere* bad = Axes();
        bad->Idx = BasicPoint(7, 7);
        EXPECT_THROW(bad->XMLReadAxes(e), std::invalid_argument) << w;
        // A refused element changes nothing: the vectors, Hidden and the canvas are as before, so
        // the width has to be checked before any of them is set.
        ExpectPoint(bad->Idx, 7, 7);
        EXPECT_FALSE(bad->Hidden);
        EXPECT_EQ(Globals::can->GetRepere(), nullptr);
    }
    size.SetAttribute("W", "800");
    e.RemoveChild(e.Xql("IdY").Item(0));
    EXPECT_THROW(Axes()->XMLReadAxes(e), std::invalid_argument);
}

TEST_F(RepereTest, AxesReadFromADocumentElementAreHiddenAndInstalled) {
    XmlDocument xml;
    xml.LoadXml(R"(<Form Id="0" Type="Repere" NrFam="-1" NrForm="0">)"
                R"(<Taille_Can W="800" H="600"/><Origine X="400" Y="300"/>)"
                R"(<IdX X="20" Y="0"/><IdY X="0" Y="-20"/></Form>)");
    Shape* s = list().CreateShape(xml.DocumentElement());
    auto* r = dynamic_cast<Repere*>(s);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->fam, -1);
    // The element has no Hidden mark, yet the axes read from it are hidden.
    EXPECT_TRUE(r->Hidden);
    ExpectPoint(r->Idx, 20, 0);
    EXPECT_EQ(Globals::can->GetRepere(), r);
    EXPECT_EQ(list().count(), 0);

    // Written by the axes, read back the same.
    r->EditRare().Labs.edit().AddObject(Label({1, 2}));
    XmlDocument again;
    XmlElement e = Written(r, again);
    EXPECT_EQ(e.Xql("Label").Length(), 1);
    auto* back = dynamic_cast<Repere*>(list().CreateShape(e));
    ASSERT_NE(back, nullptr);
    ExpectPoint(back->Idy, 0, -20);
    EXPECT_EQ(back->Labs()->count(), 1);
}

}  // namespace
