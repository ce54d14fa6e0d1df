/*
 * Opening loads the whole file into text_; reads then only move pos_ forward through it, and a
 * failed open leaves its message in error_.
 */
#include "platform/TextInputStream.h"

#include "platform/FolderItem.h"
#include "platform/PlainFile.h"
#include "platform/TextJoin.h"

TextInputStream TextInputStream::Open(const FolderItem& file) {
  if (file.IsNull()) {
    TextInputStream s;
    s.error_ = "no file";
    return s;
  }
  return Open(file.FsPath());
}

TextInputStream TextInputStream::Open(const std::filesystem::path& path) {
  TextInputStream s;
  switch (ReadPlainFile(path, s.text_)) {
    case FileKind::Plain: break;
    case FileKind::Folder: s.error_ = Join({"\"", path.string(), "\" is a folder"}); return s;
    case FileKind::Odd: s.error_ = Join({"\"", path.string(), "\" is not a plain file"}); return s;
    case FileKind::Missing:
    case FileKind::Unreadable: s.error_ = Join({"cannot read \"", path.string(), "\""}); return s;
  }
  // A byte order mark is not part of the text.
  if (s.text_.compare(0, 3, "\xEF\xBB\xBF") == 0) s.pos_ = 3;
  s.open_ = true;
  return s;
}

std::string TextInputStream::ReadAll() {
  if (Eof()) return "";
  std::string rest = text_.substr(pos_);
  pos_ = text_.size();
  return rest;
}

std::string TextInputStream::ReadLine() {
  // An empty line gives "" too, so a caller tells the end of the text by Eof().
  if (Eof()) return "";
  const std::size_t end = text_.find_first_of("\r\n", pos_);
  // The last line may have no line end.
  if (end == std::string::npos) return ReadAll();
  std::string line = text_.substr(pos_, end - pos_);
  pos_ = end + 1;
  // In "a\r\nb" end is 1 and pos_ goes to 2, then 3: the pair ends one line instead of adding an
  // empty one.
  if (text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  return line;
}

// Leaves Eof() true, and error_ as it was.
void TextInputStream::Close() {
  text_.clear();
  pos_ = 0;
  open_ = false;
}
