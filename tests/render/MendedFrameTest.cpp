// The canvas's mended frame against a full painting of the document, after
// each kind of change a shape's drawing follows and after every event of the
// tools on generated figures: a repaint that took a changed shape for
// unchanged would leave its old pixels.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/LabList.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "operations/DragFigures.h"
#include "operations/Operation.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "render/CustomCanvas1.h"
#include "render/Etiq.h"
#include "render/Grid.h"
#include "shapes/Droite.h"
#include "support/CanvasMouse.h"
#include "support/Environment.h"
#include "support/TestWorld.h"

namespace {

// Compares two pictures of one document pixel by pixel: the frame the canvas keeps and mends, and
// a fresh painting made from nothing. Each test changes the document or sends mouse events, lets
// the canvas repaint, and then asks Stale for the number of differing pixels, which must be 0.
// Both pictures are drawn from Globals::CurrentContent and the canvas's present view. NewContent
// replaces that document, so references to it are taken again after each call.
class MendedFrame : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    Headless().RecordDrawing = false;
    AppWindow::Get();
    can = &testworld::InstallCanvas(400, 300, 25);
    App->FileName = "Vorlas1_1";
    App->drapfkw = true;
    // Takes its size from the canvas, so the canvas has to be installed first.
    can->BackgroundPicture = Platform::Current().NewPicture(can->Width, can->Height);
  }
  void TearDown() override {
    // The operation is dropped while its document still exists, before the base class takes the
    // world down.
    if (Globals::CurrentContent) Globals::CurrentContent->CurrentOperation = nullptr;
    TestWorld::TearDown();
  }

  // The document painted whole, as a painting without a kept frame draws it.
  std::unique_ptr<Picture> Full() {
    WindContent& doc = *Globals::CurrentContent;
    auto p = Platform::Current().NewPicture(can->Width, can->Height);
    Graphics& g = p->Graphics();
    // The order decides what covers what: background, grid, shapes, and the current operation on
    // top. Another order would report differences where the canvas is right.
    can->EraseBackground(g);
    if (doc.TheGrid) doc.TheGrid->Paint(g);
    doc.TheObjects.Paint(g);
    if (doc.CurrentOperation) doc.CurrentOperation->Paint(g);
    return p;
  }
  // The pixels where the frame the canvas shows, as its window asks for it
  // after an event, differs from a full painting.
  int Stale() {
    const Picture* frame = can->ShownPicture();
    // With no frame to show, every pixel counts as stale, 120000 on this canvas, so a missing
    // frame cannot pass for a correct one.
    if (!frame) return can->Width * can->Height;
    const Picture& shown = *frame;
    const std::unique_ptr<Picture> full = Full();
    int n = 0;
    for (int y = 0; y < shown.Height(); ++y)
      for (int x = 0; x < shown.Width(); ++x) n += shown.Pixel(x, y) != full->Pixel(x, y);
    return n;
  }

  CustomCanvas1* can = nullptr;
};

Point* Labelled(Point* p, const std::string& text) {
  // The text replaces whatever the constructor gave. The point is returned so that the call can
  // wrap the builder's.
  auto lab = std::make_shared<Etiq>();
  lab->SetText(text);
  lab->chape = p;
  p->EditRare().Labs.edit().AddObject(lab);
  return p;
}

TEST_F(MendedFrame, EachKindOfChangeIsShownAsAFullPaintingShowsIt) {
  AppWindow::Get().NewContent();
  WindContent& doc = *Globals::CurrentContent;
  dragfig::Builder b(doc);
  Point* a = Labelled(b.Pt({-2, -1}), "A");
  Point* c = b.Pt({2, 1});
  Droite* side = b.Line(a, c);
  Point* m = b.Midpoint(side);
  Point* far = b.Pt({4, -3});
  // Moving the point does not by itself bring the midpoint along; the side has to update what is
  // built on it. With c at (3, 2) the midpoint goes from (0, 0) to (0.5, 0.5).
  const auto moved = [&](Point* p, BasicPoint to) {
    p->MoveTo(to);
    side->updateconstructedpoints();
  };
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  // The changes add up: each starts from the document and frame the one before it left, so their
  // order matters. Showing a point again or ending a highlight only tests something because the
  // entry before it did the opposite. The turned view keeps its axes at right angles, each about
  // 25.8 pixels long.
  const Change changes[] = {
      {"a point moved and its side and midpoint with it", [&] { moved(c, {3, 2}); }},
      {"a point's colour", [&] { far->Bordercolor = Couleur(200, 0, 0); }},
      {"a point's border width", [&] { far->Borderwidth = 3; }},
      {"a side's colour", [&] { side->FixeCouleurtrait(Couleur(0, 120, 0), 0); }},
      {"a label's text", [&] { a->Labs()->item(0)->SetText("B"); }},
      {"a point highlighted", [&] { far->Highlighted = true; }},
      {"the highlight gone", [&] { far->Highlighted = false; }},
      {"a point selected", [&] { m->selected = true; }},
      {"a point hidden", [&] { far->Hidden = true; }},
      {"a point shown again", [&] { far->Hidden = false; }},
      {"the view moved", [&] { can->SetView({210, 140}, {25, 0}, {0, -25}); }},
      {"the view zoomed", [&] { can->SetView({210, 140}, {30, 0}, {0, -30}); }},
      {"the view turned", [&] { can->SetView({210, 140}, {21, 15}, {15, -21}); }},
      {"the point moved back", [&] { moved(c, {2, 1}); }},
  };
  // This first painting gives the canvas a frame to mend; it must be right before any later
  // difference can be blamed on a change.
  can->PaintFkw();
  ASSERT_EQ(Stale(), 0);
  for (const Change& change : changes) {
    // The change is made on the shapes or the view directly, so PaintFkw has to find out by itself
    // what differs.
    change.make();
    can->PaintFkw();
    EXPECT_EQ(Stale(), 0) << change.what;
  }
  doc.modified = false;
}

