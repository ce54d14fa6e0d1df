#pragma once
// A LocalSocket on Qt: a QLocalServer while it listens, then the one
// QLocalSocket of its connection.  Only the user may connect to it.
#include <QPointer>
#include <memory>

#include "platform/LocalSocketDriver.h"

class LocalSocket;
class QLocalServer;
class QLocalSocket;

class QtLocalSocketDriver : public LocalSocketDriver {
public:
  explicit QtLocalSocketDriver(LocalSocket& socket);
  ~QtLocalSocketDriver() override;

  int Listen(const std::string& path) override;
  int Connect(const std::string& path) override;
  void Poll() override;
  std::string ReadAll() override;
  int Write(std::string_view data) override;
  void Flush() override;
  void Close() override;
  bool IsConnected() const override;
  bool IsListening() const override;

private:
  void Take(QLocalSocket* connection);
  void StopListening();

  LocalSocket& socket_;
  QPointer<QLocalServer> server_;
  QPointer<QLocalSocket> conn_;
  // While Connect runs, a failure is answered rather than reported.
  bool connecting_ = false;
  int connectError_ = 0;
};
