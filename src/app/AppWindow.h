#pragma once
// The main window without its widgets: the thirteen controls as state
// (place, size, visibility, captions, rows), the window's own fields, its
// layout for every page, its title, text sizes, colour scheme, keys, the
// buttons' actions and the opening of documents.  The front end's window
// registers as its host, shows that state and hands it the events; without
// a host (headless) the window works the same and shows nothing.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/FolderItem.h"
#include "render/CustomCanvas1.h"

class Couleur;
class CustomHTML;
class Operation;
class WindContent;
class WindowHost;
namespace ProdCro {
class Jeu;
}

// One control of the window.  Places are in pixels of the window, for the
// children of another control too.
struct WindowControl {
  std::string Name;
  std::string Parent;  // empty for the window itself
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool Visible = true;
  bool Enabled = true;
  std::string Caption;  // a button's caption, the answer field's text
  std::string Font;
  double TextSize = 0;
  bool Bold = false;
  bool Underline = false;
  std::string Mask;               // the answer field's input mask
  std::vector<std::string> Rows;  // a list box's rows
  std::string Page;               // the file an HTML view shows
  std::string HelpTag;            // the text shown when the pointer rests on it
};

class AppWindow {
public:
  AppWindow();
  ~AppWindow();
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;

  // The accessor: the main window; the first call makes it and runs the
  // controls' open handlers and then the window's.
  static AppWindow& Get();
  // Drops the window the accessor made (the end of the program, tests).
  static void Drop();
  // Drops it as the process ends: its document's memory goes back with the
  // process's rather than shape by shape.
  static void DropAtExit();

  // The main screen in pixels; the front end sets it before the window is
  // made.
  static inline int ScreenWidth = 1280;
  static inline int ScreenHeight = 800;

  // --- The tables that later work fills.  An operation is made from its
  // code, a game from its class name and size; a code or a name without a
  // maker makes nothing, and the button that asks for it does nothing.
  using OperationMaker = std::unique_ptr<Operation> (*)();
  using ColourOperationMaker = std::unique_ptr<Operation> (*)(bool bord, const Couleur& c);
  using GameMaker = std::unique_ptr<ProdCro::Jeu> (*)(std::int64_t size);
  static std::map<std::int64_t, OperationMaker>& OperationMakers();
  // The start-up's filling of OperationMakers: the five movement tools,
  // by the codes their buttons ask for.
  static void FillOperationMakers();
  static ColourOperationMaker& ColorChangeMaker();
  static std::map<std::string, GameMaker>& GameMakers();

  // --- Window state.
  bool drapanim = false;  // animation mode
  bool drapg = false;     // decomposition of self-crossing polygons' areas
  bool drapdim = false;   // a measure label was made or read
  std::string FkwFile;    // the name of the last document file opened

  int Width = 891;
  int Height = 595;
  bool Maximized = false;
  std::string Title;
  Color BackColor = Color::RGB(127, 50, 162);
  // The cursor the canvas asked for last: "standard", "cross", "whitecross".
  std::string CanvasCursor = "standard";

  // --- The controls, in the order of their making.
  WindowControl& HTML1() { return controls_[0]; }
  WindowControl& HTML2() { return controls_[1]; }
  WindowControl& Modif() { return controls_[2]; }
  WindowControl& Rot() { return controls_[3]; }
  WindowControl& Ret() { return controls_[4]; }
  WindowControl& Zoo() { return controls_[5]; }
  WindowControl& Glis() { return controls_[6]; }
  WindowControl& Fig() { return controls_[7]; }
  WindowControl& Anim() { return controls_[8]; }
  WindowControl& MyCanvas1() { return controls_[9]; }
  WindowControl& Listbox2() { return controls_[10]; }
  WindowControl& Listbox1() { return controls_[11]; }
  WindowControl& EditF() { return controls_[12]; }
  std::vector<WindowControl>& Controls() { return controls_; }
  // The control of that name; none for another name.
  WindowControl* Control(const std::string& name);
  // The canvas behind MyCanvas1.
  CustomCanvas1& Canvas() { return canvas_; }
  // The views behind HTML1 (the activity pane) and HTML2 (the help pane).
  CustomHTML& HTML1View() { return *html1View_; }
  CustomHTML& HTML2View() { return *html2View_; }

  // --- Handlers of the controls.
  void Modif_Action();
  void Modif_Open();
  void Rot_Action();
  void Rot_Open();
  void Ret_Action();
  void Ret_Open();
  void Zoo_Action();
  void Zoo_Open();
  void Glis_Action();
  void Glis_Open();
  void Fig_Open();
  void Fig_Action();
  void Anim_Open();
  void Anim_Action();
  void MyCanvas1_EnableMenuItems() {}
  void Listbox2_Close();
  bool Listbox2_CellClick(std::int64_t row, std::int64_t column, std::int64_t x, std::int64_t y);
  bool Listbox1_CellClick(std::int64_t row, std::int64_t column, std::int64_t x, std::int64_t y);
  void Listbox1_Close();
  bool EditF_KeyDown(const std::string& key);
  void EditF_Open();
  void EditF_MouseEnter();
  // The HTML views' open handlers: the first lays the window out for the
  // title page and loads it, once a run, when the content folder has it.
  void HTML1_Open();
  // A page title that the activity pane shows (CustomHTML::Event_TitleChanged).
  void HTML_TitleChanged(const std::string& title);

