#pragma once
// A NamedMutex of the headless platform: an exclusive lock (flock) on a lock
// file, so that it holds between objects of one process and between
// processes alike.  The lock goes when the driver or the process does.
#include <string>
#include <utility>

#include "platform/NamedMutexDriver.h"

class HeadlessMutexDriver : public NamedMutexDriver {
public:
  explicit HeadlessMutexDriver(std::string lockFile) : lockFile_(std::move(lockFile)) {}
  ~HeadlessMutexDriver() override;
  Outcome TryEnter() override;

private:
  std::string lockFile_;
  int fd_ = -1;
};
