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

  WindContent* doc = nullptr;
  std::unique_ptr<Picture> pic;
};
