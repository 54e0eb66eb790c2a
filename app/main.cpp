// The game's entry point: parses the options and hands them to the runner.
// The game's own start-up will be the runner's installer; until it exists the
// engine runs without scenes.
#include <cstdio>
#include <string>

#include "app/Options.h"
#include "app/Runner.h"

int main(int argc, char** argv) {
  const app::ParsedOptions parsed = app::ParseOptions(argc, argv);
  if (!parsed.ok()) {
    std::fprintf(stderr, "stockade: %s\n%s", parsed.error.c_str(), app::UsageText().c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(app::UsageText().c_str(), stdout);
    return 0;
  }
  app::Runner runner(parsed.options);
  return runner.Run();
}
