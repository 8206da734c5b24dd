// quorvane-cli: batch commands on quote files, without a window.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "commands.h"
#include "core/base/errors.h"

namespace {

void usage(std::FILE* to) {
  std::fputs(
      "usage: quorvane-cli COMMAND ...\n"
      "  show JOB.kpz                        print a job, its totals and its layouts\n"
      "  optimize JOB.kpz [--target PERCENT] optimize a job on its own sheet and save the layouts\n"
      "  print JOB.kpz --pdf OUT.pdf [--pieces] [--labels]\n"
      "                                      write the layouts (and the piece list, the labels) to a PDF\n",
      to);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    usage(args.empty() ? stderr : stdout);
    return args.empty() ? 1 : 0;
  }
  const std::string command = args[0];
  args.erase(args.begin());
  try {
    if (command == "show") return qv::cli::runShow(args);
    if (command == "optimize") return qv::cli::runOptimize(args);
    if (command == "print") return qv::cli::runPrint(args);
    std::fprintf(stderr, "quorvane-cli: unknown command \"%s\"\n", command.c_str());
    usage(stderr);
    return 1;
  } catch (const qv::IoError& e) {
    std::fprintf(stderr, "quorvane-cli: %s: %s\n", e.fileName().c_str(), e.reason().c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quorvane-cli: %s\n", e.what());
  }
  return 1;
}
