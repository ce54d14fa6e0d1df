#include "platform/TextOutputStream.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/AppFolders.h"
#include "platform/FolderItem.h"
#include "platform/SaveCalls.h"
#include "platform/TextJoin.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kBuffer = std::size_t{1} << 16;
// A large file has its earlier part sent on to the disk while the rest is
// still being written, so that the flush before the rename finds little
// left to do.
constexpr std::uint64_t kWriteBehind = std::uint64_t{1} << 20;

// The file a path names, through its symbolic links; empty after too many.
fs::path ThroughLinks(fs::path path) {
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
    const fs::path to = fs::read_symlink(path, ec);
    if (ec) return path;
    path = to.is_absolute() ? to : path.parent_path() / to;
  }
  return {};
}

// Eight letters and digits no earlier name of this run had, mostly.
std::string Unique() {
  static std::uint64_t state = [] {
    std::uint64_t seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                         (static_cast<std::uint64_t>(::getpid()) << 32);
    try {
      std::random_device device;
      seed ^= (static_cast<std::uint64_t>(device()) << 32) ^ device();
    } catch (...) {
      // The clock and the process alone: the exclusive creation still
      // keeps every other file safe.
    }
    return seed;
  }();
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string s(8, 'a');
  state = state * 6364136223846793005ULL + 1442695040888963407ULL;
  std::uint64_t v = state >> 11;
  for (char& c : s) {
    c = kChars[v % 36];
    v /= 36;
  }
  return s;
}

// Why the user may not replace the file: no write permission for this
// process, or none in the mode at all (which even the super-user is meant
// to respect); 0 when they may.
int ReadOnly(const fs::path& p, const struct stat& st) {
  if ((st.st_mode & 0222) == 0) return EACCES;
  return ::access(p.c_str(), W_OK) == 0 ? 0 : errno;
}

// A save's hidden file: "." NAME "." then eight letters or digits, then
// ".saving"; a long name is cut to 200 bytes.
constexpr std::size_t kNameKept = 200;
constexpr std::size_t kUniqueSize = 8;
constexpr std::string_view kHiddenEnd = ".saving";

std::string HiddenStart(const fs::path& target) {
  std::string name = target.filename().string();
  if (name.size() > kNameKept) name.resize(kNameKept);
  return Join({".", name, "."});
}

