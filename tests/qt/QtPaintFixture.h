#pragma once
// The module state with a configuration, a 200 x 200 canvas at 10 pixels a
// unit (origin at the centre, y up) and a document, painting into a picture
// of the Qt side.
#include <gtest/gtest.h>

#include <memory>

#include "app/Configuration.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "platform/Color.h"
#include "platform/Picture.h"
#include "qt/QtGraphics.h"
#include "shapes/Lacet.h"
#include "support/TestWorld.h"

class QtPaintFixture : public ::testing::Test {
protected:
  void SetUp() override {
    Globals::InitModule();
    Globals::Config = std::make_unique<Configuration>();
    testworld::InstallCanvas(200, 200, 10);
    doc = &testworld::NewDocument();
    pic = std::make_unique<Picture>(200, 200);
    ASSERT_NE(dynamic_cast<QtGraphics*>(&pic->Graphics()), nullptr);
  }
  void TearDown() override {
    pic.reset();
    Globals::InitModule();
    testworld::Document().reset();
    testworld::Canvas().reset();
  }
  Color At(int x, int y) const { return pic->Pixel(x, y); }
  // A chain of one straight side from `from` to `to` and one arc side back
  // about `centre`, 2 px wide in black, sides in `sides`.
  Lacet* HalfDisc(BasicPoint from, BasicPoint to, BasicPoint centre, const Couleur& sides, const Couleur& fill,
                  std::int64_t opacity) {
    auto* c = doc->TheObjects.make<Lacet>();
    c->addpoint(from);
    c->addpoint(to);
    c->coord->curved[1] = 1;
    c->coord->centres[1] = centre;
    c->narcs = 1;
    c->Ori = 1;
    c->PrepareSkull(c->Points[0]->Bpt);
    c->UpdateShape();
    c->EndConstruction();
    c->Borderwidth = 2;
    c->Bordercolor = Couleur(0, 0, 0);
    c->colcotes.assign(2, sides);
    c->Fillcolor = fill;
    c->Fill = opacity;
    return c;
  }

  WindContent* doc = nullptr;
  std::unique_ptr<Picture> pic;
};
