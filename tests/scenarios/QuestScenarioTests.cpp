// The quests in the whole game headless: a finished upgrade completes the
// first goal of "Upgrade buildings", Z+X shows its row with Claim, the claim
// pays its experience (and the level follows), and after a quit and a
// restart the experience and the claimed flag are still there and a second
// claim adds nothing. Two claims in a row are both written by the quit, and
// the tester is there only with the map-data debugger on.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <filesystem>
#include <memory>

#include "engine/backend/HttpBackendTransport.h"
#include "engine/backend/LocalBackendClient.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/online/data/DataAssetTypes.h"
#include "game/online/data/IntegerData.h"
#include "game/onboarding/quests/QuestUIItem.h"
#include "game/onboarding/quests/QuestUIManager.h"
#include "game/data/DataAssetTypes.h"
#include "game/data/DataPaths.h"
#include "game/data/container/GameTestSettings.h"
#include "game/onboarding/quests/QuestTester.h"
#include "game/village/buildings/BaseBuildingUpgrade.h"
#include "server/EmbeddedServer.h"
#include "tests/game/village/VillageScene.h"

namespace {

// The tests drive the quest panel of a running village with keys and calls on its rows, then check
// the shared integer values, the widgets and the files written by a quit. A counter such as the
// finished upgrades feeds a quest's row, a claim on the row raises the experience, and the
// experience raises the level. QuestTesterScenarioTest adds an embedded server, because its
// restore step needs values that carry the logged-in account's hashes. Values and rows are looked
// up again after a restart, since a new application has taken the old one's place.
constexpr int kGoldCollector = 2;
// The key in the prefs file under which the first goal's claim is kept; 1 means claimed.
constexpr const char* kFirstReward = "UpgradeBuildings1Exp";
constexpr int32_t kFirstRewardExperience = 20;

class QuestScenarioTest : public VillageSceneFixture {
 protected:
  // Gives the instance the game itself uses, not a copy: a change made through it reaches the
  // rows, and the tester's pointer can be compared with it.
  static DataSystem::IntegerData* ValueAt(const char* path) {
    return engine::Resources::Load<DataSystem::IntegerData>(path);
  }
  QuestSystem::QuestUIManager* Panel() { return Village()->FindObjectOfType<QuestSystem::QuestUIManager>(true); }
  // The release gets its own frame, so that a second press of the same key counts as a new one.
  void Key(engine::KeyCode key) {
    engine::InputFeed::Key(key, true);
    Frames(1);
    engine::InputFeed::Key(key, false);
    Frames(1);
  }
  void Chord() {
    for (auto [key, down] : {std::pair{engine::KeyCode::Z, true}, std::pair{engine::KeyCode::X, true},
                             std::pair{engine::KeyCode::X, false}, std::pair{engine::KeyCode::Z, false}}) {
      // One frame passes after each change, so the game sees Z already held when X goes down.
      engine::InputFeed::Key(key, down);
      Frames(1);
    }
  }
  // The row of the quest titled `title`, once the panel has made its rows.
  QuestSystem::QuestUIItem* Row(const std::string& title) {
    // Inactive rows are searched too, and a row may have no title text yet. Without a match the
    // result is null, which callers assert against before using the row.
    for (auto* row : Village()->FindObjectsOfType<QuestSystem::QuestUIItem>(true))
      if (row->_titleText && row->_titleText->text == title) return row;
    return nullptr;
  }
};

TEST_F(QuestScenarioTest, AClaimSurvivesAQuitAndASecondClaimAddsNothing) {
  StartVillage();
  auto* upgrades = ValueAt(DataSystem::FinishedUpgradesDataPath);
  auto* experience = ValueAt(DataSystem::ExperienceDataPath);
  auto* level = ValueAt(DataSystem::LevelDataPath);
  // Both values must start at zero, because the later checks expect absolute numbers.
  ASSERT_EQ(upgrades->Get(), 0);
  ASSERT_EQ(experience->Get(), 0);

  VillageBuilding* mine = nullptr;
  for (VillageBuilding* b : Buildings())
    if (b->buildingTypeData->id == kGoldCollector) mine = b;
  ASSERT_NE(mine, nullptr);
  mine->SharedData()->BuildingUpgrade->OnUpgradeStart();
  ASSERT_TRUE(mine->SharedData()->BuildingUpgrade->IsInUpgradeProcess);
  // Has to outlast the upgrade; the next line stops the test if it did not.
  Seconds(50);
  ASSERT_FALSE(mine->SharedData()->BuildingUpgrade->IsInUpgradeProcess);
  EXPECT_EQ(upgrades->Get(), 1) << "the upgrade's end counts";

  ASSERT_NE(Panel(), nullptr);
  EXPECT_FALSE(Panel()->IsActivePanel());
  Chord();
  ASSERT_TRUE(Panel()->IsActivePanel());
  QuestSystem::QuestUIItem* row = Row("Upgrade buildings");
  ASSERT_NE(row, nullptr);
  ASSERT_NE(Row("Reach level"), nullptr);
  EXPECT_EQ(row->_progressBarText->text, "1/3");
  ASSERT_TRUE(row->_claimButton->activeInHierarchy());
  // Goes through the button's own event, so the link from the button to the claim is tested as
  // well.
  row->_claimButton->GetComponent<engine::ui::Button>()->onClick.Invoke();
  EXPECT_EQ(experience->Get(), kFirstRewardExperience);
  EXPECT_EQ(level->Get(), 1) << "20 experience reaches the first threshold only";
  // Looks at the button's own flag, because activeInHierarchy would also be false if the whole
  // panel had closed.
  EXPECT_FALSE(row->_claimButton->activeSelf());

  RestartVillage();
  experience = ValueAt(DataSystem::ExperienceDataPath);
  EXPECT_EQ(experience->Get(), kFirstRewardExperience);
  EXPECT_EQ(ValueAt(DataSystem::LevelDataPath)->Get(), 1);
  EXPECT_EQ(ValueAt(DataSystem::FinishedUpgradesDataPath)->Get(), 1);
  const engine::Json prefs = engine::Json::parse(ReadText(File("prefs")));
  // The default of 0 turns a missing key into a plain failed comparison.
  EXPECT_EQ(prefs.value(kFirstReward, 0), 1) << prefs.dump();

  Chord();
  row = Row("Upgrade buildings");
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->_claimButton->activeSelf()) << "nothing waits";
  // Called directly, past the hidden button, to show that the row itself refuses a claim when no
  // goal is waiting.
  row->Claim();
  EXPECT_EQ(experience->Get(), kFirstRewardExperience);
  ASSERT_TRUE(Quit());
  EXPECT_EQ(engine::Json::parse(ReadText(File("ScalarData")))["Experience"], kFirstRewardExperience);
}

