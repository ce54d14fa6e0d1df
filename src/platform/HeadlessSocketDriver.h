#pragma once
// A LocalSocket of the headless platform: a real Unix domain socket, never
// blocking (but in Wait), whose events are delivered when the platform's
// DoEvents polls it (HeadlessSocketBook).  Made without a book, it is polled by its owner
// (the Qt front end, when the event loop sees its socket ready).
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/LocalSocketDriver.h"

class HeadlessSocketDriver;
class LocalSocket;

// The sockets of one headless platform.  Drivers hold it weakly, so a
// socket may outlive the platform that made it (its events then stop).
struct HeadlessSocketBook {
  std::vector<std::pair<std::uint64_t, HeadlessSocketDriver*>> drivers;
  std::uint64_t nextSerial = 0;

  // Polls every socket once.  A poll may drop or make sockets: those made
  // meanwhile wait for the next call, those dropped are skipped.
  void PollAll();
};

class HeadlessSocketDriver : public LocalSocketDriver {
public:
  HeadlessSocketDriver(LocalSocket& socket, const std::shared_ptr<HeadlessSocketBook>& book);
  ~HeadlessSocketDriver() override;

  int Listen(const std::string& path) override;
  int Connect(const std::string& path) override;
  void Poll() override;
  bool Wait(int ms) override;
  int TakePending() override;
  void Adopt(int descriptor) override;
  std::string ReadAll() override;
  int Write(std::string_view data) override;
  void Flush() override {}  // a send hands everything to the system at once
  int EndWriting() override;
  void Close() override;
  bool IsConnected() const override { return connected_; }
  bool IsListening() const override { return listenFd_ >= 0; }
  // The descriptor a poll would find something on: the listening socket,
  // else the connection until the peer has ended; -1 when there is none.
  int PolledFd() const { return listenFd_ >= 0 ? listenFd_ : peerEnded_ ? -1 : fd_; }

private:
  void StopListening();
  void PollListening();

  LocalSocket& socket_;
  std::weak_ptr<HeadlessSocketBook> book_;
  // False once the driver is gone, for a poll whose event dropped it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  int listenFd_ = -1;
  int fd_ = -1;
  bool connected_ = false;
  // The peer has ended its side: nothing more comes, an answer still goes.
  bool peerEnded_ = false;
  // Connections that came to the listening socket and wait to be taken.
  std::deque<int> pending_;
  bool connectedReported_ = false;
  // The socket file this driver made, and its inode, so that only that file
  // is removed when listening stops.
  std::string boundPath_;
  std::uint64_t boundInode_ = 0;
  std::string received_;
};
