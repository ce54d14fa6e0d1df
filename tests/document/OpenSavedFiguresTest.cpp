// Large documents the program saved, their figures filed shape by shape,
// opened into a new window document as the window opens a file: the
// figures read back are those that were saved (identifiers, kinds, members
// and sub-figures, in order), and saving the opened document writes the
// text that was read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>

#include "app/AppWindow.h"
#include "document/WindContent.h"
#include "operations/Ouvrir.h"
#include "platform/FolderItem.h"
#include "shapes/Triangle.h"
#include "support/FigureDump.h"
#include "support/GeneratedFigures.h"
#include "support/SavedText.h"
#include "support/TestWorld.h"

namespace {

using savedtext::FileText;

using savedtext::FirstDifference;

class OpenSavedFiguresTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    testworld::InstallCanvas();
  }
};

TEST_F(OpenSavedFiguresTest, OpenedFiguresAndSavedTextAreThoseSaved) {
  struct Mix {
    const char* name;
    std::function<void(WindContent&)> build;
  };
  const Mix mixes[] = {
      {"segments", [](WindContent& d) { testworld::BuildSegmentMix(d, 3000, testworld::Filing::ShapeByShape); }},
      {"quarters", [](WindContent& d) { testworld::BuildQuarterMix(d, 1200, testworld::Filing::ShapeByShape); }},
      // A fan of triangles on one hub, each triangle filed when finished,
      // as a user draws it.
      {"fan", [](WindContent& d) {
         d.isaundoredo = true;
         testworld::FinishedAxes(d);
         d.isaundoredo = false;
         const int triangles = 150;
         Point* hub = testworld::FinishedPoint(d, BasicPoint(0, 0));
         Point* last = testworld::FinishedPoint(d, BasicPoint(10, 0));
         for (int i = 1; i <= triangles; ++i) {
           const double a = M_PI * i / triangles;
           Point* next = testworld::FinishedPoint(d, BasicPoint(10 * std::cos(a), 10 * std::sin(a)));
           auto* t = d.TheObjects.make<Triangle>(hub, last, next);
           t->ncpts = 3;
           t->EndConstruction();
           t->AddToFigure();
           last = next;
         }
       }},
  };
  for (const Mix& mix : mixes) {
    SCOPED_TRACE(mix.name);
    // The window's canvas draws both documents.
    AppWindow& window = AppWindow::Get();
    WindContent& built = testworld::NewDocument();
    mix.build(built);
    const std::string figures = testworld::FigureDump(built);
    // A large figure: the filing has many sub-figures to compare.
    std::int64_t subs = 0;
    for (std::int64_t k = 0; k < built.TheFigs.count(); ++k) subs = std::max(subs, built.TheFigs.item(k)->Subs.count());
    ASSERT_GE(subs, 100);
    const auto saved = testworld::DocumentsFolder() / (std::string(mix.name) + ".fkw");
    built.Currentfile = FolderItem(saved);
    ASSERT_TRUE(built.Save());

    window.NewContent();
    window.OpenFile(FolderItem(saved));
    WindContent* opened = window.Content();
    ASSERT_NE(opened, nullptr);
    auto* op = dynamic_cast<Ouvrir*>(opened->CurrentOperation);
    ASSERT_NE(op, nullptr);
    ASSERT_TRUE(op->Opened) << op->Refusal << ": " << op->Reason;
    EXPECT_EQ(opened->TheObjects.count(), built.TheObjects.count());
    EXPECT_EQ(FirstDifference(figures, testworld::FigureDump(*opened)), "");

    const auto again = testworld::DocumentsFolder() / (std::string(mix.name) + "-again.fkw");
    opened->Currentfile = FolderItem(again);
    ASSERT_TRUE(opened->Save());
    EXPECT_EQ(FirstDifference(FileText(saved), FileText(again)), "");
    AppWindow::Drop();
  }
}

}  // namespace
