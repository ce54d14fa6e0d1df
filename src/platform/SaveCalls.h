#pragma once
// The calls by which a save puts its text on the disk, through one table,
// so that a test can watch them (which syncs, in what order) or make one
// fail part way.  Each is the system's own until a test puts another in
// its place.
#include <sys/types.h>

#include <cstddef>

struct SaveCalls {
  int (*fsync)(int fd);
  int (*rename)(const char* from, const char* to);
  ssize_t (*pwrite)(int fd, const void* data, std::size_t size, off_t at);

  static SaveCalls& Current();
};
