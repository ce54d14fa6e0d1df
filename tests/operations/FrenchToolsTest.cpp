// The movement tools under the shipped French dictionary, as a pupil meets
// them: the help line beside the pointer reads as French, and the records
// a tool writes under its French name are undone and redone.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "MotionFixtures.h"
#include "app/Dictionnaires.h"
#include "app/XmlNames.h"
#include "geometry/Matrix.h"
#include "operations/Operation.h"
#include "operations/Selectionner.h"
#include "platform/Platform.h"
#include "platform/RecordingSurface.h"
#include "platform/XmlNodeList.h"
#include "support/DrawnTexts.h"
#include "support/GeometryExpect.h"

namespace {

using testgeo::ExpectPoint;

class FrenchToolsTest : public MotionWorld {
protected:
  void SetUp() override {
    MotionWorld::SetUp();
    ASSERT_TRUE(Dictionnaires::Dico->load("Francais"));
    Globals::Config->Langue = "Francais";
  }
  // Every text the current operation draws now.
  std::vector<std::string> Drawn() {
    return testworld::DrawnTexts([&](Graphics& g) { doc->CurrentOperation->Paint(g); });
  }
  XmlElement LastRecord() { return doc->Histo.Child(doc->Histo.ChildCount() - 1).AsElement(); }
  void Undo() {
    doc->CurrentOperation = nullptr;
    doc->UndoLastOperation();
  }
  // The redo, its animation run to the end.
  void Redo() {
    doc->RedoLastOperation();
    Ticks(200, 50);
  }
};

TEST_F(FrenchToolsTest, EachToolsHelpLineReadsAsFrench) {
  const BasicPoint nothing(-12, 10), inside(1, 1);
  struct Case {
    const char* tool;
    std::function<void()> press;
    BasicPoint at;
    const char* line;
  };
  const std::vector<Case> cases = {
      {"Modifier", [&] { wnd->Modif_Action(); }, nothing, "choisir un point"},
      {"Modifier", [&] { wnd->Modif_Action(); }, {0, 0}, "ce point ?"},
      {"Glisser", [&] { wnd->Glis_Action(); }, nothing, "choisir une forme"},
      {"Glisser", [&] { wnd->Glis_Action(); }, inside, "faire glisser pour déplacer une forme"},
      {"Tourner", [&] { wnd->Rot_Action(); }, nothing, "choisir une forme"},
      {"Tourner", [&] { wnd->Rot_Action(); }, inside, "faire glisser pour faire tourner la forme"},
      {"Zoomer", [&] { wnd->Zoo_Action(); }, nothing, "choisir une forme"},
      {"Zoomer", [&] { wnd->Zoo_Action(); }, inside, "faire glisser pour agrandir ou réduire la forme"},
      {"Retourner", [&] { wnd->Ret_Action(); }, inside, "choisir un axe puis cliquer"},
  };
  for (const Case& c : cases) {
    c.press();
    ASSERT_NE(doc->CurrentOperation, nullptr) << c.tool;
    Hover(c.at);
    const std::vector<std::string> drawn = Drawn();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), c.line), drawn.end())
        << c.tool << " at (" << c.at.x << ", " << c.at.y << ") draws " << ::testing::PrintToString(drawn);
  }
}

// Near the canvas's right edge the help line stands to the left of the
// pointer, read whole; elsewhere just right of it.
TEST_F(FrenchToolsTest, AHelpLineNearTheRightEdgeStandsWholeOnTheCanvas) {
  wnd->Zoo_Action();
  for (const int x : {100, 795}) {
    can->Event_MouseMove(2, 2);
    can->Event_MouseMove(x, 300);
    auto surface = Platform::Current().NewSurface(800, 600);
    RecordingSurface rec(*surface, false);
    rec.Begin();
    doc->CurrentOperation->Paint(rec);
    bool seen = false;
    for (const RecordingSurface::Call& c : rec.End().calls) {
      if (c.kind != RecordingSurface::Call::Kind::String || c.text != "choisir une forme") continue;
      seen = true;
      const double left = c.numbers.at(0), wide = surface->StringWidth(c.text);
      EXPECT_GE(left, 0) << x;
      EXPECT_LE(left + wide, 800) << x;
      if (x == 100) {
        EXPECT_EQ(left, 108);
      }
    }
    EXPECT_TRUE(seen) << x;
  }
}

// Joins whose fragments and separators would give doubled blanks or a
// question mark against its word.
TEST_F(FrenchToolsTest, JoinedLinesKeepOneBlankBetweenWords) {
  auto select = Operation::Make<Selectionner>(false);
  doc->CurrentOperation = select.get();
  select->CurrentHighlightedShape = Tri();
  EXPECT_EQ(Drawn(), std::vector<std::string>{"cliquer pour sélectionner"});
  Tri()->selected = true;
  EXPECT_EQ(Drawn(), std::vector<std::string>{"cliquer pour désélectionner"});
  doc->CurrentOperation = nullptr;
  const std::pair<std::string, std::string> joins[] = {
      {"Identifier" + Dictionnaires::Lookup("thesetwopoints") + " ?", "Identifier ces deux points ?"},
      {Dictionnaires::Lookup("put") + "  " + Dictionnaires::Lookup("thepoint") + "  " +
           Dictionnaires::Lookup("ontheline"),
       "Placer le point sur la ligne"},
      {Dictionnaires::imageof() + Dictionnaires::Lookup("thispoint") + "?", "l'image de ce point ?"},
      {Dictionnaires::Lookup("thisarc") + "?", "cet arc ?"},
  };
  for (const auto& [joined, line] : joins) EXPECT_EQ(Dictionnaires::HelpLine(joined), line) << joined;
}

TEST_F(FrenchToolsTest, RecordsUnderTheToolsFrenchNamesAreUndoneAndRedone) {
  // Each tool moves the vertex B from where the one before left it.
  struct Case {
    const char* word;
    std::function<void()> press;
    BasicPoint from, by;  // the press, from B, and the drag
  };
  const std::vector<Case> cases = {
      {"Glisser", [&] { wnd->Glis_Action(); }, {-3, 1}, {2, 1}},
      {"Modifier", [&] { wnd->Modif_Action(); }, {0, 0}, {1, 1}},
      {"Zoomer", [&] { wnd->Zoo_Action(); }, {-1, 0.3}, {3, 0}},
  };
  for (const Case& c : cases) {
    const BasicPoint before = P(B)->Bpt;
    c.press();
    Drag(before + c.from, before + c.from + c.by);
    const BasicPoint done = P(B)->Bpt;
    EXPECT_GT(done.Distance(before), 0.5) << c.word;
    XmlElement record = LastRecord();
    EXPECT_EQ(record.GetAttribute(XmlName("Type")), c.word);
    EXPECT_FALSE(record.FirstDescendant(c.word).IsNull()) << c.word << ": its own element";
    Undo();
    ExpectPoint(P(B)->Bpt, before.x, before.y, 1e-6);
    Redo();
    ExpectPoint(P(B)->Bpt, done.x, done.y, 1e-6);
    doc->CurrentOperation = nullptr;
  }
}

}  // namespace
