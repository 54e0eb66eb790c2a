/*
 * Turns command-line words into an Options value or an error message. The argc/argv overload skips
 * the program name and forwards to the vector overload, which walks the words once from left to
 * right, lets options with a value consume the word after them, and checks combinations only when
 * the walk is over. The first bad word ends the parse. When an option is repeated the last one
 * wins, except that screenshots add up.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

// The whole text must be the number.
bool ParseDouble(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // from_chars stops at the first character it cannot use, so "1.5s" yields 1.5 and only the ptr
  // test rejects it. It also accepts "inf" and "nan", which isfinite turns away.
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool ParseInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // For "12x" out already holds 12 when this returns false, so callers pass a local and copy it on
  // success. Empty text and overflow come back through ec.
  return ec == std::errc() && ptr == end;
}

// Bigger than any real screen, small enough that width * height * 4 fits an int.
constexpr int kMaxScreenSide = 16384;

bool ParseScreen(const std::string& text, int& width, int& height) {
  // The first 'x' splits: "1280x720x2" leaves "720x2" for the height, which ParseInt rejects.
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  if (!ParseInt(text.substr(0, x), w) || !ParseInt(text.substr(x + 1), h)) return false;
  if (w < 1 || h < 1 || w > kMaxScreenSide || h > kMaxScreenSide) return false;
  // Written only after both sides passed, so a bad size leaves the caller's values as they were.
  width = w;
  height = h;
  return true;
}

// FILE@SECONDS; the last '@' splits, so a file name may hold one.
bool ParseScreenshot(const std::string& text, ScreenshotRequest& out) {
  const size_t at = text.rfind('@');
  // A leading '@' would mean an empty file name. An empty time, as in "a.png@", is caught by
  // ParseDouble below, while a time of 0 is allowed.
  if (at == std::string::npos || at == 0) return false;
  double seconds = 0;
  if (!ParseDouble(text.substr(at + 1), seconds) || seconds < 0) return false;
  out.file = text.substr(0, at);
  out.seconds = seconds;
  return true;
}

// Digits only: from_chars would take a leading '-' for an unsigned number.
bool ParseSeed(const std::string& text, uint64_t& out) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // One above the largest 64-bit value sets ec to result_out_of_range, so a seed that is too big
  // is refused, not wrapped.
  return ec == std::errc() && ptr == end;
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions result;
  Options& o = result.options;
  // Returns a copy of result that still holds the options read so far, so callers must test ok()
  // before using them.
  auto fail = [&](std::string message) {
    result.error = std::move(message);
    return result;
  };

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next word whatever it looks like: "--seconds --fast" reports that '--fast' is not
    // a positive number. Advancing i keeps the loop from reading the value as an option.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--fast") {
      o.fast = true;
    } else if (arg == "--clean-start") {
      o.cleanStart = true;
    } else if (arg == "--screen") {
      if (!value(v)) return fail("--screen needs a size WxH");
      if (!ParseScreen(v, o.screenWidth, o.screenHeight))
        return fail("--screen '" + v + "' is not a size WxH (1 to 16384 each)");
    } else if (arg == "--seconds") {
      if (!value(v)) return fail("--seconds needs a number");
      double s = 0;
      if (!ParseDouble(v, s) || s <= 0) return fail("--seconds '" + v + "' is not a positive number");
      o.seconds = s;
    } else if (arg == "--data-dir") {
      if (!value(v)) return fail("--data-dir needs a folder");
      if (v.empty()) return fail("--data-dir needs a folder");
      o.dataDir = v;
    } else if (arg == "--backend") {
      if (!value(v) || v.empty()) return fail("--backend needs a URL");
      // rfind with position 0 can match only at the start, which makes it a prefix test; it is
      // case-sensitive.
      if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0)
        return fail("--backend '" + v + "' is not an http:// or https:// URL");
      o.backendUrl = v;
    } else if (arg == "--seed") {
      if (!value(v)) return fail("--seed needs a number");
      uint64_t seed = 0;
      if (!ParseSeed(v, seed)) return fail("--seed '" + v + "' is not a whole number from 0 to 18446744073709551615");
      o.seed = seed;
    } else if (arg == "--screenshot") {
      if (!value(v)) return fail("--screenshot needs FILE@SECONDS");
      ScreenshotRequest shot;
      if (!ParseScreenshot(v, shot)) return fail("--screenshot '" + v + "' is not FILE@SECONDS");
      o.screenshots.push_back(std::move(shot));
    } else {
      return fail("unknown option '" + arg + "'");
    }
  }

  // Help skips the combination checks, so "--help --fast" succeeds, but an unknown word anywhere
  // has already failed above.
  if (o.help) return result;
  // Without an end, fast frames would spin for ever.
  if (o.fast && !o.seconds) return fail("--fast needs --seconds");
  if (o.headless && !o.screenshots.empty()) return fail("--screenshot needs the window (not --headless)");
  return result;
}

ParsedOptions ParseOptions(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ParseOptions(args);
}

std::string UsageText() {
  return "Usage: stockade [options]\n"
         "  --headless               run without a window\n"
         "  --screen WxH             screen size in pixels (default 1280x720; the window's first size)\n"
         "  --seconds N              quit after N seconds of game time\n"
         "  --fast                   1/60 s frames as fast as possible (needs --seconds)\n"
         "  --screenshot FILE@SECS   save a PNG of the first frame at or past SECS of game time\n"
         "                           (repeatable; needs the window)\n"
         "  --data-dir DIR           where the player's data is kept\n"
         "  --seed N                 seed the random numbers with N, to replay a run (default: from the clock)\n"
         "  --clean-start            start with clean player data (every save file rewritten)\n"
         "                           and as a new player (a new device identity)\n"
         "  --backend URL            use the backend running at URL (default: the game's own,\n"
         "                           on a free loopback port, kept in backend.db in the data folder)\n"
         "  --help                   show this text\n";
}

}  // namespace app
