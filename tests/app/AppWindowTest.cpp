// The main window driven without widgets: its making, its layout for each
// kind of page, its title, the movement tools and the game panel through
// the tables that later work fills, documents opened, dropped and saved on
// closing, fonts, colour inversion and keys.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "activities/Jeu.h"
#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/Globals.h"
#include "app/XmlNames.h"
#include "document/WindContent.h"
#include "model/LabList.h"
#include "geometry/nBpoint.h"
#include "model/ObjectsList.h"
#include "model/Point.h"
#include "operations/CreateGrid.h"
#include "operations/Operation.h"
#include "operations/SelectAndDragOperation.h"
#include "operations/Selectionner.h"
#include "platform/Timer.h"
#include "platform/XmlDocument.h"
#include "platform/XmlNodeList.h"
#include "render/CustomCanvas1.h"
#include "render/Etiq.h"
#include "shapes/Droite.h"
#include "shapes/Polygon.h"
#include "shapes/Repere.h"
#include "support/RecordingWindowHost.h"
#include "support/SavedText.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

// An operation named after its code, so that the title shows which one the
// window installed.
struct CodedOperation : Operation {
  // The count goes up here and down in the destructor, so it also covers an operation that a test
  // puts on the stack. Tests of lifetime therefore compare with a reading taken beforehand, not
  // with zero.
  explicit CodedOperation(std::int64_t code) {
    OpId = code;
    ++alive;
  }
  ~CodedOperation() override { --alive; }
  // One counter serves the whole type, whatever the code: a tool 20 and a tool 23 alive together
  // count as two.
  static inline int alive = 0;
  std::string GetName() override { return "Op" + std::to_string(OpId); }
  // The space key ends up here when this operation is current, which is how the test of the keys
  // sees that the key was passed on.
  void MouseWheel() override { ++wheels; }
  int wheels = 0;
};
// The code is a template argument, not a function argument, so each instance is a plain function
// without parameters and fits the window's table of makers as it stands.
template <int Code>
std::unique_ptr<Operation> MakeCoded() {
  return std::make_unique<CodedOperation>(Code);
}

// A game that records how it was made and played.
struct GameLog {
  // Two writers share this record: a maker sets kind and size when it builds a game, and the game
  // adds to jouer and valider when it is played. A size of 6 with jouer at 0 would mean a game
  // made but never started.
  std::string kind;
  std::int64_t size = 0;
  int jouer = 0;
  int valider = 0;
};
// The log is kept outside the games because the window may replace a game during a test, and its
// counts must still be readable afterwards. Being static it also outlives a test, so SetUp and
// GamePage put a fresh GameLog in it.
GameLog& Log() {
  static GameLog log;
  return log;
}
template <const char* Kind>
struct RecordingGame : ProdCro::Jeu {
  // The recording games differ from one another by this name and by their C++ type, both fixed by
  // Kind; their recording is the same.
  std::string ClassName() const override { return Kind; }
  void Jouer() override { ++Log().jouer; }
  void Valider() override { ++Log().valider; }
};
// The names are arrays at namespace scope because a string literal cannot be a template argument,
// while the address of such an array can.
constexpr char kPrCro[] = "JeuPrCro";
constexpr char kCompTre[] = "JeuCompTre";
constexpr char kInterdit[] = "JeuInterdit";
constexpr char kPrCub[] = "JeuPrCub";
template <const char* Kind>
std::unique_ptr<ProdCro::Jeu> MakeGame(std::int64_t size) {
  // Written before the game exists, so the log tells which game was asked for and at what size
  // even if nobody plays it. A test's own call of MakeGame writes here too; GamePage wipes that
  // entry.
  Log().kind = Kind;
  Log().size = size;
  return std::make_unique<RecordingGame<Kind>>();
}

// A document whose saving is recorded, or fails.
struct SavingDocument : WindContent {
  // One path for each successful save, in order. A test that expects no save checks that this
  // stays empty.
  std::vector<std::string> saved;
  bool fail = false;
  bool Save() override {
    // Thrown before the path is noted, so a failed save leaves no entry in saved.
    if (fail) throw std::runtime_error("disk full");
    // The path is read at the moment of saving. It shows whether the window had already moved
    // Currentfile from the program's folder to the pupil's when it called Save.
    saved.push_back(Currentfile.Path());
    return true;
  }
};

class AppWindowTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    // Kept so that TearDown can put it back: the colour picker test installs a maker of its own,
    // and unlike the two tables this one is restored, not emptied.
    colourMaker_ = AppWindow::ColorChangeMaker();
    AppWindow::ScreenWidth = 1281;
    AppWindow::ScreenHeight = 800;
    Log() = GameLog();
    auto& ops = AppWindow::OperationMakers();
    // Emptied first, so that the five codes below are the whole table and a test can take one out
    // to get a button with no operation behind it.
    ops.clear();
    ops[21] = MakeCoded<21>;
    ops[20] = MakeCoded<20>;
    ops[23] = MakeCoded<23>;
    ops[16] = MakeCoded<16>;
    ops[22] = MakeCoded<22>;
    auto& games = AppWindow::GameMakers();
    games.clear();
    games["JeuPrCro"] = MakeGame<kPrCro>;
    games["JeuCompTre"] = MakeGame<kCompTre>;
    games["JeuInterdit"] = MakeGame<kInterdit>;
    games["JeuPrCub"] = MakeGame<kPrCub>;
    // Fetched last: the screen size is read when the buttons are placed, and the tables must be
    // ready before the window is used.
    w = &AppWindow::Get();
  }
  void TearDown() override {
    AppWindow::OperationMakers().clear();
    AppWindow::GameMakers().clear();
    AppWindow::ColorChangeMaker() = colourMaker_;
    TestWorld::TearDown();
  }
  AppWindow::ColourOperationMaker colourMaker_ = nullptr;
  // The window's part of arriving on a page.
  void ShowPage(const std::string& page) { w->HTML_TitleChanged(page); }
  // A figure page with a document holding the axes and a segment.
  WindContent& FigurePage(const std::string& page = "Vorlas1_1") {
    // The page comes before the document, so that whatever the window does on arriving on a page
    // is over before the figure is there.
    ShowPage(page);
    WindContent& doc = testworld::NewDocument();
    // This flag tells the window that a figure is shown. Without it, closing does not save the
    // document, even when it has a file.
    App->drapfkw = true;
    doc.Addshape(doc.TheObjects.make<Repere>());
    Point* a = doc.TheObjects.make<Point>(BasicPoint(0, 0));
    Point* b = doc.TheObjects.make<Point>(BasicPoint(1, 0));
    // The segment is made last, and several tests fetch it as the last item of TheObjects.
    // Anything added after it here would make them look at another shape. It also means that the
    // axes are not alone, a case in which turning, flipping and zooming are refused.
    doc.Addshape(doc.TheObjects.make<Droite>(a, b, std::int64_t{2}));
    return doc;
  }
  // The page shown, then the game given in place of the one the page
  // started; the log counts what follows.
  void GamePage(const std::string& page, std::unique_ptr<ProdCro::Jeu> game) {
    ShowPage(page);
    // The reset comes after the page is shown, which may itself start a game, and after the
    // argument was built, which logged its kind and size. What a test reads later was thus caused
    // by its own presses.
    Log() = GameLog();
    App->drapjeu = true;
    // A null game is accepted: it gives a game page on which no game is running yet.
    App->CurrentJeu = std::move(game);
  }
  // A figure file the program writes: the axes and a point; damaged, the
  // point names a shape of no kind; black, saved while the window was.
  FolderItem FigureFile(const std::string& name, bool damaged, bool black = false) {
    // The shapes are built with the scratch document as the current one, and the former current
    // document is put back before this function ends. Otherwise the global pointer would be left
    // on a local that is gone.
    WindContent scratch;
    WindContent* current = Globals::CurrentContent;
    Globals::CurrentContent = &scratch;
    scratch.Addshape(scratch.TheObjects.make<Repere>());
    scratch.Addshape(scratch.TheObjects.make<Point>(BasicPoint(1, 1)));
    // A copy, so that the attributes below can be altered without touching what the document
    // produced.
    XmlDocument x = *scratch.MakeXML();
    Globals::CurrentContent = current;
    if (black) x.DocumentElement().SetAttribute("BkCol", "noir");
    if (damaged) {
      // Child 0 is the axes and child 1 the point, in the order they were added above. The axes
      // stay readable, so a reader meets the damage after it has already built one shape.
      XmlElement point = x.DocumentElement().Xql(XmlName("Objects")).Item(0).AsElement().Child(1).AsElement();
      point.SetAttribute(XmlName("NrFam"), "1");
      point.SetAttribute(XmlName("NrForm"), "9");
    }
    const fs::path path = testworld::DocumentsFolder() / name;
    // The stream is a temporary, destroyed at the end of this statement; the file is therefore
    // written and closed before its FolderItem is handed out.
    std::ofstream(path) << x.ToString();
    return FolderItem(path);
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> names;
    // The names come back in this fixed order, not from left to right. For Vorlas4_2 the result
    // starts with Fig, then Modif, although Modif is placed at the left of Fig; expected lists
    // must follow the order here.
    for (const char* n : {"Anim", "Fig", "Modif", "Glis", "Rot", "Ret", "Zoo", "Listbox1", "Listbox2", "EditF"})
      if (w->Control(n)->Visible) names.push_back(n);
    return names;
  }
  AppWindow* w = nullptr;
};

