#pragma once
// The main window of the engine on a 1281 x 800 screen, at that size: the
// world of the tests that change pages the way the pupil does, by a page
// title, and look at what the window shows beside the pane.
#include <filesystem>
#include <string>

#include "app/AppWindow.h"
#include "support/TestWorld.h"

class WindowWorld : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    AppWindow::ScreenWidth = 1281;
    AppWindow::ScreenHeight = 800;
    w = &AppWindow::Get();
    Size(1281, 800);
  }
  void TearDown() override {
    AppWindow::GameMakers().clear();
    TestWorld::TearDown();
  }
  void Size(int width, int height) {
    w->Width = width;
    w->Height = height;
    w->Event_Resized();
  }
  // The page of that title shown in the activity pane.
  void Show(const std::string& title) { w->HTML_TitleChanged(title); }
  AppWindow* w = nullptr;
};
