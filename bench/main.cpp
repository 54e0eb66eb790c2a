// stockade_bench: runs the benchmarks, then prints their figures in the units
// they are judged in, beside the targets, as lines to copy into a report.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#ifndef STOCKADE_BENCH_BUILD
// Used when the build passes no name. It does not start with "Rel", so the summary then carries
// its warning.
#define STOCKADE_BENCH_BUILD "unknown"
#endif

namespace {

// One figure of the summary: a counter of a benchmark (or its real time when
// `counter` is empty), scaled into `unit`.
struct Figure {
  // Compared for equality with the full run name, so arguments and suffixes such as
  // "/iterations:3/manual_time" belong to it. If a benchmark's registration changes and this does
  // not, its figure drops out of the summary without an error.
  const char* benchmark;
  // Must not be null: the reporter reads its first character to choose between time and counter.
  const char* counter;
  const char* what;
  const char* unit;
  // Times are brought to seconds first, so 1e6 gives µs and 1e3 gives ms. Counters already in
  // their final unit, such as peak_MB, use 1.
  double scale;                  // counter value (seconds per item) -> unit
  // Without a value the figure is printed with no verdict.
  std::optional<double> target;  // at most this many units
  const char* targetUnit;
};

// The summary prints in this order. The first two entries must stay first, because PrintSummary
// takes them by index for the ratio of frame to bare loop.
const Figure kFigures[] = {
    {"BM_FrameEmptyUpdate/10000", "per_component", "frame, 10,000 components, empty Update()", "ns per component", 1e9,
     20.0, "ns"},
    {"BM_BareVirtualLoop/10000", "per_object", "bare virtual loop, the same 10,000 objects", "ns per object", 1e9,
     std::nullopt, ""},
    {"BM_EventBusPublish/10", "per_handler_call", "event bus, one publish to 10 handlers", "ns per handler call", 1e9,
     std::nullopt, ""},
    {"BM_ContainerBuildAndInject", "", "container, 18 singles + 1,000 components injected", "µs for the whole", 1e6,
     std::nullopt, ""},
    {"BM_SaveMapSerialise", "", "save, village map of 300 records, serialise", "µs", 1e6, 1000.0, "µs"},
    {"BM_SaveMapWrite", "", "save, village map of 300 records, atomic write + flush", "µs", 1e6, std::nullopt, ""},
    {"BM_SaveMapLoad", "", "save, village map of 300 records, parse into provider", "µs", 1e6, 1000.0, "µs"},
    {"BM_SaveMapLoadHandReader", "", "the same parse, old hand-written reader", "µs", 1e6, std::nullopt, ""},
    {"BM_SaveRecordManyKeys/10000", "", "save, small record with 10,000 extra keys, load", "ms", 1e3, std::nullopt, ""},
    {"BM_SaveRecordManyKeys/100000", "", "save, small record with 100,000 extra keys, load", "ms", 1e3, 100.0, "ms"},
    {"BM_StartupToVillage/clean:0/manual_time", "", "start-up, launch to village, existing save", "ms", 1e3, 100.0,
     "ms"},
    {"BM_StartupToVillage/clean:1/manual_time", "", "start-up, launch to village, clean start", "ms", 1e3, std::nullopt,
     ""},
    {"BM_StartupPeakMemory/clean:0/manual_time", "peak_MB", "start-up, peak memory, existing save", "MB", 1, 64.0,
     "MB"},
    {"BM_StartupPeakMemory/clean:1/manual_time", "peak_MB", "start-up, peak memory, clean start", "MB", 1, 64.0, "MB"},
    {"BM_VillageFrame", "", "village frame, starter village + 240 buildings", "µs", 1e6, 50.0, "µs"},
    {"BM_VillageFrameBusy/iterations:3000", "", "village frame, 250 buildings + 200 walls, 7 jobs", "µs", 1e6, 60.0,
     "µs"},
    {"BM_WallChain/iterations:3/manual_time", "per_wall", "wall chain of 200, accept to joined wall, mean",
     "µs per wall", 1e6, std::nullopt, ""},
    {"BM_WallChain/iterations:3/manual_time", "at_200th", "wall chain of 200, accept to joined wall, 200th", "µs", 1e6,
     std::nullopt, ""},
    {"BM_BuildMenuOpen/manual_time", "", "build menu, Shop opened (24 kinds + hut) + frame", "µs", 1e6, 500.0, "µs"},
    {"BM_VillageFrameTraining/iterations:1200", "", "village frame, 3 barracks training 60, 4 camps", "µs", 1e6, 60.0,
     "µs"},
    {"BM_BarracksPanelOpen/iterations:300/manual_time", "", "barracks panel opened (queue of 60) + frame", "µs", 1e6,
     300.0, "µs"},
    {"BM_VillageMap/iterations:1", "load", "village map of 20,000 records, load", "ms", 1e3, 50.0, "ms"},
    {"BM_VillageMap/iterations:1", "unload", "village map of 20,000 records, unload", "ms", 1e3, 50.0, "ms"},
    {"BM_HudGoldChange", "", "HUD refresh, one gold change, HUD and shop writers", "µs", 1e6, 20.0, "µs"},
    {"BM_NavReAim200", "", "navigation, 200 agents re-aiming, one frame", "µs per frame", 1e6, std::nullopt, ""},
    {"BM_BattleFrame100v100/iterations:1/manual_time", "", "battle frame, 100 soldiers a side, median of 300", "µs",
     1e6, 200.0, "µs"},
    {"BM_ScalarValueChange", "", "scalar value change among 64 (hash, GeneralData, queue)", "µs", 1e6, 50.0, "µs"},
    {"BM_BattlesPerSecond/iterations:3/manual_time", "battles_per_second", "seeded battle, load to finish, full speed",
     "battles per second", 1, std::nullopt, ""},
};
// The limit for the first figure divided by the second, both in nanoseconds per item.
constexpr double kMaxFrameOverBareLoop = 3.0;

// Pads to a width in characters, not bytes ("µs" is two bytes of UTF-8).
std::string Padded(std::string text, size_t width) {
  // Continuation bytes have the form 10xxxxxx and are not counted, so "µs" is two characters in
  // three bytes and gets 18 spaces at width 20. A printf width counts bytes and would put the
  // column one short.
  size_t chars = 0;
  for (unsigned char ch : text) chars += (ch & 0xC0) != 0x80;
  if (chars < width) text.append(width - chars, ' ');
  return text;
}

// The console output as usual, and each figure's value kept for the summary.
class FigureReporter : public benchmark::ConsoleReporter {
 public:
  using benchmark::ConsoleReporter::ConsoleReporter;

