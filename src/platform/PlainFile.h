#pragma once
// Reading the files a user names.  Only a plain (regular) file is read: a
// FIFO waits for a writer for ever, a device may never end and a socket
// cannot be read, so they are refused without being read or waited on.
#include <filesystem>
#include <string>

enum class FileKind {
  Plain,       // a regular file this process may read
  Missing,
  Folder,
  Odd,         // a FIFO, a socket or a device
  Unreadable,  // a plain file this process may not read
};

// What the path names, through its links, as a reader would find it.
FileKind ReadableKind(const std::filesystem::path& path);
// The whole content of a plain file into text; Plain when it was read
// whole, Unreadable when reading failed on the way.
FileKind ReadPlainFile(const std::filesystem::path& path, std::string& text);
