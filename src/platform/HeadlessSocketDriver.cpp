/*
 * Carries one socket's connection or listener over non-blocking Unix domain sockets and turns what
 * happens on it into calls on its LocalSocket. A driver uses either listenFd_ or fd_: Listen,
 * Connect and Adopt each begin with Close, which resets everything. Poll moves waiting peers into
 * pending_ and arrived bytes into received_ before it reports them; TakePending and ReadAll hand
 * those over. The calls back may close or destroy the driver, so after a report Poll checks a held
 * copy of alive_ before it touches a member again.
 */
#include "platform/HeadlessSocketDriver.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/LocalSocket.h"

namespace {

bool MakeAddress(const std::string& path, sockaddr_un& addr) {
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  // The path must leave one zero byte of sun_path as its end: where that array has 108 bytes, 107
  // fit and 108 are refused. An embedded zero would make the system see a shorter path.
  if (path.empty() || path.size() >= sizeof addr.sun_path || path.find('\0') != std::string::npos) return false;
  std::memcpy(addr.sun_path, path.data(), path.size());
  return true;
}

int NewSocket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0); }

}  // namespace

void HeadlessSocketBook::PollAll() {
  std::vector<std::uint64_t> serials;
  serials.reserve(drivers.size());
  for (const auto& d : drivers) serials.push_back(d.first);
  // Looks each driver up again by serial, because an earlier poll may have changed the vector. A
  // pointer would not do: a new driver may get the address of a destroyed one.
  for (std::uint64_t serial : serials) {
    auto it = std::find_if(drivers.begin(), drivers.end(), [serial](const auto& d) { return d.first == serial; });
    if (it != drivers.end()) it->second->Poll();
  }
}

HeadlessSocketDriver::HeadlessSocketDriver(LocalSocket& socket, const std::shared_ptr<HeadlessSocketBook>& book)
    : socket_(socket), book_(book) {
  if (book) book->drivers.emplace_back(book->nextSerial++, this);
}

HeadlessSocketDriver::~HeadlessSocketDriver() {
  *alive_ = false;
  Close();
  if (auto book = book_.lock()) {
    auto& v = book->drivers;
    v.erase(std::remove_if(v.begin(), v.end(), [this](const auto& d) { return d.second == this; }), v.end());
  }
}

int HeadlessSocketDriver::Listen(const std::string& path) {
  Close();
  sockaddr_un addr;
  if (!MakeAddress(path, addr)) return LocalSocket::InvalidState;
  int fd = NewSocket();
  if (fd < 0) return LocalSocket::OpenError;
  // A socket file left at the path is stale: the caller is the one listener.
  struct stat st{};
  // Only a socket is removed. Any other kind of file stays, and bind then fails with EADDRINUSE.
  if (::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) ::unlink(path.c_str());
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    // Saved first, since close may change errno.
    const int e = errno;
    ::close(fd);
    return e == EADDRINUSE ? LocalSocket::AddressInUse : LocalSocket::OpenError;
  }
  ::chmod(path.c_str(), 0600);
  // Room for every peer that comes at once: the connections wait there
  // until the event loop takes them.
  if (::listen(fd, SOMAXCONN) != 0 || ::lstat(path.c_str(), &st) != 0) {
    ::close(fd);
    ::unlink(path.c_str());
    return LocalSocket::OpenError;
  }
  listenFd_ = fd;
  boundPath_ = path;
  boundInode_ = st.st_ino;
  return LocalSocket::NoError;
}

int HeadlessSocketDriver::Connect(const std::string& path) {
  Close();
  sockaddr_un addr;
  if (!MakeAddress(path, addr)) return LocalSocket::InvalidState;
  int fd = NewSocket();
  if (fd < 0) return LocalSocket::OpenError;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    const int e = errno;
    ::close(fd);
    // A full queue of waiting peers counts as nobody there for now: the
    // caller may try again.
    return (e == ENOENT || e == ECONNREFUSED || e == EAGAIN || e == ENOTDIR) ? LocalSocket::NotFound
                                                                            : LocalSocket::OpenError;
  }
  fd_ = fd;
  // The connection already stands here, but connectedReported_ is still false, so the next Poll
  // reports it.
  connected_ = true;
  return LocalSocket::NoError;
}

