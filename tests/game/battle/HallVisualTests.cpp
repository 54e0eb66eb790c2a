// The battle's building visuals: the sprite lookup by kind and level (exact
// level, else the last record of the kind, else an error and nothing), the
// controllers of both sides, and the authored sprite data.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/platform/Prefabs.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Paths.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/BattleAssetTypes.h"
#include "game/battle/halls/WarZoneBuildingVisualControllerNew.h"
#include "game/battle/halls/WarZoneBuildingVisualDataNew.h"
#include "game/battle/opponent/FakeDataGenerator.h"
#include "game/battle/versus/VSPanelManager.h"
#include "game/data/DataAssetTypes.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/scenes/prefabs/BattleHallPrefabs.h"
#include "tests/support/SteppedAppTest.h"

namespace {

using WarZone::WarZoneBuildingSpriteLevelDataNew;
using WarZone::WarZoneBuildingVisualDataNew;
using Type = WarZone::WarZoneBuildingVisualType;

// Holds a small sprite table whose names give away the entry and level they came from, so a test
// can tell which record was picked. The map starts without records; tests add their own through
// SetMap.
class HallVisualTest : public SteppedAppTest {
 protected:
  void SetUp() override {
    Global::Data::RegisterDataAssetTypes();
    WarZone::RegisterBattleAssetTypes();
    auto& db = engine::AssetDatabase::Current();
    data = db.Create<WarZoneBuildingVisualDataNew>("visuals");
    // Two barracks entries, the second one later in the list.
    data->data = {{Type::Barracks, {{1, "Barracks_A1", "Shadow_A1"}, {2, "Barracks_A2", "Shadow_A2"}}},
                  {Type::UserTownHall, {{1, "Hall_1", "HallShadow_1"}, {2, "Hall_2", "HallShadow_2"}}},
                  {Type::EnemyTownHall, {{4, "Enemy_4", "EnemyShadow_4"}}},
                  {Type::Barracks, {{2, "Barracks_B2", "Shadow_B2"}, {5, "Barracks_B5", "Shadow_B5"}}}};
    map = db.Create<Global::Data::BuildingDynamicDataProvider>("map");
    container = engine::GameObject::Create("data")->AddComponent<Global::Data::GameDataContainer>();
    container->userBuildingDynamicDataProvider = map;
  }
  void TearDown() override { engine::Resources::UnloadAll(); }

  // Takes pairs of building id and level, where 50 is read as the town hall and 30 as the
  // barracks. It adds to the map without clearing it, so a second call would leave the earlier
  // records in place.
  void SetMap(std::vector<std::pair<int, int>> records) {
    for (auto [id, level] : records) {
      auto record = std::make_shared<Global::Data::BuildingContentDynamicData>();
      record->commonContent.buildingId = id;
      record->commonContent.level = level;
      map->BuildingMapData().content->push_back(record);
    }
  }

  // Fills in the fields but leaves Construct to the test, because that is the call that makes a
  // player's controller look up its sprite. Kind, side and shadow therefore have to be set before
  // it.
  WarZone::WarZoneBuildingVisualControllerNew* Controller(Type type, bool isEnemy, bool isShadow = false) {
    engine::GameObject* go = engine::GameObject::Create("Visual");
    auto* controller = go->AddComponent<WarZone::WarZoneBuildingVisualControllerNew>();
    controller->data = data;
    controller->type = type;
    controller->isEnemy = isEnemy;
    controller->isShadow = isShadow;
    controller->spriteRenderer = go->AddComponent<engine::SpriteRenderer>();
    return controller;
  }
  // Turns a missing sprite into "(none)", so a test can expect an empty renderer without handling
  // a null pointer.
  static std::string Shown(const WarZone::WarZoneBuildingVisualControllerNew* controller) {
    engine::Sprite* sprite = controller->spriteRenderer->sprite;
    return sprite ? sprite->name() : "(none)";
  }

