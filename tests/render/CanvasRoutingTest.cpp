// The canvas's routing of pointer events: to the shown game in pixels, to
// the document's current operation in document coordinates, or to nobody;
// the contextual click, the animation timer, and an operation that fails.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "activities/Jeu.h"
#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Globals.h"
#include "document/WindContent.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "operations/Operation.h"
#include "operations/SelectAndDragOperation.h"
#include "operations/SelectOperation.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "platform/Timer.h"
#include "render/CustomCanvas1.h"
#include "shapes/Repere.h"
#include "support/GeometryExpect.h"
#include "support/TestWorld.h"

namespace {

// What reached an operation, in order: "down 1,2", "wheel", "end" ...
using Log = std::vector<std::string>;

// Coordinates are cut toward zero, not rounded, so an expected entry must name whole document
// units: pixel (450, 225) maps to (2, 3) and logs as "up 2,3".
std::string At(const char* what, const BasicPoint& p) {
  return std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
         std::to_string(static_cast<int>(p.y));
}

// The base is a parameter because the canvas treats kinds of operation differently: a release
// reaches a drag but not a plain Operation. The log is held by reference and must outlive the
// operation.
template <class Base>
class Recording : public Base {
public:
  explicit Recording(Log& log) : log_(log) {}
  void MouseDown(const BasicPoint& p) override {
    // Thrown before the entry is written, so a failing press leaves no "down" in the log.
    if (fail) throw std::runtime_error("broken");
    log_.push_back(At("down", p));
  }
  void MouseDrag(const BasicPoint& p) override { log_.push_back(At("drag", p)); }
  void MouseMove(const BasicPoint& p) override { log_.push_back(At("move", p)); }
  void MouseUp(const BasicPoint& p) override { log_.push_back(At("up", p)); }
  void MouseWheel() override { log_.push_back("wheel"); }
  // The entry is written first and the base's ending still runs, so tests can check its effects,
  // such as Finished and the cursor, as well as the call itself.
  void EndOperation() override {
    log_.push_back("end");
    Base::EndOperation();
  }
  std::string GetName() override { return "Tool"; }
  bool fail = false;

private:
  Log& log_;
};

// The least sizes are set in the constructor, so they are in place when a test calls CreateGril.
// MouseDown answers with takes, which lets a test see that the canvas passes the game's answer on
// to its own caller.
class Game : public ProdCro::Jeu {
public:
  explicit Game(Log& log, int leastW = 0, int leastH = 0) : log_(log) {
    leastWidth = leastW;
    leastHeight = leastH;
  }
  bool MouseDown(std::int64_t x, std::int64_t y) override {
    log_.push_back("game down " + std::to_string(x) + "," + std::to_string(y));
    return takes;
  }
  void MouseDrag(std::int64_t, std::int64_t) override { log_.push_back("game drag"); }
  void MouseUp(std::int64_t, std::int64_t) override { log_.push_back("game up"); }
  bool takes = true;

private:
  Log& log_;
};

struct CountingHost : CustomCanvas1::Host {
  int refreshes = 0;
  void Refresh() override { ++refreshes; }
  void LayoutChanged() override {}
};

class CanvasRouting : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    // The window opens its own canvas first; the test's canvas replaces it.
    wnd = &AppWindow::Get();
    can = &testworld::InstallCanvas(800, 600, 25);  // pixel (400, 300) is the origin
    can->SetHost(&host);
    // PaintFkw asks the host for no refresh while the canvas has no picture, so the refresh counts
    // below depend on this one being present.
    can->BackgroundPicture = Platform::Current().NewPicture(800, 600);
    doc = &testworld::NewDocument();
    // The window's title is this name alone once no operation is current, which the title checks
    // rely on.
    App->FileName = "Vorlas1_1";
  }
  void TearDown() override {
    // The document holds a plain pointer to an operation owned by the fixture or by a test, so it
    // is cleared before the world is taken down.
    if (doc) doc->CurrentOperation = nullptr;
    TestWorld::TearDown();
  }
  // A plain operation or a drag made current.
  template <class Base>
  Recording<Base>& Current() {
    // The fixture keeps ownership in ops, so the returned reference stays valid to the end of the
    // test, even after the canvas has dropped the operation from the document.
    auto op = std::make_unique<Recording<Base>>(log);
    auto* raw = op.get();
    ops.push_back(std::move(op));
    doc->CurrentOperation = raw;
    return *raw;
  }
  // Pixel (425, 250) is the document point (1, 2).
  static constexpr int X = 425, Y = 250;

  // Declared before ops, so it is destroyed after the operations that hold a reference to it.
  Log log;
  std::vector<std::unique_ptr<Operation>> ops;
  CountingHost host;
  CustomCanvas1* can = nullptr;
  WindContent* doc = nullptr;
  AppWindow* wnd = nullptr;
};

