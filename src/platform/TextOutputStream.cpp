#include "platform/TextOutputStream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/FolderItem.h"
#include "platform/TextJoin.h"

namespace {

constexpr std::size_t kBuffer = std::size_t{1} << 16;
// A large file has its earlier part sent on to the disk while the rest is
// still being written, so that replacing the old file with it (which waits
// for the new file's data) finds little left to do.
constexpr std::uint64_t kWriteBehind = std::uint64_t{1} << 20;

}  // namespace

TextOutputStream::~TextOutputStream() { Close(); }

TextOutputStream::TextOutputStream(TextOutputStream&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      buffer_(std::move(other.buffer_)),
      written_(other.written_),
      behind_(other.behind_),
      memory_(std::move(other.memory_)),
      error_(std::move(other.error_)),
      open_(std::exchange(other.open_, false)),
      inMemory_(other.inMemory_) {}

TextOutputStream& TextOutputStream::operator=(TextOutputStream&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    buffer_ = std::move(other.buffer_);
    written_ = other.written_;
    behind_ = other.behind_;
    memory_ = std::move(other.memory_);
    error_ = std::move(other.error_);
    open_ = std::exchange(other.open_, false);
    inMemory_ = other.inMemory_;
  }
  return *this;
}

TextOutputStream TextOutputStream::Create(const FolderItem& file) {
  if (file.IsNull()) {
    TextOutputStream s;
    s.error_ = "no file";
    return s;
  }
  return Create(file.FsPath());
}

TextOutputStream TextOutputStream::Create(const std::filesystem::path& path) {
  TextOutputStream s;
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    s.error_ = Join({"\"", path.string(), "\" is a folder"});
    return s;
  }
  s.fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (s.fd_ < 0) {
    s.error_ = Join({"cannot create \"", path.string(), "\""});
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
      error_ = "writing failed";
      open_ = false;
      ::close(std::exchange(fd_, -1));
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

bool TextOutputStream::Close() {
  if (!open_) return error_.empty();
  if (inMemory_) {
    open_ = false;
    return true;
  }
  Flush();
  if (!open_) return false;
  open_ = false;
  if (::close(std::exchange(fd_, -1)) != 0) {
    error_ = "writing failed";
    return false;
  }
  return true;
}
