// Colour runs in text: the tags stay in the text, drawing splits it into
// runs of one colour each without the tags; malformed tags are plain text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/TextRuns.h"

using namespace engine;
using engine::ui::TextRun;

namespace {

const Color kInk{0.9f, 0.9f, 0.9f, 1};
const Color kGreen{0, 1, 0, 1};

bool Same(Color a, Color b) {
  return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
         std::abs(a.a - b.a) < 1e-3f;
}

TEST(TextRuns, RunsCarryTheirColoursAndLeaveTheTagsOut) {
  struct Case {
    std::string text;
    std::vector<TextRun> runs;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"420", {{"420", kInk}}, "420"},
      {"420 <color=#00FF00>+60</color>", {{"420 ", kInk}, {"+60", kGreen}}, "420 +60"},
      {"Cannon <color=#00FF00>UPGRADE TO LEVEL 2?</color> now",
       {{"Cannon ", kInk}, {"UPGRADE TO LEVEL 2?", kGreen}, {" now", kInk}},
       "Cannon UPGRADE TO LEVEL 2? now"},
      // Lower-case digits and an alpha pair.
      {"<color=#ff000080>half</color>", {{"half", {1, 0, 0, 128.0f / 255}}}, "half"},
      // Nested: the inner colour, then the outer one again.
      {"<color=#00FF00>a<color=#0000FF>b</color>c</color>", {{"a", kGreen}, {"b", {0, 0, 1, 1}}, {"c", kGreen}}, "abc"},
      // Not colour tags: kept as they stand.
      {"<b>x</b>", {{"<b>x</b>", kInk}}, "<b>x</b>"},
      {"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", kInk}}, "<color=#GG0000>x</color>"},
      {"<color=#00FF00", {{"<color=#00FF00", kInk}}, "<color=#00FF00"},
      {"a</color>b", {{"a</color>b", kInk}}, "a</color>b"},
      // An unclosed tag colours the rest.
      {"1 <color=#00FF00>+2", {{"1 ", kInk}, {"+2", kGreen}}, "1 +2"},
      {"<color=#00FF00></color>", {}, ""},
      {"", {}, ""},
  };
  for (const Case& c : cases) {
    const std::vector<TextRun> runs = ui::ParseColorRuns(c.text, kInk);
    ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].text) << c.text << " run " << i;
      EXPECT_TRUE(Same(runs[i].color, c.runs[i].color)) << c.text << " run " << i;
    }
    EXPECT_EQ(ui::StripColorTags(c.text), c.shown) << c.text;
  }
}

}  // namespace
