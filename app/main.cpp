// The game's entry point. For now it starts the engine without scenes, runs a
// few frames and exits; the window and the real start-up replace this.
#include <cstdio>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"

namespace {
void PrintUsage(std::FILE* out) {
  std::fputs(
      "Usage: stockade [--headless] [--help]\n"
      "  --headless  run without a window\n"
      "  --help      show this text\n",
      out);
}
}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      PrintUsage(stdout);
      return 0;
    }
    // There is no window yet, so every run is headless and the flag changes nothing.
    if (arg == "--headless") continue;
    std::fprintf(stderr, "stockade: unknown option '%s'\n", argv[i]);
    PrintUsage(stderr);
    return 2;
  }

  engine::ManualClock clock;
  engine::Application app(engine::ApplicationSettings{&clock});
  app.Start(false);
  app.StepFrames(3);
  std::puts("Stockade: engine started (no scenes yet)");
  return 0;
}
