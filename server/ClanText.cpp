/*
 * Checks a clan text piece by piece and keeps only the name and the joining type. ReadClanText
 * splits at "/" and then at "#", and stops at the first part that does not read, giving its
 * reason. The other numbers and the war log flag are parsed only to prove that they read.
 */
#include "server/ClanText.h"

#include <charconv>
#include <vector>

namespace server {

namespace {

constexpr std::string_view kBlanks = " \t\n\v\f\r";

// Empty pieces are kept, so the counts stay exact: "a##b" gives three pieces and an empty text
// gives one. The pieces are views into `text` and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::string_view Trim(std::string_view text) {
  std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// from_chars takes no leading "+", so one is removed first; " +12 " reads as 12, while "+-5" is
// refused. "12a" fails because the end is not reached, and a number beyond 32 bits fails with an
// error.
bool Int(std::string_view text, std::int32_t& value) {
  std::string_view digits = Trim(text);
  bool plus = digits.starts_with('+');
  if (plus) digits.remove_prefix(1);
  if (digits.empty() || (plus && digits.starts_with('-'))) return false;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return error == std::errc{} && end == digits.data() + digits.size();
}

bool Bool(std::string_view text) {
  std::string word(Trim(text));
  for (char& c : word) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return word == "true" || word == "false";
}

bool Ints(std::string_view text, std::size_t count) {
  std::vector<std::string_view> parts = Split(text, '#');
  if (parts.size() != count) return false;
  std::int32_t v = 0;
  for (std::string_view p : parts) {
    if (!Int(p, v)) return false;
  }
  return true;
}

}  // namespace

std::optional<ClanText> ReadClanText(std::string_view text, std::string* problem) {
  auto fail = [&](const char* why) -> std::optional<ClanText> {
    if (problem) *problem = why;
    return std::nullopt;
  };
  // "A#T#D#M/0#1/0/0/1/0#true/1#2" has 7 components and gives the name "A" and AnyoneCanJoin. One
  // more "/" in the description would make 8, and the text is refused.
  std::vector<std::string_view> components = Split(text, '/');
  if (components.size() != 7) return fail("it has not 7 components");
  std::vector<std::string_view> texts = Split(components[0], '#');
  if (texts.size() != 4) return fail("its texts are not 4");
  if (!Ints(components[1], 2)) return fail("its joining requirements do not read");
  std::int32_t location = 0;
  std::int32_t language = 0;
  std::int32_t type = 0;
  if (!Int(components[2], location) || !Int(components[3], language) || !Int(components[4], type)) {
    return fail("its location, language or type does not read");
  }
  std::vector<std::string_view> war = Split(components[5], '#');
  std::int32_t frequency = 0;
  if (war.size() != 2 || !Int(war[0], frequency) || !Bool(war[1])) return fail("its war settings do not read");
  if (!Ints(components[6], 2)) return fail("its badge does not read");
  return ClanText{std::string(texts[0]), static_cast<ClanJoinType>(type)};
}

}  // namespace server
