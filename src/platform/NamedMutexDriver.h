#pragma once
// The platform side of one NamedMutex: one lock file, by path.
class NamedMutexDriver {
public:
  enum class Outcome { Taken, Busy, Failed };
  virtual ~NamedMutexDriver() = default;
  // Takes the lock without waiting: Taken when it is held afterwards, Busy
  // when another holder has it, Failed when the lock file cannot be used.
  // The lock goes with the driver, or with the process.
  virtual Outcome TryEnter() = 0;
};
