#pragma once
// A stand-in for the widget that shows the main window: it counts the
// requests to bring the window forward.
#include "platform/WindowHost.h"

struct RecordingWindowHost : WindowHost {
  int restores = 0;
  void Restore() override { ++restores; }
};
