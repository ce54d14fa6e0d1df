/*
 * Passes each call on to the driver the current platform made for this socket, and passes the
 * driver's reports on to the virtual event handlers. Listen and Connect overwrite the last error
 * with their outcome, while Write and EndWriting change it only on failure, so an earlier code
 * outlasts a successful write.
 */
#include "platform/LocalSocket.h"

#include "platform/LocalSocketDriver.h"
#include "platform/Platform.h"

LocalSocket::LocalSocket() : driver_(Platform::Current().NewLocalSocketDriver(*this)) {}

LocalSocket::~LocalSocket() = default;

void LocalSocket::Listen() {
  error_ = NoError;
  if (path_.empty()) {
    error_ = InvalidState;
    return;
  }
  error_ = driver_->Listen(path_);
}

void LocalSocket::Connect() {
  error_ = NoError;
  if (path_.empty()) {
    error_ = InvalidState;
    return;
  }
  error_ = driver_->Connect(path_);
}

bool LocalSocket::Accept(LocalSocket& listener) {
  // Checked before a peer is taken, since a descriptor already out of the listener's queue would
  // have no owner if this socket then refused it.
  if (driver_->IsListening() || driver_->IsConnected()) return false;
  const int descriptor = listener.driver_->TakePending();
  if (descriptor < 0) return false;
  error_ = NoError;
  driver_->Adopt(descriptor);
  return true;
}

void LocalSocket::Poll() { driver_->Poll(); }

bool LocalSocket::Wait(int ms) { return driver_->Wait(ms); }

std::string LocalSocket::ReadAll() { return driver_->ReadAll(); }

void LocalSocket::Write(std::string_view data) {
  if (!driver_->IsConnected()) {
    error_ = InvalidState;
    return;
  }
  if (int e = driver_->Write(data)) error_ = e;
}

void LocalSocket::Flush() { driver_->Flush(); }

void LocalSocket::EndWriting() {
  if (int e = driver_->EndWriting()) error_ = e;
}

void LocalSocket::Close() { driver_->Close(); }

bool LocalSocket::IsConnected() const { return driver_->IsConnected(); }

bool LocalSocket::IsListening() const { return driver_->IsListening(); }

void LocalSocket::NewConnection() { Event_NewConnection(); }

void LocalSocket::Connected() { Event_Connected(); }

void LocalSocket::DataArrived() { Event_DataAvailable(); }

void LocalSocket::Failed(int code) {
  // Set first, so that the handler can read it.
  error_ = code;
  Event_Error();
}