TEST_F(AppWindowTest, MadeOnceWithItsControlsAndOpenedMaximisedOnTheScreen) {
  EXPECT_EQ(&AppWindow::Get(), w);
  EXPECT_EQ(Globals::wnd, w);
  EXPECT_EQ(Globals::can, &w->Canvas());
  EXPECT_TRUE(w->Maximized);
  EXPECT_EQ(w->Width, 1281);
  EXPECT_EQ(w->Height, 800);
  EXPECT_FALSE(w->HTML2().Visible);
  EXPECT_FALSE(w->EditF().Visible);
  EXPECT_FALSE(w->MyCanvas1().Enabled);
  EXPECT_EQ(w->HTML2().Parent, "HTML1");
  EXPECT_EQ(w->Listbox1().Parent, "MyCanvas1");
  EXPECT_EQ(w->Listbox2().Parent, "MyCanvas1");
  // The mask has 22 places, far more than the prompt "x = ?" checked next, which is five
  // characters long.
  EXPECT_EQ(w->EditF().Mask, std::string(22, '#'));
  EXPECT_EQ(w->EditF().Caption, "x = ?");
  EXPECT_TRUE(w->FkwFile.empty());
  EXPECT_FALSE(w->drapanim);
  EXPECT_FALSE(w->drapg);
  EXPECT_EQ(w->BackColor.value, Color::RGB(127, 50, 162).value);
  EXPECT_EQ(w->Title, "PageTitre");
  // Laid out for the title page: the HTML pane alone.
  EXPECT_FALSE(w->MyCanvas1().Visible);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(w->HTML1().Width, 1281);
  // The movement buttons placed from the screen's width before maximising.
  EXPECT_EQ(w->Modif().Left, 640 + 100);
  // The middle of the 1281 screen is 640 by integer division, so Modif stands at 740 and Zoo at
  // 1140.
  EXPECT_EQ(w->Zoo().Left, 640 + 500);
}

TEST_F(AppWindowTest, ResizingLaysOutTheCanvasAndTheHtmlPane) {
  // The layout of a figure page, without its figure.
  App->FileName = "Vorlas1_1";
  // Called directly instead of through a page title, hence the file name set by hand just above:
  // the resize below lays the window out again for the page then current.
  w->RevoirConfig("Vorlas1_1");
  w->Width = 1281;
  w->Height = 800;
  w->Event_Resized();
  const WindowControl& c = w->MyCanvas1();
  EXPECT_EQ(c.Top, 30);
  EXPECT_EQ(c.Width, 640);
  EXPECT_EQ(c.Height, 770);
  // The canvas takes half the width rounded down, 1281 / 2 = 640, and is set against the right
  // edge: 1281 - 640 = 641. The HTML pane takes 640 from the left, so one pixel column, 640, lies
  // between them. The height is 800 less the 30 of the button row.
  EXPECT_EQ(c.Left, 641);
  EXPECT_EQ(w->Canvas().Width, 640);
  EXPECT_EQ(w->HTML1().Width, 640);
  EXPECT_EQ(w->HTML1().Height, 800);
  EXPECT_EQ(w->HTML1().Left, 0);
  // No document, game or picture: the canvas hides.
  EXPECT_FALSE(c.Visible);

  ShowPage("PageTitre");
  // On a full page the HTML pane keeps the screen's width, 1281, whatever the window's, while the
  // canvas, though hidden, still follows the window: 900 / 2 = 450.
  w->Width = 900;
  w->Event_Resized();
  EXPECT_EQ(w->HTML1().Width, 1281);
  EXPECT_EQ(w->MyCanvas1().Width, 450);
}

TEST_F(AppWindowTest, FullPagesHideTheCanvasAndSplitPagesShowIt) {
  // The last entry repeats the title page in small letters: page names are matched without regard
  // to case.
  for (const char* page : {"TDM", "PageTitre", "Vorlas6_0", "Vorlas0_4", "Vorlas14_1", "pagetitre"}) {
    w->RevoirConfig(page);
    EXPECT_FALSE(w->MyCanvas1().Visible) << page;
    EXPECT_EQ(w->HTML1().Width, 1281) << page;
    EXPECT_TRUE(Shown().empty()) << page;
  }
  w->RevoirConfig("Vorlas1_1");
  // The layout alone shows the canvas, with no document at all. It is the resize event, in the
  // test before, that hides it when there is nothing to draw.
  EXPECT_TRUE(w->MyCanvas1().Visible);
  EXPECT_TRUE(w->MyCanvas1().Enabled);
  EXPECT_EQ(w->HTML1().Width, 640);
}

TEST_F(AppWindowTest, TitleShowsPageOperationAndChanges) {
  ShowPage("Vorlas17_2");
  EXPECT_EQ(w->Title, "Vorlas17_2");
  WindContent& doc = testworld::NewDocument();
  doc.modified = true;
  // Setting modified does not touch the title by itself; the asterisk appears at the next
  // refreshtitle.
  w->refreshtitle();
  EXPECT_EQ(w->Title, "Vorlas17_2*");
  w->drapanim = true;
  w->refreshtitle();
  EXPECT_EQ(w->Title, "Vorlas17_2*") << "no operation, no animation mark";
  Operation plain;
  doc.CurrentOperation = &plain;
  w->refreshtitle();
  // The parts come in a fixed order: page, then "--" with the operation's name or " Animer" in its
  // place, then the asterisk. Animation mode therefore hides the name of the operation.
  EXPECT_EQ(w->Title, "Vorlas17_2-- Animer*");
  w->drapanim = false;
  w->refreshtitle();
  EXPECT_EQ(w->Title, "Vorlas17_2--Operation*");
  // The operation is a local of this test and is destroyed before the document, so the pointer to
  // it is cleared first.
  doc.CurrentOperation = nullptr;
}

TEST_F(AppWindowTest, NewOperationsWaitForAnimationsAndUnfinishedOperations) {
  WindContent& doc = testworld::NewDocument();
  EXPECT_TRUE(w->mousedispo());
  CodedOperation op(21);
  doc.CurrentOperation = &op;
  op.Finished = false;
  EXPECT_FALSE(w->mousedispo());
  op.Finished = true;
  EXPECT_TRUE(w->mousedispo());
  // A running timer is enough to refuse a new operation: the current one is removed on the next
  // line and the answer is still no.
  Globals::dret = std::make_unique<Timer>();
  doc.CurrentOperation = nullptr;
  EXPECT_FALSE(w->mousedispo());
  // The timer is global and would make the next test's buttons refuse to act.
  Globals::dret = nullptr;
}

