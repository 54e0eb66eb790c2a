/*
 * Converts ids between GUID text and two 64-bit halves. Parsing and printing share the dash
 * positions and count hex digits apart from characters, so digits 0 to 15 belong to the high half
 * and 16 to 31 to the low one.
 */
#include "engine/audio/Guid.h"

#include "engine/core/Errors.h"

namespace engine::audio {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Offsets of the dashes in the bare 36-character form.
constexpr bool IsDashPosition(size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

}  // namespace

std::optional<Guid> Guid::TryParse(std::string_view text) {
  // A single brace gives 37 characters and fails the length check below.
  if (text.size() == 38) {
    if (text.front() != '{' || text.back() != '}') return std::nullopt;
    text = text.substr(1, 36);
  }
  if (text.size() != 36) return std::nullopt;
  uint64_t parts[2] = {0, 0};
  int digits = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsDashPosition(i)) {
      if (text[i] != '-') return std::nullopt;
      continue;
    }
    int v = HexValue(text[i]);
    if (v < 0) return std::nullopt;
    // Digit 15 still picks part 0 and digit 16 picks part 1.
    uint64_t& part = parts[digits / 16];
    part = (part << 4) | static_cast<uint64_t>(v);
    ++digits;
  }
  return Guid(parts[0], parts[1]);
}

Guid Guid::Parse(std::string_view text) {
  if (auto id = TryParse(text)) return *id;
  throw ParseError("Not a GUID: '" + std::string(text) + "'");
}

std::string Guid::ToString() const {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "{";
  int digit = 0;
  for (size_t i = 0; i < 36; ++i) {
    if (IsDashPosition(i)) {
      out += '-';
      continue;
    }
    uint64_t part = digit < 16 ? high_ : low_;
    // Digit 0 shifts by 60, digit 15 by 0, digit 16 by 60 again.
    int shift = 60 - 4 * (digit % 16);
    out += kHex[(part >> shift) & 0xF];
    ++digit;
  }
  out += '}';
  return out;
}

}  // namespace engine::audio
