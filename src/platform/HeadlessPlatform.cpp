/*
 * Stands in for the screen, the user and the clock, so that a run can be repeated exactly. A
 * dialog records its text, runs the one-shot hook and, if it needs an answer, then takes the next
 * one from the script. Timers enter a shared book through their drivers and fire from Tick or
 * AdvanceTimers, on the caller's thread. The program's clock is in microseconds and the book's in
 * milliseconds; AdvanceTimers moves both together. Socket drivers share a second book, which
 * DoEvents polls.
 */
#include "platform/HeadlessPlatform.h"

#include <algorithm>
#include <fstream>
#include <limits>

#include "platform/FileLockMutexDriver.h"
#include "platform/HeadlessSocketDriver.h"
#include "platform/Picture.h"
#include "platform/Raster.h"
#include "platform/Timer.h"
#include "platform/TimerDriver.h"

// The timers of one headless platform.  Drivers hold it weakly, so a timer
// may outlive the platform that made it (it then never ticks).
struct HeadlessPlatform::TimerBook {
  // The timer is not owned: its driver adds the entry when made and erases it when destroyed.
  struct Entry {
    Timer* timer;
    std::int64_t due;  // clock, in ms, of the next tick
    // Settles ties between equal due times: the timer whose driver was made first ticks first.
    std::uint64_t order;
  };
  std::vector<Entry> entries;
  std::int64_t nowMs = 0;
  std::uint64_t nextOrder = 0;

  // The result points into the vector, so adding or erasing an entry makes it stale.
  Entry* Find(const Timer* t) {
    for (auto& e : entries)
      if (e.timer == t) return &e;
    return nullptr;
  }
};

namespace {
class HeadlessTimerDriver : public TimerDriver {
public:
  HeadlessTimerDriver(Timer& timer, std::shared_ptr<HeadlessPlatform::TimerBook> book)
      : timer_(timer), book_(book) {
    // A stopped timer gets an entry too; whoever fires timers must check Running() first.
    book->entries.push_back({&timer, book->nowMs + timer.Period(), book->nextOrder++});
    wasRunning_ = timer.Running();
  }
  ~HeadlessTimerDriver() override {
    if (auto book = book_.lock()) {
      auto& v = book->entries;
      v.erase(std::remove_if(v.begin(), v.end(), [this](const auto& e) { return e.timer == &timer_; }),
              v.end());
    }
  }
  void Changed() override {
    auto book = book_.lock();
    if (!book) return;
    const bool running = timer_.Running();
    auto* e = book->Find(&timer_);
    // A timer that starts, or changes its period, counts from now.
    if (e && running && (!wasRunning_ || period_ != timer_.Period())) e->due = book->nowMs + timer_.Period();
    wasRunning_ = running;
    period_ = timer_.Period();
  }

private:
  Timer& timer_;
  std::weak_ptr<HeadlessPlatform::TimerBook> book_;
  bool wasRunning_ = false;
  int period_ = 0;
};

// Width and height from a PNG or JPEG header, when the data is one.
bool ImageSize(const std::string& path, int& width, int& height) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // Only the first 65536 bytes are looked at, so a JPEG whose frame header lies further in is not
  // recognised.
  std::vector<unsigned char> d(1 << 16);
  in.read(reinterpret_cast<char*>(d.data()), static_cast<std::streamsize>(d.size()));
  d.resize(static_cast<std::size_t>(in.gcount()));
  auto be16 = [&d](std::size_t i) { return (d[i] << 8) | d[i + 1]; };
  auto be32 = [&d](std::size_t i) {
    // The top byte is widened before the shift, so a value of 0x80 or more there stays positive
    // and fails the size limit below.
    return (static_cast<long long>(d[i]) << 24) | (d[i + 1] << 16) | (d[i + 2] << 8) | d[i + 3];
  };
  long long w = 0, h = 0;
  static const unsigned char png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The 24 bytes are the signature (8), the chunk length (4), the chunk type (4), and the width
  // and height (4 each).
  if (d.size() >= 24 && std::equal(png, png + 8, d.begin()) && std::equal(d.begin() + 12, d.begin() + 16, "IHDR")) {
    w = be32(16);
    h = be32(20);
  } else if (d.size() >= 4 && d[0] == 0xFF && d[1] == 0xD8) {
    std::size_t i = 2;
    // Keeps every read below in range: the furthest is d[i + 8], the low byte of the width.
    while (i + 9 < d.size()) {
      if (d[i] != 0xFF) return false;
      const int marker = d[i + 1];
      // A marker may be padded with extra 0xFF bytes; step over them one at a time.
      if (marker == 0xFF) { ++i; continue; }
      // C4, C8 and CC lie within the range of frame headers but are not frame headers, so their
      // bytes must not be read as a size.
      const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
      if (sof) {
        // The size follows the marker (2 bytes), the length (2) and the sample precision (1),
        // height before width.
        h = be16(i + 5);
        w = be16(i + 7);
        break;
      }
      const int len = be16(i + 2);
      if (len < 2) return false;
      // The length counts its own two bytes but not the marker's two: a segment at 2 with length
      // 16 is followed by one at 20.
      i += 2 + static_cast<std::size_t>(len);
    }
  } else {
    return false;
  }
  // This also catches a JPEG scan that ended without a frame header, as w and h are then still 0.
  if (w < 1 || h < 1 || w > Picture::kMaxSide || h > Picture::kMaxSide) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}
}  // namespace

