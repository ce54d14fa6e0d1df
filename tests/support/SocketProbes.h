#pragma once
// Local sockets for the socket tests: one that notes its events (and, while
// it listens, takes every peer that comes into a probe of its own), one that
// drops itself from inside an event, and a listener that hands its peer to
// a socket of the test's.
#include <memory>
#include <string>
#include <vector>

#include "platform/LocalSocket.h"

struct SocketProbe : LocalSocket {
  std::string received;
  int connected = 0;
  std::vector<int> errors;
  // The connections this listening probe took, in the order they came.
  std::vector<std::unique_ptr<SocketProbe>> peers;
  void Event_NewConnection() override {
    auto peer = std::make_unique<SocketProbe>();
    if (peer->Accept(*this)) peers.push_back(std::move(peer));
  }
  void Event_Connected() override { ++connected; }
  void Event_DataAvailable() override { received += ReadAll(); }
  void Event_Error() override { errors.push_back(LastErrorCode()); }
};

// n probes connected to path, each having written text(i).
template <class Text>
std::vector<std::unique_ptr<SocketProbe>> ConnectedProbes(const std::string& path, int n, Text text) {
  std::vector<std::unique_ptr<SocketProbe>> probes;
  for (int i = 0; i < n; ++i) {
    probes.push_back(std::make_unique<SocketProbe>());
    probes.back()->Path(path);
    probes.back()->Connect();
    probes.back()->Write(text(i));
  }
  return probes;
}

struct SelfDroppingSocket : LocalSocket {
  std::unique_ptr<SelfDroppingSocket>* owner = nullptr;
  void Event_DataAvailable() override { owner->reset(); }
};

struct HandingListener : LocalSocket {
  LocalSocket* into = nullptr;
  void Event_NewConnection() override {
    if (into) into->Accept(*this);
  }
};