TEST_F(CanvasRouting, PlainEventsReachTheOperationInDocumentCoordinates) {
  Current<SelectAndDragOperation>();
  EXPECT_TRUE(can->Event_MouseDown(X, Y));
  can->Event_MouseDrag(X + 25, Y);
  // Pixel (450, 225) gives x = (450 - 400) / 25 = 2 and y = (300 - 225) / 25 = 3, because y grows
  // upwards in the document.
  can->Event_MouseUp(X + 25, Y - 25);
  EXPECT_TRUE(can->Event_MouseWheel(0, 0, 0, 3));
  EXPECT_EQ(log, (Log{"down 1,2", "drag 2,2", "up 2,3", "wheel"}));
  EXPECT_TRUE(doc->modified);
}

// The help text and the drag steps read the pointer from the operation, so
// the canvas notes it before it hands on each event, the wheel included.
TEST_F(CanvasRouting, TheOperationReadsThePointerOfTheEventItHandles) {
  struct Reader : Operation {
    std::vector<BasicPoint> seen;
    void MouseDown(const BasicPoint&) override { seen.push_back(Muser()); }
    void MouseMove(const BasicPoint&) override { seen.push_back(Muser()); }
    void MouseWheel() override { seen.push_back(Muser()); }
  };
  auto op = std::make_unique<Reader>();
  doc->CurrentOperation = op.get();
  can->Event_MouseDown(X, Y);
  can->Event_MouseMove(X + 25, Y);
  // Pixel (425, 300) is (1, 0). It differs from the move before it, so a wheel that left the old
  // pointer in place would read (2, 2) and be noticed.
  can->Event_MouseWheel(X, Y + 50, 0, 1);
  // The operation belongs to this test body and is gone before TearDown runs, so the document must
  // let go of it here.
  doc->CurrentOperation = nullptr;
  ASSERT_EQ(op->seen.size(), 3u);
  testgeo::ExpectPoint(op->seen[0], 1, 2);
  testgeo::ExpectPoint(op->seen[1], 2, 2);
  testgeo::ExpectPoint(op->seen[2], 1, 0);
}

TEST_F(CanvasRouting, APlainClickMarksTheDocumentEvenWhenItPicksNothing) {
  // The recording's MouseDown does not call its base, so the mark on the document can only come
  // from the canvas. Pixel (0, 0) is (-16, 12), in a document to which no shape was added.
  Current<Operation>();
  can->Event_MouseDown(0, 0);
  EXPECT_TRUE(doc->modified);
}

// A press and a wheel still answer true with nobody to receive them, both with a document that has
// no operation and with no document at all.
TEST_F(CanvasRouting, WithoutAnOperationNothingIsCalledOrMarked) {
  EXPECT_TRUE(can->Event_MouseDown(X, Y));
  can->Event_MouseDrag(X, Y);
  can->Event_MouseUp(X, Y);
  EXPECT_TRUE(can->Event_MouseWheel(X, Y, 0, 1));
  EXPECT_FALSE(doc->modified);
  Globals::CurrentContent = nullptr;  // a picture page
  EXPECT_TRUE(can->Event_MouseDown(X, Y));
  can->Event_MouseMove(X, Y);
  EXPECT_EQ(host.refreshes, 0);
}

