#pragma once
// A current document on a canvas at one pixel a unit, with builders of the
// axes, points, segments and polygons filed in it, and a clock the test
// sets.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "geometry/TriBPoint.h"
#include "geometry/nBpoint.h"
#include "model/ConstructionCodes.h"
#include "model/ConstructionInfo.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "shapes/Droite.h"
#include "shapes/Polygon.h"
#include "platform/XmlDocument.h"
#include "platform/XmlNodeList.h"
#include "shapes/Repere.h"
#include "support/TestWorld.h"

// A document whose clock says what the test wants.
class ClockedDocument : public WindContent {
public:
  LocalTime now{17, 12, 2026, 14, 7};
  LocalTime Now() const override { return now; }
};

class DocumentWorld : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    testworld::InstallCanvas(800, 600, 1);
    Globals::CurrentContent = nullptr;
    owned_ = std::make_unique<ClockedDocument>();
    doc = owned_.get();
    Globals::CurrentContent = doc;
  }
  void TearDown() override {
    Globals::CurrentContent = nullptr;
    owned_.reset();
    TestWorld::TearDown();
  }

  // A support's list of transformations of these kinds, as a saved element holds it.
  static XmlElement TransfoList(XmlDocument& x, std::initializer_list<int> kinds) {
    XmlElement list = x.CreateElement(XmlName("TransfosMenu"));
    for (int kind : kinds) {
      XmlElement t = x.CreateElement("Transfo");
      t.SetAttribute("TsfType", std::to_string(kind));
      list.AppendChild(t);
    }
    return list;
  }
  // A construction record: made from `from` by operation `oper`; a transformation's
  // support and number when `supp` is given.
  static XmlElement BuiltRecord(XmlDocument& x, std::int64_t from, const char* oper,
                                std::optional<std::int64_t> supp = {}, const char* nr = "0") {
    XmlElement c = x.CreateElement("ConstructedBy");
    c.SetAttribute("Id", std::to_string(from));
    c.SetAttribute("Oper", oper);
    if (supp) {
      c.SetAttribute("SuppTsf", std::to_string(*supp));
      c.SetAttribute("Nr", nr);
    }
    return c;
  }

  ObjectsList& list() { return doc->TheObjects; }
  // The axes as the document's first object, identifier 0.
  Repere* Axes() {
    list().SetId(-1);
    Repere* r = list().make<Repere>();
    doc->Addshape(r);
    return r;
  }
  Point* Pt(double x = 0, double y = 0) {
    Point* p = list().make<Point>(BasicPoint(x, y));
    doc->Addshape(p);
    return p;
  }
  // A segment on two points of its own, filed with its points tidied away.
  Droite* Segment(BasicPoint a, BasicPoint b) {
    Droite* d = list().make<Droite>(list().make<Point>(a), list().make<Point>(b), std::int64_t{2});
    doc->Addshape(d);
    return d;
  }
  Polygon* Poly(const std::vector<BasicPoint>& vertices) {
    auto* g = list().make<Polygon>(nBpoint(vertices));
    doc->Addshape(g);
    return g;
  }
  std::vector<std::int64_t> Ids(std::initializer_list<Shape*> shapes) {
    std::vector<std::int64_t> v;
    for (Shape* s : shapes) v.push_back(s->id);
    return v;
  }

  // Axes, points, records of several codes, a transformation with a fixed
  // point and an image, in groups and figures.
  std::string RecordsFigure() {
    Axes();
    std::vector<Point*> pts;
    for (int i = 0; i < 12; ++i) pts.push_back(Pt(i, 2 * i - 3));
    pts[3]->SetConstructedBy(pts[1], ConstructionCode::DuplicatedPoint);
    pts[3]->ConstructedBy->Data.emplace_back(1.5);
    pts[4]->SetConstructedBy(pts[1], ConstructionCode::DivisionPoint);
    for (ConstructionInfo::Datum d : {ConstructionInfo::Datum(static_cast<Shape*>(pts[1])),
                                      ConstructionInfo::Datum(static_cast<Shape*>(pts[2])), ConstructionInfo::Datum(4.0),
                                      ConstructionInfo::Datum(1.0)})
      pts[4]->ConstructedBy->Data.push_back(d);
    pts[5]->SetConstructedBy(pts[2], ConstructionCode::Duplicate);
    pts[5]->ConstructedBy->Data.emplace_back(Matrix(1.0));
    pts[6]->SetConstructedBy(pts[5], ConstructionCode::Centre);
    XmlDocument x;
    EXPECT_TRUE(x.LoadXml(doc->MakeXML()->ToString()).Ok());
    XmlElement objects = x.DocumentElement().Xql(XmlName("Objects")).Item(0).AsElement();
    auto el = [&objects](Point* p) {
      for (std::int64_t i = 0; i < objects.ChildCount(); ++i) {
        XmlElement e = objects.Child(i).AsElement();
        if (e.GetAttribute("Id") == std::to_string(p->id)) return e;
      }
      return XmlElement();
    };
    el(pts[7]).AppendChild(TransfoList(x, {3}));
    // pts[built] made by operation oper from pts[source], on the support pts[7].
    auto constructed = [&](int built, int source, const char* oper) {
      el(pts[built]).AppendChild(BuiltRecord(x, pts[source]->id, oper, pts[7]->id));
    };
    constructed(8, 7, "7");
    constructed(10, 9, "6");
    el(pts[11]).SetAttribute(XmlName("IdGroupe"), "2");
    el(pts[9]).SetAttribute(XmlName("IdGroupe"), "5");
    el(pts[2]).SetAttribute("FigId", "4");
    el(pts[5]).SetAttribute("FigId", "4");
    return x.ToString();
  }


  ClockedDocument* doc = nullptr;

private:
  std::unique_ptr<ClockedDocument> owned_;
};
