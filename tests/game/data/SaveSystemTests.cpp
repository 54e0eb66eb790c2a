// The local save: start-up load or creation, and the queued writer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Console.h"
#include "game/data/dynamic/AudioVolumeDataProvider.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/dynamic/CurrencyDataProvider.h"
#include "game/data/dynamic/GemDataProvider.h"
#include "game/data/dynamic/SoldierDeck.h"
#include "game/data/dynamic/SoldierLevelDynamicData.h"
#include "game/data/save/LocalDataError.h"
#include "game/onboarding/TutorialDataProvider.h"
#include "tests/game/data/SaveFixture.h"

using namespace Global::Data;
using Global::GameDataLocalSystem::LocalDataError;
namespace paths = Global::Data::DataPaths;

namespace {

const char* const kAllFiles[] = {"BuildingMapData", "TutorialData", "CurrencyData", "SoldierLevelData",
                                 "SoldierDeckData", "GemData",      "AudioVolumeData"};

class SaveSystemTest : public SaveFixture {
 protected:
  GemDataProvider& gems() { return Load<GemDataProvider>(paths::GemDataProviderPath); }
  CurrencyDataProvider& currency() { return Load<CurrencyDataProvider>(paths::CurrencyDataProviderPath); }
  BuildingDynamicDataProvider& map() {
    return Load<BuildingDynamicDataProvider>(paths::BuildingDynamicDataProviderPath);
  }

  // A first start on the fake, then its writes forgotten.
  void StartFresh() {
    UseFake();
    LoadOrCreate(false);
    fake.writes.clear();
    save->StartTaskRunner();
  }
};

// Expects `run` to fail the start-up with a LocalDataError about `file`.
void ExpectStartupError(const std::filesystem::path& file, const std::string& reasonPart,
                        std::function<void()> run) {
  try {
    run();
    ADD_FAILURE() << "the start-up did not fail";
  } catch (const LocalDataError& e) {
    EXPECT_EQ(e.file(), file) << e.what();
    EXPECT_NE(e.reason().find(reasonPart), std::string::npos) << e.reason();
  }
}

}  // namespace

// ---- start-up --------------------------------------------------------------

TEST_F(SaveSystemTest, AFirstStartWritesCleanDataForEveryItem) {
  LoadOrCreate(false);  // the real file service
  for (const char* name : kAllFiles) EXPECT_TRUE(std::filesystem::exists(File(name))) << name;
  EXPECT_EQ(ReadText(File("GemData")), R"({"gem":500})");
  EXPECT_EQ(ReadText(File("AudioVolumeData")), R"({"musicVolume":1.0,"soundVolume":1.0})");
  EXPECT_EQ(ReadText(File("TutorialData")), R"({"tutorialFinished":false,"activeStateIndex":0})");
  EXPECT_EQ(ReadText(File("SoldierDeckData")), R"({"soldiers":[]})");
  // The starter map: a level-1 hall (500) and a level-1 storage of each currency (1,000).
  EXPECT_EQ(ReadText(File("CurrencyData")),
            R"({"gold":500,"elixir":500,"goldCapacity":1500,"elixirCapacity":1500})");
  const auto& firstLogin = Load<StaticBuildingMapData>(paths::FirstLoginMapDataPath);
  EXPECT_EQ(ReadText(File("BuildingMapData")), firstLogin.GetBuildingDataJson());
  const auto& levels = Load<SoldierLevelDynamicData>(paths::SoldierLevelDynamicDataPath);
  EXPECT_EQ(levels.Data().content.size(), 17u);
}