bool IsHiddenName(std::string_view entry, std::string_view start) {
  if (entry.size() != start.size() + kUniqueSize + kHiddenEnd.size()) return false;
  if (entry.substr(0, start.size()) != start || entry.substr(entry.size() - kHiddenEnd.size()) != kHiddenEnd)
    return false;
  for (const char c : entry.substr(start.size(), kUniqueSize))
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

// A save locks its hidden file as soon as it has made it; one that
// nothing has written for this long, and that no one holds locked, was
// left by a save that was stopped (killed, a power cut).  The age covers
// the moment between making the file and locking it.
constexpr std::time_t kLeftoverAge = 10;  // seconds

// Removes from folder the hidden files earlier saves of the file left:
// plain files of this user under that exact pattern, which no save is
// writing now.
void RemoveLeftovers(const fs::path& folder, const std::string& start) {
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  DIR* entries = ::fdopendir(dir);
  if (!entries) {
    ::close(dir);
    return;
  }
  const std::time_t now = std::time(nullptr);
  const auto Stale = [now](const struct stat& st) {
    return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && now - st.st_mtime >= kLeftoverAge;
  };
  while (const dirent* e = ::readdir(entries)) {
    if (!IsHiddenName(e->d_name, start)) continue;
    struct stat named {};
    if (::fstatat(dir, e->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !Stale(named)) continue;
    // Opened for writing where it can be: some systems lock only such.
    int fd = ::openat(dir, e->d_name, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) fd = ::openat(dir, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_dev == named.st_dev && st.st_ino == named.st_ino && Stale(st) &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      ::unlinkat(dir, e->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(entries);
}

// A new hidden file in folder, under a name made afresh until no file has
// it (an existing file, a link, is never opened), locked at once as being
// written; -1 and errno when none can be made.
int MakeHidden(const fs::path& folder, const std::string& start, mode_t mode, fs::path& made) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path hidden = folder / Join({start, Unique(), kHiddenEnd});
    const int fd = ::open(hidden.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) {
      // Where the system keeps no locks, the file's age still guards it.
      ::flock(fd, LOCK_EX | LOCK_NB);
      made = hidden;
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

// The folders of the user's own where the new text of a file written in
// place goes first: the documents folder, else the temporary one.
std::vector<fs::path> OwnFolders() {
  std::vector<fs::path> folders;
  if (const FolderItem docs = AppFolders::DocumentsFolder(); docs.IsFolder()) folders.push_back(docs.FsPath());
  std::error_code ec;
  if (fs::path tmp = fs::temp_directory_path(ec); !ec) folders.push_back(tmp);
  return folders;
}

// Writes size bytes at p to fd from offset at on, through the save's calls;
// 0, or the errno of the write that failed.
int WriteAt(int fd, const char* p, std::size_t size, off_t at) {
  while (size > 0) {
    const ssize_t n = SaveCalls::Current().pwrite(fd, p, size, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    p += n;
    at += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

bool CutTo(int fd, std::size_t size) { return ::ftruncate(fd, static_cast<off_t>(size)) == 0; }

// The whole content of fd; false, with errno, when it cannot be read.
bool ReadWhole(int fd, std::string& text) {
  text.clear();
  char piece[1 << 16];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd, piece, sizeof piece, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    text.append(piece, static_cast<std::size_t>(n));
    at += n;
  }
}

// The folder's entries on the disk, so that a power cut after a rename
// finds the new file and not the former one.  0, or errno; a system that
// cannot sync a folder (EINVAL) keeps its entries its own way.
int SyncFolder(const fs::path& folder) {
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return errno;
  const int err = SaveCalls::Current().fsync(dir) == 0 || errno == EINVAL ? 0 : errno;
  ::close(dir);
  return err;
}

}  // namespace

SaveCalls& SaveCalls::Current() {
  static SaveCalls calls{::fsync, ::rename, ::pwrite};
  return calls;
}

TextOutputStream::~TextOutputStream() { Drop(); }

TextOutputStream::TextOutputStream(TextOutputStream&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      buffer_(std::move(other.buffer_)),
      written_(other.written_),
      behind_(other.behind_),
      memory_(std::move(other.memory_)),
      error_(std::move(other.error_)),
      fault_(other.fault_),
      open_(std::exchange(other.open_, false)),
      inMemory_(other.inMemory_),
      target_(std::move(other.target_)),
      beside_(std::exchange(other.beside_, fs::path())),
      replaces_(other.replaces_),
      former_(other.former_),
      inPlace_(other.inPlace_),
      targetFd_(std::exchange(other.targetFd_, -1)) {}

TextOutputStream& TextOutputStream::operator=(TextOutputStream&& other) noexcept {
  if (this != &other) {
    Drop();
    fd_ = std::exchange(other.fd_, -1);
    buffer_ = std::move(other.buffer_);
    written_ = other.written_;
    behind_ = other.behind_;
    memory_ = std::move(other.memory_);
    error_ = std::move(other.error_);
    fault_ = other.fault_;
    open_ = std::exchange(other.open_, false);
    inMemory_ = other.inMemory_;
    target_ = std::move(other.target_);
    beside_ = std::exchange(other.beside_, fs::path());
    replaces_ = other.replaces_;
    former_ = other.former_;
    inPlace_ = other.inPlace_;
    targetFd_ = std::exchange(other.targetFd_, -1);
  }
  return *this;
}

TextOutputStream TextOutputStream::Create(const FolderItem& file) {
  if (file.IsNull()) {
    TextOutputStream s;
    s.error_ = "no file";
    s.fault_ = FileFault::Other;
    return s;
  }
  return Create(file.FsPath());
}

void TextOutputStream::Fail(const std::string& what, int err) {
  error_ = Join({what, " \"", target_.string(), "\": ", std::generic_category().message(err)});
  fault_ = FaultOfErrno(err);
  if (fault_ == FileFault::None) fault_ = FileFault::Other;
}

TextOutputStream TextOutputStream::Create(const fs::path& path) {
  TextOutputStream s;
  s.target_ = path;
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    s.error_ = Join({"\"", path.string(), "\" is a folder"});
    s.fault_ = FileFault::Other;
    return s;
  }
  s.target_ = ThroughLinks(path);
  if (s.target_.empty()) {
    s.target_ = path;
    s.Fail("cannot follow", ELOOP);
    return s;
  }
  struct stat st {};
  if (::stat(s.target_.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) {
      // A FIFO, a socket or a device holds no document: it is never
      // opened, so that a FIFO without a reader holds nothing up.
      s.error_ = Join({"\"", s.target_.string(), "\" is not a plain file"});
      s.fault_ = FileFault::Other;
      return s;
    }
    if (const int err = ReadOnly(s.target_, st)) {
      s.Fail("cannot replace", err);
      return s;
    }
    s.replaces_ = true;
    s.former_ = st;
  } else if (errno != ENOENT) {
    s.Fail("cannot reach", errno);
    return s;
  }
  // Beside the file, private until Close gives it the former file's mode;
  // a new file takes the usual one.
  const fs::path folder = s.target_.parent_path();
  const std::string start = HiddenStart(s.target_);
  RemoveLeftovers(folder, start);
  s.fd_ = MakeHidden(folder, start, s.replaces_ ? 0600 : 0666, s.beside_);
  bool inPlace = false;
  if (s.fd_ < 0) {
    const int err = errno;
    // A folder the user may not write in, holding a file they may write
    // (a shared class folder): the file is written in place.
    if (!s.replaces_ || (err != EACCES && err != EPERM)) {
      s.Fail("cannot create a file beside", err);
      return s;
    }
    inPlace = true;
  } else if (s.replaces_ && !s.KeepsOwner()) {
    // Another user's file, writable by the group: written in place, it
    // stays theirs.
    s.Drop();
    inPlace = true;
  }
  if (inPlace && !s.OpenInPlace()) return s;
  s.buffer_.reserve(kBuffer);
  s.open_ = true;
  return s;
}

// Given as soon as the file is made: a change of owner may clear the
// set-id bits, which the mode given by Close then puts back.
bool TextOutputStream::KeepsOwner() {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return false;
  if (st.st_uid == former_.st_uid && st.st_gid == former_.st_gid) return true;
  return ::fchown(fd_, former_.st_uid, former_.st_gid) == 0;
}

bool TextOutputStream::OpenInPlace() {
  targetFd_ = ::open(target_.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (targetFd_ < 0) {
    Fail("cannot open", errno);
    return false;
  }
  struct stat st {};
  if (::fstat(targetFd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != former_.st_dev ||
      st.st_ino != former_.st_ino) {
    error_ = Join({"\"", target_.string(), "\" changed while it was opened"});
    fault_ = FileFault::Other;
    Drop();
    return false;
  }
  ::fcntl(targetFd_, F_SETFL, ::fcntl(targetFd_, F_GETFL) & ~O_NONBLOCK);
  const std::string start = HiddenStart(target_);
  int err = ENOENT;
  for (const fs::path& own : OwnFolders()) {
    RemoveLeftovers(own, start);
    fd_ = MakeHidden(own, start, 0600, beside_);
    if (fd_ >= 0) break;
    err = errno;
  }
  if (fd_ < 0) {
    Fail("cannot create a copy in the user's folder of", err);
    Drop();
    return false;
  }
  inPlace_ = true;
  return true;
}

TextOutputStream TextOutputStream::InMemory() {
  TextOutputStream s;
  s.open_ = true;
  s.inMemory_ = true;
  return s;
}

void TextOutputStream::Write(std::string_view text) {
  if (!open_) return;
  if (inMemory_) {
    memory_.append(text);
    return;
  }
  if (buffer_.size() + text.size() <= kBuffer) {
    buffer_.append(text);
    return;
  }
  Flush();
  // A large piece goes to the file as it is, without a copy.
  if (text.size() >= kBuffer / 2) {
    Put(text.data(), text.size());
  } else if (open_) {
    buffer_.append(text);
  }
}

void TextOutputStream::Flush() {
  Put(buffer_.data(), buffer_.size());
  buffer_.clear();
}

void TextOutputStream::Put(const char* p, std::size_t left) {
  if (!open_) return;
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // The stream closes on the first failed write; Close() reports it.
      Fail("cannot write", n < 0 ? errno : ENOSPC);
      open_ = false;
      Drop();
      return;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
    written_ += static_cast<std::uint64_t>(n);
  }
#if defined(SYNC_FILE_RANGE_WRITE)
  if (written_ - behind_ >= kWriteBehind) {
    // Only a hint: where it cannot be done, the data goes later.
    ::sync_file_range(fd_, static_cast<off_t>(behind_), static_cast<off_t>(written_ - behind_), SYNC_FILE_RANGE_WRITE);
    behind_ = written_;
  }
#endif
}

void TextOutputStream::WriteLine(std::string_view text) {
  Write(text);
  Write("\n");
}

void TextOutputStream::Drop() {
  // Removed while still held, so that no one takes it for a leftover.
  if (!beside_.empty()) ::unlink(std::exchange(beside_, fs::path()).c_str());
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (targetFd_ >= 0) ::close(std::exchange(targetFd_, -1));
  open_ = false;
}

void TextOutputStream::Discard() {
  if (inMemory_) {
    open_ = false;
    return;
  }
  Drop();
}

bool TextOutputStream::Close() {
  if (!open_) return error_.empty();
  if (inMemory_) {
    open_ = false;
    return true;
  }
  Flush();
  if (!open_) return false;
  open_ = false;
  return inPlace_ ? PutInPlace() : PutBeside();
}

bool TextOutputStream::PutBeside() {
  SaveCalls& calls = SaveCalls::Current();
  if (replaces_ && ::fchmod(fd_, former_.st_mode & 07777) != 0) {
    Fail("cannot keep the mode of", errno);
    Drop();
    return false;
  }
  // On the disk before it takes the old file's place; held open, and so
  // locked, until it has.
  if (calls.fsync(fd_) != 0) {
    Fail("cannot write", errno);
    Drop();
    return false;
  }
  if (calls.rename(beside_.c_str(), target_.c_str()) != 0) {
    Fail("cannot replace", errno);
    Drop();
    return false;
  }
  beside_.clear();
  ::close(std::exchange(fd_, -1));
  // The file is in place; a folder that cannot be put on the disk is
  // still said, as the save may not outlive a power cut.
  if (const int err = SyncFolder(target_.parent_path())) {
    Fail("cannot sync the folder of", err);
    return false;
  }
  return true;
}

bool TextOutputStream::PutInPlace() {
  SaveCalls& calls = SaveCalls::Current();
  const auto failed = [this](const char* what, int err) {
    Fail(what, err);
    Drop();
    return false;
  };
  // The new text whole on the disk before the file is touched, and what
  // the file holds now, to be written back should the copy fail.
  if (calls.fsync(fd_) != 0) return failed("cannot write", errno);
  std::string former;
  if (!ReadWhole(targetFd_, former)) return failed("cannot read", errno);
  std::string text;
  if (!ReadWhole(fd_, text)) return failed("cannot read the copy of", errno);
  // Room for the whole text first: a full disk or a size limit stops the
  // save here, with the file as it was.
  if (!text.empty()) {
    if (const int err = ::posix_fallocate(targetFd_, 0, static_cast<off_t>(text.size()))) {
      // Some systems keep the part they could reserve: the file is cut
      // back to what it held.
      struct stat st {};
      if (::fstat(targetFd_, &st) == 0 && static_cast<std::size_t>(st.st_size) != former.size())
        CutTo(targetFd_, former.size());
      return failed("cannot make room for", err);
    }
  }
  const auto put = [&](const std::string& what) {
    if (const int err = WriteAt(targetFd_, what.data(), what.size(), 0)) return err;
    if (!CutTo(targetFd_, what.size())) return errno;
    return calls.fsync(targetFd_) == 0 ? 0 : errno;
  };
  if (const int err = put(text)) {
    // Stopped part way: the former text goes back in, and the save says
    // it failed.  Should that fail too, the new text stays in the copy.
    if (put(former) == 0) return failed("cannot write, the former text is back in", err);
    Fail(Join({"cannot write, nor put the former text back; the new text is kept in \"", beside_.string(), "\", for"}),
         err);
    beside_.clear();
    Drop();
    return false;
  }
  Drop();
  return true;
}