TEST_F(CanvasRouting, MovesRepaintOnlyWithAnOperationAndClearTheContextShape) {
  // Any non-null address will do: the move has to reset the field without reading through it.
  Shape* marker = reinterpret_cast<Shape*>(&host);  // never followed
  can->sctxt = marker;
  can->Event_MouseMove(X, Y);
  EXPECT_EQ(can->sctxt, nullptr);
  EXPECT_EQ(host.refreshes, 0);
  Current<Operation>();
  can->Event_MouseMove(X, Y);
  EXPECT_EQ(log, (Log{"move 1,2"}));
  EXPECT_EQ(host.refreshes, 1);
}

TEST_F(CanvasRouting, AReleaseReachesOnlyADrag) {
  // The recording would log an "up" for any base, so the empty log shows that the canvas itself
  // holds the release back from an operation that is not a drag.
  Current<Operation>();
  can->Event_MouseUp(X, Y);
  EXPECT_TRUE(log.empty());
}

TEST_F(CanvasRouting, WhileAnAnimationRunsPlainClicksDragsAndMovesAreSwallowed) {
  // A non-null dret is what tells the canvas that an animation is running; the timer need not be
  // started.
  Globals::dret = Platform::Current().NewTimer();
  Current<SelectAndDragOperation>();
  EXPECT_TRUE(can->Event_MouseDown(X, Y));
  can->Event_MouseDrag(X, Y);
  can->Event_MouseMove(X, Y);
  EXPECT_FALSE(doc->modified);
  EXPECT_EQ(host.refreshes, 0);
  // The release and the wheel still reach the operation.
  can->Event_MouseUp(X, Y);
  can->Event_MouseWheel(X, Y, 0, 1);
  EXPECT_EQ(log, (Log{"up 1,2", "wheel"}));
  Globals::dret = nullptr;
}

// The contextual click is handled before the check that swallows plain clicks during an animation,
// otherwise dret would block it. It ends the operation instead of pressing on it: the log holds
// "end" and no "down", and the document stays unmarked.
TEST_F(CanvasRouting, AContextualClickEndsTheOperationAndTheAnimation) {
  Globals::dret = Platform::Current().NewTimer();
  auto& op = Current<SelectAndDragOperation>();
  // Puts the operation's name in the title first, so that the plain file name at the end shows the
  // title was renewed.
  wnd->refreshtitle();
  EXPECT_NE(wnd->Title.find("Tool"), std::string::npos);
  wnd->drapanim = true;
  EXPECT_TRUE(can->Event_MouseDown(X, Y, true));
  EXPECT_FALSE(wnd->drapanim);
  EXPECT_EQ(Globals::dret, nullptr);
  EXPECT_EQ(log, (Log{"end"}));
  // Still readable although the document has dropped it, because ops owns it.
  EXPECT_TRUE(op.Finished);
  EXPECT_EQ(doc->CurrentOperation, nullptr);
  EXPECT_EQ(wnd->Title, "Vorlas1_1");
  EXPECT_FALSE(doc->modified);
}

TEST_F(CanvasRouting, TheEndOfAFigureOperationRepaintsTheCanvasAndRetitlesTheWindow) {
  auto& op = Current<SelectOperation>();
  // Finished and the cursor are given the opposite of their expected values, so the checks below
  // can only pass through EndOperation. It is called directly, not through the canvas, which is
  // why the operation stays current.
  op.Finished = false;
  can->SetCursor(CustomCanvas1::Cursor::Wait);
  op.EndOperation();
  EXPECT_TRUE(op.Finished);
  EXPECT_EQ(can->MouseCursor, CustomCanvas1::Cursor::Arrow);
  EXPECT_EQ(host.refreshes, 1);
  // Still current while it ends, and the document now has a change.
  EXPECT_NE(wnd->Title.find("Tool"), std::string::npos);
  EXPECT_FALSE(doc->CurrentfileUpToDate);
}

