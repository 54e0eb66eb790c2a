// The village map's save file: 300 records serialised to their JSON body,
// written to disk (atomically, flushed), and parsed back into the provider.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/platform/Assets.h"
#include "bench/baseline/HandBuildingMapRead.h"
#include "engine/platform/FileSystem.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/dynamic/GemDataProvider.h"

namespace {

// Measures the stages of saving and loading separately, so that a slow one can be told from the
// others. The map benchmarks each build the same filled provider and serialise, write or parse it,
// and the two parsers get the same text so that their times compare. The last benchmark parses a
// generated record instead. The load benchmarks check their result after the loop, so a parser
// that drops data reports an error, not a good time.
constexpr int kRecords = 300;

// A village-sized map: every record with dates and resource content, as a
// grown village saves them.
void Fill(Global::Data::BuildingDynamicDataProvider& provider) {
  auto& list = *provider.BuildingMapData().content;
  const std::string date = engine::DateTime::FromParts(2024, 5, 6, 7, 8, 9).ToInvariantString();
  for (int i = 0; i < kRecords; ++i) {
    auto r = std::make_shared<Global::Data::BuildingContentDynamicData>();
    r->building = i % 3 == 0 ? "GoldStorage" : "Wall";
    r->commonContent.positionX = i % 66;
    // With the line above this gives each record its own cell in rows of 66: record 70 lands at x
    // = 4, z = 1, and the last, 299, at x = 35, z = 4.
    r->commonContent.positionZ = i / 66;
    r->commonContent.level = 1 + i % 8;
    r->commonContent.uniqueId = i + 1;
    r->commonContent.buildingId = i % 3 == 0 ? 3 : 40;
    // Every tenth record carries a date, 30 of the 300; the others save an empty string.
    r->commonContent.upgradeDate = i % 10 == 0 ? date : "";
    r->resourcesContent = std::make_shared<Global::Data::BuildingResourcesContentDynamicData>();
    r->resourcesContent->storedAmount = i * 17;
    r->resourcesContent->lastCollectDate = date;
    list.push_back(std::move(r));
  }
}

// The members depend on their order: the application takes the clock's address, and the provider
// is created from the current asset database once the application stands. Destruction runs the
// other way, so the clock goes last.
struct Village {
  engine::ManualClock clock;
  engine::Application app{engine::ApplicationSettings{&clock}};
  Global::Data::BuildingDynamicDataProvider* provider =
      engine::AssetDatabase::Current().Create<Global::Data::BuildingDynamicDataProvider>("map");
  Village() { Fill(*provider); }
};

void BM_SaveMapSerialise(benchmark::State& state) {
  Village village;
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = village.provider->GetDataJson();
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveMapSerialise)->Unit(benchmark::kMicrosecond);

void BM_SaveMapWrite(benchmark::State& state) {
  Village village;
  // Serialised once, outside the loop, so that only the file write is timed. Every iteration
  // writes the same path, so later ones replace an existing file.
  const std::string text = village.provider->GetDataJson();
  const auto folder = std::filesystem::temp_directory_path() / ("stockade-bench-save-" + std::to_string(::getpid()));
  const auto file = folder / "BuildingMapData.json";
  for (auto _ : state) engine::FileSystem::WriteAllTextAtomically(file, text);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_SaveMapWrite)->Unit(benchmark::kMicrosecond);

void BM_SaveMapLoad(benchmark::State& state) {
  Village village;
  const std::string text = village.provider->GetDataJson();
  for (auto _ : state) {
    village.provider->LoadDataJson(text);
    benchmark::DoNotOptimize(village.provider->BuildingMapData().content->data());
  }
  // The provider already held 300 records before the first load, so this also catches a loader
  // that appends to the old list and does not replace it.
  if (village.provider->BuildingMapData().content->size() != kRecords) state.SkipWithError("records were lost");
}
BENCHMARK(BM_SaveMapLoad)->Unit(benchmark::kMicrosecond);

// The same parse with the hand-written reader the map used before simdjson.
void BM_SaveMapLoadHandReader(benchmark::State& state) {
  Village village;
  const std::string text = village.provider->GetDataJson();
  for (auto _ : state) {
    village.provider->BuildingMapData().content = bench_baseline::ReadBuildingMap(text);
    benchmark::DoNotOptimize(village.provider->BuildingMapData().content->data());
  }
  if (village.provider->BuildingMapData().content->size() != kRecords) state.SkipWithError("records were lost");
}
BENCHMARK(BM_SaveMapLoadHandReader)->Unit(benchmark::kMicrosecond);

// A small record with many keys it does not know (short ones, so that
// 100,000 fit in the 1 MiB a small file may hold): parsed into its provider.
void BM_SaveRecordManyKeys(benchmark::State& state) {
  engine::ManualClock clock;
  engine::Application app{engine::ApplicationSettings{&clock}};
  auto* gems = engine::AssetDatabase::Current().Create<Global::Data::GemDataProvider>("gems");
  std::string text = "{";
  for (int64_t i = 0; i < state.range(0); ++i) {
    std::string key;
    // Writes i in base 36, lowest digit first: 0 gives "0" (the empty test forces one digit), 36
    // gives "01" and 99,999 needs four characters. An entry is then at most 9 bytes, so 100,000 of
    // them stay under 900,010 bytes with the rest of the record.
    for (int64_t n = i; n > 0 || key.empty(); n /= 36) key += "0123456789abcdefghijklmnopqrstuvwxyz"[n % 36];
    text += "\"" + key + "\":0,";
  }
  // Closes the list without a trailing comma. At 100,000 keys, i = 29,032 also spells "gem" with
  // the value 0, so the check below then needs the later of two equal keys to win.
  text += "\"gem\":7}";
  for (auto _ : state) gems->LoadDataJson(text);
  if (gems->GetGem() != 7) state.SkipWithError("the record was lost");
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SaveRecordManyKeys)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
