// The start-up path through the real scenes: the preload scene, the loading
// scene with its installer and data loader, and the village; the order of
// its progress reports and game states, clean and saved starts, and a start
// that fails on an unreadable save file.
#include <gtest/gtest.h>

#include "StartupFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Json.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/audio/AudioEventReference.h"
#include "game/startup/audio/AudioManager.h"
#include "game/core/audio/GameSoundDataContainer.h"
#include "game/core/notifications/StaticNotificationSender.h"
#include "game/core/events/GameEvents.h"
#include "game/core/events/GenericEventHandler.h"
#include "game/data/DataPaths.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/container/StolenCurrenciesHolder.h"
#include "game/data/dynamic/CurrencyDataProvider.h"
#include "game/data/dynamic/GemDataProvider.h"
#include "game/data/save/GameDataSaveLoadSystem.h"
#include "game/startup/GameDataManager.h"
#include "game/startup/PreloadManager.h"
#include "game/startup/StartupFailureView.h"

namespace {

using StartupTest = StartupFixture;
using Global::Data::CurrencyType;

TEST_F(StartupTest, ReportsEachStepInOrderFromThePreloadSceneToTheVillage) {
  ASSERT_TRUE(RunToVillage());
  const std::vector<std::string> expected = {"progress 0.00", "state Loading",   "progress 0.30", "progress 0.60",
                                             "progress 0.95", "state InVillage", "progress 1.00"};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(loadedScenes, (std::vector<std::string>{"00_Preload", "01_Loading", "02_Village"}));
  EXPECT_TRUE(failures.empty());
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "02_Village");
}

TEST_F(StartupTest, TheVillageStateComesAfterTheSceneLoadAndTheMainMusic) {
  struct Seen {
    std::string activeScene;
    bool musicPlaying = false;
  };
  std::vector<Seen> seen;
  Events::GenericEventHandler<Events::GameStateEnterEvent> handler([&](Events::GameStateEnterEvent e) {
    if (e.CurrentState != Core::GameStateEnum::InVillage) return;
    Seen s;
    s.activeScene = engine::SceneManager::GetActiveScene()->name();
    auto* sounds =
        engine::Resources::Load<Core::GameSoundDataContainer>(Global::Data::DataPaths::GameSoundDataContainerPath);
    const auto music = sounds->GetReference(Core::GameSoundType::MainMusic)->EventRef();
    for (const auto& instance : engine::audio::AudioSystem::Current().instances())
      s.musicPlaying |= instance.eventId == music && instance.state == engine::audio::PlaybackState::Playing;
    seen.push_back(s);
  });
  ASSERT_TRUE(RunToVillage());
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].activeScene, "02_Village");
  EXPECT_TRUE(seen[0].musicPlaying);
}

// A second start on the data the first one wrote: with the clean-start switch
// every file is written again, without it every file is read and left alone.
struct SecondStart {
  const char* name;
  bool cleanStart;
  bool rewritten;
};

class SecondStartTest : public StartupFixture, public ::testing::WithParamInterface<SecondStart> {};

TEST_P(SecondStartTest, CleanStartRewritesEveryFileWhileASavedStartReadsThem) {
  ASSERT_TRUE(RunToVillage(true));
  ASSERT_TRUE(Quit());
  // A leading blank still parses, and no write produces one.
  for (const auto& name : SaveFiles()) {
    std::string text = ReadText(File(name));
    if (name == "GemData") text = R"({"gem":123})";
    WriteText(File(name), "\n" + text);
  }

  NewApplication();
  ASSERT_TRUE(RunToVillage(GetParam().cleanStart));
  EXPECT_EQ(Loads("01_Loading"), 1u);
  for (const auto& name : SaveFiles()) EXPECT_EQ(ReadText(File(name)).front() != '\n', GetParam().rewritten) << name;
  auto* container = Service<Global::Data::GameDataContainer>();
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->gemDataProvider->GetGem(), GetParam().rewritten ? 500 : 123);
}