TEST_F(AppWindowTest, FigureAndOtherLayoutsByPage) {
  struct Case {
    const char* page;
    // What LayoutKind gives for the title: 1 for figure pages, 3 for the function graphs, and 0
    // for the game pages, whose rows differ from page to page.
    std::int64_t kind;
    std::vector<std::string> shown;
    std::vector<std::pair<const char*, int>> lefts;  // offsets from M
  };
  // Half of 1281, rounded down. An offset of 151 for Rot on Vorlas3_1 thus means a left edge at
  // 791.
  const int m = 640;
  const std::vector<Case> cases = {
      {"Vorlas5_3", 1, {"Anim", "Modif", "Glis", "Rot", "Ret", "Zoo"}, {{"Anim", 0}, {"Modif", 100}, {"Zoo", 500}}},
      {"Vorlas13_2", 1, {"Modif", "Glis", "Rot", "Ret", "Zoo"}, {{"Modif", 100}, {"Glis", 200}}},
      {"Vorlas10_1", 1, {"Glis", "Rot", "Ret", "Zoo"}, {{"Glis", 200}, {"Zoo", 500}}},
      {"Vorlas13_5", 2, {}, {}},
      {"Vorlas9_1", 3, {"Modif"}, {{"Modif", 0}}},
      {"Vorlas3_1", 0, {"Glis", "Rot", "Ret"}, {{"Glis", 0}, {"Rot", 151}, {"Ret", 252}}},
      {"Vorlas3_2", 0, {"Modif", "Glis", "Rot", "Ret", "Zoo"}, {{"Modif", 0}, {"Glis", 71}, {"Zoo", 474}}},
      {"Vorlas3_3", 0, {}, {}},
      {"Vorlas17_2", 0, {"Fig", "Modif", "Glis", "Rot", "Ret", "Zoo"}, {{"Modif", 74}, {"Zoo", 548}}},
      {"Vorlas4_1", 0, {"Fig", "Glis", "Ret", "EditF"}, {{"Glis", 74}, {"EditF", 376}}},
      {"Vorlas4_2", 0, {"Fig", "Modif", "Glis", "Ret", "EditF"}, {{"Modif", 0}, {"Fig", 111}, {"EditF", 487}}},
      {"Vorlas4_3", 0, {"Fig", "Glis", "Ret", "Zoo"}, {{"Zoo", 376}}},
  };
  // The pages follow one another on the same window with no reset, so each case also checks that
  // the controls of the page before were hidden. Vorlas13_5, with nothing to show, comes right
  // after a page with four buttons.
  for (const Case& c : cases) {
    ShowPage(c.page);
    EXPECT_EQ(AppWindow::LayoutKind(c.page), c.kind) << c.page;
    EXPECT_EQ(Shown(), c.shown) << c.page;
    for (auto [name, offset] : c.lefts) EXPECT_EQ(w->Control(name)->Left, m + offset) << c.page << " " << name;
  }
  // A title without "_" has the empty prefix, whatever activity it spells:
  // a figure page, as its loader takes it.
  for (const char* title : {"Vorlas9", "Vorlas4", "Vorlas17", "Vorlas13"})
    EXPECT_EQ(AppWindow::LayoutKind(title), 1) << title;
  ShowPage("Vorlas4_2");
  EXPECT_EQ(w->Modif().Caption, "Dimension");
  // The wider button explains the offset of 111 for Fig in the table: 110 for Modif and one pixel
  // between them.
  EXPECT_EQ(w->Modif().Width, 110);
  EXPECT_EQ(w->Fig().Caption, "Noeud");
  EXPECT_EQ(w->EditF().Top, 0);
  // Straight on to the function graphs: the answer field stays.
  ShowPage("Vorlas9_1");
  // On Vorlas9_1 the field is left from Vorlas4_2. The table above does not show this, since there
  // Vorlas9_1 is reached from a page without the field.
  EXPECT_TRUE(w->EditF().Visible);
  EXPECT_EQ(w->Modif().Width, 100);
  // Back to a figure: the movement captions and sizes come back.
  ShowPage("Vorlas1_1");
  EXPECT_EQ(w->Modif().Caption, "Modifier");
  EXPECT_EQ(w->Glis().Width, 100);
  EXPECT_EQ(w->Glis().Height, 30);
  // An unknown kind changes nothing.
  const auto before = Shown();
  // The kind is outside those LayoutKind gave above, and the row must stay as the figure page left
  // it.
  w->FixerBoutons(7, "1");
  EXPECT_EQ(Shown(), before);
}

// A window narrower than a row (a netbook's 1024): the row's places shrink
// so that its last control ends on the window, in the order and from the
// middle as laid out; a window wide enough keeps the sizes of the layout.
TEST_F(AppWindowTest, RowsFitAWindowNarrowerThanThem) {
  struct Case {
    const char* page;
    // The order on the screen, which the loop below depends on. It is not the order of Shown: on
    // Vorlas4_2 Modif comes before Fig.
    std::vector<const char*> row;  // left to right
  };
  const std::vector<Case> cases = {
      {"Vorlas5_3", {"Anim", "Modif", "Glis", "Rot", "Ret", "Zoo"}},
      {"Vorlas1_1", {"Modif", "Glis", "Rot", "Ret", "Zoo"}},
      {"Vorlas3_2", {"Modif", "Glis", "Rot", "Ret", "Zoo"}},
      {"Vorlas17_2", {"Fig", "Modif", "Glis", "Rot", "Ret", "Zoo"}},
      {"Vorlas4_1", {"Fig", "Glis", "Ret", "EditF"}},
      {"Vorlas4_2", {"Modif", "Fig", "Glis", "Ret", "EditF"}},
  };
  // At full size the row of Vorlas5_3 needs 600 pixels from the middle, its last button being at
  // offset 500 and 100 wide. At 1024 it would end at 512 + 600 = 1112, and at 900 at 450 + 600 =
  // 1050, both past the edge.
  for (const int width : {1024, 900}) {
    w->Width = width;
    w->Event_Resized();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.page) + " at " + std::to_string(width));
      ShowPage(c.page);
      const WindowControl* last = w->Control(c.row.back());
      EXPECT_LE(last->Left + last->Width, width);
      // The running limit starts at the middle of the window and moves to the right edge of each
      // control, so a control that overlaps the one before it or comes out of order fails the
      // check on Left.
      int left = width / 2;
      for (const char* name : c.row) {
        const WindowControl* b = w->Control(name);
        EXPECT_TRUE(b->Visible) << name;
        EXPECT_GE(b->Left, left) << name;
        // A lower bound on the shrinking: without it a row of buttons too narrow to use would
        // pass.
        EXPECT_GT(b->Width, 40) << name;
        left = b->Left + b->Width;
      }
    }
  }
  w->Width = 1281;
  w->Event_Resized();
  ShowPage("Vorlas17_2");
  // Back at 1281 the row fits as laid out, 640 + 548 + 80 = 1268, so the width must be the full 80
  // again and not one kept from the narrow window.
  EXPECT_EQ(w->Zoo().Width, 80);
  ShowPage("Vorlas1_1");
  EXPECT_EQ(w->Zoo().Left, 640 + 500);
  EXPECT_EQ(w->Zoo().Width, 100);
}

TEST_F(AppWindowTest, FlowchartValidationButtonIsCentredOnTheCanvas) {
  w->Width = 1281;
  w->Event_Resized();
  ShowPage("Vorlas8_1");
  EXPECT_EQ(Shown(), std::vector<std::string>{"Rot"});
  // That is 885, or 75 to the left of 960, which is the middle of the right half: 640 + 320.
  EXPECT_EQ(w->Rot().Left, 640 / 2 + 640 - 75);
}

TEST_F(AppWindowTest, MovementButtonsInstallTheirOperations) {
  WindContent& doc = FigurePage();
  struct Case {
    // A lambda without captures converts to a plain function pointer, so each button press can
    // stand in the table beside the code it must install.
    void (*press)(AppWindow&);
    std::int64_t code;
  };
  const Case cases[] = {{[](AppWindow& a) { a.Modif_Action(); }, 21},
                        {[](AppWindow& a) { a.Glis_Action(); }, 20},
                        {[](AppWindow& a) { a.Rot_Action(); }, 23},
                        {[](AppWindow& a) { a.Ret_Action(); }, 16},
                        {[](AppWindow& a) { a.Zoo_Action(); }, 22}};
  for (const Case& c : cases) {
    c.press(*w);
    ASSERT_NE(doc.CurrentOperation, nullptr);
    EXPECT_EQ(doc.CurrentOperation->OpId, c.code);
    // The title is checked without a call to refreshtitle here: a button renews it by itself.
    EXPECT_EQ(w->Title, "Vorlas1_1--Op" + std::to_string(c.code));
  }
  // Animer: the point drag in animation mode, which the next Modifier keeps.
  w->Anim_Action();
  EXPECT_TRUE(w->drapanim);
  // Animer installs the same operation as Modifier, code 21. What sets it apart is drapanim, and
  // through it the title.
  EXPECT_EQ(doc.CurrentOperation->OpId, 21);
  EXPECT_EQ(w->Title, "Vorlas1_1-- Animer");
  w->Modif_Action();
  EXPECT_EQ(w->Title, "Vorlas1_1-- Animer");
}

