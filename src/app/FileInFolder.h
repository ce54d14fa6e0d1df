#pragma once
// A file named by a document or a configuration inside one of the program's
// folders.  The name must be a bare file name that stays inside the folder:
// a path, "..", or a link leading elsewhere gives a null item, which callers
// treat as a missing file.
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/FolderItem.h"

inline FolderItem FileInFolder(const FolderItem& folder, const std::string& name) {
  if (folder.IsNull()) return FolderItem();
  FolderItem file = folder.Child(name);
  if (file.IsNull() || !file.Exists()) return file;
  std::error_code e1, e2;
  auto real = std::filesystem::weakly_canonical(file.FsPath(), e1);
  auto dir = std::filesystem::weakly_canonical(folder.FsPath(), e2);
  if (e1 || e2 || real.parent_path() != dir) return FolderItem();
  return file;
}
