#include "platform/FileLockMutexDriver.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

FileLockMutexDriver::~FileLockMutexDriver() {
  if (fd_ >= 0) ::close(fd_);  // closing the file gives the lock up
}

NamedMutexDriver::Outcome FileLockMutexDriver::TryEnter() {
  if (fd_ >= 0) return Outcome::Taken;
  int fd = ::open(lockFile_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return Outcome::Failed;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool busy = errno == EWOULDBLOCK;
    ::close(fd);
    return busy ? Outcome::Busy : Outcome::Failed;
  }
  fd_ = fd;
  return Outcome::Taken;
}
