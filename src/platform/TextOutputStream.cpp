#include "platform/TextOutputStream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <random>
#include <system_error>
#include <utility>

#include "platform/FolderItem.h"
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

}  // namespace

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
      former_(other.former_) {}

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
      // A device or a pipe is written where it is: it cannot be replaced.
      s.fd_ = ::open(s.target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
      if (s.fd_ < 0) {
        s.Fail("cannot open", errno);
        return s;
      }
      s.buffer_.reserve(kBuffer);
      s.open_ = true;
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
  // Beside the file, under a name made afresh until no file has it: an
  // existing file (the user's, a link) is never opened.  Private until
  // Close gives it the former file's mode; a new file takes the usual one.
  fs::path folder = s.target_.parent_path();
  std::string name = s.target_.filename().string();
  if (name.size() > 200) name.resize(200);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path beside = folder / Join({".", name, ".", Unique(), ".saving"});
    s.fd_ = ::open(beside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, s.replaces_ ? 0600 : 0666);
    if (s.fd_ >= 0) {
      s.beside_ = beside;
      break;
    }
    if (errno != EEXIST) break;
  }
  if (s.fd_ < 0) {
    s.Fail("cannot create a file beside", errno == 0 ? EEXIST : errno);
    return s;
  }
  s.buffer_.reserve(kBuffer);
  s.open_ = true;
  return s;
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
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (!beside_.empty()) ::unlink(std::exchange(beside_, fs::path()).c_str());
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
  if (beside_.empty()) {
    // Written in place (a device).
    if (::close(std::exchange(fd_, -1)) != 0) {
      Fail("cannot write", errno);
      return false;
    }
    return true;
  }
  if (replaces_) {
    // The owner first: changing it may clear the set-id bits the mode
    // then gives back.
    if (former_.st_uid != ::geteuid() || former_.st_gid != ::getegid())
      if (::fchown(fd_, former_.st_uid, former_.st_gid) != 0) {
        // Not ours to give: the file stays the writer's.
      }
    if (::fchmod(fd_, former_.st_mode & 07777) != 0) {
      Fail("cannot keep the mode of", errno);
      Drop();
      return false;
    }
  }
  // On the disk before it takes the old file's place.
  if (::fsync(fd_) != 0 || ::close(std::exchange(fd_, -1)) != 0) {
    Fail("cannot write", errno);
    Drop();
    return false;
  }
  if (::rename(beside_.c_str(), target_.c_str()) != 0) {
    Fail("cannot replace", errno);
    Drop();
    return false;
  }
  beside_.clear();
  return true;
}