TEST_F(AppWindowTest, MovementButtonsRespectTheirGuards) {
  WindContent& doc = FigurePage();
  w->Rot_Action();
  // Kept to compare identity, not code: the two refused presses must leave this very object in
  // place.
  Operation* turning = doc.CurrentOperation;
  // While an animation runs, Modifier and Glisser change nothing...
  Globals::dret = std::make_unique<Timer>();
  w->Modif_Action();
  w->Glis_Action();
  EXPECT_EQ(doc.CurrentOperation, turning);
  // ... while Retourner replaces the operation at once.
  w->Ret_Action();
  EXPECT_EQ(doc.CurrentOperation->OpId, 16);
  Globals::dret = nullptr;
  // An unfinished operation blocks Modifier, except on the function graphs.
  doc.CurrentOperation->Finished = false;
  w->Modif_Action();
  EXPECT_EQ(doc.CurrentOperation->OpId, 16);
  // The name is set without showing the page, so that the document and its unfinished operation
  // stay as they are and the page name is the one thing that changes.
  App->FileName = "Vorlas9_2";
  w->Modif_Action();
  EXPECT_EQ(doc.CurrentOperation->OpId, 21);
  // An operation nobody has built yet: the button does nothing.
  AppWindow::OperationMakers().erase(23);
  // With code 23 taken out of the table the press is ignored and operation 21, installed just
  // before, stays current.
  w->Rot_Action();
  EXPECT_EQ(doc.CurrentOperation->OpId, 21);
}

// A day of tools chosen on one figure: each replaced tool goes, but while an
// animation runs, which may tick on one of those it outlived.
TEST_F(AppWindowTest, AToolReplacedIsLetGoOfUnlessAnAnimationMayStillTickOnIt) {
  WindContent& doc = FigurePage();
  const int before = CodedOperation::alive;
  for (int i = 0; i < 50; ++i) {
    w->Modif_Action();
    w->Rot_Action();
    w->Zoo_Action();
  }
  // After 150 presses one operation is left, the last one, made by Zoo with code 22.
  EXPECT_EQ(CodedOperation::alive, before + 1);
  ASSERT_NE(doc.CurrentOperation, nullptr);
  EXPECT_EQ(doc.CurrentOperation->OpId, 22);
  // A contextual click ends the tool: nothing is current, the next one
  // takes its place.
  doc.CurrentOperation = nullptr;
  w->Rot_Action();
  // Clearing the current operation did not make the window forget the tool it had made. The Zoo
  // tool goes when Rot takes its place, so the count stays at one.
  EXPECT_EQ(CodedOperation::alive, before + 1);

  Globals::dret = std::make_unique<Timer>();
  w->Ret_Action();
  w->Zoo_Action();
  // Three are alive: the Rot tool from before the timer, the Ret tool that replaced it and the Zoo
  // tool now current. With a timer running, the replaced ones are kept.
  EXPECT_EQ(CodedOperation::alive, before + 3);
  Globals::dret = nullptr;
  w->Rot_Action();
  // The first press after the animation lets all three go and installs a new one, so tools kept
  // back do not pile up.
  EXPECT_EQ(CodedOperation::alive, before + 1);
  EXPECT_EQ(doc.CurrentOperation->OpId, 23);
}

TEST_F(AppWindowTest, AloneInItsDocumentTheAxesCannotBeTurnedFlippedOrZoomed) {
  ShowPage("Vorlas1_1");
  WindContent& doc = testworld::NewDocument();
  App->drapfkw = true;
  // The axes are the sole shape here. FigurePage is not used because its segment would lift the
  // refusal.
  doc.Addshape(doc.TheObjects.make<Repere>());
  using Press = void (*)(AppWindow&);
  const Press presses[] = {[](AppWindow& a) { a.Rot_Action(); }, [](AppWindow& a) { a.Ret_Action(); },
                           [](AppWindow& a) { a.Zoo_Action(); }};
  for (Press press : presses) {
    press(*w);
    EXPECT_EQ(doc.CurrentOperation, nullptr);
  }
  // The refusal concerns the three movements above; dragging points is still allowed on the axes
  // alone.
  w->Modif_Action();
  EXPECT_NE(doc.CurrentOperation, nullptr);
}

TEST_F(AppWindowTest, GamePanelButtonsPlayValidateAndRestart) {
  GamePage("Vorlas3_1", MakeGame<kPrCro>(3));
  Globals::Tai = 3;
  w->Glis_Action();
  // The name comes from a game made by the button: the one passed to GamePage was logged before
  // the log was reset.
  EXPECT_EQ(Log().kind, "JeuPrCro");
  EXPECT_EQ(Log().jouer, 1);
  w->Rot_Action();
  EXPECT_EQ(Log().valider, 1);
  w->Ret_Action();
  // Recommencer plays again, which takes the count from 1 to 2; Valider in between did not add to
  // it.
  EXPECT_EQ(Log().jouer, 2);

  GamePage("Vorlas4_1", MakeGame<kCompTre>(2));
  w->EditF().Caption = "12";
  w->Ret_Action();
  // The pupil's old answer gives way to the prompt as the game restarts.
  EXPECT_EQ(w->EditF().Caption, "x = ?");
  EXPECT_EQ(Log().jouer, 1);

  // Recommencer on the divisor game only restarts a divisor game.
  GamePage("Vorlas4_3", MakeGame<kPrCro>(3));
  // Read after GamePage has reset the log, so any play counted later comes from the press.
  const int played = Log().jouer;
  w->Ret_Action();
  EXPECT_EQ(Log().jouer, played);

  // Nouveau Jeu on the cube puzzle makes one whatever the size.
  GamePage("Vorlas17_1", nullptr);
  // A size of 0 is no size from the list, and the cube puzzle is made all the same.
  Globals::Tai = 0;
  w->Glis_Action();
  EXPECT_EQ(Log().kind, "JeuPrCub");
  EXPECT_NE(App->CurrentJeu, nullptr);
}

TEST_F(AppWindowTest, SizeAndLevelListsStartTheChosenGames) {
  GamePage("Vorlas17_2", MakeGame<kPrCub>(3));
  w->Modif_Action();
  // Pressed twice so that the rows below show that the list is filled afresh each time; rows added
  // to the old ones would give 3, 6, 3, 6.
  w->Modif_Action();
  EXPECT_EQ(w->Listbox1().Rows, (std::vector<std::string>{"3", "6"}));
  EXPECT_TRUE(w->Listbox1().Visible);
  EXPECT_FALSE(w->Listbox1_CellClick(1, 0, 0, 0));
  // Row 1 is the second entry, "6". The click sets the size and closes the list.
  EXPECT_EQ(Globals::Tai, 6);
  EXPECT_FALSE(w->Listbox1().Visible);
  w->Fig_Action();
  EXPECT_EQ(w->Listbox2().Rows, (std::vector<std::string>{"1", "2"}));
  // The list's height follows its rows at 25 pixels each: 50 for two levels here, 75 for the three
  // of the divisor game below.
  EXPECT_EQ(w->Listbox2().Height, 50);
  w->Listbox2_CellClick(1, 0, 0, 0);
  EXPECT_EQ(Globals::Niv, 2);
  EXPECT_EQ(Log().kind, "JeuPrCub");
  // The size chosen earlier from the first list is still in Globals::Tai, and choosing the level
  // makes the game with it.
  EXPECT_EQ(Log().size, 6);

  GamePage("Vorlas4_3", MakeGame<kInterdit>(2));
  w->Fig_Action();
  EXPECT_EQ(w->Listbox2().Height, 75);
  for (std::int64_t row : {0, 1, 2}) {
    w->Listbox2_CellClick(row, 0, 0, 0);
    EXPECT_EQ(Log().kind, "JeuInterdit");
    // On this page the row gives the size directly: rows 0, 1 and 2 make games of size 2, 3 and 4.
    EXPECT_EQ(Log().size, 2 + row);
  }
  // A row past the end of the list changes nothing: the size stays at the 4 set by row 2.
  w->Listbox2_CellClick(7, 0, 0, 0);
  EXPECT_EQ(Globals::Tai, 4);

  GamePage("Vorlas3_2", MakeGame<kPrCro>(3));
  w->Listbox1_CellClick(1, 0, 0, 0);
  EXPECT_EQ(Log().size, 4);

  // A game nobody has built yet: the click starts nothing.
  AppWindow::GameMakers().erase("JeuPrCro");
  const int played = Log().jouer;
  w->Listbox1_CellClick(0, 0, 0, 0);
  EXPECT_EQ(Log().jouer, played);

  GamePage("Vorlas8_1", nullptr);
  Log().kind.clear();
  w->Listbox1().Visible = true;
  // This page has no game to start from the size list, yet the click still closes the list.
  w->Listbox1_CellClick(0, 0, 0, 0);
  EXPECT_TRUE(Log().kind.empty());
  EXPECT_FALSE(w->Listbox1().Visible);
}

