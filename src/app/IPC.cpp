#include "app/IPC.h"

#include <filesystem>
#include <system_error>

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

IPC::IPC() {
  Path(SocketPath());
  if (!App || !App->ipctransfert) {
    Listen();
    listener_ = IsListening();
  }
}

std::string IPC::SocketPath() {
  FolderItem socket = AppFolders::RuntimeFolder().Child("KW2.socket");
  return socket.IsNull() ? std::string() : socket.NativePath();
}

void IPC::Send(const std::string& text) {
  Connect();
  for (;;) {
    if (IsConnected()) {
      Write(text.empty() ? std::string("focus") : text);
      Flush();
      Close();
      return;
    }
    Poll();
    if (LastErrorCode() > 0) return;
    Platform::Current().DoEvents();
  }
}

void IPC::Event_DataAvailable() {
  const std::string data = ReadAll();
  if (tooLong_) return;
  message_ += data;
  if (message_.size() > MaxMessage) {
    tooLong_ = true;
    message_.clear();
  }
}

void IPC::Event_Error() {
  // Only a socket that listened acts on what reaches it.
  if (!listener_) return;
  if (LastErrorCode() == LostConnection) {
    // The sender has closed: the message is whole.
    Event_DataAvailable();
    const bool any = tooLong_ || !message_.empty();
    const std::string text = tooLong_ ? std::string() : message_;
    message_.clear();
    tooLong_ = false;
    Close();
    if (any && App) App->HandOver(text);
  }
  // Whatever happened, a new socket listens for the next message.  This one
  // stays alive until the next renewal, since it is running now.
  if (App) App->RenewIPC();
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
