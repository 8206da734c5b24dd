#pragma once

// A benchmark run in a child process of its own, so that its peak memory is the child's: the child
// does the work and writes one line of results to a pipe, the parent reads it once the child ends.

#include <sys/types.h>

#include <functional>
#include <string>

namespace qv::bench {

// Starts a child that makes `folder`, calls `work` and writes the text it returns to the pipe whose
// reading end is returned in `readEnd`. Returns the child's process number; throws when the pipe
// or the child cannot be made.
pid_t startChild(const std::string& folder, const std::function<std::string()>& work, int& readEnd);

// Everything written to `fd` until its other end is closed; closes `fd`.
std::string readAll(int fd);

}  // namespace qv::bench