TEST_F(CanvasRouting, AContextualClickWithoutAnOperationLeavesTheAnimationMode) {
  wnd->drapanim = true;
  EXPECT_TRUE(can->Event_MouseDown(X, Y, true));
  EXPECT_FALSE(wnd->drapanim);
  EXPECT_EQ(wnd->Title, "Vorlas1_1");
}

TEST_F(CanvasRouting, AFailingOperationIsLeftEndedWithTheStandardCursor) {
  auto& op = Current<SelectAndDragOperation>();
  op.fail = true;
  can->SetCursor(CustomCanvas1::Cursor::Wait);
  // The canvas tidies up and then lets the exception through, so its caller still learns of the
  // failure.
  EXPECT_THROW(can->Event_MouseDown(X, Y), std::runtime_error);
  EXPECT_TRUE(op.Finished);
  EXPECT_EQ(can->MouseCursor, CustomCanvas1::Cursor::Arrow);
}

// The game comes before the document: a drag is current throughout, yet no entry of its own
// appears, and the contextual press does not end it.
TEST_F(CanvasRouting, AGameGetsEveryPointerEventInPixels) {
  auto game = std::make_unique<Game>(log);
  // Kept because ownership moves to App on the next line, and the test changes takes later.
  Game* g = game.get();
  App->CurrentJeu = std::move(game);
  App->drapjeu = true;
  Current<SelectAndDragOperation>();
  EXPECT_TRUE(can->Event_MouseDown(X, Y, true));  // contextual clicks too
  can->Event_MouseDrag(X, Y);
  can->Event_MouseUp(X, Y);
  EXPECT_TRUE(can->Event_MouseWheel(X, Y, 0, 1));  // consumed, reaches nobody
  EXPECT_EQ(log, (Log{"game down 425,250", "game drag", "game up"}));
  g->takes = false;
  EXPECT_FALSE(can->Event_MouseDown(1, 2));
  EXPECT_NE(doc->CurrentOperation, nullptr);
}

// A board larger than the canvas (a game laid out for more than a small
// screen's canvas) is shown whole, scaled down and in the middle of the
// canvas's width; the pointer reaches the game on its board.
TEST_F(CanvasRouting, AGameOnABoardLargerThanTheCanvasIsShownScaledAndHitWhereItIsShown) {
  auto game = std::make_unique<Game>(log, 640, 1000);
  Game* g = game.get();
  App->CurrentJeu = std::move(game);
  App->drapjeu = true;
  // Each side of the board is the larger of the canvas's and the game's least size: 800 against
  // 640 in width, 600 against 1000 in height.
  g->CreateGril();
  ASSERT_EQ(g->G1->Width(), 800);
  ASSERT_EQ(g->G1->Height(), 1000);
  Graphics& board = g->G1->Graphics();
  board.ForeColor(Color(0xFF0000u));
  board.FillRect(0, 0, 800, 1000);
  // The height decides the scale: 600 / 1000 = 0.6. The board is then 800 * 0.6 = 480 pixels wide
  // and starts at (800 - 480) / 2 = 160, so it covers x from 160 to 640.
  const ProdCro::Jeu::BoardView v = g->View();
  EXPECT_DOUBLE_EQ(v.scale, 0.6);
  EXPECT_DOUBLE_EQ(v.left, 160);
  auto screen = Platform::Current().NewSurface(800, 600);
  screen->ForeColor(Color(0xFFFFFFu));
  screen->FillRect(0, 0, 800, 600);
  can->Event_Paint(*screen);
  EXPECT_EQ(screen->Pixel(170, 590), Color(0xFF0000u)) << "the board, scaled";
  EXPECT_EQ(screen->Pixel(150, 300), Color(0xFFFFFFu)) << "left of it";
  EXPECT_EQ(screen->Pixel(650, 300), Color(0xFFFFFFu)) << "right of it";
  // The way back to the board: (460 - 160) / 0.6 = 500 across and 300 / 0.6 = 500 down.
  can->Event_MouseDown(160 + 300, 300);
  can->Event_MouseUp(160 + 300, 300);
  EXPECT_EQ(log, (Log{"game down 500,500", "game up"}));
}

