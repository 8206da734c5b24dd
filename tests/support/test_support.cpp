/*
 * Gives tests a scratch folder, a messenger that records and answers messages without a user, and
 * byte-level file helpers. The record builders lay out fixed-size binary records by hand, so that
 * a test can join them with concat, write them to a file and compare what is read back byte by
 * byte.
 */
#include "test_support.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace qv::test {

TempDir::TempDir() {
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto p = std::filesystem::temp_directory_path() / ("quorvane-test-" + std::to_string(rd()));
    // False means that the name is already taken, so another number is tried; any other failure
    // throws at once.
    if (std::filesystem::create_directory(p)) {
      path_ = p;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code form reports a failed removal without throwing, which would end the program
  // from a destructor.
  std::filesystem::remove_all(path_, ec);
}

MsgResult RecordingMessenger::message(const std::string& text, MsgIcon icon, MsgButtons buttons) {
  shown.push_back({text, icon, buttons});
  // Queued answers are used up in order, whatever the buttons; once none are left, the agreeing
  // button is chosen.
  if (!answers.empty()) {
    const MsgResult r = answers.front();
    answers.erase(answers.begin());
    return r;
  }
  return buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel ? MsgResult::Ok : MsgResult::Yes;
}

std::vector<uint8_t> readBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::string& file, const std::vector<uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open also shows here, since writing to such a stream does nothing.
  if (!out) throw std::runtime_error("cannot write " + file);
}

std::vector<uint8_t> catalogRecord(const std::string& material, const std::string& type, uint16_t length,
                                   uint16_t width, uint8_t fill) {
  // Texts are a length byte followed by characters, and unused bytes keep the fill. There is room
  // for 30 characters of material and 20 of type.
  std::vector<uint8_t> b(56, fill);
  b[0] = static_cast<uint8_t>(material.size());
  std::copy(material.begin(), material.end(), b.begin() + 1);
  b[31] = static_cast<uint8_t>(type.size());
  std::copy(type.begin(), type.end(), b.begin() + 32);
  // Low byte first: 1000 (0x03E8) is stored as E8 03.
  b[52] = static_cast<uint8_t>(length & 0xFF);
  b[53] = static_cast<uint8_t>(length >> 8);
  b[54] = static_cast<uint8_t>(width & 0xFF);
  b[55] = static_cast<uint8_t>(width >> 8);
  return b;
}

std::vector<uint8_t> concat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

std::vector<uint8_t> hex(const std::string& text) {
  std::vector<uint8_t> out;
  std::string digits;
  for (char c : text)
    if (c != ' ' && c != '\n') digits += c;
  // Pairs form after blanks are dropped, so "1 2" gives 0x12; an odd last digit is ignored.
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  return out;
}

std::vector<uint8_t> remainderRecordBytes(uint16_t length, uint16_t width, const std::string& code, uint8_t used,
                                          const char* date, const std::string& type, const std::string& material,
                                          uint8_t fill) {
  std::vector<uint8_t> b(69, fill);
  b[0] = length & 0xFF;
  b[1] = length >> 8;
  b[2] = width & 0xFF;
  b[3] = width >> 8;
  b[4] = static_cast<uint8_t>(code.size());
  std::copy(code.begin(), code.end(), b.begin() + 5);
  b[20] = used;
  const std::vector<uint8_t> d = hex(date);
  // Bytes 21 to 26 hold the date, so its text must give at most six bytes.
  std::copy(d.begin(), d.end(), b.begin() + 21);
  b[27] = static_cast<uint8_t>(type.size());
  std::copy(type.begin(), type.end(), b.begin() + 28);
  b[48] = static_cast<uint8_t>(material.size());
  std::copy(material.begin(), material.end(), b.begin() + 49);
  return b;
}

}  // namespace qv::test
