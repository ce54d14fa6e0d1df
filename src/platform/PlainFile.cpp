#include "platform/PlainFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <utility>

#include "platform/LargePages.h"

namespace {

// A text this large is read once and soon dropped.
constexpr std::uintmax_t kLargeText = std::uintmax_t{4} << 20;

FileKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::Plain;
  if (S_ISDIR(mode)) return FileKind::Folder;
  return FileKind::Odd;
}

// A descriptor open for reading on a plain file, or -1 and why not.  The
// file is looked at before it is opened, so that no device is opened at
// all (opening one may act on it), and opened without waiting, so that
// a FIFO put in its place meanwhile is found by fstat and not waited on.
int OpenPlain(const std::filesystem::path& path, FileKind& kind, struct stat& st) {
  if (::stat(path.c_str(), &st) != 0) {
    kind = errno == ENOENT || errno == ENOTDIR ? FileKind::Missing : FileKind::Unreadable;
    return -1;
  }
  kind = KindOfMode(st.st_mode);
  if (kind != FileKind::Plain) return -1;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    kind = errno == ENOENT ? FileKind::Missing : FileKind::Unreadable;
    return -1;
  }
  if (::fstat(fd, &st) != 0 || (kind = KindOfMode(st.st_mode)) != FileKind::Plain) {
    if (kind == FileKind::Plain) kind = FileKind::Unreadable;
    ::close(fd);
    return -1;
  }
  // A plain file is read as usual from here on.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

FileKind ReadableKind(const std::filesystem::path& path) {
  FileKind kind = FileKind::Missing;
  struct stat st {};
  const int fd = OpenPlain(path, kind, st);
  if (fd >= 0) ::close(fd);
  return kind;
}

FileKind ReadPlainFile(const std::filesystem::path& path, std::string& text) {
  text.clear();
  FileKind kind = FileKind::Missing;
  struct stat st {};
  const int fd = OpenPlain(path, kind, st);
  if (fd < 0) return kind;
  // Read in large pieces, into room for the size the file has now.
  const auto size = static_cast<std::uintmax_t>(st.st_size);
  text.reserve(static_cast<std::size_t>(size));
  if (size >= kLargeText) PreferLargePages(text.data(), text.capacity());
  char piece[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, piece, sizeof piece);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      kind = FileKind::Unreadable;
      break;
    }
    if (n == 0) break;
    text.append(piece, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (kind != FileKind::Plain) text.clear();
  return kind;
}
