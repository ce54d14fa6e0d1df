#pragma once
// The platform side of one LocalSocket.  Listen, Connect and Write answer
// the error code of a failure found at once (0 when none); what happens
// later is reported through the socket's Connected, DataArrived and Failed.
#include <string>
#include <string_view>

class LocalSocketDriver {
public:
  virtual ~LocalSocketDriver() = default;
  virtual int Listen(const std::string& path) = 0;
  virtual int Connect(const std::string& path) = 0;
  virtual void Poll() = 0;
  // Blocks until there is something to poll, or ms milliseconds have
  // passed; true when there is.
  virtual bool Wait(int ms) = 0;
  // A listening driver gives up the connection that waited longest (a
  // descriptor, -1 when none waits); a driver that is neither listening
  // nor connected takes one given up so as its connection.
  virtual int TakePending() = 0;
  virtual void Adopt(int descriptor) = 0;
  virtual std::string ReadAll() = 0;
  virtual int Write(std::string_view data) = 0;
  virtual void Flush() = 0;
  virtual int EndWriting() = 0;
  virtual void Close() = 0;
  virtual bool IsConnected() const = 0;
  virtual bool IsListening() const = 0;
};