TEST_F(SaveSystemTest, SavedFilesAreReadInListOrderAndNothingIsWritten) {
  UseFake();
  LoadOrCreate(false);
  fake.files[File("GemData")] = R"({"gem":42})";
  fake.files[File("CurrencyData")] = R"({"gold":900,"elixir":10,"goldCapacity":1,"elixirCapacity":2})";
  fake.writes.clear();
  fake.reads.clear();

  LoadOrCreate(false);
  EXPECT_TRUE(fake.writes.empty());
  ASSERT_EQ(fake.reads.size(), std::size(kAllFiles));
  for (size_t i = 0; i < fake.reads.size(); ++i) EXPECT_EQ(fake.reads[i], File(kAllFiles[i]));
  EXPECT_EQ(gems().GetGem(), 42);
  EXPECT_EQ(currency().CurrencyData().gold, 900);
  EXPECT_EQ(currency().CurrencyData().goldCapacity, 1500);  // the map's, not the file's
}

TEST_F(SaveSystemTest, AMissingFileGetsCleanDataForItsItemAlone) {
  UseFake();
  LoadOrCreate(false);
  fake.files[File("CurrencyData")] = R"({"gold":1234,"elixir":77,"goldCapacity":0,"elixirCapacity":0})";
  const std::string customMap = R"({"content":[{"building":"TownHall","commonContent":{"positionX":10,"positionZ":10,)"
                                R"("level":2,"uniqueId":1,"buildingId":50,"buildDate":"","upgradeDate":""}}]})";
  fake.files[File("BuildingMapData")] = customMap;
  fake.files.erase(File("GemData"));
  fake.writes.clear();

  LoadOrCreate(false);
  EXPECT_EQ(fake.WrittenNames(), std::vector<std::string>{"GemData"});
  EXPECT_EQ(fake.files[File("GemData")], R"({"gem":500})");
  EXPECT_EQ(currency().CurrencyData().gold, 1234);
  EXPECT_EQ(map().BuildingMapData().GetHallLevel(), 2);
  EXPECT_EQ(currency().CurrencyData().goldCapacity, 1000);  // a level-2 hall alone
}

TEST_F(SaveSystemTest, ACleanStartRewritesEveryFile) {
  UseFake();
  LoadOrCreate(false);
  fake.files[File("GemData")] = R"({"gem":3})";
  fake.writes.clear();

  LoadOrCreate(true);
  EXPECT_EQ(fake.WrittenNames(), std::vector<std::string>(std::begin(kAllFiles), std::end(kAllFiles)));
  EXPECT_EQ(fake.files[File("GemData")], R"({"gem":500})");
  EXPECT_TRUE(fake.reads.empty());
}

TEST_F(SaveSystemTest, AnUnreadableFileFailsTheStartAndIsLeftAsItWas) {
  struct Case {
    const char* file;
    const char* text;
    const char* reason;
  };
  const std::string tooDeep = "{\"content\":[],\"x\":" + std::string(64, '[') + std::string(64, ']') + "}";
  const Case cases[] = {
      {"CurrencyData", "{\"gold\":12", "not valid JSON"},
      {"BuildingMapData", tooDeep.c_str(), "cannot be parsed: nested deeper than 64 levels"},
      {"CurrencyData", "[1,2]", "not a JSON object"},
      {"GemData", R"({"gem":"many"})", "Field 'gem' must be an integer"},
      {"BuildingMapData", R"({"content":[{"commonContent":{"level":1.5}}]})",
       "Field 'content[0].commonContent.level' must be an integer"},
      {"AudioVolumeData", R"({"musicVolume":true})", "Field 'musicVolume' must be a number"},
  };
  UseFake();
  LoadOrCreate(false);
  save->RemoveListeners();  // as in a new process, where the failed start is the first
  const auto files = fake.files;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.text);
    fake.files = files;
    fake.files[File(c.file)] = c.text;
    fake.writes.clear();
    fake.reads.clear();
    gems().AddGem(1000);  // loaded again only if the start gets that far
    const int gemsBefore = gems().GetGem();

    ExpectStartupError(File(c.file), c.reason, [&] { LoadOrCreate(false); });
    EXPECT_TRUE(fake.writes.empty());
    EXPECT_EQ(fake.files[File(c.file)], c.text);
    EXPECT_EQ(fake.reads.back(), File(c.file));  // the items after it were not read
    if (std::string(c.file) != "GemData" && std::string(c.file) != "AudioVolumeData") {
      EXPECT_EQ(gems().GetGem(), gemsBefore);
    }
  }
  // Nothing listens after a failed start.
  save->StartTaskRunner();
  gems().AddGem(1);
  app.StepFrames(3);
  EXPECT_TRUE(fake.writes.empty());
}

