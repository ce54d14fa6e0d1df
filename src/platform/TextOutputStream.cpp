#include "platform/TextOutputStream.h"

#include "platform/FolderItem.h"
#include "platform/TextJoin.h"

TextOutputStream::~TextOutputStream() { Close(); }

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
  s.file_.open(path, std::ios::binary | std::ios::trunc);
  if (!s.file_) {
    s.error_ = Join({"cannot create \"", path.string(), "\""});
    return s;
  }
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
  } else {
    file_.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
}

void TextOutputStream::WriteLine(std::string_view text) {
  Write(text);
  Write("\n");
}

bool TextOutputStream::Close() {
  if (!open_) return error_.empty();
  open_ = false;
  if (inMemory_) return true;
  file_.close();
  if (file_.fail()) {
    error_ = "writing failed";
    return false;
  }
  return true;
}
