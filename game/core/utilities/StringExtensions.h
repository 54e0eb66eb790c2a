// Text casing.
#pragma once

#include <string>
#include <string_view>

namespace Core::StringExtensions {

// "gold_storage" and "GOLD STORAGE" give "GoldStorage": the text is
// lower-cased, split at every run of characters other than ASCII letters and
// digits, and each piece's first letter is upper-cased ("2d" gives "2D").
// Blank text gives "".
std::string ToPascalCase(std::string_view value);

}  // namespace Core::StringExtensions
