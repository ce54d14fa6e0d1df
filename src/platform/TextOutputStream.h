#pragma once
// Writes UTF-8 text to a new file (replacing any file of that name), or to
// memory.  Failing to create the file is a result, not an exception: the
// stream is then not open and writes go nowhere.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class FolderItem;

class TextOutputStream {
 public:
  TextOutputStream() = default;  // not open
  TextOutputStream(TextOutputStream&& other) noexcept;
  TextOutputStream& operator=(TextOutputStream&& other) noexcept;
  ~TextOutputStream();

  static TextOutputStream Create(const FolderItem& file);
  static TextOutputStream Create(const std::filesystem::path& path);
  // Keeps what is written; read it back with Text().
  static TextOutputStream InMemory();

  bool IsOpen() const { return open_; }
  explicit operator bool() const { return open_; }
  const std::string& Error() const { return error_; }

  void Write(std::string_view text);
  void WriteLine(std::string_view text = {});  // text and "\n"
  // False when any write failed; the stream is closed afterwards.
  bool Close();

  const std::string& Text() const { return memory_; }

 private:
  // Hands the buffered text, or n bytes at p, to the file.
  void Flush();
  void Put(const char* p, std::size_t n);

  int fd_ = -1;
  std::string buffer_;        // text not yet handed to the file
  std::uint64_t written_ = 0;  // bytes handed to the file
  std::uint64_t behind_ = 0;   // bytes whose writing to disk was started
  std::string memory_;
  std::string error_;
  bool open_ = false;
  bool inMemory_ = false;
};