  // Gathers values as results arrive, while PrintSummary reads them after the whole run. The base
  // class is called first so that the normal console output stays complete.
  void ReportRuns(const std::vector<Run>& runs) override {
    benchmark::ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // A failed run stores nothing, so its figure is left out unless another run supplies it.
      if (run.error_occurred) continue;
      // With repetitions, the median stands for the benchmark.
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      // Other aggregates, such as the mean and standard deviation, would overwrite the value under
      // the same name.
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      const std::string name = run.run_name.str();
      // The whole table is searched without stopping at a match, because one benchmark can feed
      // several figures, as BM_VillageMap does with load and unload.
      for (const Figure& f : kFigures) {
        if (name != f.benchmark) continue;
        const std::string key = Key(f);
        // Once a median is stored, single runs can no longer replace it. Until then the latest run
        // wins.
        if (!median && fromMedian_.count(key)) continue;
        double value;
        if (*f.counter == '\0') {
          // The adjusted time is per iteration in the run's own unit, and the multiplier is how
          // many of those make a second. So 2,500,000 ns / 1e9 * 1e3 is 2.5 ms.
          value = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * f.scale;
        } else {
          auto it = run.counters.find(f.counter);
          if (it == run.counters.end()) continue;
          value = it->second.value * f.scale;
        }
        values_[key] = value;
        if (median) fromMedian_[key] = true;
      }
    }
  }

  void PrintSummary() const {
    const std::string build = STOCKADE_BENCH_BUILD;
    std::printf("\nStockade figures (%s build)\n", build.c_str());
    // Both Release and RelWithDebInfo start with "Rel". A name that mentions sanitizers gets the
    // warning as well, since their overhead distorts timings.
    if (build.rfind("Rel", 0) != 0 || build.find("sanitizers") != std::string::npos)
      std::printf("  (not representative: the targets are judged on a RelWithDebInfo or Release build)\n");
    for (const Figure& f : kFigures) {
      const double* v = Find(Key(f));
      // Figures with no stored value, for instance because a filter left their benchmark out, are
      // skipped rather than shown as zero.
      if (!v) continue;
      if (f.target)
        std::printf("  %-52s %10.2f %s target <= %g %s: %s\n", f.what, *v, Padded(f.unit, 20).c_str(), *f.target,
                    f.targetUnit, *v <= *f.target ? "met" : "MISSED");
      else
        std::printf("  %-52s %10.2f %s\n", f.what, *v, f.unit);
    }
    // The ratio needs both figures from this run. With 18 ns per component and 6 ns per object it
    // is 3.00, which still meets the limit because the comparison includes equality.
    const double* frame = Find(Key(kFigures[0]));
    const double* bare = Find(Key(kFigures[1]));
    if (frame && bare && *bare > 0) {
      const double ratio = *frame / *bare;
      std::printf("  %-52s %10.2f %s target <= %gx: %s\n", "frame per component / bare loop per object", ratio,
                  Padded("x", 20).c_str(), kMaxFrameOverBareLoop, ratio <= kMaxFrameOverBareLoop ? "met" : "MISSED");
    }
    std::fflush(stdout);
  }

 private:
  // A benchmark may give several figures, one per counter.
  static std::string Key(const Figure& f) { return std::string(f.benchmark) + "|" + f.counter; }
  // Returns null when nothing was stored. The pointer refers into values_ and stays valid while
  // the entry exists.
  const double* Find(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
  }

  // Keyed by benchmark and counter together, and already scaled to the figure's unit.
  std::map<std::string, double> values_;
  // Only the presence of a key matters. It marks the values that single runs must leave alone.
  std::map<std::string, bool> fromMedian_;
};

}  // namespace

int main(int argc, char** argv) {
  // Removes the flags the library knows from argv, so whatever remains for the next check is a
  // mistake and ends the program with 1.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Colour is used only on a terminal, which keeps escape codes out of output sent to a file or
  // pipe.
  FigureReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Defaults
                                                : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Has to follow the run, which fills the reporter. A missed target is only printed and does not
  // change the exit code.
  reporter.PrintSummary();
  benchmark::Shutdown();
  return 0;
}