TEST_F(AppWindowTest, HelpPageTogglesAndFreezesThePage) {
  GamePage("Vorlas3_2", MakeGame<kPrCro>(3));
  // On this page the Zoo button opens and closes the help, where on a figure page it installs the
  // zoom.
  w->Zoo_Action();
  EXPECT_TRUE(App->draphelp);
  EXPECT_TRUE(w->HTML2().Visible);
  EXPECT_EQ(w->HTML2().Width, w->HTML1().Width);
  EXPECT_EQ(w->HTML2().Top, 0);
  ShowPage("Vorlas5_1");
  // While the help is open a new page title is ignored: the page name and the running game both
  // stay.
  EXPECT_EQ(App->FileName, "Vorlas3_2");
  EXPECT_NE(App->CurrentJeu, nullptr);
  w->Zoo_Action();
  EXPECT_FALSE(App->draphelp);
  EXPECT_FALSE(w->HTML2().Visible);
}

TEST_F(AppWindowTest, AnswerFieldClearsItsPromptAndValidatesOnReturn) {
  RecordingWindowHost host;
  w->SetHost(&host);
  w->EditF_MouseEnter();
  EXPECT_EQ(w->EditF().Caption, "");
  w->EditF().Caption = "12";
  // The field is emptied on entry when it holds the prompt and not otherwise; an answer already
  // typed must survive the mouse passing over it.
  w->EditF_MouseEnter();
  EXPECT_EQ(w->EditF().Caption, "12");
  EXPECT_FALSE(w->EditF_KeyDown("\r")) << "no game: the field takes Return";
  GamePage("Vorlas4_1", MakeGame<kCompTre>(2));
  // True means that the window has used the key. Other keys, such as the "5" below, return false
  // so that the field can take them as text.
  EXPECT_TRUE(w->EditF_KeyDown("\r"));
  EXPECT_EQ(Log().valider, 1);
  EXPECT_FALSE(w->EditF_KeyDown("5"));
  // The host is a local, so the window, which outlives this test's body, is detached from it
  // first.
  w->SetHost(nullptr);
}

TEST_F(AppWindowTest, KeysChangeDecimalsAreaModeAndCycleCandidates) {
  WindContent& doc = FigurePage();
  EXPECT_TRUE(w->Event_KeyDown("*"));
  EXPECT_EQ(doc.ndec, 3);
  // Five steps down from 3 would reach -2; the number of decimals stops at 0.
  for (int i = 0; i < 5; ++i) w->Event_KeyDown("$");
  EXPECT_EQ(doc.ndec, 0);
  // Character 7 is control-G. It is a toggle: the first press turns drapg on and the second off.
  w->Event_KeyDown("\x07");
  EXPECT_TRUE(w->drapg);
  w->Event_KeyDown("\x07");
  EXPECT_FALSE(w->drapg);
  CodedOperation op(21);
  doc.CurrentOperation = &op;
  w->Event_KeyDown(" ");
  EXPECT_EQ(op.wheels, 1);
  doc.CurrentOperation = nullptr;
  const Color bg = w->BackColor;
  // A capital "C" is not the inversion key, so letters are matched with their case here. Keys
  // without a meaning are still reported as used.
  for (const char* other : {"C", "d", "q"}) EXPECT_TRUE(w->Event_KeyDown(other));
  EXPECT_EQ(w->BackColor.value, bg.value);
  EXPECT_EQ(doc.ndec, 0);
  // Control-U with the dialog cancelled: no file, nothing written.
  Headless().ScriptCancel();
  w->Event_KeyDown("\x15");
  // Cancelling leaves the document as it was, without a file, so a later save has no name to fall
  // back on.
  EXPECT_TRUE(doc.Currentfile.IsNull());
}

TEST_F(AppWindowTest, KeysWithoutADocumentTouchNoDocument) {
  for (const char* key : {"*", "$", " ", "+", "-", "0", "c", "\x15"}) EXPECT_TRUE(w->Event_KeyDown(key)) << key;
  EXPECT_EQ(Globals::CurrentContent, nullptr);
}

// "c" and control-U act on the figure shown: a document kept behind a full
// page or a game is none.
TEST_F(AppWindowTest, InversionAndSaveKeysTouchNothingWithoutAShownFigure) {
  WindContent& doc = FigurePage();
  Shape* seg = doc.TheObjects.item(doc.TheObjects.count() - 1);
  const Color segBorder = seg->Bordercolor->col;
  const Color back = w->BackColor;
  for (const char* page : {"TDM", "Vorlas2_0", "Vorlas3_1"}) {
    ShowPage(page);
    // This is the point of the test: the current document is not null on these pages, so the keys
    // have to look at whether a figure is shown and not at the pointer alone.
    ASSERT_EQ(Globals::CurrentContent, &doc) << page << ": the unchanged document stays behind";
    w->Event_KeyDown("c");
    w->Event_KeyDown("\x15");
    EXPECT_EQ(w->BackColor.value, back.value) << page;
    EXPECT_EQ(seg->Bordercolor->col.value, segBorder.value) << page;
    EXPECT_EQ(Globals::can->Background.value, 0xF7F7E5u) << page;
    EXPECT_TRUE(Headless().SaveProposals().empty()) << page << ": no save dialog";
  }
  FigurePage("Vorlas1_2");
  // The same key on a page with its figure shown does act, which proves that the loop above did
  // not pass merely because the key was dead.
  w->Event_KeyDown("c");
  EXPECT_NE(w->BackColor.value, back.value) << "a shown figure is inverted";
}

// Control-U proposes the file in the folder where the pupil's copy of the
// shown figure goes; once saved, the title no longer marks it changed.
TEST_F(AppWindowTest, SavingUnderANameStartsInThePupilsFolderAndShowsTheFigureSaved) {
  WindContent& doc = FigurePage();
  // The document's file lies in the program's folder, as a shipped activity does, while the dialog
  // must propose the pupil's folder of the same name.
  doc.Currentfile = FolderItem(App->appfolder.FsPath() / "Vorlas1" / "Vorlas1_1.fkw");
  w->FkwFile = "Vorlas1_1.fkw";
  doc.modified = true;
  w->refreshtitle();
  ASSERT_EQ(w->Title, "Vorlas1_1*");
  const fs::path pupils = testworld::DocumentsFolder() / "Vorlas1";
  // First the dialog is cancelled, then answered below, on the same document. The title must keep
  // its asterisk after the first and lose it after the second.
  Headless().ScriptCancel();
  w->Event_KeyDown("\x15");
  ASSERT_EQ(Headless().SaveProposals().size(), 1u);
  EXPECT_EQ(Headless().SaveProposals()[0], (pupils / "Vorlas1_1.fkw").string());
  EXPECT_FALSE(fs::exists(pupils)) << "the folder made for the dialog goes with nothing saved in it";
  EXPECT_EQ(w->Title, "Vorlas1_1*");
  Headless().ScriptAnswer((pupils / "mine").string());
  w->Event_KeyDown("\x15");
  // The answer was "mine" with no extension, and the file gets .fkw.
  EXPECT_TRUE(fs::is_regular_file(pupils / "mine.fkw"));
  EXPECT_EQ(w->Title, "Vorlas1_1");
}

