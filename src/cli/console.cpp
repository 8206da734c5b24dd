/*
 * Carries message-box text to stderr for the batch commands and gives each question its agreeing
 * answer at once, so that code that asks can run without a window.
 */
#include <cstdio>

#include "commands.h"

namespace qv::cli {

std::string plainText(const std::string& message) {
  std::string out;
  for (std::size_t i = 0; i < message.size(); ++i) {
    if (message[i] == '\r') {
      if (i + 1 < message.size() && message[i + 1] == '\n') ++i;
      out += '\n';
    } else {
      out += message[i];
    }
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

MsgResult ConsoleMessenger::message(const std::string& text, MsgIcon icon, MsgButtons buttons) {
  const std::string kind = icon == MsgIcon::Error     ? language_.translate("Cli", "error")
                           : icon == MsgIcon::Warning ? language_.translate("Cli", "warning")
                                                      : language_.translate("Cli", "note");
  std::string body = plainText(text);
  // Later lines are indented by two spaces: "a\nb" becomes "a\n  b". Moving p on by 2 passes the
  // newline just written, which would otherwise be found again without end.
  for (std::size_t p = 0; (p = body.find('\n', p)) != std::string::npos; p += 2) body.replace(p, 1, "\n  ");
  std::fprintf(stderr, "quorvane-cli: %s: %s\n", kind.c_str(), body.c_str());
  return buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgResult::Ok : MsgResult::Yes;
}

}  // namespace qv::cli
