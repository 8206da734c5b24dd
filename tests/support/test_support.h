#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/base/messages.h"

namespace qv::test {

// A fresh folder removed with everything in it when the test ends.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Keeps every message; answers from a queue, else with the first button.
class RecordingMessenger : public Messenger {
 public:
  struct Shown {
    std::string text;
    MsgIcon icon;
    MsgButtons buttons;
  };
  std::vector<Shown> shown;
  std::vector<MsgResult> answers;
  MsgResult message(const std::string& text, MsgIcon icon, MsgButtons buttons) override;
};

std::vector<uint8_t> readBytes(const std::string& file);
void writeBytes(const std::string& file, const std::vector<uint8_t>& bytes);
// One catalogue record (56 bytes) laid out by hand; `fill` stands behind the texts.
std::vector<uint8_t> catalogRecord(const std::string& material, const std::string& type, uint16_t length,
                                   uint16_t width, uint8_t fill = 0);
// The byte runs one after the other.
std::vector<uint8_t> concat(std::initializer_list<std::vector<uint8_t>> parts);
// Bytes from a text of hex pairs ("81 00 0A"); blanks are ignored.
std::vector<uint8_t> hex(const std::string& text);

// One residuo.db record written out by hand: the sizes, the code, the used byte, the date as hex
// pairs, the type and the material, `fill` behind the texts.
std::vector<uint8_t> remainderRecordBytes(uint16_t length, uint16_t width, const std::string& code, uint8_t used,
                                          const char* date, const std::string& type, const std::string& material,
                                          uint8_t fill);

}  // namespace qv::test
