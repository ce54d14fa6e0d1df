#pragma once
// A LocalSocket on Qt: the platform's Unix domain socket (only the user may
// connect to it), polled from the event loop whenever its descriptor is
// ready, so that its events come as Qt's would.
#include <memory>

#include "platform/HeadlessSocketDriver.h"
#include "platform/LocalSocketDriver.h"

class LocalSocket;
class QSocketNotifier;

class QtLocalSocketDriver : public LocalSocketDriver {
public:
  explicit QtLocalSocketDriver(LocalSocket& socket);
  ~QtLocalSocketDriver() override;

  int Listen(const std::string& path) override;
  int Connect(const std::string& path) override;
  void Poll() override;
  bool Wait(int ms) override;
  int TakePending() override;
  void Adopt(int descriptor) override;
  std::string ReadAll() override;
  int Write(std::string_view data) override;
  void Flush() override;
  int EndWriting() override;
  void Close() override;
  bool IsConnected() const override;
  bool IsListening() const override;

private:
  // Watches the descriptor the socket has now (none once closed).
  void Watch();
  // A poll from the event loop, soon: tells a connection just made.
  void PollLater();
  HeadlessSocketDriver driver_;
  QSocketNotifier* notifier_ = nullptr;
  int watched_ = -1;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
