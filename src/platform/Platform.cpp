/*
 * Keeps the one installed platform and sends each notice either to its message box or to the
 * innermost hold. The holds form a stack, linked by a static pointer and each hold's outer_, so
 * they must end in the reverse order of their making. The picture makers return null when no
 * surface can be had, rather than let Picture put an empty one in.
 */
#include "platform/Platform.h"

#include "platform/Graphics.h"
#include "platform/HeadlessPlatform.h"
#include "platform/Picture.h"
#include "platform/PlainFile.h"
#include "platform/Timer.h"

namespace {
std::unique_ptr<Platform>& Installed() {
  // A local static is built on first use, so Current also works while other statics are being
  // initialised.
  static std::unique_ptr<Platform> platform;
  return platform;
}
// The messages of the innermost NoticeHold; none while no hold lasts.
std::vector<std::string>*& Held() {
  static std::vector<std::string>* held = nullptr;
  return held;
}
}  // namespace

Platform::~Platform() = default;

void Platform::Notice(const std::string& text) {
  if (std::vector<std::string>* held = Held())
    held->push_back(text);
  else
    Current().MsgBox(text);
}

Platform::NoticeHold::NoticeHold() : outer_(Held()) { Held() = &kept_; }

Platform::NoticeHold::~NoticeHold() {
  if (active_) Held() = outer_;
}

void Platform::NoticeHold::Release() {
  if (!active_) return;
  active_ = false;
  // The outer hold must be back before the loop: Notice would otherwise append to kept_ while it
  // is being walked. Inside another hold the messages move to that one and are not shown yet.
  Held() = outer_;
  for (const std::string& text : kept_) Notice(text);
  kept_.clear();
}

Platform& Platform::Current() {
  auto& p = Installed();
  if (!p) p = std::make_unique<HeadlessPlatform>();
  return *p;
}

void Platform::Install(std::unique_ptr<Platform> platform) {
  if (!platform) platform = std::make_unique<HeadlessPlatform>();
  Installed() = std::move(platform);
}

std::unique_ptr<Picture> Platform::NewPicture(int width, int height) {
  // Checked here because Picture's own size constructor would clamp a bad size instead of refusing
  // it.
  if (width < 0 || height < 0 || width > Picture::kMaxSide || height > Picture::kMaxSide) {
    return nullptr;
  }
  auto surface = NewSurface(width, height);
  if (!surface) return nullptr;
  return std::make_unique<Picture>(std::move(surface));
}

std::unique_ptr<Picture> Platform::LoadPicture(const std::string& path) {
  // A picture is a plain file: a FIFO or a device would hold the reader.
  if (ReadableKind(path) != FileKind::Plain) return nullptr;
  auto surface = LoadSurface(path);
  if (!surface) return nullptr;
  return std::make_unique<Picture>(std::move(surface));
}

std::unique_ptr<Timer> Platform::NewTimer() { return std::make_unique<Timer>(); }
