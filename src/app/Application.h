#pragma once
// The application object: the state of the activity player that belongs to
// no document (the page shown and what it opened, the running game, the
// program's folders, the games' random numbers, the macros known while the
// program runs, the single-instance guard) and the application's events.
// The one instance is App, made by the start-up (StartUp::Early).
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/FolderItem.h"

class IPC;
class MacrosList;
class NamedMutex;
class ObjectsList;
class Random;
class Timer;
namespace ProdCro {
class Jeu;
}

class Application {
public:
  // Takes the version data; the application's own construction does nothing.
  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // --- Version data.  Stage codes: 0 development, 1 alpha, 2 beta.
  std::int64_t MajorVersion = 1;
  std::int64_t MinorVersion = 0;
  std::int64_t BugVersion = 0;
  std::int64_t StageCode = 2;
  std::int64_t NonReleaseVersion = 0;
  std::string LongVersion = "1.0.0";
  std::string ShortVersion = "1";
  std::string PackageInfo = "7 novembre 2018 16h30";

  // The page the HTML pane shows: "PageTitre" at start, then each page's title.
  std::string FileName;
  std::string Name;  // "AnimVorlas" from the open handler on
  // The games' random numbers; made and seeded by the open handler.
  std::unique_ptr<Random> r;
  std::string sys;

  FolderItem appfolder;  // the folder that holds the program
  // The shipped content: the title page, the table of contents and one
  // folder per activity with its pages, figure documents and pictures.
  FolderItem resfolder;
  FolderItem DocFolder;  // "Tessaline" in the user's documents folder
  FolderItem StdFolder;  // its "StdFiles": standard-shape files
  FolderItem DctFolder;  // its "Dictionaries": dictionary files
  // The folder of macro files; nothing sets it, and it stays null.
  FolderItem MacFolder;

  // Made empty by the open handler; every opened document adds its macros.
  std::unique_ptr<MacrosList> TheMacros;
  // The clipboard of the copy and paste operations: an empty list from the
  // start, so that they always find one.
  std::unique_ptr<ObjectsList> Tampon;
  // The running number game, or none.
  std::unique_ptr<ProdCro::Jeu> CurrentJeu;

  bool drapfkw = false;       // a figure document is shown
  bool drapjeu = false;       // a number game is shown
  bool drappicture = false;   // a picture is shown
  bool draphelp = false;      // a game's help page is shown
  bool draphtmlopen = false;  // the HTML pane has loaded the title page once
  bool drapresol = false;     // the one setting of the preference file

  // The single-instance guard (CheckProcess).
  std::unique_ptr<IPC> ipc;
  std::unique_ptr<NamedMutex> mut;
  // Another instance of the program holds the lock.
  bool ipctransfert = false;
  // The program quits because a document could not be read: the document
  // shown is not saved on the way out.
  bool readaborted = false;

  // --- Events.
  // The application's open handler: the page name, the build name, the
  // random generator, the folders (made when missing), the French dictionary,
  // the configuration with its defaults and standard shapes, the quit on
  // the last window's close, an empty macro list, the activity table, the
  // games' size and level.
  void Event_Open();
  // The desktop asks to open a file: the main window shows it as a figure;
  // a file that does not exist gets its message.
  void Event_OpenDocument(const FolderItem& item);
  // Never refuses to quit.
  bool Event_CancelClose() { return false; }
  void Event_Close() {}
  // Leaves every exception to the default report: false.
  bool Event_UnhandledException(const std::exception& e);

  // Tells that a document cannot be read and ends the program.
  void abortread();
  void CheckSystem() { sys = "Mac"; }
  std::string StageCodeToString() const;
  // "1.0.0 Beta (64 bits)".
  std::string FullVersion() const;

  // --- Folders and preferences (ApplicationFolders.cpp).
  // Sets the four folders, creating the documents folder and the three
  // under it when missing.  Without a documents folder they stay null, and the files
  // looked for in them count as missing.
  void InitFolders();
  // Reads drapresol from "Preferences.txt" in the program's folder: off
  // when the file is missing; a line starting with "drapresol" (any case)
  // sets it from whether its last character is "1", the last such line
  // winning; without one it stays as it was.
  void LirePreferences();
  // Writes "drapresol = 1" or "drapresol = 0" to that file; false when it
  // cannot be written.
  bool SavePreferences();
  // "Francais", "English", "PortuguesBr", then the name of every ".dct"
  // file of the dictionary folder without its extension.
  std::vector<std::string> DicoDispo() const;
  // Gives no list.
  std::optional<std::vector<std::string>> StdFilesDispo() const { return std::nullopt; }

  // --- The activity table and the loaders (ApplicationActivityTable.cpp).
  // Globals::PGD: 19 rows of 9 texts, an activity's name and its items' codes.
  void ChargerPGD();
  // The pages that fill the window, the canvas hidden: "TDM", "PageTitre",
  // "Vorlas0_4", "Vorlas14_1" and every name ending in "0" (any case).
  static bool fullpage(const std::string& name);
  // The folder of an activity's content: its folder in the content folder,
  // the content folder itself for an empty name; null for a name that is
  // no bare file name.
  FolderItem ActivityFolder(const std::string& activity) const;
  // The loaders of an item (activity name, activity number n, item k); the
  // item's file is named by the code of the activity table at (n, k).
  // A figure document: a new document holding it (the pupil's saved copy
  // when there is one); a file that is missing or unusable gets a message
  // and leaves the document empty.
  void ChargerFkw(const std::string& activity, std::int64_t n, std::int64_t k);
  // A picture with its caption "Figure n_code" drawn into the canvas; no
  // document.  A missing file or one that is no picture gets a message and
  // leaves the canvas empty.
  void ChargerPicture(const std::string& activity, std::int64_t n, std::int64_t k);
  // A function-graph figure built into a new document.
  void ChargerData(const std::string& activity, std::int64_t n, std::int64_t k);
  // Starts the number game of a game activity ("Vorlas3", "Vorlas4",
  // "Vorlas8", "Vorlas17"; item is the page title's last character): the
  // game is shown instead of a figure or a picture, becomes CurrentJeu,
  // draws itself, and the canvas repaints.  The cube puzzle always starts
  // at level 0.
  void ChargerJeu(const std::string& activity, const std::string& item);
  // Not called by the program: the title page again, a full page of the
  // content folder, and a step that does nothing.
  void ChargerPageTitre();
  void ChargerFullPageHTML(const std::string& page);
  void Continuer() {}

  // --- The single-instance guard.
  // Takes the lock "KW2" without waiting, or notes that another instance
  // holds it (ipctransfert); then makes the socket, which listens only in
  // the first instance.  Without a private runtime folder there is no lock
  // to take and the program runs as a first instance that nobody reaches.
  void CheckProcess();
  // A whole message of the socket, acted on (IPC::Received) by a timer of
  // the event loop, in order, while no modal dialog is shown.
  void HandOver(const std::string& text);

private:
  void TakeHandOvers();

  std::deque<std::string> handovers_;
  std::unique_ptr<Timer> handoverTimer_;
};

// The one application object.
inline std::unique_ptr<Application> App;
