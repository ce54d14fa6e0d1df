#pragma once
// A NamedMutex on Qt: a QLockFile.  A lock left by a process that has ended
// is taken over; one held by a running process never goes stale.
#include <QLockFile>

#include "platform/NamedMutexDriver.h"

class QtMutexDriver : public NamedMutexDriver {
public:
  explicit QtMutexDriver(const QString& lockFile) : lock_(lockFile) { lock_.setStaleLockTime(0); }
  Outcome TryEnter() override {
    if (lock_.isLocked() || lock_.tryLock(0)) return Outcome::Taken;
    return lock_.error() == QLockFile::LockFailedError ? Outcome::Busy : Outcome::Failed;
  }

private:
  QLockFile lock_;
};
