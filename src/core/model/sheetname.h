#pragma once

// A sheet's name as every window shows it: the material, a blank and the type; with its size,
// "material type 3302mm x 2134mm".

#include <string>
#include <string_view>

namespace qv {

inline std::string sheetName(std::string_view material, std::string_view type) {
  std::string name(material);
  name += ' ';
  name += type;
  return name;
}

inline std::string sheetText(std::string_view material, std::string_view type, unsigned length, unsigned width) {
  return sheetName(material, type) + " " + std::to_string(length) + "mm x " + std::to_string(width) + "mm";
}

}  // namespace qv
