#include "platform/AppFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// An unset and an empty variable both count as absent.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

FolderItem ExecutableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return FolderItem();
  return FolderItem(exe.parent_path());
}

}  // namespace

FolderItem AppFolders::DocumentsFolder() {
  if (auto p = Env("ANIMVORLAS_DOCUMENTS"); !p.empty()) return FolderItem(p);
  if (auto p = Env("XDG_DOCUMENTS_DIR"); !p.empty()) return FolderItem(p);
  if (auto home = Env("HOME"); !home.empty()) return FolderItem(fs::path(home) / "Documents");
  return FolderItem();
}

FolderItem AppFolders::ProgramFolder() {
  if (auto p = Env("ANIMVORLAS_HOME"); !p.empty()) return FolderItem(p);
  return ExecutableFolder();
}

FolderItem AppFolders::ResourcesFolder() {
  if (auto p = Env("ANIMVORLAS_HOME"); !p.empty()) return FolderItem(fs::path(p) / "resources");
  FolderItem beside = ExecutableFolder().Child("resources");
  if (beside.IsFolder()) return beside;
#ifdef ANIMVORLAS_SOURCE_DIR
  FolderItem source = FolderItem(fs::path(ANIMVORLAS_SOURCE_DIR) / "resources");
  if (source.IsFolder()) return source;
#endif
  return beside;
}

namespace {

// A real folder (no link) of this user's own that nobody else may enter.
bool Private(const fs::path& dir) {
  struct stat st{};
  return ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & 077) == 0;
}

}  // namespace

FolderItem AppFolders::RuntimeFolder() {
  fs::path dir;
  if (fs::path base = Env("XDG_RUNTIME_DIR"); base.is_absolute()) {
    dir = base / "animvorlas";
  } else {
    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    if (ec || !tmp.is_absolute()) return FolderItem();
    dir = tmp / ("animvorlas-" + std::to_string(::geteuid()));
  }
  // A name taken by something else (another user's folder in a shared
  // temporary folder, a link, a folder others may enter) is passed over for
  // the next one, in a fixed order, so that every start of the user finds
  // the same folder.  An existing folder of the user's own is fine.
  for (int n = 1; n <= kRuntimeNames; ++n) {
    const fs::path candidate = n == 1 ? dir : fs::path(dir.string() + "-" + std::to_string(n));
    ::mkdir(candidate.c_str(), 0700);
    if (Private(candidate)) return FolderItem(candidate);
  }
  return FolderItem();
}
