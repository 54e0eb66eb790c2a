// Colour runs inside a text: "<color=#00FF00>+80</color>" draws "+80" in
// green. The tags stay in the text; drawing splits it into runs of one colour
// each and leaves the tags out. Colours are #RRGGBB or #RRGGBBAA and nest.
// Anything that is not a well-formed colour tag is plain text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

struct TextRun {
  std::string text;
  Color color;
};

// The text as runs in order, `base` outside any tag; no empty runs, so a
// text without tags is one run (none when it is empty).
std::vector<TextRun> ParseColorRuns(std::string_view text, Color base);
// The text as drawn: the tags left out.
std::string StripColorTags(std::string_view text);

}  // namespace engine::ui
