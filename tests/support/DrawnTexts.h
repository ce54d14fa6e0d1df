#pragma once
// The texts a drawing writes, in the order it writes them: what a pupil
// reads of a help line or a caption, whatever else is drawn around it.
#include <functional>
#include <string>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Platform.h"
#include "platform/RecordingSurface.h"

namespace testworld {

inline std::vector<std::string> DrawnTexts(const std::function<void(Graphics&)>& draw, int width = 800,
                                           int height = 600) {
  auto surface = Platform::Current().NewSurface(width, height);
  RecordingSurface rec(*surface, false);
  rec.Begin();
  draw(rec);
  std::vector<std::string> texts;
  for (const RecordingSurface::Call& c : rec.End().calls)
    if (c.kind == RecordingSurface::Call::Kind::String) texts.push_back(c.text);
  return texts;
}

}  // namespace testworld
