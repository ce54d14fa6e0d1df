/*
 * Builds a lock file path from the name and leaves the locking to a platform driver, if there is a
 * runtime folder.
 */
#include "platform/NamedMutex.h"

#include "platform/AppFolders.h"
#include "platform/NamedMutexDriver.h"
#include "platform/Platform.h"

NamedMutex::NamedMutex(const std::string& name) : name_(name) {
  FolderItem lock = AppFolders::RuntimeFolder().Child(name + ".lock");
  if (!lock.IsNull()) driver_ = Platform::Current().NewNamedMutexDriver(lock.NativePath());
}

NamedMutex::~NamedMutex() = default;

bool NamedMutex::TryEnter() {
  const auto outcome = driver_ ? driver_->TryEnter() : NamedMutexDriver::Outcome::Failed;
  // Renewed on each call; a missing driver counts as Failed, not Busy.
  heldElsewhere_ = outcome == NamedMutexDriver::Outcome::Busy;
  return outcome == NamedMutexDriver::Outcome::Taken;
}
