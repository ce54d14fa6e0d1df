#pragma once
// The main window, as far as the application shell drives it: the one
// window made through its accessor, the file it last opened, the opening of
// a file handed over by the desktop or by another instance, and bringing
// the window to the front.  The widget that shows it registers as its host.
#include <memory>
#include <string>

#include "platform/FolderItem.h"

class WindowHost;

class AppWindow {
public:
  AppWindow() = default;
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;

  // The accessor: the main window; the first call makes it and runs its
  // open handler.
  static AppWindow& Get();
  // Drops the window the accessor made (the end of the program, tests).
  static void Drop();

  // The name, with its extension, of the last document file opened.
  std::string FkwFile;

  // The window's open handler: it becomes Globals::wnd.
  void Event_Open();
  // Opens a figure document (a file of the declared type "SAVE"); any
  // other file gets the message "MsgNovalidFile".
  void OpenFile(const FolderItem& file);
  // Brings the window to the front.
  void Restore();

  // The point-animation mode (the Animer tool) is on.
  bool drapanim = false;
  // The window's title, as refreshtitle last built it.
  std::string Title;
  // The title from the page name, the animation mode or the current
  // operation's name, and the mark of a changed document.
  void refreshtitle();

  void SetHost(WindowHost* host) { host_ = host; }
  WindowHost* Host() const { return host_; }

private:
  WindowHost* host_ = nullptr;
};
