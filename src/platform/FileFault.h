#pragma once
// Why a file or folder could not be written, as the user is told it.
#include <cerrno>

enum class FileFault {
  None,
  NoPermission,  // the file, its folder or the disk is not writable
  DiskFull,      // no room left for the file
  TooLarge,      // the file would pass the size the system lets it have
  NoFolder,      // the folder to write in does not exist
  Other,         // anything else (a folder where the file should be, a read error)
};

// The fault an errno value of a failed write stands for.
inline FileFault FaultOfErrno(int e) {
  switch (e) {
    case 0: return FileFault::None;
    case EACCES:
    case EPERM:
    case EROFS: return FileFault::NoPermission;
    case ENOSPC:
    case EDQUOT: return FileFault::DiskFull;
    case EFBIG: return FileFault::TooLarge;
    case ENOENT:
    case ENOTDIR: return FileFault::NoFolder;
    default: return FileFault::Other;
  }
}
