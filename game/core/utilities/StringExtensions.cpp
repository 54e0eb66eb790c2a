/*
 * Builds Pascal-case text in one pass, with two flags tracking whether a piece is open and whether
 * its first letter has been raised.
 */
#include "game/core/utilities/StringExtensions.h"

namespace Core::StringExtensions {

namespace {
bool IsAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

std::string ToPascalCase(std::string_view value) {
  std::string out;
  bool inPiece = false;
  bool capitalised = false;
  for (char raw : value) {
    if (!IsAsciiAlnum(raw)) {
      inPiece = false;
      continue;
    }
    if (!inPiece) {
      inPiece = true;
      capitalised = false;
    }
    char c = ToLower(raw);
    // A leading digit leaves capitalised false, so the next letter is still raised: "3RD_unit"
    // gives "3RdUnit".
    if (!capitalised && c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
      capitalised = true;
    }
    out += c;
  }
  return out;
}

}  // namespace Core::StringExtensions
