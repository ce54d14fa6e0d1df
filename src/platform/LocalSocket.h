#pragma once
// One connection between two programs of the same user, through a socket
// file named by Path (a Unix domain socket).  A socket either listens at its
// path, or connects to a socket that listens there, or is a connection a
// listening socket accepted (Accept).  A listening socket serves every peer
// that comes: each is told by Event_NewConnection, and waits until a socket
// of the listener's choosing takes it.
//
// Listen, Connect and Write set LastErrorCode when they fail at once.  Later
// events come from the event loop (on the headless platform, from
// Platform::DoEvents): Event_Connected when the connection is made,
// Event_DataAvailable when bytes have arrived, Event_Error when something
// failed, LastErrorCode telling what (LostConnection once the peer has
// ended its side: nothing more arrives, but an answer may still be written
// until Close).  An event handler may drop the socket itself: nothing
// touches it after the handler returns.  The socket binds to the platform
// current when it is made.
#include <memory>
#include <string>
#include <string_view>

class LocalSocketDriver;

class LocalSocket {
public:
  // Error codes; 0 is no error.
  enum : int {
    NoError = 0,
    OpenError = 100,       // the system refused to make the socket
    LostConnection = 102,  // the peer closed the connection
    NotFound = 103,        // nothing listens at the path
    AddressInUse = 105,    // another socket listens at the path
    InvalidState = 106,    // no path, a path too long, or the wrong state
  };

  LocalSocket();
  virtual ~LocalSocket();
  LocalSocket(const LocalSocket&) = delete;
  LocalSocket& operator=(const LocalSocket&) = delete;

  const std::string& Path() const { return path_; }
  void Path(const std::string& path) { path_ = path; }

  // Listen at Path.  A socket file already there is taken for a stale one
  // and replaced: callers hold the lock that makes them the only listener.
  void Listen();
  void Connect();
  // Makes this socket, neither listening nor connected, the connection with
  // the peer that has waited longest at listener; false when none waits.
  bool Accept(LocalSocket& listener);
  // Handles what has happened to this socket since the last call (a peer
  // come, data arrived, an error) without waiting.
  void Poll();
  // Blocks until there is something for Poll, at most ms milliseconds;
  // true when there is.  For a program that has nothing else to do.
  bool Wait(int ms);
  // Everything that has arrived and was not read yet.
  std::string ReadAll();
  void Write(std::string_view data);
  // Waits until what was written has left.
  void Flush();
  // Tells the peer that nothing more will be written: it reads the end of
  // the data, and may still answer.
  void EndWriting();
  // Ends the connection, or stops listening.
  void Close();

  bool IsConnected() const;
  bool IsListening() const;
  int LastErrorCode() const { return error_; }

  virtual void Event_NewConnection() {}
  virtual void Event_Connected() {}
  virtual void Event_DataAvailable() {}
  virtual void Event_Error() {}

  // Called by the platform.
  void NewConnection();
  void Connected();
  void DataArrived();
  void Failed(int code);

private:
  std::string path_;
  int error_ = NoError;
  std::unique_ptr<LocalSocketDriver> driver_;
};
