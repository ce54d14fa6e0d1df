#pragma once
// Local sockets for the socket tests: one that notes its events, and one
// that drops itself from inside an event.
#include <memory>
#include <string>
#include <vector>

#include "platform/LocalSocket.h"

struct SocketProbe : LocalSocket {
  std::string received;
  int connected = 0;
  std::vector<int> errors;
  void Event_Connected() override { ++connected; }
  void Event_DataAvailable() override { received += ReadAll(); }
  void Event_Error() override { errors.push_back(LastErrorCode()); }
};

struct SelfDroppingSocket : LocalSocket {
  std::unique_ptr<SelfDroppingSocket>* owner = nullptr;
  void Event_DataAvailable() override { owner->reset(); }
};
