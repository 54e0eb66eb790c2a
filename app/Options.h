// The command line of the game executable, parsed into plain options. The
// parser never exits or prints: main decides what to do with an error.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScreenshotRequest {
  std::filesystem::path file;
  // Game time (seconds) the frame must have reached.
  double seconds = 0;
  bool operator==(const ScreenshotRequest&) const = default;
};

struct Options {
  bool help = false;
  bool headless = false;
  // 1/60 s frames as fast as possible on a manual clock (needs `seconds`).
  bool fast = false;
  // Kept for the game's start-up to read.
  bool cleanStart = false;
  // The headless screen, and the window's first size.
  int screenWidth = 1280;
  int screenHeight = 720;
  // Game time to run before quitting; none: until closed or interrupted.
  std::optional<double> seconds;
  std::optional<std::filesystem::path> dataDir;
  // A running backend ("http://127.0.0.1:8080"); none: the game embeds its own.
  std::optional<std::string> backendUrl;
  // Seeds engine::Random, so a run can be replayed; none: seeded from the clock.
  std::optional<uint64_t> seed;
  std::vector<ScreenshotRequest> screenshots;
};

struct ParsedOptions {
  Options options;
  // Empty when the arguments were good.
  std::string error;
  bool ok() const { return error.empty(); }
};

// The arguments after the program name.
[[nodiscard]] ParsedOptions ParseOptions(const std::vector<std::string>& args);
[[nodiscard]] ParsedOptions ParseOptions(int argc, const char* const* argv);

std::string UsageText();

}  // namespace app
