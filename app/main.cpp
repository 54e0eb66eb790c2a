// The game's entry point: parses the options and runs the game through the
// runner, whose installer hands the hooks on to the game's own install as
// plain values and functions.
#include <cstdio>
#include <string>

#include "app/GameInstall.h"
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
  runner.SetInstaller(app::InstallStockade);
  return runner.Run();
}
