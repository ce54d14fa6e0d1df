#pragma once
// Seeds of the round trip: documents of every kind the program writes
// (macros with their application records, labels, transformations and
// images, intersection points, construction records), and the smallest
// elements that the reader took and the writer wrote back in a form no
// open reads.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppWindow.h"
#include "document/DocumentFixtures.h"
#include "render/Etiq.h"
#include "support/MacroFigure.h"
#include "support/RoundTrip.h"

class RoundTripWorld : public DocumentWorld {
protected:
  struct Seed {
    std::string what;
    std::string text;
    // Read and written back whole, rather than refused.
    bool kept = false;
  };

  void TearDown() override {
    AppWindow::Drop();
    DocumentWorld::TearDown();
  }
  // A fresh current document for the next builder.
  void Fresh() {
    scratch_ = std::make_unique<ClockedDocument>();
    doc = scratch_.get();
    Globals::CurrentContent = doc;
  }
  // The text the program writes for what build files in the document.
  std::string Written(const std::function<void()>& build) {
    Axes();
    build();
    auto x = doc->MakeXML();
    EXPECT_TRUE(x.has_value());
    return x ? x->ToString() : std::string();
  }
  Point* Labelled(Shape* s, const std::string& text) {
    auto lab = std::make_shared<Etiq>();
    lab->SetText(text);
    s->EditRare().Labs.edit().AddObject(lab);
    return dynamic_cast<Point*>(s);
  }

  // One document of each kind, each built in a document of its own.
  std::vector<Seed> ProgramDocuments() {
    const struct {
      const char* kind;
      std::function<std::string()> text;
    } kinds[] = {
        {"macro with its application records",
         [this] {
           ObjectsList& l = list();
           const macrofigure::Shapes s = macrofigure::Build(l, [this](Shape* sh) { doc->Addshape(sh); });
           return macrofigure::Document(*doc->MakeXML(), s);
         }},
        {"labels", [this] {
           return Written([this] {
             Labelled(Pt(1, 2), "A");
             Droite* d = Segment(BasicPoint(0, 0), BasicPoint(3, 1));
             Labelled(d, "d");
             Labelled(d->Points[0], "B");
           });
         }},
        {"transformations, images and construction records", [this] { return RecordsFigure(); }},
        {"intersection points", [this] {
           return Written([this] {
             Droite* a = Segment(BasicPoint(0, 0), BasicPoint(4, 4));
             Droite* b = Segment(BasicPoint(0, 4), BasicPoint(4, 0));
             // As the point tool files a point put on a crossing.
             Point* x = list().make<Point>(BasicPoint(2, 2));
             x->adjustinter(a, b);
             doc->Addshape(x);
             x->EndConstruction();
             x->AddToFigure();
           });
         }},
    };
    std::vector<Seed> seeds;
    for (const auto& k : kinds) {
      Fresh();
      seeds.push_back({k.kind, k.text()});
    }
    return seeds;
  }