INSTANTIATE_TEST_SUITE_P(Starts, SecondStartTest,
                         ::testing::Values(SecondStart{"Clean", true, true}, SecondStart{"Saved", false, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// The saved volumes are read after the loader has opened the buses: they
// must still be on the buses when the village music starts.
TEST_F(StartupTest, TheSavedVolumesAreOnTheBusesAfterARestart) {
  ASSERT_TRUE(RunToVillage(true));
  ASSERT_TRUE(Quit());
  EndApplication();
  engine::Json volumes = engine::Json::parse(ReadText(File("AudioVolumeData")));
  volumes["musicVolume"] = 0.0;
  volumes["soundVolume"] = 0.4;
  WriteText(File("AudioVolumeData"), volumes.dump());

  NewApplication();
  auto bus = [](const char* path) { return engine::audio::AudioSystem::Current().GetBus(path).volume(); };
  std::vector<std::pair<float, float>> atVillageMusic;
  Events::GenericEventHandler<Events::GameStateEnterEvent> handler([&](Events::GameStateEnterEvent e) {
    if (e.CurrentState == Core::GameStateEnum::InVillage)
      atVillageMusic.emplace_back(bus(Core::AudioManager::kMusicBusPath), bus(Core::AudioManager::kSfxBusPath));
  });
  ASSERT_TRUE(RunToVillage());
  ASSERT_EQ(atVillageMusic.size(), 1u);
  EXPECT_FLOAT_EQ(atVillageMusic[0].first, 0.0f);
  EXPECT_FLOAT_EQ(atVillageMusic[0].second, 0.4f);
  EXPECT_FLOAT_EQ(bus(Core::AudioManager::kMusicBusPath), 0.0f);
  EXPECT_FLOAT_EQ(bus(Core::AudioManager::kSfxBusPath), 0.4f);
}

// A battle's loot waits in memory until the village takes it in: a quit
// before that takes it in within the free room, resets the record and saves
// it, so the next run starts with it.
TEST_F(StartupTest, LootStillInTheRecordAtTheQuitIsTakenInWithinTheRoomAndSaved) {
  ASSERT_TRUE(RunToVillage(true));
  auto* holder = Service<Global::Data::StolenCurrenciesHolder>();
  auto* data = Service<Global::Data::GameDataContainer>();
  ASSERT_NE(holder, nullptr);
  ASSERT_NE(data, nullptr);
  const Global::Data::CurrencyData& before = data->currencyDataProvider->CurrencyData();
  const int goldRoom = before.GetEmptyCapacity(CurrencyType::Gold);
  const int elixir = before.elixir;
  ASSERT_GT(goldRoom, 0);
  ASSERT_GT(before.GetEmptyCapacity(CurrencyType::Elixir), 40);
  holder->StolenGold = goldRoom + 100;  // 100 more than fits
  holder->StolenElixir = 40;

  ASSERT_TRUE(Quit());
  EXPECT_TRUE(quitFailures.empty());
  EXPECT_EQ(holder->StolenGold, 0);
  EXPECT_EQ(holder->StolenElixir, 0);
  const int goldCapacity = data->currencyDataProvider->CurrencyData().goldCapacity;
  EndApplication();

  NewApplication();
  ASSERT_TRUE(RunToVillage());
  const Global::Data::CurrencyData& after =
      Service<Global::Data::GameDataContainer>()->currencyDataProvider->CurrencyData();
  EXPECT_EQ(after.gold, goldCapacity);
  EXPECT_EQ(after.elixir, elixir + 40);
}

TEST_F(StartupTest, TheCleanStartIsSetBeforeThePreloadManagersFirstFrame) {
  Install(true);
  app.Step();  // the preload scene loads and starts
  ASSERT_NE(Core::PreloadManager::Instance(), nullptr);
  EXPECT_TRUE(Core::PreloadManager::Instance()->StartWithCleanData);
  ASSERT_TRUE(StepUntil([&] { return Reported("progress 1.00"); }));
  // Kept across the loads, so the data loader could read it.
  EXPECT_NE(Core::PreloadManager::Instance(), nullptr);
}

TEST_F(StartupTest, OnlyACleanStartForgetsTheScenesTutorialSteps) {
  for (bool clean : {false, true}) {
    SCOPED_TRACE(clean);
    NewApplication();
    engine::PlayerPrefs::SetInt("02_VillageStateIndex", 3);
    engine::PlayerPrefs::SetInt("03_WarzoneStateIndex", 1);
    engine::PlayerPrefs::SetInt("Other", 7);
    engine::PlayerPrefs::Save();
    ASSERT_TRUE(RunToVillage(clean));
    engine::PlayerPrefs::Reset();  // as written to the file
    EXPECT_EQ(engine::PlayerPrefs::HasKey("02_VillageStateIndex"), !clean);
    EXPECT_EQ(engine::PlayerPrefs::HasKey("03_WarzoneStateIndex"), !clean);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Other"), 7);
  }
}

TEST_F(StartupTest, AnUnreadableSaveFileStopsTheStartWithItsMessageAndLeavesTheFile) {
  const std::string broken = "{ this is not a village";
  WriteText(File("BuildingMapData"), broken);
  Install();
  ASSERT_TRUE(StepUntil([&] { return !failures.empty(); }));
  app.StepFor(1.0);

  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("BuildingMapData"), std::string::npos) << failures[0];
  EXPECT_EQ(lines, (std::vector<std::string>{"progress 0.00", "state Loading", "progress 0.30", "progress 0.60"}));
  EXPECT_EQ(Loads("02_Village"), 0u);
  EXPECT_TRUE(console.Contains(engine::LogType::Error, failures[0]));

  auto* loadingScene = engine::SceneManager::DontDestroyOnLoadScene().FindObjectOfType<Core::StartupFailureView>();
  ASSERT_NE(loadingScene, nullptr);
  ASSERT_NE(loadingScene->message, nullptr);
  EXPECT_TRUE(loadingScene->message->gameObject()->activeInHierarchy());
  EXPECT_NE(loadingScene->message->text.find(failures[0]), std::string::npos);

  // The quit still lets the save writer stop, and nothing was written.
  EXPECT_TRUE(Quit());
  EXPECT_EQ(ReadText(File("BuildingMapData")), broken);
  for (const auto& name : SaveFiles()) {
    if (name != "BuildingMapData") {
      EXPECT_FALSE(std::filesystem::exists(File(name))) << name;
    }
  }
}

TEST_F(StartupTest, TheQuitWaitsForTheSaveWriterToStop) {
  ASSERT_TRUE(RunToVillage());
  ASSERT_EQ(quitConditions.size(), 1u);
  auto* save = engine::Resources::Load<Global::GameDataLocalSystem::GameDataSaveLoadSystem>(
      Global::Data::DataPaths::GameDataSaveLoadSystemPath);
  ASSERT_TRUE(save->IsWorkerRunning());
  EXPECT_FALSE(quitConditions[0]());
  EXPECT_TRUE(Quit());
  EXPECT_FALSE(save->IsWorkerRunning());
}

// A folder in the way of the gems' file: the write during play fails, the
// player is told once, and the quit, which tries again, fails naming it.
TEST_F(StartupTest, AWriteThatKeepsFailingIsToldToThePlayerAndFailsTheQuit) {
  ASSERT_TRUE(RunToVillage());
  std::filesystem::remove(File("GemData"));
  std::filesystem::create_directories(File("GemData") / "inside");
  auto* gems = engine::Resources::Load<Global::Data::GemDataProvider>(Global::Data::DataPaths::GemDataProviderPath);
  auto* save = engine::Resources::Load<Global::GameDataLocalSystem::GameDataSaveLoadSystem>(
      Global::Data::DataPaths::GameDataSaveLoadSystemPath);
  gems->AddGem(1);
  ASSERT_TRUE(StepUntil([&] { return !save->UnsavedFiles().empty(); }));
  gems->AddGem(1);  // tried again, and failing again
  app.StepFrames(10);

  auto* sender = Core::StaticNotificationSender::Instance();
  ASSERT_NE(sender, nullptr);
  int shown = 0;
  for (const auto& slot : sender->notificationTexts)
    if (slot && slot->text == "the game could not be saved") ++shown;
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(console.Count(engine::LogType::Error), 1u);

  EXPECT_TRUE(Quit());
  ASSERT_EQ(quitFailures.size(), 1u);
  EXPECT_EQ(quitFailures[0], "the game could not be saved: '" + File("GemData").string() + "'");
  EXPECT_TRUE(std::filesystem::is_directory(File("GemData") / "inside"));
}

TEST_F(StartupTest, AQuitAfterAWriteFailedAndThenWorkedSucceeds) {
  ASSERT_TRUE(RunToVillage());
  std::filesystem::remove(File("GemData"));
  std::filesystem::create_directories(File("GemData"));
  auto* gems = engine::Resources::Load<Global::Data::GemDataProvider>(Global::Data::DataPaths::GemDataProviderPath);
  auto* save = engine::Resources::Load<Global::GameDataLocalSystem::GameDataSaveLoadSystem>(
      Global::Data::DataPaths::GameDataSaveLoadSystemPath);
  gems->AddGem(1);
  ASSERT_TRUE(StepUntil([&] { return !save->UnsavedFiles().empty(); }));
  std::filesystem::remove(File("GemData"));  // room again: the quit writes it
  EXPECT_TRUE(Quit());
  EXPECT_TRUE(quitFailures.empty());
  EXPECT_EQ(ReadText(File("GemData")), "{\"gem\":" + std::to_string(gems->GetGem()) + "}");
}

}  // namespace