HeadlessPlatform::HeadlessPlatform()
    : timers_(std::make_shared<TimerBook>()), sockets_(std::make_shared<HeadlessSocketBook>()) {}

HeadlessPlatform::~HeadlessPlatform() = default;

HeadlessPlatform* HeadlessPlatform::Installed() {
  return dynamic_cast<HeadlessPlatform*>(&Platform::Current());
}

void HeadlessPlatform::SetModifiers(bool shift, bool option, bool control) {
  shift_ = shift;
  option_ = option;
  control_ = control;
}

// Sixty ticks make a second, rounded down: 500000 microseconds are 30 ticks.
std::int64_t HeadlessPlatform::TickCount() { return clockMicros_ * 60 / 1000000; }

// The book's nowMs is left alone, so setting the clock makes no timer due.
void HeadlessPlatform::SetTickCount(std::int64_t ticks) {
  clockMicros_ = ticks * 1000000 / 60;
}

void HeadlessPlatform::MsgBox(const std::string& text) {
  const ModalScope modal(*this);
  // Recorded before the hook runs, so the hook can already read the text in Messages().
  messages_.push_back(text);
  WhileShown();
}

void HeadlessPlatform::WhileShown() {
  // Taken out first: what it runs may show a box of its own.
  if (!WhileDialogShown) return;
  std::function<void()> run = std::move(WhileDialogShown);
  // A moved-from std::function may still hold something, so it is emptied explicitly to keep the
  // hook from running twice.
  WhileDialogShown = nullptr;
  run();
}

// Scripted answers still waiting are kept.
void HeadlessPlatform::ClearRecords() {
  messages_.clear();
  prompts_.clear();
  proposals_.clear();
  explanations_.clear();
}

void HeadlessPlatform::ScriptAnswer(int button) { script_.emplace_back(button); }
void HeadlessPlatform::ScriptAnswer(const std::string& path) { script_.emplace_back(path); }
void HeadlessPlatform::ScriptAnswer(Color color) { script_.emplace_back(color); }
void HeadlessPlatform::ScriptCancel() { script_.emplace_back(std::monostate{}); }

// Nothing means the script has run out, while monostate is a scripted cancel; the dialogs treat
// both as cancelled.
std::optional<HeadlessPlatform::Answer> HeadlessPlatform::NextAnswer() {
  if (script_.empty()) return std::nullopt;
  Answer a = std::move(script_.front());
  script_.pop_front();
  return a;
}

int HeadlessPlatform::Ask(const std::string& message, const std::string& explanation,
                          const std::vector<std::string>& buttons, int) {
  const ModalScope modal(*this);
  prompts_.push_back(message);
  explanations_.push_back(explanation);
  WhileShown();
  // Taken after the hook, so the hook may still script this answer, and a dialog it opens takes
  // its own answer first. An answer of the wrong kind is used up as well.
  const auto a = NextAnswer();
  if (!a || !std::holds_alternative<int>(*a)) return -1;
  const int b = std::get<int>(*a);
  // An empty label marks a button that is not shown: with "Yes", "", "No", answer 1 gives -1 and
  // answer 2 gives 2.
  if (b < 0 || b >= static_cast<int>(buttons.size()) || buttons[static_cast<std::size_t>(b)].empty()) return -1;
  return b;
}