// The inversion takes the canvas's own colour with the figure's: the
// complemented figure stands out from it as much as before.
TEST_F(AppWindowTest, AfterTheInversionTheFigureStaysReadableOnTheCanvas) {
  WindContent& doc = FigurePage();
  Shape* seg = doc.TheObjects.item(doc.TheObjects.count() - 1);
  // Perceived lightness with the usual weights for red, green and blue. They add up to 1, so the
  // complement turns a lightness L into 255 - L, and the gap between two complemented colours
  // stays the same.
  auto light = [](Color c) { return 0.299 * c.Red() + 0.587 * c.Green() + 0.114 * c.Blue(); };
  auto contrast = [&] { return std::abs(light(seg->Bordercolor->col) - light(Globals::can->Background)); };
  const double before = contrast();
  // The canvas colour 0xF7F7E5 has a lightness of about 245, so a black line stands about 245 away
  // from it. Without this check two equal low contrasts would pass the comparison below.
  ASSERT_GT(before, 200);
  w->Event_KeyDown("c");
  EXPECT_NEAR(contrast(), before, 1);
  EXPECT_NEAR(std::abs(light(Config().Bordercolor.col) - light(Globals::can->Background)), before, 1)
      << "the help line and new shapes too";
  w->Event_KeyDown("c");
  EXPECT_EQ(Globals::can->Background.value, 0xF7F7E5u);
}

TEST_F(AppWindowTest, FontKeysStepTheTextSizeAndTheLabels) {
  WindContent& doc = FigurePage();
  Shape* seg = doc.TheObjects.item(doc.TheObjects.count() - 1);
  auto label = std::make_shared<Etiq>();
  label->SetSize(18);
  seg->EditRare().Labs.edit().AddObject(label);
  for (int i = 0; i < 3; ++i) w->Event_KeyDown("+");
  // Each "+" adds 1 to the text size, from 12 to 15, and 2 to a label, from 18 to 24.
  EXPECT_EQ(Config().TextSize, 15);
  EXPECT_EQ(label->TextSize(), 24);
  EXPECT_EQ(w->Modif().TextSize, 15);
  EXPECT_EQ(w->Fig().TextSize, 20) << "Figures and Animer keep their size";
  w->Event_KeyDown("0");
  EXPECT_EQ(Config().TextSize, 12);
  // The reset brings back the general text size, but labels keep what the steps gave them.
  EXPECT_EQ(label->TextSize(), 24);
  for (int i = 0; i < 8; ++i) w->Event_KeyDown("-");
  // Eight steps of 2 down from 24 would give 8; labels stop at 10.
  EXPECT_EQ(label->TextSize(), 10);
  // The two bytes are one character in UTF-8, and it acts as "0" does: the size had gone down to 4
  // and is 12 again.
  w->Event_KeyDown("\xc3\xa0");  // à
  EXPECT_EQ(Config().TextSize, 12);
  for (int i = 0; i < 20; ++i) w->Event_KeyDown("-");
  // Twenty steps down from 12 would go below zero; the size stops at 1, and the movement buttons
  // follow it.
  EXPECT_EQ(Config().TextSize, 1);
  EXPECT_EQ(w->Zoo().TextSize, 1);
}

TEST_F(AppWindowTest, ColourInversionTwiceGivesEveryColourBack) {
  WindContent& doc = FigurePage();
  Shape* seg = doc.TheObjects.item(doc.TheObjects.count() - 1);
  auto label = std::make_shared<Etiq>();
  label->SetColor(Couleur(10, 20, 30).col);
  seg->EditRare().Labs.edit().AddObject(label);
  // A segment without points of its own would have no front element, hence the null kept here and
  // tested below.
  Point* vertex = seg->Childs.empty() ? nullptr : seg->Childs.front();
  const Color border = Config().Bordercolor.col;
  const Color segBorder = seg->Bordercolor->col;
  const Color segFill = seg->Fillcolor->col;

  w->Event_KeyDown("c");
  EXPECT_EQ(w->BackColor.value, 0xFFFFFFu);
  EXPECT_EQ(Config().Bordercolor.col.value, Couleur(border).comp().col.value);
  EXPECT_EQ(seg->Bordercolor->col.value, Couleur(segBorder).comp().col.value);
  EXPECT_EQ(seg->Fillcolor->col.value, Couleur(segFill).comp().col.value);
  // Each component becomes 255 less itself: 10, 20, 30 give 245, 235, 225.
  EXPECT_EQ(label->FillColor().value, Couleur(245, 235, 225).col.value);

  w->Event_KeyDown("c");
  // The window's own background is the exception to the return: it goes to white, then black, and
  // not back to the violet it was opened with.
  EXPECT_EQ(w->BackColor.value, 0x000000u);
  EXPECT_EQ(Config().Bordercolor.col.value, border.value);
  EXPECT_EQ(seg->Bordercolor->col.value, segBorder.value);
  EXPECT_EQ(seg->Fillcolor->col.value, segFill.value);
  EXPECT_EQ(label->FillColor().value, Couleur(10, 20, 30).col.value);
  if (vertex) {
    EXPECT_TRUE(vertex->colsw);
  }
  w->Switchcolors();
  EXPECT_EQ(w->BackColor.value, 0xFFFFFFu);
}

TEST_F(AppWindowTest, ColourInversionComplementsAPolygonsSideColours) {
  WindContent& doc = FigurePage();
  auto* tri = doc.TheObjects.make<Polygon>(nBpoint({BasicPoint(0, 0), BasicPoint(4, 0), BasicPoint(0, 3)}));
  doc.Addshape(tri);
  // The three sides are read by index below, so the number of points has to be certain first.
  ASSERT_EQ(tri->npts, 3);
  tri->colcotes = std::vector<Couleur>{Couleur(10, 20, 30), Couleur(200, 100, 0), Couleur(0, 0, 0)};
  w->Switchcolors();
  EXPECT_EQ(tri->colcotes[0].col.value, Couleur(245, 235, 225).col.value);
  // For the second side, 255 - 200 = 55, 255 - 100 = 155 and 255 - 0 = 255.
  EXPECT_EQ(tri->colcotes[1].col.value, Couleur(55, 155, 255).col.value);
  EXPECT_EQ(tri->colcotes[2].col.value, Couleur(255, 255, 255).col.value);
  w->Switchcolors();
  EXPECT_EQ(tri->colcotes[0].col.value, Couleur(10, 20, 30).col.value);
}

TEST_F(AppWindowTest, ColourPickerInstallsTheColourOperationWhenAllowed) {
  WindContent& doc = FigurePage();
  // Static, because the maker below is a lambda without captures and could not reach ordinary
  // locals. They are written when the window calls it.
  static Couleur picked;
  static bool border = false;
  AppWindow::ColorChangeMaker() = [](bool bord, const Couleur& c) -> std::unique_ptr<Operation> {
    picked = c;
    border = bord;
    return std::make_unique<CodedOperation>(12);
  };
  // Cancelling the picker must not call the maker at all; the same call with an answer then
  // installs the operation.
  Headless().ScriptCancel();
  w->colorchange(true);
  EXPECT_EQ(doc.CurrentOperation, nullptr);
  Headless().ScriptAnswer(Color::RGB(1, 2, 3));
  w->colorchange(true);
  ASSERT_NE(doc.CurrentOperation, nullptr);
  EXPECT_EQ(doc.CurrentOperation->OpId, 12);
  EXPECT_EQ(picked.col.value, Color::RGB(1, 2, 3).value);
  EXPECT_TRUE(border);
  EXPECT_EQ(Headless().Prompts().back(), "Choisis une couleur");
  // An unfinished operation: no picker.
  doc.CurrentOperation->Finished = false;
  // No answer is scripted for this second call. The count of prompts shows that the picker was not
  // opened.
  const auto prompts = Headless().Prompts().size();
  w->colorchange(false);
  EXPECT_EQ(Headless().Prompts().size(), prompts);
}

