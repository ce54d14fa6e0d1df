#pragma once
// What a benchmark's document needs around it: a configuration, an
// 800 x 600 canvas at the given zoom with the origin at its centre, and the
// document made current, replaying (so no history record is written).
// Torn down in reverse order.
#include <memory>

#include "app/Configuration.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "geometry/BasicPoint.h"
#include "render/CustomCanvas1.h"

struct BenchWorld {
  CustomCanvas1 canvas{800, 600};
  std::unique_ptr<WindContent> doc = std::make_unique<WindContent>();

  explicit BenchWorld(double zoom = 25) {
    Globals::Config = std::make_unique<Configuration>();
    canvas.SetView(BasicPoint(400, 300), BasicPoint(zoom, 0), BasicPoint(0, -zoom));
    Globals::can = &canvas;
    Globals::CurrentContent = doc.get();
    doc->isaundoredo = true;
  }
  ~BenchWorld() {
    Globals::CurrentContent = nullptr;
    doc.reset();
    Globals::can = nullptr;
    Globals::Config.reset();
  }
  BenchWorld(const BenchWorld&) = delete;
  BenchWorld& operator=(const BenchWorld&) = delete;
};
