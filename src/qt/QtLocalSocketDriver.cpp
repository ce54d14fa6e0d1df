/*
 * Runs a local socket from Qt's event loop: calls are passed to driver_, and a read notifier on
 * its descriptor triggers Poll. Listen, Connect, Adopt, Close and Poll may change that descriptor,
 * so Watch follows them and moves the notifier. Without a QCoreApplication no notifier is made and
 * no poll is queued, which leaves polling to the caller.
 */
#include "qt/QtLocalSocketDriver.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QSocketNotifier>

namespace {

// Let go through deleteLater: a driver may be dropped from inside the
// notifier's own signal.
void Dispose(QSocketNotifier*& n) {
  if (!n) return;
  n->setEnabled(false);
  // The notifier outlives this call until deleteLater runs, and its lambda holds the driver's bare
  // pointer.
  QObject::disconnect(n, nullptr, nullptr, nullptr);
  n->deleteLater();
  n = nullptr;
}

}  // namespace

QtLocalSocketDriver::QtLocalSocketDriver(LocalSocket& socket) : driver_(socket, nullptr) {}

QtLocalSocketDriver::~QtLocalSocketDriver() {
  *alive_ = false;
  Dispose(notifier_);
}

int QtLocalSocketDriver::Listen(const std::string& path) {
  const int e = driver_.Listen(path);
  Watch();
  return e;
}

int QtLocalSocketDriver::Connect(const std::string& path) {
  const int e = driver_.Connect(path);
  Watch();
  if (e == 0) PollLater();
  return e;
}

void QtLocalSocketDriver::PollLater() {
  if (!QCoreApplication::instance()) return;
  // The connection is told from the event loop, as the peer's data is.
  std::weak_ptr<bool> alive = alive_;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [this, alive] {
        // If the driver has gone before this runs, the lock fails, or finds false while a Poll
        // still holds the flag.
        if (auto a = alive.lock(); a && *a) Poll();
      },
      Qt::QueuedConnection);
}

// Also the event loop's poll: the socket's handler may drop this driver.
void QtLocalSocketDriver::Poll() {
  // This copy outlives the driver, so the flag can still be read before Watch touches any member.
  const std::shared_ptr<bool> alive = alive_;
  driver_.Poll();
  if (*alive) Watch();
}

bool QtLocalSocketDriver::Wait(int ms) { return driver_.Wait(ms); }

int QtLocalSocketDriver::TakePending() { return driver_.TakePending(); }

void QtLocalSocketDriver::Adopt(int descriptor) {
  driver_.Adopt(descriptor);
  Watch();
  if (driver_.IsConnected()) PollLater();
}

std::string QtLocalSocketDriver::ReadAll() { return driver_.ReadAll(); }

int QtLocalSocketDriver::Write(std::string_view data) { return driver_.Write(data); }

void QtLocalSocketDriver::Flush() { driver_.Flush(); }

int QtLocalSocketDriver::EndWriting() { return driver_.EndWriting(); }

void QtLocalSocketDriver::Close() {
  driver_.Close();
  Watch();
}

bool QtLocalSocketDriver::IsConnected() const { return driver_.IsConnected(); }

bool QtLocalSocketDriver::IsListening() const { return driver_.IsListening(); }

void QtLocalSocketDriver::Watch() {
  const int fd = driver_.PolledFd();
  // With descriptor 5 watched but no notifier, as when no application existed yet, this goes on
  // and tries again.
  if (fd == watched_ && (notifier_ || fd < 0)) return;
  Dispose(notifier_);
  watched_ = fd;
  if (fd < 0 || !QCoreApplication::instance()) return;
  notifier_ = new QSocketNotifier(fd, QSocketNotifier::Read);
  QObject::connect(notifier_, &QSocketNotifier::activated, [this] { Poll(); });
}
