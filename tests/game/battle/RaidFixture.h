// The raid pieces without a scene: the loot rules asset, both village maps
// with a hall of a chosen level, and a recorder of the bus's star and loot
// events. Frames are stepped by hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Assets.h"
#include "game/battle/raid/LootDataManager.h"
#include "game/core/events/GenericEventHandler.h"
#include "game/core/events/WarEvents.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"
#include "game/data/static/LootingMechanicDataScriptable.h"
#include "tests/support/SteppedAppTest.h"

// Base for raid tests. A test fills the rules and the two maps, lets the manager or a display work
// on them, then reads what went over the bus from the two published lists.
class RaidFixture : public SteppedAppTest {
 protected:
  static constexpr int kTownHallId = 50;

  void SetUp() override {
    auto& db = engine::AssetDatabase::Current();
    rules = db.Create<Global::Data::LootingMechanicDataScriptable>("loot");
    enemyMap = db.Create<Global::Data::BuildingDynamicDataProvider>("enemyMap");
    playerMap = db.Create<Global::Data::BuildingDynamicDataProvider>("playerMap");
    // The maps are still empty when the manager gets them. That works because it reads the hall
    // levels on first use, so a test must call SetHall before it asks for a percentage.
    manager = engine::GameObject::Create("lootData")->AddComponent<WarZone::LootDataManager>();
    manager->lootMechanicData = rules;
    manager->enemyMapData = enemyMap;
    manager->playerMapData = playerMap;
    stars = std::make_unique<Events::GenericEventHandler<Events::CollectStarEvent>>(
        [this](Events::CollectStarEvent& e) { starsPublished.push_back(e.StarNum); });
    loots =
        std::make_unique<Events::GenericEventHandler<Events::CollectLootEvent>>([this](Events::CollectLootEvent& e) {
          // The map is copied because the event only points at the display's own record, which
          // later hits go on changing. A null pointer is kept as an empty map.
          lootsPublished.push_back(
              {e.TotalGoldLoot, e.TotalElixirLoot, e.TotalLoots ? *e.TotalLoots : Events::BuildingLootMap{}});
        });
  }
  void TearDown() override {
    // The handlers write into this fixture's lists, so they go while the fixture is still whole.
    stars.reset();
    loots.reset();
  }

  // A map whose records never have unique id 0, the hall not first.
  static void SetHall(Global::Data::BuildingDynamicDataProvider* map, int level) {
    // Clearing first lets a test call this again to replace the hall instead of adding a second
    // one.
    map->BuildingMapData().content->clear();
    // A lookup that took the first record without checking its building id would read level 1
    // here.
    AddRecord(map, 3, 1, 1);
    AddRecord(map, kTownHallId, level, 2);
  }
  // Appends without looking for duplicates. The map and the caller share the record, so a change
  // made through the returned pointer shows in the map.
  static Global::Data::BuildingContentPtr AddRecord(Global::Data::BuildingDynamicDataProvider* map, int buildingId,
                                                    int level, int uniqueId) {
    auto record = std::make_shared<Global::Data::BuildingContentDynamicData>();
    record->commonContent.buildingId = buildingId;
    record->commonContent.level = level;
    record->commonContent.uniqueId = uniqueId;
    map->BuildingMapData().content->push_back(record);
    return record;
  }

  Global::Data::LootingMechanicDataScriptable* rules = nullptr;
  Global::Data::BuildingDynamicDataProvider* enemyMap = nullptr;
  Global::Data::BuildingDynamicDataProvider* playerMap = nullptr;
  WarZone::LootDataManager* manager = nullptr;
  std::vector<int> starsPublished;
  // What each CollectLootEvent carried when it was published.
  struct LootSent {
    int gold;
    int elixir;
    Events::BuildingLootMap perBuilding;
  };
  // Oldest first, one entry per event.
  std::vector<LootSent> lootsPublished;

 private:
  // Declared after the lists they fill, so they are also destroyed before them.
  std::unique_ptr<Events::GenericEventHandler<Events::CollectStarEvent>> stars;
  std::unique_ptr<Events::GenericEventHandler<Events::CollectLootEvent>> loots;
};
