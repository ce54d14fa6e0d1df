#pragma once
// A saved document of n objects of the segment mix (support/
// GeneratedFigures.h) whose axes show all of it on the canvas the shipped
// figures are drawn for (640 x 870): its points lie on a grid of about
// sqrt(n / 2) units a side, which the axes fit into 600 pixels.  Saved by
// the document's save; the caller removes the file.
#include <cmath>
#include <filesystem>
#include <string>

#include "SavedDocument.h"
#include "document/WindContent.h"
#include "shapes/Repere.h"
#include "support/GeneratedFigures.h"
#include "support/TestWorld.h"

inline std::filesystem::path SavedInView(int n, const std::string& name) {
  testworld::ResetWorld();
  testworld::InstallCanvas(640, 870, 25);
  WindContent& doc = testworld::NewDocument();
  testworld::BuildSegmentMix(doc, n);
  const double side = 1 + std::sqrt(n / 2.0);
  if (auto* axes = dynamic_cast<Repere*>(doc.TheObjects.GetShape(0))) {
    const double unit = 600 / side;
    axes->origine = BasicPoint(20, 690);
    axes->Idx = BasicPoint(unit, 0);
    axes->Idy = BasicPoint(0, -unit);
  }
  return SaveToTemporary(doc, name);
}
