#pragma once

// A language of a few words, for the tests of the texts the core builds in another language.

#include <map>
#include <string>
#include <utility>

#include "core/base/language.h"

namespace qv::test {

class WordsLanguage : public Language {
 public:
  using Words = std::map<std::pair<std::string, std::string>, std::string>;  // (context, source) -> text

  // With `markUnknown` a text not among the words comes back with "?" in front, so that a text
  // asked with the wrong context or words shows; else as written.
  WordsLanguage(Words words, bool markUnknown, char decimalPoint = '.')
      : words_(std::move(words)), markUnknown_(markUnknown), decimalPoint_(decimalPoint) {}

  std::string translate(const char* context, const char* source) const override {
    const auto it = words_.find({context, source});
    if (it != words_.end()) return it->second;
    return markUnknown_ ? std::string("?") + source : std::string(source);
  }
  char decimalPoint() const override { return decimalPoint_; }

 private:
  Words words_;
  bool markUnknown_;
  char decimalPoint_;
};

}  // namespace qv::test
