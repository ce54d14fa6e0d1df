#pragma once
// A lock that programs of the same user share by name: the first to take it
// holds it until it drops the mutex or ends; TryEnter never waits.  The name
// must be a bare file name; the lock lives in the user's private runtime
// folder (AppFolders::RuntimeFolder), so other users neither see nor take
// it.  Without that folder the mutex can never be taken.  The mutex binds to
// the platform current when it is made.
#include <memory>
#include <string>

class NamedMutexDriver;

class NamedMutex {
public:
  explicit NamedMutex(const std::string& name);
  ~NamedMutex();
  NamedMutex(const NamedMutex&) = delete;
  NamedMutex& operator=(const NamedMutex&) = delete;

  const std::string& Name() const { return name_; }
  // True when this mutex holds the lock afterwards; taking it twice is true.
  bool TryEnter();
  // The last TryEnter failed because another holder has the lock (not
  // because there is no lock to take).
  bool HeldElsewhere() const { return heldElsewhere_; }

private:
  std::string name_;
  bool heldElsewhere_ = false;
  std::unique_ptr<NamedMutexDriver> driver_;
};

