#pragma once
// The services the engine gets from its host: drawing surfaces, timers,
// modal dialogs, modifier keys and the clock.  One implementation is
// installed at a time; the Qt front end installs its own at start-up, and a
// headless one (src/platform/HeadlessPlatform.h) serves whenever none was.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Color.h"

class Graphics;
class LocalSocket;
class LocalSocketDriver;
class NamedMutexDriver;
class Picture;
class Timer;
class TimerDriver;

// One entry of a save dialog's type list, e.g. {"Figure", {"fkw"}}.
// Extensions are given without the dot.
struct FileTypeFilter {
  std::string name;
  std::vector<std::string> extensions;
};

class Platform {
public:
  virtual ~Platform();

  // The installed platform; a headless one is installed on first use when
  // none was.
  static Platform& Current();
  // Replaces the installed platform (nullptr puts a fresh headless one in).
  // Timers made under the former platform stop ticking.
  static void Install(std::unique_ptr<Platform> platform);

  // Modifier keys as they are held at the moment of the call.
  virtual bool ShiftKey() = 0;
  virtual bool OptionKey() = 0;   // Alt
  virtual bool ControlKey() = 0;

  // Ticks of 1/60 s since the program started, and microseconds likewise.
  virtual std::int64_t TickCount() = 0;
  virtual std::int64_t Microseconds() = 0;

  // A modal message with an OK button.
  virtual void MsgBox(const std::string& text) = 0;

  // A message about a setting that a file being read names (its language's
  // dictionary, its configuration's files): shown by MsgBox at once, or
  // kept while a NoticeHold lasts, so that a file refused afterwards says
  // one thing only.
  static void Notice(const std::string& text);
  class NoticeHold {
  public:
    NoticeHold();
    // Drops what was kept, unless Release showed it.
    ~NoticeHold();
    NoticeHold(const NoticeHold&) = delete;
    NoticeHold& operator=(const NoticeHold&) = delete;
    // Ends the hold and shows what was kept, in order.
    void Release();

  private:
    std::vector<std::string> kept_;
    std::vector<std::string>* outer_;
    bool active_ = true;
  };

  // A modal question.  buttons[0] is the action (default) button, then the
  // alternate and the cancel buttons when given; empty captions are not
  // shown.  icon: 0 none, 1 note, 2 caution, 3 question.  Returns the index
  // of the button pressed, or -1 when the dialog was closed without one.
  virtual int Ask(const std::string& message, const std::string& explanation,
                  const std::vector<std::string>& buttons, int icon = 0) = 0;

  // A modal save dialog.  Returns the chosen path, or nothing when cancelled.
  virtual std::optional<std::string> SaveFileDialog(
      const std::string& prompt, const std::string& defaultName,
      const std::vector<FileTypeFilter>& fileTypes) = 0;

  // A modal colour picker starting from inout; true and inout set to the
  // chosen colour when the user picked one, false and inout kept otherwise.
  virtual bool SelectColor(const std::string& prompt, Color& inout) = 0;

  // A new picture of the given size in pixels, cleared to white.  Sizes
  // outside 0..16384 give nullptr.
  std::unique_ptr<Picture> NewPicture(int width, int height);
  // A picture read from a PNG or JPEG file; nullptr when the file is missing
  // or unreadable.
  std::unique_ptr<Picture> LoadPicture(const std::string& path);

  // A plain timer (set its Action, Period, Mode and Enabled).  Subclasses of
  // Timer are made with new/make_unique just the same: every Timer binds to
  // the platform current when it is constructed.
  std::unique_ptr<Timer> NewTimer();

  // The platform's parts of pictures and timers, used by Picture and Timer.
  // NewSurface gets a size already checked; LoadSurface gives nullptr for
  // a missing or unreadable file.
  virtual std::unique_ptr<Graphics> NewSurface(int width, int height) = 0;
  virtual std::unique_ptr<Graphics> LoadSurface(const std::string& path) = 0;
  virtual std::unique_ptr<TimerDriver> NewTimerDriver(Timer& timer) = 0;

  // The platform's parts of local sockets and named mutexes (LocalSocket,
  // NamedMutex).  lockFile is the path of the mutex's lock file.
  virtual std::unique_ptr<LocalSocketDriver> NewLocalSocketDriver(LocalSocket& socket) = 0;
  virtual std::unique_ptr<NamedMutexDriver> NewNamedMutexDriver(const std::string& lockFile) = 0;

  // Runs the events that are waiting (sockets; on a screen, input and
  // painting too) and returns without waiting for more.
  virtual void DoEvents() = 0;
  // Ends the event loop; the program then ends with the given status.
  virtual void Quit(int status) = 0;
  // Whether closing the last window ends the program.
  virtual void QuitOnLastWindowClosed(bool on) = 0;

  // A modal dialog of this platform is shown now.  Its event loop runs
  // other handlers meanwhile; work that must not run inside another
  // handler (a document handed over by a second start) waits for it.
  bool ModalShown() const { return modal_ > 0; }

protected:
  // Held by an implementation for as long as it shows a modal dialog.
  class ModalScope {
  public:
    explicit ModalScope(Platform& p) : p_(p) { ++p_.modal_; }
    ~ModalScope() { --p_.modal_; }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

  private:
    Platform& p_;
  };

private:
  int modal_ = 0;
};
