#include "platform/FileLockMutexDriver.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

FileLockMutexDriver::~FileLockMutexDriver() {
  if (fd_ < 0) return;
  // The file goes while the lock is still held, as a lock file goes when its
  // holder lets it go; closing the file gives the lock up.
  ::unlink(lockFile_.c_str());
  ::close(fd_);
}

NamedMutexDriver::Outcome FileLockMutexDriver::TryEnter() {
  if (fd_ >= 0) return Outcome::Taken;
  // A holder that lets go removes the file: a lock taken on a file that is
  // no longer the one at the path holds nothing, and is taken again.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int fd = ::open(lockFile_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return Outcome::Failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const bool busy = errno == EWOULDBLOCK;
      ::close(fd);
      return busy ? Outcome::Busy : Outcome::Failed;
    }
    struct stat held{}, named{};
    if (::fstat(fd, &held) == 0 && ::lstat(lockFile_.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      fd_ = fd;
      return Outcome::Taken;
    }
    ::close(fd);
  }
  return Outcome::Failed;
}
