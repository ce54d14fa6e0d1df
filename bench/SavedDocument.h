#pragma once
// A built document saved by the document's own save to a file of the
// temporary folder named after `name` and the process; the world it was
// built in is cleared.  The caller removes the file.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "document/WindContent.h"
#include "platform/FolderItem.h"
#include "support/TestWorld.h"

inline std::filesystem::path SaveToTemporary(WindContent& doc, const std::string& name) {
  const auto path = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + ".fkw");
  doc.Currentfile = FolderItem(path);
  doc.Save();
  testworld::ClearWorld();
  return path;
}
