#pragma once
// Writes UTF-8 text to a file, or to memory.  Failing to create or write
// the file is a result, not an exception: the stream is then not open and
// writes go nowhere.
//
// A file is written beside its place, under a hidden name of its own no
// other file has (".NAME.<8 letters>.saving"), locked while it is
// written, flushed to the disk and renamed over the file by Close, and the
// folder is flushed after the rename: until then, and whenever the
// writing fails, the former file stays as it was; a power cut leaves the
// old file or the new one whole.  The new file keeps the former one's
// mode and owner.  A symbolic link is written through, to the file it
// names.  A stream dropped without Close writes nothing.  The hidden files
// that earlier saves of the file left (a killed save) are removed.
//
// Where no file can be made beside it (a shared folder the user may not
// write in), or the new file could not be given the former one's owner,
// the file is written in place: the new text is first written whole in
// the user's own folder, then copied over the file once its room is
// reserved; a copy that fails part way writes the former text back.
//
// Only a plain file is written: a FIFO, a socket or a device is refused
// without being opened, so that a save never waits on one.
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

  // Refused (not open, with its fault) for a folder, for what is not a
  // plain file, and for a file the user may not write: one without write
  // permission is read-only, for every user.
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
  // Whether the new file has, or could be given, the former one's owner.
  bool KeepsOwner();
  // Opens the file itself and the copy in the user's folder; false, with
  // the fault, when it cannot.
  bool OpenInPlace();
  // What Close does once the text is all handed to the file.
  bool PutBeside();
  bool PutInPlace();

  int fd_ = -1;
  std::string buffer_;        // text not yet handed to the file
  std::uint64_t written_ = 0;  // bytes handed to the file
  std::uint64_t behind_ = 0;   // bytes whose writing to disk was started
  std::string memory_;
  std::string error_;
  FileFault fault_ = FileFault::None;
  bool open_ = false;
  bool inMemory_ = false;
  // Written beside: the file's own place, the one written (the copy in
  // the user's folder when written in place), and the former file's mode
  // and owner when there was one.
  std::filesystem::path target_;
  std::filesystem::path beside_;
  bool replaces_ = false;
  struct stat former_ {};
  // Written in place: the file itself, open.
  bool inPlace_ = false;
  int targetFd_ = -1;
};
