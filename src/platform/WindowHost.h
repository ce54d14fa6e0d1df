#pragma once
// What the engine's main window asks of the widget that shows it on screen.
// The front end's window registers itself with the engine window; without
// one (headless) the requests go nowhere.
#include <string>

class WindowHost {
public:
  virtual ~WindowHost() = default;
  // Brings the window to the front, out of the dock when it was minimised.
  virtual void Restore() = 0;
  // The engine's controls, title, size or colours changed: show them.
  virtual void Sync() {}
  // Gives the keyboard focus to the answer field.
  virtual void FocusAnswerField() {}
};
