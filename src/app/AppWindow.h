#pragma once
// The main window, as far as the application shell drives it: the one
// window made through its accessor, the file it last opened, the opening of
// a file handed over by the desktop or by another instance, and bringing
// the window to the front.  The widget that shows it registers as its host.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/FolderItem.h"
#include "render/Couleur.h"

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

  // The window's background: white, or black once the colours are
  // inverted.
  Couleur BackgroundColor = Couleur(255, 255, 255);
  // Inverts the colour scheme: the background becomes black when it is
  // white, white otherwise.
  void Switchcolors();
  // Configuration::Trace := (n == 1).
  void settrace(std::int64_t n);
  // No animation timer runs and the current document has no operation or a
  // finished one.
  bool mousedispo() const;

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
