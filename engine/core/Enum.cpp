/*
 * Splits enumerator text at commas into parallel name and value lists, numbering the values as the
 * language does.
 */
#include "engine/core/Enum.h"

#include <cctype>
#include <stdexcept>

namespace engine {
namespace {
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}
}  // namespace

EnumInfo ParseEnumerators(std::string_view text) {
  EnumInfo info;
  int64_t next = 0;
  while (!text.empty()) {
    size_t comma = text.find(',');
    std::string_view item = Trim(text.substr(0, comma));
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    if (item.empty()) continue;
    size_t eq = item.find('=');
    std::string_view name = Trim(item.substr(0, eq));
    if (eq != std::string_view::npos) {
      std::string literal(Trim(item.substr(eq + 1)));
      // Base 0 also reads 0x hex and leading-zero octal; text that is no number throws
      // std::invalid_argument.
      next = std::stoll(literal, nullptr, 0);
    }
    info.names.emplace_back(name);
    info.values.push_back(next);
    // An item without a literal continues from here: "A, B = 5, C" gives 0, 5, 6.
    ++next;
  }
  return info;
}

}  // namespace engine
