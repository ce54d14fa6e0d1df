#pragma once
// Writes UTF-8 text to a file, or to memory.  Failing to create or write
// the file is a result, not an exception: the stream is then not open and
// writes go nowhere.
//
// A file is written beside its place, under a name of its own no other
// file has, flushed to the disk and renamed over the file by Close: until
// then, and whenever the writing fails, the former file stays as it was;
// a power cut leaves the old file or the new one whole.  The new file
// keeps the former one's mode (and owner, where that can be set).  A
// symbolic link is written through, to the file it names.  A stream
// dropped without Close writes nothing.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/FileFault.h"

class FolderItem;

class TextOutputStream {
 public:
  TextOutputStream() = default;  // not open
  TextOutputStream(TextOutputStream&& other) noexcept;
  TextOutputStream& operator=(TextOutputStream&& other) noexcept;
  ~TextOutputStream();

  // Refused (not open, with its fault) for a folder and for a file the
  // user may not write: one without write permission is read-only, for
  // every user.
  static TextOutputStream Create(const FolderItem& file);
  static TextOutputStream Create(const std::filesystem::path& path);
  // Keeps what is written; read it back with Text().
  static TextOutputStream InMemory();

  bool IsOpen() const { return open_; }
  explicit operator bool() const { return open_; }
  const std::string& Error() const { return error_; }
  FileFault Fault() const { return fault_; }

  void Write(std::string_view text);
  void WriteLine(std::string_view text = {});  // text and "\n"
  // Puts the file in its place.  False when any write failed or the file
  // could not be put there; the stream is closed afterwards.
  bool Close();
  // Closes without writing the file: the former one stays.
  void Discard();

  const std::string& Text() const { return memory_; }

 private:
  // Hands the buffered text, or n bytes at p, to the file.
  void Flush();
  void Put(const char* p, std::size_t n);
  void Fail(const std::string& what, int err);
  // The file written beside, closed and removed.
  void Drop();

  int fd_ = -1;
  std::string buffer_;        // text not yet handed to the file
  std::uint64_t written_ = 0;  // bytes handed to the file
  std::uint64_t behind_ = 0;   // bytes whose writing to disk was started
  std::string memory_;
  std::string error_;
  FileFault fault_ = FileFault::None;
  bool open_ = false;
  bool inMemory_ = false;
  // Written beside: the file's own place, the one written, and the former
  // file's mode and owner when there was one.
  std::filesystem::path target_;
  std::filesystem::path beside_;
  bool replaces_ = false;
  struct stat former_ {};
};
