/*
 * Runs a piece of work in a forked child and carries its text back through a pipe. startChild
 * gives the caller the reading end, which readAll drains and closes; collecting the ended child
 * with a wait call is left to the caller.
 */
#include "common/child.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace qv::bench {

pid_t startChild(const std::string& folder, const std::function<std::string()>& work, int& readEnd) {
  std::filesystem::create_directories(folder);
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  // The child inherits a copy of any buffered output, which would appear twice if the child ever
  // flushed it.
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    close(fds[0]);
    const std::string line = work();
    // _exit leaves without running the exit handlers or flushing the stdio buffers copied from the
    // parent.
    if (write(fds[1], line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(2);
    close(fds[1]);
    _exit(0);
  }
  // The parent must drop its own writing end, or readAll would never see the end of the data.
  close(fds[1]);
  readEnd = fds[0];
  return pid;
}

std::string readAll(int fd) {
  std::string text;
  char buf[512];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  close(fd);
  return text;
}

}  // namespace qv::bench
