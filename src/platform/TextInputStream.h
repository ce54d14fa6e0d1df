#pragma once
// Reads a UTF-8 text file.  Failing to open it is a result, not an
// exception: the stream is then not open and reads give "".
#include <cstddef>
#include <filesystem>
#include <string>

class FolderItem;

class TextInputStream {
 public:
  TextInputStream() = default;  // not open

  static TextInputStream Open(const FolderItem& file);
  static TextInputStream Open(const std::filesystem::path& path);

  bool IsOpen() const { return open_; }
  explicit operator bool() const { return open_; }
  const std::string& Error() const { return error_; }

  // The rest of the text.
  std::string ReadAll();
  // The next line without its end ("\n", "\r\n" or "\r").
  std::string ReadLine();
  // True once everything has been read (the name EOF is a C macro).
  bool Eof() const { return pos_ >= text_.size(); }
  void Close();

 private:
  std::string text_;
  std::size_t pos_ = 0;
  std::string error_;
  bool open_ = false;
};
