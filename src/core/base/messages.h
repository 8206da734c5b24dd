#pragma once

// The program's own message boxes, as the core asks for them. The desktop program answers them with
// real boxes, the batch command prints them, and tests answer them from a script.

#include <string>

namespace qv {

enum class MsgIcon { Error, Warning, Information, Confirmation };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

class Messenger {
 public:
  virtual ~Messenger() = default;
  // Shows a modal message; `text` is UTF-8 and may hold "\r\n" or "\r" line breaks.
  virtual MsgResult message(const std::string& text, MsgIcon icon, MsgButtons buttons) = 0;
};

// Answers every message with the first button (OK or Yes) and keeps nothing.
class SilentMessenger : public Messenger {
 public:
  MsgResult message(const std::string&, MsgIcon, MsgButtons buttons) override {
    return buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgResult::Ok : MsgResult::Yes;
  }
};

}  // namespace qv