  WarZoneBuildingVisualDataNew* data = nullptr;
  Global::Data::BuildingDynamicDataProvider* map = nullptr;
  Global::Data::GameDataContainer* container = nullptr;
};

TEST_F(HallVisualTest, TheLookupTakesTheExactLevelElseTheLastRecordOfTheKind) {
  struct Case {
    Type type;
    int level;
    const char* visual;  // null: no record
  };
  // The two searches run to opposite ends: barracks level 2 exists in both entries and the first
  // one wins, while a missing level takes the last record of the last entry. Level 0 gets no
  // special treatment in the lookup, so with this table it shows the level 5 sprite.
  const Case cases[] = {
      {Type::Barracks, 2, "Barracks_A2"},  // the first entry that has it
      {Type::Barracks, 5, "Barracks_B5"},  // only in the later entry
      {Type::Barracks, 9, "Barracks_B5"},  // missing: the last record of the last entry
      {Type::Barracks, 0, "Barracks_B5"},  {Type::UserTownHall, 1, "Hall_1"},
      {Type::EnemyTownHall, 1, "Enemy_4"}, {Type::Academy, 1, nullptr},
  };
  for (const Case& c : cases) {
    engine::ConsoleCapture console;
    const WarZoneBuildingSpriteLevelDataNew* record = data->GetSpriteData(c.type, c.level);
    if (!c.visual) {
      EXPECT_EQ(record, nullptr);
      EXPECT_TRUE(console.Contains(engine::LogType::Error, "No sprite data found for type Academy"));
      // Leaves the case here because there is no record to read; the checks below would
      // dereference null.
      continue;
    }
    ASSERT_NE(record, nullptr) << engine::EnumName(c.type) << " " << c.level;
    EXPECT_EQ(record->visual, c.visual) << engine::EnumName(c.type) << " " << c.level;
    // Falling back to another level is normal and silent. The error is kept for a kind that has no
    // entry at all.
    EXPECT_EQ(console.Count(engine::LogType::Error), 0u);
  }
}

TEST_F(HallVisualTest, EachSideShowsItsOwnBuildingsAtTheirLevels) {
  SetMap({{50, 2}, {30, 1}});
  auto* hall = Controller(Type::UserTownHall, false);
  auto* hallShadow = Controller(Type::UserTownHall, false, true);
  auto* barracks = Controller(Type::Barracks, false);
  // A player's controller shows its sprite as soon as it is constructed, since the village map
  // already holds the levels: hall 2 and barracks 1. The shadow controller uses the same record as
  // the hall but takes the shadow name from it.
  for (auto* c : {hall, hallShadow, barracks}) c->Construct(nullptr, container);
  EXPECT_EQ(Shown(hall), "Hall_2");
  EXPECT_EQ(Shown(hallShadow), "HallShadow_2");
  EXPECT_EQ(Shown(barracks), "Barracks_A1");

  // The opponent's side waits for the opponent and reads its levels.
  auto* enemyHall = Controller(Type::EnemyTownHall, true);
  auto* enemyBarracks = Controller(Type::Barracks, true);
  auto* enemyAcademy = Controller(Type::Academy, true);
  // The same call on the opponent's side shows nothing yet, although the village has a barracks
  // record: the player's level must not appear on the opponent's building.
  for (auto* c : {enemyHall, enemyBarracks, enemyAcademy}) c->Construct(nullptr, container);
  EXPECT_EQ(Shown(enemyBarracks), "(none)") << "nothing before the opponent is known";
  WarZone::FakeData opponent;
  opponent.hallLevel = 4;
  opponent.barracksLevel = 5;
  opponent.academyLevel = 1;
  // Starts after the controllers were constructed, so the one error expected at the end comes from
  // the opponent's academy, a kind this table lacks.
  engine::ConsoleCapture console;
  // Each controller picks the level of its own kind from the same opponent: the hall takes 4, and
  // the barracks take 5, which exists only in the later barracks entry.
  for (auto* c : {enemyHall, enemyBarracks, enemyAcademy}) c->OnGeneratedNewFakeDataHandler(opponent);
  EXPECT_EQ(Shown(enemyHall), "Enemy_4");
  EXPECT_EQ(Shown(enemyBarracks), "Barracks_B5");
  EXPECT_EQ(Shown(enemyAcademy), "(none)") << "no sprite data for the kind";
  EXPECT_EQ(console.Count(engine::LogType::Error), 1u);
}

class HallVisualDataTest : public SteppedAppTest {
 protected:
  void SetUp() override {
    engine::Paths::SetDataPath(std::filesystem::path(STOCKADE_SOURCE_DIR) / "data");
    // Just the battle's asset types are registered, which is enough to load the sprite data. The
    // test that also needs the village map registers the other data types itself.
    WarZone::RegisterBattleAssetTypes();
  }
  void TearDown() override { engine::Resources::UnloadAll(); }
};

TEST_F(HallVisualDataTest, TheAuthoredDataHasASpriteForEveryKindAtEveryLevel) {
  auto* data = engine::Resources::Load<WarZoneBuildingVisualDataNew>(WarZone::WarZoneBuildingVisualDataNewPath);
  ASSERT_NE(data, nullptr);
  engine::ConsoleCapture console;
  // Goes through the enum itself, so a kind added later fails here until sprites have been
  // authored for it.
  for (Type type : engine::EnumValues<Type>()) {
    for (int level = 1; level <= 8; ++level) {
      const WarZoneBuildingSpriteLevelDataNew* record = data->GetSpriteData(type, level);
      ASSERT_NE(record, nullptr) << engine::EnumName(type);
      // This is the check that finds a gap. For a missing level the lookup returns the last record
      // of the kind, so the pointer alone would not show it: without a level 6, say, a record with
      // another level would come back.
      EXPECT_EQ(record->level, level) << engine::EnumName(type);
      EXPECT_FALSE(record->visual.empty() || record->shadow.empty()) << engine::EnumName(type) << " " << level;
    }
  }
  // Level 0: no barracks or academy in the village shows none; a village
  // without a hall fights as level 1 and shows it.
  EXPECT_TRUE(data->GetSpriteData(Type::Barracks, 0)->visual.empty());
  // The answer for level 0 is a record whose visual is empty, not a null pointer, so no error is
  // logged for a building the village simply does not have.
  EXPECT_TRUE(data->GetSpriteData(Type::Academy, 0)->visual.empty());
  // Compared with the level 1 record and not with a fixed name, so the hall's artwork can be
  // renamed without breaking the rule.
  EXPECT_EQ(data->GetSpriteData(Type::UserTownHall, 0)->visual, data->GetSpriteData(Type::UserTownHall, 1)->visual);
  EXPECT_EQ(console.Count(engine::LogType::Error), 0u);
}

// The scene's visual templates: a body and a shadow, each shown by its own
// controller of the template's kind and side, from the authored data.
TEST_F(HallVisualDataTest, TheVisualTemplatesShowTheirKindForTheirSide) {
  Global::Data::RegisterDataAssetTypes();
  Scenes::RegisterBattleHallPrefabs();
  auto* map = engine::AssetDatabase::Current().Create<Global::Data::BuildingDynamicDataProvider>("map");
  // Gives the village a level 4 hall and level 3 barracks but no academy record, which is the case
  // checked further down by the empty body.
  for (auto [id, level] : {std::pair{50, 4}, std::pair{30, 3}}) {
    auto record = std::make_shared<Global::Data::BuildingContentDynamicData>();
    record->commonContent.buildingId = id;
    record->commonContent.level = level;
    map->BuildingMapData().content->push_back(record);
  }
  auto* container = engine::GameObject::Create("data")->AddComponent<Global::Data::GameDataContainer>();
  container->userBuildingDynamicDataProvider = map;
  auto* generator = engine::GameObject::Create("generator")->AddComponent<WarZone::FakeDataGenerator>();
  // Nothing in this test calls Construct: the controllers inside the templates get what they need
  // from the container. The bindings therefore have to be in place before the first Instantiate.
  app.projectContainer().Bind<Global::Data::GameDataContainer>().FromInstance(container).AsSingle();
  app.projectContainer().Bind<WarZone::FakeDataGenerator>().FromInstance(generator).AsSingle();
  auto* panel = engine::GameObject::Create("versus")->AddComponent<WarZone::VSPanelManager>();
  app.projectContainer().Bind<WarZone::VSPanelManager>().FromInstance(panel).AsSingle();

  // Keeps two failures apart: "(none)" means the part exists but shows no sprite, while "(no
  // Body)" means the template lacks the part. A broken template thus cannot pass a check that
  // expects an empty one.
  auto shown = [](engine::GameObject* visual, const char* part) -> std::string {
    for (const auto& child : visual->children())
      if (child->name() == part) {
        engine::Sprite* sprite = child->GetComponent<engine::SpriteRenderer>()->sprite;
        return sprite ? sprite->name() : "(none)";
      }
    return "(no " + std::string(part) + ")";
  };
  engine::GameObject* hall = engine::Instantiate(Scenes::BattleBuildingVisualPrefab(Type::UserTownHall, false));
  engine::GameObject* barracks = engine::Instantiate(Scenes::BattleBuildingVisualPrefab(Type::Barracks, false));
  engine::GameObject* academy = engine::Instantiate(Scenes::BattleBuildingVisualPrefab(Type::Academy, false));
  // The level comes from the map record and the name from the authored data, so this covers the
  // whole path from the village to the sprite.
  EXPECT_EQ(shown(hall, "Body"), "TownHall_L4");
  EXPECT_EQ(shown(hall, "Shadow"), "TownHall_L4_Shadow");
  EXPECT_EQ(shown(barracks, "Body"), "Barracks_L3");
  EXPECT_EQ(shown(academy, "Body"), "(none)") << "no laboratory in the village";

  engine::GameObject* enemyAcademy = engine::Instantiate(Scenes::BattleBuildingVisualPrefab(Type::Academy, true));
  EXPECT_EQ(shown(enemyAcademy, "Body"), "(none)") << "until the opponent is known";
  WarZone::FakeData opponent;
  opponent.academyLevel = 2;
  // Body and shadow have a controller each, so both must be told. The generator is bound but never
  // asked for an opponent here, so the announcement is made by hand.
  for (auto* c : enemyAcademy->GetComponentsInChildren<WarZone::WarZoneBuildingVisualControllerNew>())
    c->OnGeneratedNewFakeDataHandler(opponent);
  // The academy kind uses artwork named Laboratory, so the sprite's name differs from the name of
  // the enum value.
  EXPECT_EQ(shown(enemyAcademy, "Body"), "Laboratory_L2");
  EXPECT_EQ(shown(enemyAcademy, "Shadow"), "Laboratory_L2_Shadow");
  // This fixture's TearDown unloads resources but leaves the prefab registry alone, so the
  // templates registered by this test are removed here.
  engine::Prefabs::ClearRegistry();
}

}  // namespace
