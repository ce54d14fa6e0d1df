#pragma once
// A NamedMutex on a lock file: an exclusive lock (flock) on it, so that it
// holds between objects of one process and between processes alike.  The
// lock goes when the driver or the process does, so a lock file left by a
// process that ended is free to take; nothing is written to it, so taking it
// never waits for the disk.  The driver that held it removes the file.
#include <string>
#include <utility>

#include "platform/NamedMutexDriver.h"

class FileLockMutexDriver : public NamedMutexDriver {
public:
  explicit FileLockMutexDriver(std::string lockFile) : lockFile_(std::move(lockFile)) {}
  ~FileLockMutexDriver() override;
  Outcome TryEnter() override;

private:
  std::string lockFile_;
  int fd_ = -1;
};
