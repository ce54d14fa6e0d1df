#include "qt/QtLocalSocketDriver.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <filesystem>
#include <system_error>

#include "platform/LocalSocket.h"

namespace {

// Qt objects are let go through deleteLater: a driver may be dropped from
// inside one of their signals.
template <class T>
void Dispose(QPointer<T>& p) {
  if (!p) return;
  QObject::disconnect(p, nullptr, nullptr, nullptr);
  p->deleteLater();
  p = nullptr;
}

int ErrorCode(QLocalSocket::LocalSocketError e) {
  switch (e) {
    case QLocalSocket::ServerNotFoundError:
    case QLocalSocket::ConnectionRefusedError:
      return LocalSocket::NotFound;
    case QLocalSocket::PeerClosedError:
      return LocalSocket::LostConnection;
    default:
      return LocalSocket::OpenError;
  }
}

}  // namespace

QtLocalSocketDriver::QtLocalSocketDriver(LocalSocket& socket) : socket_(socket) {}

QtLocalSocketDriver::~QtLocalSocketDriver() { Close(); }

int QtLocalSocketDriver::Listen(const std::string& path) {
  Close();
  // A socket file left at the path is stale: the caller is the one listener.
  std::error_code ec;
  if (std::filesystem::is_socket(std::filesystem::symlink_status(path, ec))) QLocalServer::removeServer(QString::fromStdString(path));
  server_ = new QLocalServer;
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  server_->setMaxPendingConnections(1);
  if (!server_->listen(QString::fromStdString(path))) {
    const bool inUse = server_->serverError() == QAbstractSocket::AddressInUseError;
    Dispose(server_);
    return inUse ? LocalSocket::AddressInUse : LocalSocket::OpenError;
  }
  QObject::connect(server_, &QLocalServer::newConnection, [this] {
    QLocalSocket* c = server_->nextPendingConnection();
    if (!c) return;
    c->setParent(nullptr);
    // One connection per socket: the peer is in, the listening ends.
    StopListening();
    Take(c);
    socket_.Connected();
  });
  return LocalSocket::NoError;
}

int QtLocalSocketDriver::Connect(const std::string& path) {
  Close();
  Take(new QLocalSocket);
  QObject::connect(conn_, &QLocalSocket::connected, [this] { socket_.Connected(); });
  connecting_ = true;
  connectError_ = 0;
  conn_->connectToServer(QString::fromStdString(path));
  connecting_ = false;
  if (connectError_ != 0) {
    Dispose(conn_);
    return connectError_;
  }
  return LocalSocket::NoError;
}

void QtLocalSocketDriver::Take(QLocalSocket* connection) {
  Dispose(conn_);
  conn_ = connection;
  QObject::connect(conn_, &QLocalSocket::readyRead, [this] { socket_.DataArrived(); });
  QObject::connect(conn_, &QLocalSocket::disconnected, [this] { socket_.Failed(LocalSocket::LostConnection); });
  QObject::connect(conn_, &QLocalSocket::errorOccurred, [this](QLocalSocket::LocalSocketError e) {
    const int code = ErrorCode(e);
    if (connecting_) {
      connectError_ = code;
      return;
    }
    // The peer's close is told by disconnected, once.
    if (code != LocalSocket::LostConnection) socket_.Failed(code);
  });
}

void QtLocalSocketDriver::Poll() {
  if (!conn_) return;
  if (conn_->state() == QLocalSocket::ConnectingState) conn_->waitForConnected(0);
  else if (conn_->state() == QLocalSocket::ConnectedState) conn_->waitForReadyRead(0);
}

std::string QtLocalSocketDriver::ReadAll() {
  if (!conn_) return {};
  return conn_->readAll().toStdString();
}

int QtLocalSocketDriver::Write(std::string_view data) {
  if (!conn_) return LocalSocket::InvalidState;
  const qint64 n = conn_->write(data.data(), static_cast<qint64>(data.size()));
  return n == static_cast<qint64>(data.size()) ? LocalSocket::NoError : LocalSocket::LostConnection;
}

void QtLocalSocketDriver::Flush() {
  if (!conn_) return;
  conn_->flush();
  while (conn_ && conn_->bytesToWrite() > 0 && conn_->waitForBytesWritten(1000)) {
  }
}

void QtLocalSocketDriver::StopListening() {
  if (server_) server_->close();  // removes the socket file
  Dispose(server_);
}

void QtLocalSocketDriver::Close() {
  StopListening();
  if (conn_) {
    QObject::disconnect(conn_, nullptr, nullptr, nullptr);
    conn_->disconnectFromServer();
    Dispose(conn_);
  }
}

bool QtLocalSocketDriver::IsConnected() const { return conn_ && conn_->state() == QLocalSocket::ConnectedState; }

bool QtLocalSocketDriver::IsListening() const { return server_ && server_->isListening(); }