TEST_F(SaveSystemTest, AMapTheCurrenciesCannotBeComputedFromNamesTheMapFile) {
  struct Case {
    const char* map;
    const char* reason;
  };
  const Case cases[] = {
      {R"({"content":[]})", "no town hall"},
      {R"({"content":[{"commonContent":{"level":99,"buildingId":50}}]})", "town hall is at level 99"},
      {R"({"content":[{"commonContent":{"level":1,"buildingId":50}},{"commonContent":{"level":40,"buildingId":3}}]})",
       "GoldStorage at level 40"},
  };
  UseFake();
  LoadOrCreate(false);
  const auto files = fake.files;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    fake.files = files;
    fake.files[File("BuildingMapData")] = c.map;
    fake.writes.clear();
    ExpectStartupError(File("BuildingMapData"), c.reason, [&] { LoadOrCreate(false); });
    EXPECT_EQ(fake.files[File("CurrencyData")], files.at(File("CurrencyData")));
    EXPECT_TRUE(fake.writes.empty());
  }
}

TEST_F(SaveSystemTest, AFailedCleanWriteFailsTheStart) {
  UseFake();
  fake.failing.insert("TutorialData");
  ExpectStartupError(File("TutorialData"), "clean data cannot be written", [&] { LoadOrCreate(false); });
  EXPECT_EQ(fake.WrittenNames(), (std::vector<std::string>{"BuildingMapData", "TutorialData"}));
}

// ---- the writer -------------------------------------------------------------

TEST_F(SaveSystemTest, ChangesInOneFrameCostOneWriteWithTheNewestText) {
  StartFresh();
  currency().AddCurrency(CurrencyType::Gold, 1);
  currency().AddCurrency(CurrencyType::Gold, 2);
  currency().AddCurrency(CurrencyType::Elixir, 3);
  EXPECT_TRUE(fake.writes.empty());  // the worker writes on the next pass
  app.Step();
  ASSERT_EQ(fake.WrittenNames(), std::vector<std::string>{"CurrencyData"});
  EXPECT_EQ(fake.files[File("CurrencyData")], R"({"gold":503,"elixir":503,"goldCapacity":1500,"elixirCapacity":1500})");
  app.StepFrames(3);
  EXPECT_EQ(fake.writes.size(), 1u);
}

TEST_F(SaveSystemTest, WritesRunOneAtATimeInQueueOrder) {
  StartFresh();
  fake.hold = true;
  gems().AddGem(1);
  map().OnBuildingUpgrade();
  map().OnBuildingUpgrade();  // already queued
  app.Step();
  ASSERT_EQ(fake.WrittenNames(), std::vector<std::string>{"GemData"});
  EXPECT_EQ(save->QueuedWrites(), 1u);

  gems().AddGem(1);  // its write is running: a second one is queued behind the map
  app.StepFrames(3);
  EXPECT_EQ(fake.InFlight(), 1u);
  fake.Release(0);
  ASSERT_EQ(fake.WrittenNames(), (std::vector<std::string>{"GemData", "BuildingMapData"}));
  fake.Release(1);
  ASSERT_EQ(fake.WrittenNames(), (std::vector<std::string>{"GemData", "BuildingMapData", "GemData"}));
  fake.Release(2);
  EXPECT_EQ(fake.files[File("GemData")], R"({"gem":502})");
  EXPECT_EQ(save->QueuedWrites(), 0u);

  map().OnBuildingUpgrade();  // still in flight when the test ends: freed with it
  app.Step();
  EXPECT_EQ(fake.InFlight(), 1u);
}

