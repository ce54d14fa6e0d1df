#pragma once
// The socket of the single-instance guard.  The first instance listens at a
// path in the user's private runtime folder; a later one connects there and
// sends one message: "focus", or the path of a figure document to open.  A
// message is one text in UTF-8 per connection, ended by the sender's close.
//
// The listener takes only what it can trust: "focus" (any letter case)
// brings the window forward; the absolute path of an existing figure
// document also opens it; anything else (another kind of file, a missing
// one, a relative path, a text that is no UTF-8 or too long to be a path)
// shows "MsgErrOpenFile" and opens nothing.  After each connection the
// application puts a new listening socket in place of this one at once, and
// acts on the message from the event loop, once no message box is shown
// (App->HandOver): a second start while a box is open is neither refused
// nor run inside the handler that showed the box.
#include <cstddef>
#include <string>

#include "platform/LocalSocket.h"

class IPC : public LocalSocket {
public:
  // Texts longer than this are no path of this system.
  static constexpr std::size_t MaxMessage = 16 * 1024;

  // Sets the path and, unless another instance runs (App->ipctransfert),
  // listens there.
  IPC();

  // The socket's path, the same in every instance of the user; "" without
  // a private runtime folder.
  static std::string SocketPath();

  // Sends text (a file path), or "focus" when it is empty, to the listening
  // instance; gives up silently when the connection fails.
  void Send(const std::string& text);
  std::string getString() const { return "IPC"; }

  void Event_DataAvailable() override;
  void Event_Error() override;

  // What the listener's instance does with a whole message.
  static void Received(const std::string& text);

private:

  bool listener_ = false;
  std::string message_;
  bool tooLong_ = false;
};
