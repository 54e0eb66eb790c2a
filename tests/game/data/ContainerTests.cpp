/*
 * Checks that a GameDataContainer fills its references from the asset database by fixed paths, and
 * that a failed load leaves it as it was. The container tests create the component on a new game
 * object and then call LoadDefaultReferences; the failure cases first disturb the data path or the
 * database. The remaining tests cover types used around the container: the sound table, the test
 * settings, the obstacle queue and the stolen currency holder.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/Guid.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Json.h"
#include "engine/platform/Paths.h"
#include "game/core/CoreAssetTypes.h"
#include "game/core/audio/AudioEventReference.h"
#include "game/core/audio/GameSoundDataContainer.h"
#include "game/data/DataPaths.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/container/GameTestSettings.h"
#include "game/data/container/ObstacleCreator.h"
#include "game/data/container/StolenCurrenciesHolder.h"
#include "game/data/dynamic/AudioVolumeDataProvider.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/static/BuildingStaticDataWriter.h"
#include "tests/game/data/DataFixture.h"
#include "tests/support/TempFolder.h"

using namespace Global::Data;
using Core::GameSoundType;

namespace {

class ContainerTest : public DataFixture {
 protected:
  // The base setup has to be called explicitly, because this override replaces it. Asset types are
  // registered after it and before a test body loads anything.
  void SetUp() override {
    DataFixture::SetUp();
    Core::RegisterCoreAssetTypes();
  }
  GameDataContainer* MakeContainer() { return engine::GameObject::Create("data")->AddComponent<GameDataContainer>(); }
  // A reference added to the container must be added here as well, or leaving it unloaded would go
  // unnoticed.
  static bool IsSet(GameDataContainer& c) {
    return c.userBuildingDynamicDataProvider && c.soldierDynamicDataProvider && c.firstLoginMapData &&
           c.gemDataProvider && c.audioVolumeDataProvider && c.currencyDataProvider && c.buildingStaticDataProvider &&
           c.soliderStaticDataProvider && c.staticDataProvider && c.gameSoundDataContainer &&
           c.buildingTypeDataProvider && c.soliderTypeDataProvider && c.gameTestSettings &&
           c.fakeDataGeneratorBalanceValues;
  }
};

}  // namespace

TEST_F(ContainerTest, TheDefaultDataSetFillsAllFourteenReferences) {
  GameDataContainer* container = MakeContainer();
  container->LoadDefaultReferences();
  // An assertion rather than an expectation, because the lines below dereference these pointers.
  ASSERT_TRUE(IsSet(*container));
  // The same assets as every other reader of those paths.
  auto& db = engine::AssetDatabase::Current();
  // Compares addresses, not contents: the container must share the database's instance for a path,
  // so that changes made through one reader are seen by the others.
  EXPECT_EQ(container->userBuildingDynamicDataProvider, db.Load(DataPaths::BuildingDynamicDataProviderPath));
  EXPECT_EQ(container->audioVolumeDataProvider, db.Load(DataPaths::AudioVolumeDataProviderPath));
  EXPECT_EQ(container->gameSoundDataContainer, db.Load(DataPaths::GameSoundDataContainerPath));
  // The map provider holds its own link to the first login map, which must be the same object the
  // container exposes.
  EXPECT_EQ(container->userBuildingDynamicDataProvider->firstLoginMapData, container->firstLoginMapData);

  GameTestSettings* settings = container->gameTestSettings;
  EXPECT_FALSE(settings->MapDataDebugger());
  EXPECT_FALSE(settings->CurrencyFiller());
  EXPECT_FALSE(settings->Tutorial());
}

TEST_F(ContainerTest, TheSoundTableHasItsOwnEventForEverySoundPlayed) {
  auto& table = Load<Core::GameSoundDataContainer>(DataPaths::GameSoundDataContainerPath);
  std::set<engine::audio::Guid> ids;
  for (GameSoundType type : engine::EnumValues<GameSoundType>()) {
    // None stands for no sound and has no entry; the last line of the test checks that its lookup
    // gives null.
    if (type == GameSoundType::None) continue;
    SCOPED_TRACE(engine::EnumName(type));
    const Core::AudioEventReference* reference = table.GetReference(type);
    ASSERT_NE(reference, nullptr);
    EXPECT_FALSE(reference->EventRef().IsNull());
    // The set refuses an id it already holds, so two sounds sharing one event fail here under the
    // traced sound name.
    EXPECT_TRUE(ids.insert(reference->EventRef()).second) << "shared event " << reference->EventRef().ToString();
  }
  EXPECT_EQ(table.GetReference(GameSoundType::None), nullptr);
}

TEST_F(ContainerTest, AMissingAssetFailsNamingItAndChangesNothing) {
  GameDataContainer* container = MakeContainer();
  auto* sounds = engine::AssetDatabase::Current().Create<Core::GameSoundDataContainer>("authored");
  // Set beforehand so the test can tell an untouched reference from one that was cleared or
  // replaced.
  container->gameSoundDataContainer = sounds;

  TempFolder empty;
  // An empty folder leaves no asset to find. The error must name both the field and the path, so
  // that whoever reads it knows which asset to restore.
  engine::Paths::SetDataPath(empty.path());
  try {
    container->LoadDefaultReferences();
    FAIL() << "no error";
  } catch (const engine::LookupError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("userBuildingDynamicDataProvider"), std::string::npos) << message;
    EXPECT_NE(message.find(DataPaths::BuildingDynamicDataProviderPath), std::string::npos) << message;
  }
  EXPECT_EQ(container->userBuildingDynamicDataProvider, nullptr);
  EXPECT_EQ(container->gameSoundDataContainer, sounds);
}

TEST_F(ContainerTest, AnAssetOfAnotherTypeFailsAfterEarlierLoadsAndChangesNothing) {
  GameDataContainer* container = MakeContainer();
  // The sound table's path taken by another kind of asset: the loads before it succeed.
  engine::AssetDatabase::Current().Put(DataPaths::GameSoundDataContainerPath, std::make_unique<GameTestSettings>());
  try {
    container->LoadDefaultReferences();
    FAIL() << "no error";
  } catch (const engine::LookupError& e) {
    EXPECT_NE(std::string(e.what()).find("gameSoundDataContainer"), std::string::npos) << e.what();
  }
  // This asset loads without trouble before the sound table fails, yet the field is still null.
  // Loaded assets may therefore be assigned only once the whole set has succeeded.
  EXPECT_EQ(container->userBuildingDynamicDataProvider, nullptr);
  EXPECT_EQ(container->buildingStaticDataProvider, nullptr);
  EXPECT_EQ(container->gameSoundDataContainer, nullptr);
}

TEST_F(ContainerTest, TheTutorialSwitchIsNeverReadFromTheAsset) {
  auto& settings = Load<GameTestSettings>(DataPaths::GameTestSettingsPath);
  GameTestSettings authored;
  engine::AssetReader reader(engine::AssetDatabase::Current(), "test");
  // Both spellings of the tutorial key are set to true to show that neither is picked up, while
  // the other two switches are read from the same text.
  authored.Read(engine::Json::parse(R"({"mapDataDebugger": true, "currencyFiller": true, "Tutorial": true,
                                        "tutorial": true})"),
                reader);
  EXPECT_TRUE(authored.MapDataDebugger());
  EXPECT_TRUE(authored.CurrencyFiller());
  EXPECT_FALSE(authored.Tutorial());

  // Setters still work at run time, and the second one changes the value that MapDataDebugger
  // returns despite its different name.
  settings.SetTutorial(true);
  settings.SetActiveBuildingDataDebugger(true);
  EXPECT_TRUE(settings.Tutorial());
  EXPECT_TRUE(settings.MapDataDebugger());
}

TEST_F(ContainerTest, ObstacleCreatorHandsOutAnEmptyQueueEachTime) {
  GameDataContainer* container = MakeContainer();
  container->LoadDefaultReferences();
  ObstacleCreator creator;
  creator.Construct(container);
  creator.TryUpdateObstacles();
  creator.CreateObstaclesForFirstLogin();
  // Asked twice, because a second call must also give an empty queue. Neither of the two creation
  // calls above puts anything in it.
  EXPECT_TRUE(creator.GetObstacles().empty());
  EXPECT_TRUE(creator.GetObstacles().empty());
}

TEST(StolenCurrenciesHolder, StartsAtZero) {
  // Declared without an initialiser, so the zeros have to come from the class itself.
  StolenCurrenciesHolder holder;
  EXPECT_EQ(holder.StolenGold, 0);
  EXPECT_EQ(holder.StolenElixir, 0);
}