TEST_F(SaveSystemTest, AFailedWriteIsLoggedAndTheNextOneStillRuns) {
  StartFresh();
  fake.failing.insert("GemData");
  engine::ConsoleCapture console;
  gems().AddGem(5);
  map().OnBuildingUpgrade();
  app.StepFrames(2);
  EXPECT_EQ(fake.WrittenNames(), (std::vector<std::string>{"GemData", "BuildingMapData"}));
  ASSERT_EQ(console.Count(engine::LogType::Error), 1u);
  EXPECT_TRUE(console.Contains(engine::LogType::Error, "Data write failed: File '" + File("GemData").string() +
                                                           "': cannot be written: refused"));
  EXPECT_EQ(fake.files[File("GemData")], R"({"gem":500})");

  fake.failing.clear();  // the item is written again with its next change
  gems().AddGem(1);
  app.Step();
  EXPECT_EQ(fake.files[File("GemData")], R"({"gem":506})");
}

TEST_F(SaveSystemTest, QuitDrainsTheQueueThenStopsTheWorker) {
  StartFresh();
  save->StartTaskRunner();  // running already: no second worker
  fake.hold = true;
  gems().AddGem(1);
  map().OnBuildingUpgrade();
  currency().AddCurrency(CurrencyType::Gold, 1);
  app.Step();
  EXPECT_EQ(fake.InFlight(), 1u);

  auto quit = save->OnApplicationQuitHandler();
  EXPECT_FALSE(quit.IsCompleted());
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_EQ(fake.writes.size(), i + 1);
    EXPECT_EQ(fake.InFlight(), 1u);
    EXPECT_FALSE(quit.IsCompleted());
    fake.Release(i);
  }
  EXPECT_TRUE(quit.IsCompletedSuccessfully());
  EXPECT_FALSE(save->IsWorkerRunning());
  EXPECT_EQ(fake.WrittenNames(), (std::vector<std::string>{"GemData", "BuildingMapData", "CurrencyData"}));
}

TEST_F(SaveSystemTest, QuitWithAnEmptyQueueStopsAtOnce) {
  StartFresh();
  auto quit = save->OnApplicationQuitHandler();
  EXPECT_TRUE(quit.IsCompletedSuccessfully());
  EXPECT_FALSE(save->IsWorkerRunning());
  auto again = save->OnApplicationQuitHandler();  // nothing to wait for
  EXPECT_TRUE(again.IsCompletedSuccessfully());
}

TEST_F(SaveSystemTest, AWorkerThatFailsStopsCleanlyAndCanBeStartedAgain) {
  StartFresh();
  fake.failing.insert("GemData");
  // A console that throws while the write failure is reported: a failure of
  // the loop itself, outside the write.
  std::vector<std::string> errors;
  bool thrown = false;
  auto previous = engine::Debug::SetSink([&](const engine::ConsoleEntry& e) {
    if (e.type != engine::LogType::Error) return;
    errors.push_back(e.message);
    if (!thrown && e.message.starts_with("Data write failed")) {
      thrown = true;
      throw std::runtime_error("console down");
    }
  });
  gems().AddGem(1);
  map().OnBuildingUpgrade();
  app.Step();
  engine::Debug::SetSink(previous);

  EXPECT_FALSE(save->IsWorkerRunning());
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[1], "The data writer stopped: console down");
  auto quit = save->OnApplicationQuitHandler();  // does not wait for a dead worker
  EXPECT_TRUE(quit.IsCompleted());

  save->StartTaskRunner();  // the map's write was left queued
  app.Step();
  EXPECT_EQ(fake.WrittenNames(), (std::vector<std::string>{"GemData", "BuildingMapData"}));
  EXPECT_TRUE(save->IsWorkerRunning());
}

TEST_F(SaveSystemTest, RemoveListenersStopsQueueingButKeepsWhatIsQueued) {
  StartFresh();
  gems().AddGem(1);
  save->RemoveListeners();
  gems().AddGem(1);
  map().OnBuildingUpgrade();
  app.StepFrames(2);
  EXPECT_EQ(fake.WrittenNames(), std::vector<std::string>{"GemData"});
}