std::optional<std::string> HeadlessPlatform::SaveFileDialog(const std::string& prompt, const std::string& defaultName,
                                                            const std::vector<FileTypeFilter>&) {
  const ModalScope modal(*this);
  prompts_.push_back(prompt);
  proposals_.push_back(defaultName);
  WhileShown();
  const auto a = NextAnswer();
  if (!a || !std::holds_alternative<std::string>(*a)) return std::nullopt;
  return std::get<std::string>(*a);
}

bool HeadlessPlatform::SelectColor(const std::string& prompt, Color& inout) {
  const ModalScope modal(*this);
  prompts_.push_back(prompt);
  WhileShown();
  const auto a = NextAnswer();
  // On a cancel, inout keeps the caller's colour.
  if (!a || !std::holds_alternative<Color>(*a)) return false;
  inout = std::get<Color>(*a);
  return true;
}

bool HeadlessPlatform::Tick(Timer& timer) {
  auto* e = timers_->Find(&timer);
  if (!e || !timer.Running()) return false;
  // Set before Fire, which may drop the entry. The clock does not move, so the next tick is a full
  // period from now.
  e->due = timers_->nowMs + timer.Period();
  timer.Fire();
  return true;
}

void HeadlessPlatform::AdvanceTimers(std::int64_t ms) {
  if (ms <= 0) return;
  const std::int64_t target = timers_->nowMs + ms;
  auto book = timers_;  // a tick may replace this platform
  // Each round searches again for the earliest tick, as the last one may have changed the book.
  // With periods of 30 and 50 started at 0, advancing by 100 ticks at 30, 50, 60, 90 and 100.
  for (;;) {
    TimerBook::Entry* next = nullptr;
    for (auto& e : book->entries) {
      if (!e.timer->Running() || e.due > target) continue;
      if (!next || e.due < next->due || (e.due == next->due && e.order < next->order)) next = &e;
    }
    if (!next) break;
    const std::int64_t step = next->due - book->nowMs;
    // Both clocks move to the tick's own time before it fires, so its handler reads that time and
    // a timer it starts counts from there.
    book->nowMs = next->due;
    clockMicros_ += step * 1000;
    next->due += next->timer->Period();
    next->timer->Fire();  // may add or drop timers: `next` is stale now
  }
  // Adds the time left after the last tick: 10 ms if that came at 90 and the target is 100.
  clockMicros_ += (target - book->nowMs) * 1000;
  book->nowMs = target;
}

int HeadlessPlatform::RunningTimers() const {
  return static_cast<int>(std::count_if(timers_->entries.begin(), timers_->entries.end(),
                                        [](const auto& e) { return e.timer->Running(); }));
}

std::unique_ptr<Graphics> HeadlessPlatform::NewSurface(int width, int height) {
  auto r = std::make_unique<Raster>(width, height);
  r->Record(RecordDrawing);
  return r;
}

std::unique_ptr<Graphics> HeadlessPlatform::LoadSurface(const std::string& path) {
  int w = 0, h = 0;
  if (!ImageSize(path, w, h)) return nullptr;
  auto r = std::make_unique<Raster>(w, h, Color(0x808080u));
  r->Record(RecordDrawing);
  return r;
}

std::unique_ptr<TimerDriver> HeadlessPlatform::NewTimerDriver(Timer& timer) {
  return std::make_unique<HeadlessTimerDriver>(timer, timers_);
}

std::unique_ptr<LocalSocketDriver> HeadlessPlatform::NewLocalSocketDriver(LocalSocket& socket) {
  return std::make_unique<HeadlessSocketDriver>(socket, sockets_);
}

std::unique_ptr<NamedMutexDriver> HeadlessPlatform::NewNamedMutexDriver(const std::string& lockFile) {
  return std::make_unique<FileLockMutexDriver>(lockFile);
}

void HeadlessPlatform::DoEvents() {
  auto book = sockets_;  // an event may replace this platform
  book->PollAll();
}