  // Each is refused at open with one message, or kept.
  static std::vector<Seed> UnwritableElements() {
    const std::string axes =
        "<Form Id=\"0\" Type=\"Repere\" NrFam=\"-1\" NrForm=\"0\" Npts=\"0\" Ncpts=\"0\"><Taille_Can W=\"800\" "
        "H=\"600\"/><Origine X=\"400\" Y=\"300\"/><IdX X=\"25\" Y=\"0\"/><IdY X=\"0\" Y=\"-25\"/></Form>";
    auto point = [](int id, int x, int y, const std::string& inside = "") {
      return "<Form Id=\"" + std::to_string(id) + "\" Type=\"Point\" NrFam=\"0\" NrForm=\"0\"><Coord X=\"" +
             std::to_string(x) + "\" Y=\"" + std::to_string(y) + "\"/>" + inside + "</Form>";
    };
    auto figure = [&](const std::string& objects, const std::string& macros = "") {
      return "<KW Langage=\"Francais\">" + macros + "<Objects>" + axes + objects + "</Objects></KW>";
    };
    const std::string triangle = point(2, 0, 0) + point(3, 4, 0) + point(4, 0, 3);
    // A macro of one initial point whose final object is a second point.
    const std::string macro =
        "<Macros><Historique Name=\"M\"><Initial><ObjInitial Id=\"1\" Fa=\"0\" Fo=\"0\"/></Initial><Final>"
        "<ObjFinal Id=\"2\" Fa=\"0\" Fo=\"0\"/></Final><Interm/></Historique></Macros>";
    const std::string application =
        "<MacConstructedBy Macro=\"M\"><MacInfo NRI=\"1\" NRF=\"1\" RI0=\"1\" RF0=\"3\"><IfMacs>"
        "<IfMac NrFam=\"0\" NrForm=\"0\" Oper=\"0\" MId=\"1\" RId=\"1\" Ini=\"1\"/>"
        "<IfMac NrFam=\"0\" NrForm=\"0\" Oper=\"1\" MId=\"2\" RId=\"3\" Forme0=\"1\" Fin=\"1\"/>"
        "</IfMacs></MacInfo></MacConstructedBy>";
    return {
        {"a polygon without its vertices", figure("<Form Id=\"1\" Type=\"Triang\" NrFam=\"2\" NrForm=\"0\" "
                                                  "Npts=\"3\" Ncpts=\"3\" Ori=\"1\"/>")},
        {"a sector without vertices or arcs", figure("<Form Id=\"1\" NrFam=\"1\" NrForm=\"8\"/>")},
        {"a cut piece naming fewer cut points than it has vertices",
         figure(point(9, 5, 5) + "<Form Id=\"1\" NrFam=\"7\" NrForm=\"0\" Npts=\"3\" Ncpts=\"3\"><Childs>" + triangle +
                "</Childs><ConstructedBy Id=\"9\" Oper=\"5\" Data00=\"1\" Data01=\"0\" Data10=\"0\" Data11=\"1\" "
                "Data20=\"0\" Data21=\"0\"><CutPoints Ncpts=\"1\"><Form Id=\"2\" Constructedby=\"9\"/></CutPoints>"
                "</ConstructedBy></Form>"),
         true},
        {"a segment with an empty cut record",
         figure(point(9, 5, 5) + "<Form Id=\"1\" Type=\"Segment\" NrFam=\"1\" NrForm=\"0\" Npts=\"2\" Ncpts=\"2\"><Childs>" +
                point(2, 0, 0) + point(3, 4, 0) +
                "</Childs><ConstructedBy Id=\"9\" Oper=\"5\" Data00=\"1\" Data01=\"0\" Data10=\"0\" Data11=\"1\" "
                "Data20=\"0\" Data21=\"0\"><CutPoints Ncpts=\"2\"/></ConstructedBy></Form>"),
         true},
        {"a quadrilateral carrying a division record between its vertices",
         figure("<Form Id=\"1\" Type=\"Quadri\" NrFam=\"3\" NrForm=\"0\" Npts=\"4\" Ncpts=\"4\" Ori=\"1\"><Childs>" +
                triangle + point(5, 4, 4) +
                "</Childs><ConstructedBy Id=\"6\" Oper=\"4\" Id0=\"2\" Id1=\"3\" NDivP=\"2\" DivP=\"1\"/></Form>" +
                "<Form Id=\"6\" Type=\"Segment\" NrFam=\"1\" NrForm=\"0\" Npts=\"2\" Ncpts=\"2\"><Childs>" +
                point(7, 0, 0) + point(8, 4, 0) + "</Childs></Form>")},
        {"a band given two of its three vertices",
         figure("<Form Id=\"1\" Type=\"Bande\" NrFam=\"1\" NrForm=\"7\" Npts=\"2\" Ncpts=\"2\"><Childs>" +
                point(2, 0, 0) + point(3, 4, 0) + "</Childs></Form>")},
        // The centre, given no side, is taken for side 0, a straight side
        // of the sector, which keeps no centre.
        {"a sector whose arc centre names a straight side",
         figure("<Form Id=\"4\" Type=\"DSect\" NrFam=\"5\" NrForm=\"2\" Npts=\"3\" Ncpts=\"3\" Ori=\"1\"><Childs>" +
                    point(1, -2, 4) + point(2, 3, -2) + point(3, 0, 3) +
                    "</Childs><InfosArcs><Supports N=\"1\"><Centre CoordX=\"-2\" CoordY=\"-2\"/></Supports></InfosArcs>"
                    "</Form>"),
         true},
        {"a macro's final point held by a segment element without identifier",
         figure(point(1, 0, 0) + "<Form Type=\"Segment\" NrFam=\"1\" NrForm=\"0\" Npts=\"2\" Ncpts=\"2\"><Childs>" +
                    point(3, 2, 2, application) + point(5, 3, 3) + "</Childs></Form>",
                macro)},
        {"a macro's final point held by a segment element without vertex count",
         figure(point(1, 0, 0) + "<Form Id=\"6\" Type=\"Segment\" NrFam=\"1\" NrForm=\"0\"><Childs>" +
                    point(3, 2, 2, application) + point(5, 3, 3) + "</Childs></Form>",
                macro)},
    };
  }

private:
  std::unique_ptr<ClockedDocument> scratch_;
};
