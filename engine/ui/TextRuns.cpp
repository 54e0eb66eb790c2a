/*
 * Splits a string into coloured pieces, or drops its colour tags. Both public functions run the
 * same Walk, so the stripped text equals the texts of the runs joined together. Walk reads left to
 * right, keeps the open colours on a stack, and hands over each stretch of plain text with the
 * colour on top.
 */
#include "engine/ui/TextRuns.h"

#include <optional>

namespace engine::ui {

namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseHex(std::string_view hex) {
  if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') return std::nullopt;
  float channels[4] = {0, 0, 0, 1};
  // Each pass reads one pair of digits after the '#': #FF8000 gives 1, 128/255 and 0. Without a
  // fourth pair alpha stays 1.
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    const int high = HexDigit(hex[i + 1]);
    const int low = HexDigit(hex[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return Color(channels[0], channels[1], channels[2], channels[3]);
}

// The length of an opening tag at `at` and its colour, or nothing.
std::optional<std::pair<size_t, Color>> OpenTag(std::string_view text, size_t at) {
  if (text.substr(at, kOpen.size()) != kOpen) return std::nullopt;
  const size_t end = text.find('>', at + kOpen.size());
  if (end == std::string_view::npos) return std::nullopt;
  const auto color = ParseHex(text.substr(at + kOpen.size(), end - at - kOpen.size()));
  if (!color) return std::nullopt;
  // The length counts from the '<': 7 characters of kOpen, 7 of a colour without alpha and the '>'
  // make 15.
  return std::pair{end + 1 - at, *color};
}

template <typename OnText, typename OnColor>
void Walk(std::string_view text, Color base, OnText onText, OnColor onColor) {
  // The base colour stays at the bottom, as a close needs more than one entry to pop, so back() is
  // valid throughout.
  std::vector<Color> stack{base};
  size_t plain = 0;
  size_t i = 0;
  // Must run before the stack changes, because the pending text still belongs to the old colour.
  // Nothing is handed over between two adjacent tags, which keeps empty runs out.
  auto flush = [&](size_t end) {
    if (end > plain) onText(text.substr(plain, end - plain), stack.back());
  };
  while (i < text.size()) {
    if (text[i] == '<') {
      if (auto open = OpenTag(text, i)) {
        flush(i);
        stack.push_back(open->second);
        i += open->first;
        plain = i;
        onColor();
        continue;
      }
      // A close with nothing open is plain text.
      if (stack.size() > 1 && text.substr(i, kClose.size()) == kClose) {
        flush(i);
        stack.pop_back();
        i += kClose.size();
        plain = i;
        onColor();
        continue;
      }
    }
    // A malformed tag comes here too: only its '<' is passed over, and the search goes on right
    // behind it.
    ++i;
  }
  // A tag left open colours the text up to the end.
  flush(text.size());
}

}  // namespace

std::vector<TextRun> ParseColorRuns(std::string_view text, Color base) {
  std::vector<TextRun> runs;
  bool split = true;
  Walk(
      text, base,
      [&](std::string_view part, Color color) {
        if (!split && !runs.empty()) {
          runs.back().text += part;
          return;
        }
        runs.push_back({std::string(part), color});
        split = false;
      },
      [&] { split = true; });
  return runs;
}

std::string StripColorTags(std::string_view text) {
  std::string plain;
  Walk(
      text, Color{}, [&](std::string_view part, Color) { plain += part; }, [] {});
  return plain;
}

}  // namespace engine::ui