TEST_F(QuestScenarioTest, TwoClaimsInARowAreBothWrittenBeforeTheQuitEnds) {
  StartVillage();
  // A count of 3 leaves two goals waiting at once, where the single upgrade of the test above left
  // one.
  ValueAt(DataSystem::FinishedUpgradesDataPath)->Increase(3);  // as three upgrade ends count
  Chord();
  QuestSystem::QuestUIItem* row = Row("Upgrade buildings");
  ASSERT_NE(row, nullptr);
  // One claim per waiting goal; the second comes while the first one's write may still run.
  row->Claim();
  row->Claim();
  EXPECT_FALSE(row->_claimButton->activeSelf());
  // The first claim gives 20 and the second 40. The sum is there at once, before the quit has
  // waited for the writes.
  EXPECT_EQ(ValueAt(DataSystem::ExperienceDataPath)->Get(), 60);
  ASSERT_TRUE(Quit());
  const engine::Json saved = engine::Json::parse(ReadText(File("ScalarData")));
  EXPECT_EQ(saved["Experience"], 60);
  EXPECT_EQ(saved["Level"], 2);
}

// Logged in to the embedded backend, so that the values carry hashed texts.
class QuestTesterScenarioTest : public QuestScenarioTest {
 protected:
  QuestTesterScenarioTest() {
    port = server.Start((folder.path() / "server.db").string(),
                        (std::filesystem::path(STOCKADE_SOURCE_DIR) / "data").string());
  }
  ~QuestTesterScenarioTest() override { server.Stop(); }
  // The transport is installed before the village starts, because the login runs on start. Both
  // starts of the test use the same port and database, so the second one meets the account made by
  // the first.
  void Start(bool cleanStart) {
    engine::backend::HttpBackendSettings settings;
    settings.baseUrl = "http://127.0.0.1:" + std::to_string(port);
    engine::backend::LocalBackendClient::Instance().SetTransport(
        std::make_shared<engine::backend::HttpBackendTransport>(settings));
    StartVillage(cleanStart);
  }

  server::EmbeddedServer server;
  int port = 0;
};

TEST_F(QuestTesterScenarioTest, TheTesterComesWithTheMapDataDebuggerAndSpaceThenSRestoresTheSerialisedValues) {
  Start(true);
  EXPECT_EQ(Village()->FindObjectOfType<Common::Test::QuestTester>(true), nullptr) << "off as authored";
  ASSERT_TRUE(Quit());
  EndApplication();

  NewApplication();
  // The settings are loaded before the village starts, so the test registers the asset types
  // itself. The flag must be set by then too, as it decides whether the scene gets a tester.
  Global::Data::RegisterDataAssetTypes();
  auto* settings =
      engine::Resources::Load<Global::Data::GameTestSettings>(Global::Data::DataPaths::GameTestSettingsPath);
  ASSERT_NE(settings, nullptr);
  settings->mapDataDebugger = true;
  Start(false);
  auto* tester = Village()->FindObjectOfType<Common::Test::QuestTester>(true);
  ASSERT_NE(tester, nullptr);
  ASSERT_NE(tester->dataSerializer, nullptr) << "the provider's serializer";
  auto* upgrades = ValueAt(DataSystem::FinishedUpgradesDataPath);
  // With the same instance on both sides, the tester's key presses can be read through `upgrades`.
  ASSERT_EQ(tester->integerQuestData, upgrades);

  // The login's hashing comes a few frames after the village.
  for (int i = 0; i < 300 && upgrades->GetHashedValue().empty(); ++i) Frames(1);
  ASSERT_FALSE(upgrades->GetHashedValue().empty()) << "logged in";
  Key(engine::KeyCode::Space);
  EXPECT_EQ(upgrades->Get(), 1);
  EXPECT_NE(tester->JsonData.find("FinishedUpgrades"), std::string::npos) << tester->JsonData;
  Key(engine::KeyCode::Space);
  EXPECT_EQ(upgrades->Get(), 2);
  // Emptied so that the text kept below can only come from the A key.
  tester->JsonData.clear();
  Key(engine::KeyCode::A);
  EXPECT_EQ(upgrades->Get(), 0);
  const std::string atZero = tester->JsonData;
  // Moves the value away from 0, since otherwise the restore could pass without doing anything.
  // Space also writes its own text, so the kept one is put back before S is pressed.
  Key(engine::KeyCode::Space);
  ASSERT_EQ(upgrades->Get(), 1);
  tester->JsonData = atZero;
  Key(engine::KeyCode::S);
  EXPECT_EQ(upgrades->Get(), 0) << "the text written after A, read back with the account's key: " << atZero;
}

}  // namespace