TEST_F(AppWindowTest, OpeningFilesByType) {
  testworld::NewDocument();
  const fs::path dir = testworld::DocumentsFolder();
  std::ofstream(dir / "Carre.fkw") << "<KW/>";
  std::ofstream(dir / "notes.txt") << "x";
  w->OpenFile(FolderItem(dir / "notes.txt"));
  EXPECT_EQ(Headless().Messages().back(), "Fichier non valide.");
  // FkwFile changes on a successful opening alone, so it stays empty after both the wrong type and
  // the missing file.
  EXPECT_TRUE(w->FkwFile.empty());
  w->OpenFile(FolderItem(dir / "Missing.fkw"));
  EXPECT_NE(Headless().Messages().back().find("Missing.fkw"), std::string::npos);
  EXPECT_TRUE(w->FkwFile.empty());
  w->OpenFile(FolderItem(dir / "Carre.fkw"));
  // The bare file name, without its folder.
  EXPECT_EQ(w->FkwFile, "Carre.fkw");
  ASSERT_NE(Globals::CurrentContent->CurrentOperation, nullptr);
  EXPECT_TRUE(Globals::CurrentContent->CurrentOperation->Finished);
}

TEST_F(AppWindowTest, DroppedFilesGoThroughTheShownDocumentFirst) {
  const fs::path dir = testworld::DocumentsFolder();
  FigureFile("Carre.fkw", false);
  std::ofstream(dir / "Vide.fkw") << "<KW/>";
  std::ofstream(dir / "photo.txt") << "x";
  WindContent& shown = testworld::NewDocument();

  // An empty drop has its own message, different from the one for a file of the wrong type.
  w->Event_DropObject({});
  EXPECT_EQ(Headless().Messages().back(), "Fichier introuvable ou fichier non valide.");
  EXPECT_EQ(Globals::CurrentContent, &shown);

  w->Event_DropObject({FolderItem(dir / "photo.txt")});
  EXPECT_EQ(Headless().Messages().back(), "Fichier non valide.");
  EXPECT_EQ(Globals::CurrentContent, &shown) << "a refused file leaves the document";

  w->Event_DropObject({FolderItem(dir / "Vide.fkw")});
  EXPECT_EQ(Headless().Messages().back(), "Fichier non valide.");
  EXPECT_EQ(Globals::CurrentContent, &shown) << "a document file refused leaves the document";

  // From here the document has changes to lose, so the drop first asks about saving. Cancelling
  // that question stops the opening altogether.
  shown.modified = true;
  Headless().ScriptCancel();
  w->Event_DropObject({FolderItem(dir / "Carre.fkw")});
  EXPECT_EQ(Globals::CurrentContent, &shown) << "the pupil kept the changes";

  Headless().ScriptAnswer(1);  // do not save
  // Two files are dropped and the first is the one opened; the second, which is not a figure, does
  // not spoil the drop.
  w->Event_DropObject({FolderItem(dir / "Carre.fkw"), FolderItem(dir / "photo.txt")});
  EXPECT_NE(Globals::CurrentContent, &shown);
  EXPECT_EQ(Globals::CurrentContent, w->Content());
  EXPECT_EQ(w->FkwFile, "Carre.fkw");
}

// The canvas holds the shown document's axes only: those of a document
// dropped (by a drop, the close, or the scratch reading of a refused file)
// are let go with it, and what reads them finds none.
TEST_F(AppWindowTest, TheCanvasLetsGoOfTheAxesOfADroppedDocument) {
  // Saved while the window was black.
  const FolderItem good = FigureFile("Axes.fkw", false, true);
  // This file is black as well as damaged: if the reading switched the colours before finding the
  // damage, the window would not stay white below.
  const FolderItem damaged = FigureFile("Damaged.fkw", true, true);
  CustomCanvas1& can = w->Canvas();
  w->Switchcolors();
  ASSERT_EQ(w->BackColor.value, 0xFFFFFFu);
  w->NewContent();
  w->OpenFile(good);
  ASSERT_NE(can.Rep, nullptr);
  ASSERT_EQ(can.Rep, Globals::CurrentContent->GetRepere());

  // Dropped on a white window: the file's black background switches the
  // colours while the shown document is already gone.
  w->Switchcolors();
  // The file asks for black on a white window, so reading it runs the colour switch. At that
  // moment the canvas must not still hold the axes of the document just dropped.
  w->Event_DropObject({good});
  EXPECT_EQ(w->BackColor.value, 0x000000u);
  EXPECT_EQ(can.Rep, Globals::CurrentContent->GetRepere());

  // Closed: no axes are left, and their readers find none.
  w->Event_CancelClose(false);
  // A pointer left on the closed document's axes would be followed by the bounding box, the grid
  // and the drag tried next.
  EXPECT_EQ(can.Rep, nullptr);
  w->NewContent();
  WindContent& empty = *Globals::CurrentContent;
  // A copy taken before the grid operation, to compare with afterwards: with no axes there is
  // nothing to scale and the view must not move.
  const auto view = can.CTM;
  empty.ComputeBoundingBox();
  EXPECT_FALSE(empty.BB.has_value());
  CreateGrid grid(true);
  EXPECT_TRUE(grid.DoOper(1, 1, 2));
  ASSERT_TRUE(view.has_value() && can.CTM.has_value());
  EXPECT_EQ(can.CTM->v1, view->v1) << "no axes were scaled";
  struct Drag : SelectAndDragOperation {};
  Drag drag;
  drag.MouseDown(BasicPoint(0, 0));
  EXPECT_EQ(drag.CurrentShape, nullptr);
  EXPECT_EQ(empty.TheObjects.selection()->count(), 0);
  w->Switchcolors();

  // A refused file read first into a scratch document: its axes go with it.
  ASSERT_EQ(w->BackColor.value, 0xFFFFFFu);
  w->OpenFile(damaged);
  // The scratch document had axes of its own before the damage was met, and they must not remain
  // on the canvas after the refusal.
  EXPECT_EQ(can.Rep, nullptr);
  EXPECT_EQ(w->BackColor.value, 0xFFFFFFu);
  // One more switch walks over what the canvas and the document hold now, and would reach any axes
  // left behind by the refused file.
  w->Switchcolors();
  EXPECT_EQ(w->BackColor.value, 0x000000u);
}

// A figure handed to the program from outside (command line, file manager,
// second start) is shown as an activity's figure is, also from the title
// page; a file refused on the way leaves the page and the figure shown.
TEST_F(AppWindowTest, AFigureHandedToTheProgramIsShownInTheFigureLayout) {
  ShowPage("PageTitre");
  ASSERT_FALSE(w->MyCanvas1().Visible);
  // Refused on the title page: still the title page.
  EXPECT_FALSE(w->ShowFigure(FigureFile("Damaged.fkw", true)));
  EXPECT_FALSE(App->drapfkw);
  EXPECT_FALSE(w->MyCanvas1().Visible);
  EXPECT_EQ(App->FileName, "PageTitre");

  EXPECT_TRUE(w->ShowFigure(FigureFile("Carre.fkw", false)));
  WindContent* shown = Globals::CurrentContent;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown, w->Content());
  // The axes and the point that FigureFile wrote.
  EXPECT_EQ(shown->TheObjects.count(), 2);
  EXPECT_EQ(shown->CurrentOperation, nullptr);
  EXPECT_TRUE(App->drapfkw);
  EXPECT_TRUE(w->MyCanvas1().Visible);
  EXPECT_EQ(w->HTML1().Width, AppWindow::ScreenWidth / 2);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Modif", "Glis", "Rot", "Ret", "Zoo"}));
  // The file name takes the place of the page name. It has no "_", so its prefix is empty and it
  // gets the layout of a figure page.
  EXPECT_EQ(w->Title, "Carre.fkw");
  EXPECT_EQ(w->FkwFile, "Carre.fkw");

  // Refused with a figure shown: that figure stays, with its file.
  shown->modified = true;
  Headless().ScriptAnswer(1);  // not saved
  EXPECT_FALSE(w->ShowFigure(FigureFile("Damaged.fkw", true)));
  ASSERT_EQ(Headless().Prompts().size(), 1u) << "the changes were offered for saving first";
  // The pupil agreed to drop the changes, but the new file could not be read, so the old document
  // must still be there, the same object with its two shapes.
  EXPECT_EQ(Globals::CurrentContent, shown);
  EXPECT_EQ(w->Content(), shown);
  EXPECT_EQ(shown->TheObjects.count(), 2);
  EXPECT_EQ(w->FkwFile, "Carre.fkw");
  EXPECT_EQ(App->FileName, "Carre.fkw");
  EXPECT_TRUE(w->MyCanvas1().Visible);
}