void HeadlessSocketDriver::StopListening() {
  if (listenFd_ < 0) return;
  ::close(listenFd_);
  listenFd_ = -1;
  struct stat st{};
  // The path may by now name another listener's socket file; a different inode leaves that one in
  // place.
  if (::lstat(boundPath_.c_str(), &st) == 0 && st.st_ino == boundInode_) ::unlink(boundPath_.c_str());
  boundPath_.clear();
}

void HeadlessSocketDriver::PollListening() {
  const std::shared_ptr<bool> alive = alive_;
  // Every peer waiting now, each told once; the socket listens on.
  std::size_t fresh = 0;
  for (;;) {
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      // An interrupted call or a peer that gave up while queued must not hide the peers behind it.
      if (errno == EINTR || errno == ECONNABORTED) continue;
      break;
    }
    pending_.push_back(fd);
    ++fresh;
  }
  // Counts the new peers rather than reading pending_, which handlers shorten: with three new
  // peers there are three events, even if the first handler takes all three.
  for (; fresh > 0; --fresh) {
    socket_.NewConnection();
    if (!*alive || listenFd_ < 0) return;
  }
}

void HeadlessSocketDriver::Poll() {
  std::shared_ptr<bool> alive = alive_;
  if (listenFd_ >= 0) {
    PollListening();
    return;
  }
  if (fd_ < 0 || peerEnded_) return;
  if (!connectedReported_) {
    connectedReported_ = true;
    socket_.Connected();
    if (!*alive || fd_ < 0) return;
  }
  bool peerClosed = false;
  // Only growth raises DataArrived: 10 unread bytes and 5 new ones do (15 > 10), 10 unread bytes
  // alone do not.
  std::size_t before = received_.size();
  char buf[4096];
  for (;;) {
    ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
    if (n > 0) {
      received_.append(buf, static_cast<std::size_t>(n));
      continue;
    }
    // Any other receive error counts as the peer's end. The bytes read before it are still
    // reported first.
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) peerClosed = true;
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  if (received_.size() > before) {
    socket_.DataArrived();
    if (!*alive || fd_ < 0) return;
  }
  if (peerClosed) {
    // Kept open for an answer; nothing more is read from it.
    peerEnded_ = true;
    socket_.Failed(LocalSocket::LostConnection);
  }
}

bool HeadlessSocketDriver::Wait(int ms) {
  const int fd = PolledFd();
  if (fd < 0) return false;
  pollfd p{fd, POLLIN, 0};
  int n;
  do {
    n = ::poll(&p, 1, ms);
  } while (n < 0 && errno == EINTR);
  return n > 0;
}

int HeadlessSocketDriver::TakePending() {
  if (pending_.empty()) return -1;
  const int fd = pending_.front();
  pending_.pop_front();
  return fd;
}

void HeadlessSocketDriver::Adopt(int descriptor) {
  Close();
  if (descriptor < 0) return;
  // Owned from here on: Close closes it.
  fd_ = descriptor;
  connected_ = true;
}

int HeadlessSocketDriver::EndWriting() {
  if (fd_ < 0) return LocalSocket::InvalidState;
  return ::shutdown(fd_, SHUT_WR) == 0 ? LocalSocket::NoError : LocalSocket::LostConnection;
}

std::string HeadlessSocketDriver::ReadAll() {
  std::string out;
  out.swap(received_);
  return out;
}

int HeadlessSocketDriver::Write(std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
    if (n > 0) {
      data.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // The send buffer is full: waits up to a second for room, and a peer that makes none counts
      // as lost. The second starts anew after each partial send.
      pollfd p{fd_, POLLOUT, 0};
      if (::poll(&p, 1, 1000) <= 0) return LocalSocket::LostConnection;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return LocalSocket::LostConnection;
    }
  }
  return LocalSocket::NoError;
}

void HeadlessSocketDriver::Close() {
  StopListening();
  // Peers accepted but never taken still belong to this driver.
  for (int fd : pending_) ::close(fd);
  pending_.clear();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  connected_ = false;
  connectedReported_ = false;
  peerEnded_ = false;
  received_.clear();
}
