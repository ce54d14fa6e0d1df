#pragma once
// The platform without a screen, for tests and tools.  Pictures are Raster
// surfaces; message texts and dialog prompts are recorded; dialogs take
// their answers from a script (an unscripted dialog is cancelled) and may
// run what a test gives them while they are shown; timers
// tick only when the test says so; modifier keys and the clock are set by
// the test.  Local sockets and named mutexes are real (Unix domain sockets,
// lock files): they work between objects of one process and between
// processes, and socket events arrive only in DoEvents.  A quit is recorded.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/Platform.h"

struct HeadlessSocketBook;

class HeadlessPlatform : public Platform {
public:
  HeadlessPlatform();
  ~HeadlessPlatform() override;

  // The installed platform when it is a headless one, else nullptr.
  static HeadlessPlatform* Installed();

  bool ShiftKey() override { return shift_; }
  bool OptionKey() override { return option_; }
  bool ControlKey() override { return control_; }
  void SetModifiers(bool shift, bool option, bool control);

  // The clock starts at 0 and moves only by SetTickCount and AdvanceTimers.
  std::int64_t TickCount() override;
  std::int64_t Microseconds() override { return clockMicros_; }
  void SetTickCount(std::int64_t ticks);

  void MsgBox(const std::string& text) override;
  int Ask(const std::string& message, const std::string& explanation,
          const std::vector<std::string>& buttons, int icon = 0) override;
  std::optional<std::string> SaveFileDialog(const std::string& prompt, const std::string& defaultName,
                                            const std::vector<FileTypeFilter>& fileTypes) override;
  bool SelectColor(const std::string& prompt, Color& inout) override;

  // Run once, inside the next dialog, while it is shown: what arrives
  // while the user reads a message (a socket's event, a timer's tick).
  std::function<void()> WhileDialogShown;

  // MsgBox texts, in order.
  const std::vector<std::string>& Messages() const { return messages_; }
  // The message of every Ask and the prompt of every save dialog and colour
  // picker, in order.
  const std::vector<std::string>& Prompts() const { return prompts_; }
  // The name every save dialog proposed, in order.
  const std::vector<std::string>& SaveProposals() const { return proposals_; }
  // The explanation of every Ask, in order (empty for none).
  const std::vector<std::string>& Explanations() const { return explanations_; }
  void ClearRecords();
  // Surfaces made from now on record their drawing calls (Raster::Records):
  // set by tests that read them, off for tools and benchmarks.
  bool RecordDrawing = false;

  // Answers for the next dialogs, in order: a button index for Ask, a path
  // for SaveFileDialog, a colour for SelectColor; ScriptCancel cancels the
  // next dialog.  An answer of the wrong kind, or a button index that the
  // dialog does not show, cancels that dialog.
  void ScriptAnswer(int button);
  void ScriptAnswer(const std::string& path);
  void ScriptAnswer(const char* path) { ScriptAnswer(std::string(path)); }
  void ScriptAnswer(Color color);
  void ScriptCancel();
  std::size_t PendingAnswers() const { return script_.size(); }

  // One tick of a timer that runs now (true), or nothing (false).
  bool Tick(Timer& timer);
  // Moves the clock on by ms milliseconds and gives every running timer
  // the ticks that fall in that time, in time order.
  void AdvanceTimers(std::int64_t ms);
  // Timers of this platform that run now.
  int RunningTimers() const;

  // Pictures: PNG and JPEG files are recognised by their headers and give a
  // grey picture of the size the header gives; their pixels are not decoded.
  std::unique_ptr<Graphics> NewSurface(int width, int height) override;
  std::unique_ptr<Graphics> LoadSurface(const std::string& path) override;
  std::unique_ptr<TimerDriver> NewTimerDriver(Timer& timer) override;

  std::unique_ptr<LocalSocketDriver> NewLocalSocketDriver(LocalSocket& socket) override;
  std::unique_ptr<NamedMutexDriver> NewNamedMutexDriver(const std::string& lockFile) override;

  // Delivers the events of every local socket of this platform: accepted
  // peers, arrived data and closed connections.
  void DoEvents() override;
  void Quit(int status) override { quitStatus_ = status; }
  void QuitOnLastWindowClosed(bool on) override { quitOnLastWindowClosed_ = on; }
  // The status of the last Quit, or nothing.
  std::optional<int> QuitStatus() const { return quitStatus_; }
  bool QuitsOnLastWindowClosed() const { return quitOnLastWindowClosed_; }

  struct TimerBook;

private:
  using Answer = std::variant<std::monostate, int, std::string, Color>;
  std::optional<Answer> NextAnswer();
  void WhileShown();

  bool shift_ = false, option_ = false, control_ = false;
  std::int64_t clockMicros_ = 0;
  std::vector<std::string> messages_, prompts_, explanations_, proposals_;
  std::deque<Answer> script_;
  std::shared_ptr<TimerBook> timers_;
  std::shared_ptr<HeadlessSocketBook> sockets_;
  std::optional<int> quitStatus_;
  bool quitOnLastWindowClosed_ = false;
};