  // --- Handlers of the window.
  bool Event_CancelClose(bool appQuitting);
  void Event_Close() {}
  // Files dropped on the window or the canvas; none when the item carries
  // no file.
  void Event_DropObject(const std::vector<FolderItem>& files);
  bool Event_KeyDown(const std::string& key);
  bool Event_MouseDown(std::int64_t x, std::int64_t y);
  void Event_Open();
  void Event_Resized();

  // --- Methods.
  void AugmenteFont();
  void CacherBoutons();
  void colorchange(bool bord);
  void DiminueFont();
  void endselect();
  void FixerBoutons(std::int64_t kind, const std::string& last);
  void MontrerBoutons();
  bool mousedispo() const;
  void NewContent();
  // True when the file was read into the current document.
  bool OpenFile(const FolderItem& file);
  // A figure document handed to the program from outside (named on the
  // command line, opened from the file manager, passed on by a second
  // start): read into a new document and shown in the layout of an
  // activity's figure.  A file that is refused leaves the window, its page
  // and its document as they were.  True when the figure is shown.
  bool ShowFigure(const FolderItem& file);
  void PointerPolyg();
  void ReadNomsMouvBut();
  void Refresh();
  void refreshtitle();
  void ResetFont();
  void ResizeButtons();
  void RevoirConfig(const std::string& name);
  void setcross();
  void settrace(std::int64_t value);
  void Switchcolors();
  // The colours are inverted: the canvas is not on its plain background.
  static bool SchemeInverted();
  // The figure's part of an inversion: the labels of the canvas's axes and
  // the colours of doc's shapes, points and labels.
  static void ComplementFigure(WindContent* doc);
  // Runs save with doc's figure in its plain colours.
  static void InPlainColours(WindContent& doc, const std::function<void()>& save);
  void updateTextSize();

  // Brings the window to the front.
  void Restore();
  // The file the shown document is saved into (on closing, or when the
  // pupil leaves a changed figure and says "Oui"): the document's own file,
  // or, for a file inside the content folder or the program's folder, the
  // same relative path under the user's documents folder, so that the
  // shipped activities stay as they are.  Null when there is nowhere to
  // write.
  static FolderItem SilentSaveTarget(const FolderItem& file);
  // The figure an activity shows: the pupil's saved copy of a shipped file
  // when there is one, else the file itself.
  static FolderItem PreferredActivityFile(const FolderItem& shipped);
  // The offered save of a modified document that is left.  "Enregistrer"
  // writes the pupil's copy under the documents folder, never the shipped
  // activity; its folder is made for the answer and taken away again when
  // nothing was written there.  With cancellable, false when the pupil
  // stays on the figure.
  static bool OfferToSave(WindContent& doc, bool cancellable = false);
  // The document whose figure the canvas shows: none on a full page, a
  // picture or a game, even while a document without changes is kept
  // behind them.
  WindContent* ShownDocument() const;
  // Where the save dialog of control-U starts: the file the shown figure
  // was read from, in the folder where the pupil's copy of it goes (the
  // user's documents folder for a shipped figure).
  std::string SaveAsProposal() const;
  // The layout kind that the HTML pane gives a page title.
  static std::int64_t LayoutKind(const std::string& title);

  void SetHost(WindowHost* host);
  WindowHost* Host() const { return host_; }
  // Tells the host that the controls or the title changed.
  void Changed();
  // Asks for the canvas to be shown again, the document rendered afresh.
  void InvalidateCanvas();

  // The document NewContent made, while it is the current one.
  WindContent* Content() const;
  // Makes op the current operation of the current document and keeps it
  // while it is needed; the operations it replaced are let go of, once no
  // animation runs (one that runs may tick on an operation it outlived).
  Operation* Install(std::unique_ptr<Operation> op);

private:
  // Event_Resized, the canvas's figure painted only when paintFigure.
  void LayOut(bool paintFigure);
  void MakeControls();
  void InstallTool(std::int64_t code, bool clearFirst);
  // ShowFigure once the pupil has been asked: the file read into a new
  // document, shown in the layout of an activity's figure; a file that is
  // refused leaves what was shown.
  bool ShowRead(const FolderItem& file);
  void DropContent();
  // Makes the game of that class; false when nothing makes it.
  bool NewGame(const std::string& kind, std::int64_t size);
  void PlayGame();
  void PlaceInRow(const std::vector<WindowControl*>& row, int m);
  // The width of a place of the movement row: 100, less in a window too
  // narrow for six of them right of the middle.
  int RowStep() const;
  // A game list opened by its button.
  void PlaceUnder(WindowControl& list, const WindowControl& button);
  void PaintFkw();
  bool FigurePage() const;
  // Control-U: the shown figure saved under a name the pupil chooses; the
  // title then shows it saved.
  void SaveShownAs(WindContent& doc);

  WindowHost* host_ = nullptr;
  std::vector<WindowControl> controls_;
  std::unique_ptr<CustomHTML> html1View_;
  std::unique_ptr<CustomHTML> html2View_;
  CustomCanvas1 canvas_;
  std::unique_ptr<WindContent> content_;
  std::vector<std::unique_ptr<Operation>> operations_;
};
