// Documents of every kind the program writes, handed to the program, saved,
// opened again and saved again: the two texts are the same but for their
// creation date, and a drag of a free point saves and opens too.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/AppWindow.h"
#include "document/DocumentFixtures.h"
#include "render/Etiq.h"
#include "support/MacroFigure.h"
#include "support/RoundTrip.h"

namespace {

class RoundTripTest : public DocumentWorld {
protected:
  void TearDown() override {
    AppWindow::Drop();
    DocumentWorld::TearDown();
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
    s->Labs.edit().AddObject(lab);
    return dynamic_cast<Point*>(s);
  }
};

TEST_F(RoundTripTest, DocumentsOfEachKindSaveTheSameTwice) {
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
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    auto scratch = std::make_unique<ClockedDocument>();
    doc = scratch.get();
    Globals::CurrentContent = doc;
    const std::string text = k.text();
    const roundtrip::Trip t = roundtrip::Run(text, "kind");
    ASSERT_TRUE(t.opened);
    EXPECT_EQ(t.failure, "");
    EXPECT_TRUE(t.Equal()) << t.first << "\n----\n" << t.second;
    // A macro's lists are written once, however often it is saved.
    for (const char* list : {"<Initial>", "<Final>", "<Interm>"})
      EXPECT_EQ(t.second.find(list), t.second.rfind(list)) << list;
  }
}

}  // namespace
