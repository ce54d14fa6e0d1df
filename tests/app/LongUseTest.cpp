// The program used for a long while on the shipped figures: each opened in
// turn as a file handed to the program; on each, the movement tools chosen
// one after another (Modifier, Glisser, Tourner and Zoomer in turn), the
// mouse brought onto a point with each, then the point dragged, the drag
// undone and the figure saved; then the next figure.  What the heap grows
// by is printed: for each tool chosen on a figure (it must not grow: a tool
// replaced goes), and, from the second pass on, for each figure opened
// since the first pass (flat).  By default a shortened run: one pass over
// every sixth figure.  ANIMVORLAS_SOAK_PASSES=N goes N times over all 42.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's own count (its heap is not the C library's).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "app/AppWindow.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/Point.h"
#include "render/CustomCanvas1.h"
#include "support/CanvasMouse.h"
#include "support/Environment.h"
#include "support/SourceDir.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

// The bytes the program holds on the heap.
double HeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd);
#endif
}

class LongUseTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    // As the program draws: no record of the drawing calls.
    Headless().RecordDrawing = false;
    AppWindow::ScreenWidth = 961;
    AppWindow::ScreenHeight = 600;
    w = &AppWindow::Get();
    w->Width = 961;
    w->Height = 600;
    w->Event_Resized();
  }

  // Copies of the shipped figures, which the cycles save.
  std::vector<fs::path> Figures() const {
    const fs::path dir = testworld::DocumentsFolder() / "figures";
    fs::create_directories(dir);
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(testworld::SourceDir() / "resources"))
      if (e.path().extension() == ".fkw") {
        fs::copy_file(e.path(), dir / e.path().filename());
        files.push_back(dir / e.path().filename());
      }
    std::sort(files.begin(), files.end());
    return files;
  }

  // A point the pupil can take: built by nothing, and shown well inside the
  // canvas; the first of the document's.
  static Point* Draggable(WindContent& doc) {
    const auto shown = [](const Point* p) {
      const auto q = Globals::can->transform(p->Bpt);
      return q && q->x > 20 && q->y > 20 && q->x < Globals::can->Width - 20 && q->y < Globals::can->Height - 20;
    };
    const auto free = [&](Point* p) { return p && !p->ConstructedBy && !p->MacConstructedby && shown(p); };
    for (std::int64_t i = 0; i < doc.TheObjects.count(); ++i) {
      Shape* s = doc.TheObjects.item(i);
      if (!s) continue;
      if (free(s->ThisPoint())) return s->ThisPoint();
      for (Point* p : s->Points)
        if (free(p)) return p;
    }
    return nullptr;
  }

  // A tool chosen (Modifier, Glisser, Tourner and Zoomer in turn), and the
  // mouse brought onto the point, which the tool offers.
  void ChooseTool(int n, const Point* p) {
    switch (n % 4) {
      case 0: w->Modif_Action(); break;
      case 1: w->Glis_Action(); break;
      case 2: w->Rot_Action(); break;
      default: w->Zoo_Action(); break;
    }
    if (!p) return;
    const testmouse::Pixel at = testmouse::At(*Globals::can, p->Bpt);
    Globals::can->Event_MouseMove(2, 2);
    Globals::can->Event_MouseMove(at.x, at.y);
  }

  // The point dragged with Modifier, the drag undone, the figure saved.
  void Drag(WindContent& doc, Point* p) {
    w->Modif_Action();
    if (p) testmouse::Drag(*Globals::can, p->Bpt, p->Bpt + BasicPoint(0.5, 0.3));
    doc.UndoLastOperation();
    doc.Save();
  }

  AppWindow* w = nullptr;
};

TEST_F(LongUseTest, ToolsChosenAllDayOnTheShippedFiguresKeepTheHeapFlat) {
  const int passes = FromEnvironment("ANIMVORLAS_SOAK_PASSES", 0);
  // The first rounds of the four tools make what the figure and the canvas
  // keep for them (a tool installed looks under the pointer at once).
  const int warm = 12;
  const int tools = warm + 8;
  std::vector<fs::path> files = Figures();
  ASSERT_EQ(files.size(), 42u);
  if (passes == 0) {
    std::vector<fs::path> some;
    for (std::size_t i = 0; i < files.size(); i += 6) some.push_back(files[i]);
    files = some;
  }
  double afterFirstPass = 0;
  int dragged = 0;
  for (int pass = 1; pass <= std::max(passes, 1); ++pass) {
    double grown = 0;
    for (const fs::path& f : files) {
      ASSERT_TRUE(w->ShowFigure(FolderItem(f))) << f;
      WindContent& doc = *Globals::CurrentContent;
      Point* p = Draggable(doc);
      dragged += p != nullptr;
      double start = 0;
      for (int n = 0; n < tools; ++n) {
        if (n == warm) start = HeapBytes();
        ChooseTool(n, p);
      }
      grown += HeapBytes() - start;
      Drag(doc, p);
    }
    const double perTool = grown / (files.size() * (tools - warm));
    std::printf("[ pass %d: heap %.0f bytes; %.1f bytes for each tool chosen on a figure", pass, HeapBytes(), perTool);
    if (pass == 1) {
      afterFirstPass = HeapBytes();
      std::printf(" ]\n");
    } else {
      std::printf("; %.1f bytes for each figure opened since the first pass ]\n",
                  (HeapBytes() - afterFirstPass) / ((pass - 1) * files.size()));
    }
    // Each tool chosen used to stay until the document went, with its
    // figures and lists: 300 to 600 bytes a tool.  What the earlier tests of
    // the process left in the heap moves the count by up to about 20 bytes
    // (containers that grow once), never by a tool's worth.
    EXPECT_LT(perTool, 64) << "pass " << pass;
  }
  EXPECT_GE(dragged * 4, static_cast<int>(files.size()) * 3 * std::max(passes, 1)) << "figures with a point to drag";
  if (passes > 1) {
    EXPECT_LT((HeapBytes() - afterFirstPass) / ((passes - 1) * files.size()), 128) << "flat after the first pass";
  }
}

}  // namespace
