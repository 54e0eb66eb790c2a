// A 128-bit id, the form in which audio events are named. Written in data as
// GUID text, "{0123abcd-4567-89ab-cdef-0123456789ab}": 32 hex digits in groups
// of 8-4-4-4-12, either case, the braces optional (both or neither). Printed
// in lower case with braces.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::audio {

class Guid {
 public:
  constexpr Guid() = default;
  // `high` holds the first 16 hex digits of the text, `low` the last 16.
  constexpr Guid(uint64_t high, uint64_t low) : high_(high), low_(low) {}

  // Nothing when the text is not a GUID.
  [[nodiscard]] static std::optional<Guid> TryParse(std::string_view text);
  // Throws engine::ParseError naming the text.
  static Guid Parse(std::string_view text);

  std::string ToString() const;
  constexpr bool IsNull() const { return high_ == 0 && low_ == 0; }
  constexpr uint64_t high() const { return high_; }
  constexpr uint64_t low() const { return low_; }

  constexpr auto operator<=>(const Guid&) const = default;

 private:
  uint64_t high_ = 0;
  uint64_t low_ = 0;
};

}  // namespace engine::audio
