#pragma once
// The platform services on Qt: QImage pictures, QTimer timers, the standard
// dialogs, the keyboard state, local sockets and lock files, and the event
// loop.  Install it once a QApplication exists, and put the headless one
// back (Platform::Install(nullptr)) before the application object goes.
#include <QElapsedTimer>

#include "platform/Platform.h"

class QtPlatform : public Platform {
public:
  QtPlatform();
  ~QtPlatform() override;

  bool ShiftKey() override;
  bool OptionKey() override;
  bool ControlKey() override;

  std::int64_t TickCount() override;
  std::int64_t Microseconds() override;

  void MsgBox(const std::string& text) override;
  int Ask(const std::string& message, const std::string& explanation,
          const std::vector<std::string>& buttons, int icon = 0) override;
  std::optional<std::string> SaveFileDialog(const std::string& prompt, const std::string& defaultName,
                                            const std::vector<FileTypeFilter>& fileTypes) override;
  bool SelectColor(const std::string& prompt, Color& inout) override;

  std::unique_ptr<Graphics> NewSurface(int width, int height) override;
  std::unique_ptr<Graphics> LoadSurface(const std::string& path) override;
  std::unique_ptr<TimerDriver> NewTimerDriver(Timer& timer) override;
  std::unique_ptr<LocalSocketDriver> NewLocalSocketDriver(LocalSocket& socket) override;
  std::unique_ptr<NamedMutexDriver> NewNamedMutexDriver(const std::string& lockFile) override;

  void DoEvents() override;
  void Quit(int status) override;
  void QuitOnLastWindowClosed(bool on) override;

private:
  QElapsedTimer clock_;
};
