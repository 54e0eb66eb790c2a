// The command line: argument lists to options, or to the error main prints
// (with the usage, exit code 2).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Options.h"

using app::Options;
using app::ParseOptions;
using app::ScreenshotRequest;

namespace {

// The check sees the options only after parsing has succeeded, so it may read the optional values
// its arguments set without testing them first.
struct GoodCase {
  const char* name;
  std::vector<std::string> args;
  std::function<void(const Options&)> check;
};

// The error need only contain this text, so a case can name the part that matters and leave out
// the rest of the message.
struct BadCase {
  std::vector<std::string> args;
  const char* errorContains;
};

}  // namespace

// Table test: each list is parsed on its own, then handed to the case's check. A new option gets a
// row here for its value and rows in the next test for its faults.
TEST(OptionsTest, GoodArgumentListsGiveTheirOptions) {
  const std::vector<GoodCase> cases = {
      {"defaults",
       {},
       [](const Options& o) {
         // One expectation covers four flags, as any of them being set makes the whole condition
         // true.
         EXPECT_FALSE(o.headless || o.fast || o.cleanStart || o.help);
         EXPECT_EQ(o.screenWidth, 1280);
         EXPECT_EQ(o.screenHeight, 720);
         // Unset is distinct from zero here: an empty optional means the option was not given.
         EXPECT_FALSE(o.seconds);
         EXPECT_FALSE(o.dataDir);
         EXPECT_FALSE(o.seed);
         EXPECT_FALSE(o.backendUrl) << "the game embeds its own backend";
         EXPECT_TRUE(o.screenshots.empty());
       }},
      {"headless fast run",
       {"--headless", "--fast", "--seconds", "2.5", "--screen", "640x360", "--clean-start"},
       [](const Options& o) {
         EXPECT_TRUE(o.headless && o.fast && o.cleanStart);
         EXPECT_EQ(*o.seconds, 2.5);
         EXPECT_EQ(o.screenWidth, 640);
         EXPECT_EQ(o.screenHeight, 360);
       }},
      {"data dir",
       {"--data-dir", "/tmp/some where"},
       [](const Options& o) { EXPECT_EQ(o.dataDir->string(), "/tmp/some where"); }},
      {"screenshots repeat, split at the last @",
       {"--screenshot", "a.png@1", "--screenshot", "me@home.png@0.25"},
       [](const Options& o) {
         EXPECT_EQ(o.screenshots, (std::vector<ScreenshotRequest>{{"a.png", 1}, {"me@home.png", 0.25}}));
       }},
      {"screenshot at time zero",
       {"--screenshot", "first.png@0"},
       [](const Options& o) { EXPECT_EQ(o.screenshots.at(0).seconds, 0); }},
      {"seed, the whole unsigned range",
       {"--seed", "0", "--seed", "18446744073709551615"},
       [](const Options& o) { EXPECT_EQ(*o.seed, 18446744073709551615ULL); }},
      {"a running backend",
       {"--backend", "http://127.0.0.1:8080"},
       [](const Options& o) { EXPECT_EQ(o.backendUrl, "http://127.0.0.1:8080"); }},
      {"help wins over the checks", {"--fast", "--help"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
      {"short help", {"-h"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.name);
    app::ParsedOptions parsed = ParseOptions(c.args);
    // Stops the whole test at the first list that fails to parse, because the check would
    // otherwise read optionals that may be empty.
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    c.check(parsed.options);
  }
}

TEST(OptionsTest, BadArgumentListsNameTheirFault) {
  // The rows cover missing values, malformed ones, values out of range and options that don't go
  // together. Some guard against lenient parsing: "12x" and "3s" have trailing characters,
  // 18446744073709551616 is one above the largest 64-bit number and must not wrap to 0, and nan
  // needs care because every ordering comparison with it is false.
  const std::vector<BadCase> cases = {
      {{"--window"}, "unknown option '--window'"},
      {{"village"}, "unknown option 'village'"},
      {{"--seconds"}, "--seconds needs a number"},
      {{"--seed"}, "--seed needs a number"},
      {{"--seed", "-1"}, "--seed '-1' is not a whole number"},
      {{"--seed", "+3"}, "--seed '+3' is not a whole number"},
      {{"--seed", "12x"}, "--seed '12x' is not a whole number"},
      {{"--seed", "18446744073709551616"}, "is not a whole number"},
      {{"--seconds", "0"}, "not a positive number"},
      {{"--seconds", "-1"}, "not a positive number"},
      {{"--seconds", "3s"}, "not a positive number"},
      {{"--seconds", "nan"}, "not a positive number"},
      {{"--seconds", "inf"}, "not a positive number"},
      {{"--screen", "1280"}, "not a size"},
      {{"--screen", "0x720"}, "not a size"},
      {{"--screen", "1280x-1"}, "not a size"},
      {{"--screen", "100000x100"}, "not a size"},
      {{"--screen", "12x34x5"}, "not a size"},
      {{"--screen"}, "--screen needs a size"},
      {{"--data-dir"}, "--data-dir needs a folder"},
      {{"--data-dir", ""}, "--data-dir needs a folder"},
      {{"--screenshot", "shot.png"}, "not FILE@SECONDS"},
      {{"--screenshot", "@1"}, "not FILE@SECONDS"},
      {{"--screenshot", "shot.png@-1"}, "not FILE@SECONDS"},
      {{"--screenshot", "shot.png@soon"}, "not FILE@SECONDS"},
      {{"--backend"}, "--backend needs a URL"},
      {{"--backend", ""}, "--backend needs a URL"},
      {{"--backend", "127.0.0.1:8080"}, "is not an http:// or https:// URL"},
      {{"--fast"}, "--fast needs --seconds"},
      {{"--headless", "--screenshot", "s.png@1"}, "needs the window"},
  };
  for (const BadCase& c : cases) {
    std::string joined;
    // Brackets keep the arguments apart and make an empty one visible: the folder case with no
    // name reads [--data-dir][].
    for (const auto& a : c.args) joined += "[" + a + "]";
    SCOPED_TRACE(joined);
    app::ParsedOptions parsed = ParseOptions(c.args);
    // A failed expectation lets the loop go on, so one run reports all the lists that are wrongly
    // accepted.
    EXPECT_FALSE(parsed.ok());
    EXPECT_NE(parsed.error.find(c.errorContains), std::string::npos) << parsed.error;
  }
}

// The names are listed by hand, so an option added to the parser is covered only when it is added
// here as well.
TEST(OptionsTest, UsageNamesEveryOption) {
  const std::string usage = app::UsageText();
  for (const char* option : {"--headless", "--screen", "--seconds", "--fast", "--screenshot", "--data-dir",
                             "--clean-start", "--backend", "--help"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}
