// A cold start of the game, one process per run: the real executable
// (app/stockade beside this program's folder) launched headless in fast mode,
// timed from the launch to its "state InVillage" line, on an existing save
// and on a clean start; and the peak memory of such a run (the child's
// resident high-water mark, read while it runs). A process per run keeps each start cold
// and its memory its own.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path GameExecutable() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self.parent_path().parent_path() / "app" / "stockade";
}

struct StartRun {
  bool ok = false;
  std::string error;
  double secondsToVillage = 0;
  double peakMegabytes = 0;
};

// The process's resident high-water mark (VmHWM) in MB; 0 when unreadable.
double PeakMegabytesOf(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      double kilobytes = 0;
      status >> kilobytes;
      return kilobytes / 1024.0;
    }
    status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  return 0;
}

// Launches the game on `dataDir` and reads its stdout until the village state.
StartRun RunOnce(const fs::path& game, const fs::path& dataDir, bool cleanStart) {
  StartRun run;
  std::vector<std::string> args = {game.string(), "--headless", "--fast",        "--seconds",
                                   "0.5",         "--data-dir", dataDir.string()};
  if (cleanStart) args.emplace_back("--clean-start");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    run.error = "pipe failed";
    return run;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    run.error = "cannot start " + game.string();
    return run;
  }

  FILE* out = fdopen(pipeFds[0], "r");
  char line[256];
  bool arrived = false;
  double sampledPeak = 0;
  while (std::fgets(line, sizeof line, out)) {
    sampledPeak = std::max(sampledPeak, PeakMegabytesOf(pid));
    if (!arrived && std::string(line) == "state InVillage\n") {
      run.secondsToVillage = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      arrived = true;
    }
  }
  std::fclose(out);

  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  // A spawned child's ru_maxrss also counts the parent's peak (the memory it
  // shared until its exec), so the child's own high-water mark, read while it
  // runs, is the figure; the rusage one only when none could be read.
  run.peakMegabytes = sampledPeak > 0 ? sampledPeak : static_cast<double>(usage.ru_maxrss) / 1024.0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    run.error = "the game did not exit cleanly";
  else if (!arrived)
    run.error = "the game never reached the village";
  run.ok = run.error.empty();
  return run;
}

// A data folder for the benchmark, removed with it.
struct DataFolder {
  fs::path path = fs::temp_directory_path() / ("stockade-bench-start-" + std::to_string(::getpid()));
  DataFolder() { Clear(); }
  ~DataFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  void Clear() const {
    std::error_code ec;
    fs::remove_all(path, ec);
    fs::create_directories(path, ec);
  }
};

enum Case : int64_t { kSavedData = 0, kCleanStart = 1 };

// Runs one start per iteration; `record` takes each finished run.
template <class Record>
void RunStarts(benchmark::State& state, Record record) {
  const fs::path game = GameExecutable();
  if (game.empty() || !fs::exists(game)) {
    state.SkipWithError("the game executable (app/stockade) is not built");
    return;
  }
  const bool clean = state.range(0) == kCleanStart;
  DataFolder folder;
  if (!clean) {
    // The save every later run reads.
    StartRun first = RunOnce(game, folder.path, true);
    if (!first.ok) {
      state.SkipWithError(first.error.c_str());
      return;
    }
  }
  for (auto _ : state) {
    if (clean) folder.Clear();
    StartRun run = RunOnce(game, folder.path, clean);
    if (!run.ok) {
      state.SkipWithError(run.error.c_str());
      return;
    }
    record(state, run);
  }
}

void BM_StartupToVillage(benchmark::State& state) {
  RunStarts(state, [](benchmark::State& s, const StartRun& run) { s.SetIterationTime(run.secondsToVillage); });
}
BENCHMARK(BM_StartupToVillage)
    ->ArgName("clean")
    ->Arg(kSavedData)
    ->Arg(kCleanStart)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_StartupPeakMemory(benchmark::State& state) {
  double peak = 0;
  RunStarts(state, [&peak](benchmark::State& s, const StartRun& run) {
    s.SetIterationTime(run.secondsToVillage);
    peak = std::max(peak, run.peakMegabytes);
  });
  state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_StartupPeakMemory)
    ->ArgName("clean")
    ->Arg(kSavedData)
    ->Arg(kCleanStart)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