TEST_F(AppWindowTest, ClosingSavesTheShownFigureOutsideTheProgramFolder) {
  // The test owns this document and reads it after the window has closed, so closing must let go
  // of the pointer without destroying the object.
  auto doc = std::make_unique<SavingDocument>();
  Globals::CurrentContent = doc.get();
  App->drapfkw = true;
  const fs::path shipped = App->appfolder.FsPath() / "Vorlas1" / "Vorlas1_1.fkw";
  doc->Currentfile = FolderItem(shipped);
  EXPECT_FALSE(w->Event_CancelClose(false));
  ASSERT_EQ(doc->saved.size(), 1u);
  const fs::path expected = testworld::DocumentsFolder() / "Vorlas1" / "Vorlas1_1.fkw";
  // The activity's folder name is kept and the root changes: Vorlas1/Vorlas1_1.fkw under the
  // program's folder becomes the same path under the documents folder.
  EXPECT_EQ(fs::path(doc->saved[0]), expected);
  EXPECT_TRUE(fs::is_directory(expected.parent_path()));
  EXPECT_EQ(Globals::CurrentContent, nullptr);

  // A file of the user's is saved where it is.
  const fs::path own = testworld::DocumentsFolder() / "Mine.fkw";
  EXPECT_EQ(AppWindow::SilentSaveTarget(FolderItem(own)).FsPath(), own);

  // The activity shows the pupil's copy once there is one.
  EXPECT_EQ(AppWindow::PreferredActivityFile(FolderItem(shipped)).FsPath(), shipped);
  // This write relies on the folder made by the save on closing, checked above; a stream does not
  // create missing folders.
  std::ofstream(expected) << "<KW/>";
  EXPECT_EQ(AppWindow::PreferredActivityFile(FolderItem(shipped)).FsPath(), expected);
}

TEST_F(AppWindowTest, ClosingWritesTheShownActivityIntoTheDocumentsFolder) {
  WindContent& doc = FigurePage();
  const fs::path shipped = App->appfolder.FsPath() / "Vorlas1" / "Vorlas1_1.fkw";
  std::error_code ec;
  // The shipped file may or may not be there when the tests run, so its state is noted first and
  // compared after, instead of being assumed. The error code keeps a failed reading of the date
  // from throwing.
  const bool existed = fs::exists(shipped);
  const auto stamp = existed ? fs::last_write_time(shipped, ec) : fs::file_time_type();
  doc.Currentfile = FolderItem(shipped);
  EXPECT_FALSE(w->Event_CancelClose(false));
  const fs::path copy = testworld::DocumentsFolder() / "Vorlas1" / "Vorlas1_1.fkw";
  ASSERT_TRUE(fs::is_regular_file(copy));
  // This time a real document is saved, so the content is checked as well as the place.
  EXPECT_NE(savedtext::FileText(copy).find("<KW"), std::string::npos);
  EXPECT_EQ(fs::exists(shipped), existed) << "nothing is written into the program's folder";
  if (existed) {
    EXPECT_EQ(fs::last_write_time(shipped, ec), stamp);
  }
  EXPECT_EQ(Globals::CurrentContent, nullptr);
}

TEST_F(AppWindowTest, AFailedSaveDoesNotKeepTheWindowOpen) {
  WindContent& doc = FigurePage();
  // A file where the activity's folder would go: nothing can be written.
  std::ofstream(testworld::DocumentsFolder() / "Vorlas1") << "x";
  doc.Currentfile = FolderItem(App->appfolder.FsPath() / "Vorlas1" / "Vorlas1_1.fkw");
  const std::size_t shown = Headless().Messages().size();
  EXPECT_FALSE(w->Event_CancelClose(true));
  EXPECT_GT(Headless().Messages().size(), shown) << "the pupil is told the figure was not saved";
  // The file in the way is the pupil's and must be neither removed nor turned into a folder to
  // make the save possible.
  EXPECT_TRUE(fs::is_regular_file(testworld::DocumentsFolder() / "Vorlas1"));
  EXPECT_EQ(Globals::CurrentContent, nullptr);
}

TEST_F(AppWindowTest, ClosingNeverFailsAndSavesOnlyAShownFigureWithAFile) {
  auto doc = std::make_unique<SavingDocument>();
  doc->Currentfile = FolderItem(testworld::DocumentsFolder() / "Mine.fkw");
  struct Case {
    bool figure;
    bool aborted;
    bool hasFile;
    bool saves;
  };
  // A save needs all three: a figure shown, a reading that was not aborted, and a file. Each
  // refusing case lacks one of them. The case without a file must come last, because it clears the
  // file of the shared document.
  for (Case c : {Case{true, false, true, true}, {false, false, true, false}, {true, true, true, false},
                 {true, false, false, false}}) {
    doc->saved.clear();
    // Set again on every round, since each close leaves the global pointer null.
    Globals::CurrentContent = doc.get();
    App->drapfkw = c.figure;
    App->readaborted = c.aborted;
    if (!c.hasFile) doc->Currentfile = FolderItem();
    EXPECT_FALSE(w->Event_CancelClose(false));
    EXPECT_EQ(doc->saved.size(), c.saves ? 1u : 0u);
    EXPECT_EQ(Globals::CurrentContent, nullptr);
  }
  // Gives back the file the last case removed; without one the close would not try to save and the
  // failure below would never occur.
  doc->Currentfile = FolderItem(testworld::DocumentsFolder() / "Mine.fkw");
  doc->fail = true;
  Globals::CurrentContent = doc.get();
  App->drapfkw = true;
  App->readaborted = false;
  const std::size_t shown = Headless().Messages().size();
  EXPECT_FALSE(w->Event_CancelClose(true));
  EXPECT_EQ(Globals::CurrentContent, nullptr);
  // Exactly one message: the exception from Save is caught on the way and told once, and the
  // window still closes.
  ASSERT_EQ(Headless().Messages().size(), shown + 1) << "a failed save is said, closing too";
  EXPECT_EQ(Headless().Messages().back(), "Erreur lors de l'enregistrement.");
}

TEST_F(AppWindowTest, SmallWindowStateMethods) {
  w->settrace(1);
  EXPECT_TRUE(Config().Trace);
  // Tracing is on for 1 and off for other values tried, including those that would count as true
  // in a condition.
  for (std::int64_t v : {0, 2, -1}) {
    w->settrace(v);
    EXPECT_FALSE(Config().Trace);
  }
  w->setcross();
  EXPECT_EQ(w->CanvasCursor, "cross");
  // On a black window the cursor has to be the white cross to be seen.
  w->BackColor = Color(0);
  w->setcross();
  EXPECT_EQ(w->CanvasCursor, "whitecross");
  WindContent& doc = testworld::NewDocument();
  w->PointerPolyg();
  EXPECT_TRUE(doc.PolygPointes);
  CodedOperation other(21);
  other.Finished = false;
  doc.CurrentOperation = &other;
  w->endselect();
  // endselect ends a selection and leaves other operations alone, even unfinished ones.
  EXPECT_FALSE(other.Finished);
  auto owned = Operation::Make<Selectionner>();
  Selectionner& selection = *owned;
  selection.Finished = false;
  doc.CurrentOperation = &selection;
  w->endselect();
  EXPECT_TRUE(selection.Finished);
  // The operations used here are locals of the test, so the document's pointer is cleared before
  // they are destroyed.
  doc.CurrentOperation = nullptr;
  EXPECT_TRUE(w->Event_MouseDown(3, 4));
}

TEST_F(AppWindowTest, ReadingTheMovementCaptionsFromTheDictionary) {
  // Told by their keys.
  testworld::NoLanguage();
  // The captions were already read when the window was made, so they have to be read again for the
  // change of language to show.
  w->ReadNomsMouvBut();
  EXPECT_EQ(w->Modif().Caption, "Modify");
  EXPECT_EQ(w->Rot().Caption, "Turn");
  EXPECT_EQ(w->Ret().HelpTag, "Flip");
}

}  // namespace