// Every event of the tools on many generated figures: the mouse onto a
// point and over it, the press, the steps and the release.
TEST_F(MendedFrame, EveryEventOfTheToolsOnGeneratedFiguresShowsAFullPainting) {
  struct Tool {
    const char* name;
    void (AppWindow::*action)();
  };
  const Tool tools[] = {{"Modif", &AppWindow::Modif_Action},
                        {"Rot", &AppWindow::Rot_Action},
                        {"Glis", &AppWindow::Glis_Action},
                        {"Zoo", &AppWindow::Zoo_Action}};
  // By default 16 figures, which gives each of the four tools four of them, since the seed modulo
  // 4 picks the tool.
  const int figures = FromEnvironment("ANIMVORLAS_MENDED_FIGURES", 16);
  int events = 0, stale = 0, drags = 0, moved = 0;
  AppWindow& window = AppWindow::Get();
  for (std::uint32_t seed = 1; seed <= static_cast<std::uint32_t>(figures); ++seed) {
    window.NewContent();
    WindContent& doc = *Globals::CurrentContent;
    dragfig::Builder b(doc);
    dragfig::Generator(b, seed).Build(4 + static_cast<int>(seed % 20));
    // Seeded like the figure, so the seed in a failure message is enough to repeat both the figure
    // and its drags.
    std::mt19937 random(seed);
    const Tool& tool = tools[seed % 4];
    (window.*tool.action)();
    can->PaintFkw();
    // stale is never reset: after a first bad frame no further drag is made, for this figure or
    // later ones, and only the check after taking the tool still runs.
    const auto check = [&](const std::string& when) {
      ++events;
      const int n = Stale();
      stale += n > 0;
      EXPECT_EQ(n, 0) << "seed " << seed << " " << tool.name << ": " << when;
    };
    check("the tool taken");
    std::vector<Point*> points = dragfig::Points(doc);
    for (int drag = 0; drag < 3 && !points.empty() && stale == 0; ++drag) {
      Point* p = points[random() % points.size()];
      const testmouse::Pixel at = testmouse::At(*can, p->Bpt);
      // Points outside the canvas or within 5 pixels of its edge are passed over, and each still
      // uses up one of the three turns.
      if (at.x <= 5 || at.y <= 5 || at.x >= can->Width - 5 || at.y >= can->Height - 5) continue;
      // The mouse first goes to a corner no accepted point can occupy, so that the next move is an
      // arrival on the point.
      can->Event_MouseMove(3, 3);
      can->Event_MouseMove(at.x, at.y);
      check("onto a point");
      can->Event_MouseMove(at.x + 1, at.y);
      check("over it");
      can->Event_MouseDown(at.x, at.y, false);
      check("pressed");
      const BasicPoint before = p->Bpt;
      const int dx = static_cast<int>(random() % 41) - 20, dy = static_cast<int>(random() % 41) - 20;
      for (int step = 1; step <= 6; ++step) {
        // Whole-number division rounds toward zero but reaches the full offset at step 6: 20 gives
        // 3, 6, 10, 13, 16, 20. The path may leave the canvas.
        can->Event_MouseDrag(at.x + dx * step / 6, at.y + dy * step / 6);
        check("step " + std::to_string(step));
      }
      ++drags;
      moved += p->Bpt.Distance(before) > 1e-9;
      can->Event_MouseUp(at.x + dx, at.y + dy);
      can->PaintFkw();
      check("released");
    }
    doc.CurrentOperation = nullptr;
    doc.modified = false;
  }
  std::printf("[ mended frames ] %d figures, %d events, %d drags (%d moved their point), %d stale frames\n", figures,
              events, drags, moved, stale);
  EXPECT_EQ(stale, 0);
  // Without this the test could pass with tools that move nothing. For 16 figures at least 9 drags
  // must have moved their point.
  EXPECT_GT(moved, figures / 2);
}

}  // namespace
