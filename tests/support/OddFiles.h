#pragma once
// Names that lead to what is not a plain file: a FIFO (which holds a
// reader until a writer comes, and a writer until a reader comes), a
// socket, a device (through a link, as a user can make one) and a folder.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace oddfiles {

struct Odd {
  const char* kind;
  // Makes it at path; false where it cannot be made.
  bool (*make)(const std::filesystem::path& path);
};

inline bool MakeFifo(const std::filesystem::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; }

inline bool MakeSocket(const std::filesystem::path& p) {
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  if (p.native().size() >= sizeof a.sun_path) return false;
  std::strcpy(a.sun_path, p.c_str());
  const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (s < 0) return false;
  const bool made = ::bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return made;
}

inline bool MakeDevice(const std::filesystem::path& p) {
  std::error_code ec;
  std::filesystem::create_symlink("/dev/null", p, ec);
  return !ec;
}

inline bool MakeFolder(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::create_directory(p, ec);
}

inline std::vector<Odd> All() {
  return {{"FIFO", MakeFifo}, {"socket", MakeSocket}, {"device", MakeDevice}, {"folder", MakeFolder}};
}

}  // namespace oddfiles
