#pragma once
// A file or folder on disk, by path.  A default FolderItem is null: it
// refers to nothing, never exists, and every action on it fails.
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/FileFault.h"

class FolderItem {
 public:
  FolderItem() = default;
  explicit FolderItem(const std::filesystem::path& path);

  bool IsNull() const { return path_.empty(); }

  // The item called name inside this folder.  name must be a bare name:
  // one with "/" or "\", ".", "..", or an empty name gives a null item, so
  // names taken from documents never reach outside the folder.
  FolderItem Child(const std::string& name) const;
  // Null for the root folder and for a null item.
  FolderItem Parent() const;

  bool Exists() const;
  bool IsFolder() const;
  // True when the folder exists afterwards; why not in why.
  bool CreateAsFolder() const;
  bool CreateAsFolder(FileFault& why) const;
  // Removes a file or an empty folder; true when it is gone afterwards.
  bool Delete() const;

  std::string Name() const;        // last component; "" for a null item
  std::string Path() const;        // with "/" separators
  std::string NativePath() const;  // as the system spells it
  const std::filesystem::path& FsPath() const { return path_; }

  // The items of a folder, sorted by name; 0 and null items otherwise.
  std::int64_t Count() const;
  FolderItem Item(std::int64_t i) const;  // 0-based; null outside the range

  friend bool operator==(const FolderItem& a, const FolderItem& b) { return a.path_ == b.path_; }

 private:
  std::filesystem::path path_;
};
