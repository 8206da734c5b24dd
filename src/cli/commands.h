#pragma once

#include <string>
#include <vector>

#include "core/base/messages.h"
#include "core/model/jobfiles.h"

namespace qv::cli {

// Prints the program's messages on standard error and answers each with its first button.
class ConsoleMessenger : public Messenger {
 public:
  MsgResult message(const std::string& text, MsgIcon icon, MsgButtons buttons) override;
};

// One line of text with the "\r\n" / "\r" breaks of a message turned into "\n".
std::string plainText(const std::string& message);

// One line describing a sheet layout (number, sheet, sheet range, pieces, yield), as show and
// optimize list them.
std::string layoutLine(const SheetLayout& layout);

// Each command takes its arguments (after the command word) and returns the exit code.
int runShow(const std::vector<std::string>& args);
int runOptimize(const std::vector<std::string>& args);
int runPrint(const std::vector<std::string>& args);

}  // namespace qv::cli
