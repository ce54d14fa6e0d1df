#pragma once
// One of the window's two HTML views: the activity pane (HTML1) or the help
// pane (HTML2).  The program does not follow the pages' links itself: the
// view on screen does, and the title of each page it shows decides what the
// window shows beside it (a figure document, a picture, the function-graph
// figures or a number game), how wide the pane is and which buttons stand
// in the row.  The view shows local pages of the content folder only.
#include <cstdint>
#include <string>

class AppWindow;
class FolderItem;
struct WindowControl;

class CustomHTML {
public:
  // The view of the window's control `control` (HTML1 or HTML2).
  CustomHTML(AppWindow& window, WindowControl& control);
  CustomHTML(const CustomHTML&) = delete;
  CustomHTML& operator=(const CustomHTML&) = delete;

  WindowControl& Control() { return control_; }

  // The view's open handler: the first view to open lays the window out
  // for the title page and loads it when the content folder has one.
  void Event_Open();
  // A new page title.  Nothing happens while a help page is shown, nor for a
  // title whose activity or item lies outside the activity table or whose
  // activity part is no bare name.
  void Event_TitleChanged(const std::string& title);
  // Hides the view and empties it.
  void Fermer();
  // Splits a title into its activity number (after the first "s" of the
  // part before the first "_") and its item number (after the first "_");
  // the application's name is activity 0, item 1.
  static void newDossier(const std::string& title, std::int64_t& activity, std::int64_t& item);
  // The whole screen's width for a full page, half of it otherwise; the
  // window's height; at the window's top left corner, shown.
  void Resize();

  // Shows the page file.
  void LoadPage(const FolderItem& file);
  // The view on screen went to another page by itself (a link, its own
  // history): accepted, and shown from now on, when it is a page of the
  // content folder; false otherwise, the page shown staying as it was.
  // Leaving a changed figure asks first whether to save it; a cancel
  // keeps the page.
  bool Follow(const std::string& path);
  // A page the view may show: an existing ".html" file inside the content
  // folder.
  static bool Showable(const FolderItem& file);

private:
  AppWindow& window_;
  WindowControl& control_;
};
