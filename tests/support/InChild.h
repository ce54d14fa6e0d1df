#pragma once
// Runs a piece of a test in a child process, for a bounded time: what
// would hold the program for ever (a FIFO opened without a writer) fails
// the test instead of stopping it, and a child may take another user's
// identity without touching the test's own.
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace inchild {

// Whether this process may take another user's identity.
inline bool CanBecomeAnother() { return ::geteuid() == 0; }

// What work returns, run in a child under uid and gid (kept when -1);
// nothing when the child did not end within seconds (it is killed), could
// not take the identity or died.
inline std::optional<std::string> Run(const std::function<std::string()>& work, double seconds = 10,
                                      uid_t uid = static_cast<uid_t>(-1), gid_t gid = static_cast<gid_t>(-1)) {
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(out[0]);
    ::close(out[1]);
    return std::nullopt;
  }
  if (child == 0) {
    ::close(out[0]);
    if (gid != static_cast<gid_t>(-1) && (::setgroups(1, &gid) != 0 || ::setgid(gid) != 0)) ::_exit(2);
    if (uid != static_cast<uid_t>(-1) && ::setuid(uid) != 0) ::_exit(2);
    const std::string said = work();
    for (std::size_t at = 0; at < said.size();) {
      const ssize_t n = ::write(out[1], said.data() + at, said.size() - at);
      if (n <= 0) ::_exit(3);
      at += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(out[1]);
  std::string said;
  bool ended = false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!ended) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{out[0], POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char piece[4096];
    const ssize_t n = ::read(out[0], piece, sizeof piece);
    if (n > 0) said.append(piece, static_cast<std::size_t>(n));
    else ended = true;
  }
  ::close(out[0]);
  if (!ended) ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return said;
}

}  // namespace inchild
