#pragma once
// A world whose document is the window's own, shown as an activity's
// figure page, with a canvas of the test's own to drive.
#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "render/CustomCanvas1.h"
#include "support/TestWorld.h"

class WindowFigureWorld : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    Headless().RecordDrawing = false;
    // The window first: its canvas is not the one the test drives.
    AppWindow::Get();
    can = &testworld::InstallCanvas(800, 600, 25);
    App->FileName = "Vorlas1_1";
    App->drapfkw = true;
  }
  void TearDown() override {
    if (Globals::CurrentContent) Globals::CurrentContent->CurrentOperation = nullptr;
    TestWorld::TearDown();
  }

  CustomCanvas1* can = nullptr;
};
