#include "app/IPC.h"

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

#include "app/AppWindow.h"
#include "app/Application.h"
#include "app/CaseFold.h"
#include "app/Dictionnaires.h"
#include "app/FileKWTypes.h"
#include "platform/AppFolders.h"
#include "platform/Platform.h"

namespace {

bool IsUtf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    // The bytes that may follow a lead byte: no overlong forms, no
    // surrogates, nothing past U+10FFFF.
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      n = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (i + n >= s.size()) return false;
    for (std::size_t k = 1; k <= n; ++k) {
      const unsigned char d = static_cast<unsigned char>(s[i + k]);
      if (d < (k == 1 ? lo : 0x80) || d > (k == 1 ? hi : 0xBF)) return false;
    }
    i += n + 1;
  }
  return true;
}

// The absolute path of an existing figure document.
bool IsFigureDocument(const std::string& text) {
  if (text.find('\0') != std::string::npos || !IsUtf8(text)) return false;
  const std::filesystem::path path(text);
  std::error_code ec;
  if (!path.is_absolute() || !std::filesystem::is_regular_file(path, ec)) return false;
  return FileKWTypes::TypeName(FolderItem(path)) == "SAVE";
}

}  // namespace

// One later start's connection: its message, whole once the sender has
// ended its side, goes to the application, and the sender gets its answer.
class IPC::Peer : public LocalSocket {
public:
  explicit Peer(IPC& owner) : owner_(owner) {}

  void Event_DataAvailable() override {
    const std::string data = ReadAll();
    if (tooLong_) return;
    message_ += data;
    if (message_.size() > MaxMessage) {
      tooLong_ = true;
      message_.clear();
    }
  }

  void Event_Error() override {
    if (LastErrorCode() == LostConnection && (tooLong_ || !message_.empty())) {
      if (App) App->HandOver(tooLong_ ? std::string() : message_);
      Write(kTaken);
    }
    Close();
    owner_.Drop(this);  // the last thing: this socket goes
  }

  static constexpr const char* kTaken = "ok";

private:
  IPC& owner_;
  std::string message_;
  bool tooLong_ = false;
};

IPC::IPC() {
  Path(SocketPath());
  if (!App || !App->ipctransfert) {
    Listen();
    listener_ = IsListening();
  }
}

IPC::~IPC() = default;

std::string IPC::SocketPath() {
  FolderItem socket = AppFolders::RuntimeFolder().Child("KW2.socket");
  return socket.IsNull() ? std::string() : socket.NativePath();
}

bool IPC::Send(const std::string& text, int connectWait, int answerWait) {
  using Clock = std::chrono::steady_clock;
  const auto since = [](Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
  };
  // The instance that holds the lock listens a moment after taking it.
  const Clock::time_point start = Clock::now();
  for (;;) {
    Connect();
    if (IsConnected()) break;
    if (LastErrorCode() != NotFound || since(start) >= connectWait) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  answer_.clear();
  ended_ = false;
  Write(text.empty() ? std::string("focus") : text);
  Flush();
  EndWriting();
  const bool sent = LastErrorCode() == NoError;
  const Clock::time_point asked = Clock::now();
  while (sent && !ended_ && since(asked) < answerWait) {
    // Short waits: the listener may be this very program, which answers
    // from its own events.
    Wait(10);
    Poll();
    Platform::Current().DoEvents();
  }
  Close();
  return sent && answer_ == Peer::kTaken;
}

void IPC::Event_NewConnection() {
  auto peer = std::make_unique<Peer>(*this);
  if (peer->Accept(*this)) peers_.push_back(std::move(peer));
}

void IPC::Drop(Peer* peer) {
  std::erase_if(peers_, [peer](const std::unique_ptr<Peer>& p) { return p.get() == peer; });
}

void IPC::Event_DataAvailable() {
  // The answer to what this socket sent; nothing longer is one.
  answer_ += ReadAll();
  if (answer_.size() > 16) answer_.resize(16);
}

void IPC::Event_Error() {
  // Whatever it is (the listener's close after its answer, a failure), no
  // more answer comes.
  ended_ = true;
}

void IPC::Received(const std::string& text) {
  AppWindow& window = AppWindow::Get();
  window.Restore();
  if (EqualsNoCase(text, "focus")) return;
  if (IsFigureDocument(text)) {
    window.ShowFigure(FolderItem(std::filesystem::path(text)));
  } else {
    Platform::Current().MsgBox(Dictionnaires::Lookup("MsgErrOpenFile"));
  }
}