TEST_F(CanvasRouting, TheWheelOnAPicturePageIsConsumed) {
  App->drappicture = true;
  Current<Operation>();
  EXPECT_TRUE(can->Event_MouseWheel(X, Y, 0, 1));
  EXPECT_TRUE(log.empty());
}

TEST_F(CanvasRouting, OpeningMakesItTheGlobalCanvasAndADropTarget) {
  CustomCanvas1 other(100, 100);
  other.Event_Open();
  EXPECT_EQ(Globals::can, &other);
  EXPECT_TRUE(other.AcceptsDocuments);
  EXPECT_FALSE(other.Transparent);
  EXPECT_TRUE(other.LockRight && other.LockBottom);
  EXPECT_FALSE(other.Event_KeyDown("a"));
  // The other canvas is local, so the global pointer must leave it before the test ends.
  Globals::can = can;
}

}  // namespace

namespace {

// Adds axes and a point at (1, 2), pixel (425, 250), so that there is something to pick.
class ContextChoice : public CanvasRouting {
protected:
  void SetUp() override {
    CanvasRouting::SetUp();
    doc->Addshape(doc->TheObjects.make<Repere>());
    p = doc->TheObjects.make<Point>(BasicPoint(1, 2));
    doc->Addshape(p);
  }
  Point* p = nullptr;
};

// Completes with the shape it is given, as a selection-driven operation
// does from the context choice.
class Completed : public SelectOperation {
public:
  void selection() override { chosen = CurrentHighlightedShape; }
  // True only if selection() ran first and received a shape, so one flag checks both the order of
  // the calls and the handover.
  void ImmediateDoOperation() override { ran = chosen != nullptr; }
  Shape* chosen = nullptr;
  bool ran = false;
};

TEST_F(ContextChoice, GetShapeAnswersTheFirstCandidateUnderThePoint) {
  // Values a search would not leave by chance: a miss resets iobj but keeps nobj, while a hit sets
  // nobj to the number of candidates.
  can->nobj = 7;
  can->iobj = 3;
  EXPECT_EQ(can->GetShape(BasicPoint(5, -5)), nullptr);
  EXPECT_EQ(can->iobj, 0);
  EXPECT_EQ(can->nobj, 7);
  // 0.05 units is 1.25 pixels at this scale, so the point is found without being hit exactly.
  EXPECT_EQ(can->GetShape(BasicPoint(1.05, 2)), p);
  EXPECT_EQ(can->nobj, 1);
  EXPECT_EQ(can->icot, -2);
}

TEST_F(ContextChoice, TheHighlightedCandidateIsShownCountedAndCompletesTheOperation) {
  can->currenthighlightedshape = p;
  can->nobj = 3;
  can->iobj = 1;
  can->info = "point";
  can->AfficherChoixContext();
  // The total comes first, then the position counted from one: nobj 3 and iobj 1 give "(3,2)".
  EXPECT_EQ(can->info, "point (3,2)");
  EXPECT_EQ(can->sctxt, p);
  EXPECT_EQ(host.refreshes, 1);
  Completed op;
  can->currentoper = &op;
  can->EndOperMenuContext();
  EXPECT_EQ(op.chosen, p);
  EXPECT_TRUE(op.ran);
  // The canvas keeps a plain pointer to an operation that dies with this test.
  can->currentoper = nullptr;
}

}  // namespace
