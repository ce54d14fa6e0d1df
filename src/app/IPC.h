#pragma once
// The socket of the single-instance guard.  The first instance listens at a
// path in the user's private runtime folder and serves every later start
// that connects there, each on a connection of its own; a later start sends
// one message: "focus", or the path of a figure document to open.  A
// message is one text in UTF-8 per connection, ended when the sender ends
// its side of the connection; the listener then answers "ok" and closes, so
// that the sender knows its message was taken.
//
// The listener takes only what it can trust: "focus" (any letter case)
// brings the window forward; the absolute path of an existing figure
// document also opens it; anything else (another kind of file, a missing
// one, a relative path, a text that is no UTF-8 or too long to be a path)
// shows "MsgErrOpenFile" and opens nothing.  Messages are acted on from the
// event loop, in the order they came, once no message box is shown
// (App->HandOver): a start while a box is open is neither refused nor run
// inside the handler that showed the box.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/LocalSocket.h"

class IPC : public LocalSocket {
public:
  // Texts longer than this are no path of this system.
  static constexpr std::size_t MaxMessage = 16 * 1024;
  // How long a later start waits, in milliseconds: for the socket of an
  // instance that holds the lock but may not listen yet, and for the answer.
  static constexpr int ConnectWait = 2000;
  static constexpr int AnswerWait = 20000;

  // Sets the path and, unless another instance runs (App->ipctransfert),
  // listens there.
  IPC();
  ~IPC() override;

  // The socket's path, the same in every instance of the user; "" without
  // a private runtime folder.
  static std::string SocketPath();

  // Sends text (a file path), or "focus" when it is empty, to the listening
  // instance and waits for its answer; true once it has the message, false
  // when nobody took it within the waits.
  bool Send(const std::string& text, int connectWait = ConnectWait, int answerWait = AnswerWait);
  std::string getString() const { return "IPC"; }

  void Event_NewConnection() override;
  void Event_DataAvailable() override;
  void Event_Error() override;

  // What the listener's instance does with a whole message.
  static void Received(const std::string& text);

private:
  class Peer;
  friend class Peer;
  void Drop(Peer* peer);

  bool listener_ = false;
  // The connections of later starts, while their message comes.
  std::vector<std::unique_ptr<Peer>> peers_;
  // The sender's side: the answer, and whether the listener has ended.
  std::string answer_;
  bool ended_ = false;
};
