/*
 * Wraps a path and asks the disk afresh on every query, keeping no state but the path itself. The
 * constructor normalises that path, which equality relies on, since it compares paths and not
 * files. Filesystem calls take an error_code, so a failure comes back as false, 0 or a null item.
 */
#include "platform/FolderItem.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

FolderItem::FolderItem(const fs::path& path) : path_(path.lexically_normal()) {
  // "a/b/" and "a/b" are one folder; keep the root as it is.
  if (!path_.has_filename() && path_.has_relative_path()) path_ = path_.parent_path();
}

FolderItem FolderItem::Child(const std::string& name) const {
  // The explicit length 3 keeps the NUL in the set of refused characters; without it the string
  // would end before it.
  if (IsNull() || name.empty() || name == "." || name == ".." ||
      name.find_first_of(std::string("/\\\0", 3)) != std::string::npos) {
    return FolderItem();
  }
  return FolderItem(path_ / name);
}

FolderItem FolderItem::Parent() const {
  if (IsNull() || !path_.has_relative_path()) return FolderItem();
  fs::path p = path_.parent_path();
  if (p.empty()) {
    // A relative item's parent: resolve it against the working folder.
    std::error_code ec;
    p = fs::absolute(path_, ec).parent_path();
    if (ec) return FolderItem();
  }
  return FolderItem(p);
}

bool FolderItem::Exists() const {
  std::error_code ec;
  return !IsNull() && fs::exists(path_, ec);
}

bool FolderItem::IsFolder() const {
  std::error_code ec;
  return !IsNull() && fs::is_directory(path_, ec);
}

bool FolderItem::CreateAsFolder() const {
  FileFault why = FileFault::None;
  return CreateAsFolder(why);
}

bool FolderItem::CreateAsFolder(FileFault& why) const {
  // This stays the answer for a null item and for a plain file already at the path.
  why = FileFault::Other;
  if (IsNull()) return false;
  std::error_code ec;
  fs::create_directory(path_, ec);
  // Saved now because the is_directory call below overwrites ec.
  const int made = ec.value();
  if (fs::is_directory(path_, ec)) {
    why = FileFault::None;
    return true;
  }
  // A file of that name is no folder.
  if (made != 0 && made != EEXIST) why = FaultOfErrno(made);
  return false;
}

bool FolderItem::Delete() const {
  if (IsNull()) return false;
  std::error_code ec;
  fs::remove(path_, ec);  // never recursive: a full folder stays
  // The result is judged by what is left, so an item that was already missing counts as deleted.
  // symlink_status does not follow a link, so a dangling link still counts as present.
  return !fs::exists(fs::symlink_status(path_, ec));
}

std::string FolderItem::Name() const { return path_.filename().string(); }

std::string FolderItem::Path() const { return path_.generic_string(); }

std::string FolderItem::NativePath() const { return path_.native(); }

namespace {

std::vector<fs::path> Entries(const fs::path& folder) {
  std::vector<fs::path> out;
  std::error_code ec;
  fs::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) out.push_back(it->path());
  // Directory iteration has no set order; sorting keeps an index steady between calls.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

std::int64_t FolderItem::Count() const {
  if (!IsFolder()) return 0;
  return static_cast<std::int64_t>(Entries(path_).size());
}

FolderItem FolderItem::Item(std::int64_t i) const {
  if (i < 0 || !IsFolder()) return FolderItem();
  // The folder is read again on each call, so deleting an item shifts the indexes after it.
  auto entries = Entries(path_);
  if (i >= static_cast<std::int64_t>(entries.size())) return FolderItem();
  return FolderItem(entries[static_cast<std::size_t>(i)]);
}
