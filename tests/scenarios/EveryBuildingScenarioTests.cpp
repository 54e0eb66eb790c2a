// A village that holds every building kind of the template catalogue (the
// starter map has neither barracks nor laboratory, whose OnDestroy calls
// into the panel managers on another root), taken to the battle and back and
// quit, the whole game headless on a fresh data folder. Every unload of the
// village destroys them all together; under the sanitizers a read of freed
// memory there ends the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/platform/Json.h"
#include "game/startup/SceneLoader.h"
#include "game/interface/UIBarracksPanelManager.h"
#include "game/interface/UILaboratoryPanelManager.h"
#include "game/village/army/VillageBarracks.h"
#include "game/village/army/VillageLaboratory.h"
#include "tests/game/village/VillageScene.h"

namespace {

struct Kind {
  int id;
  std::string name;
};

// The building kinds of the template catalogue, by id and template name.
std::vector<Kind> CatalogueKinds() {
  const auto file = std::filesystem::path(STOCKADE_SOURCE_DIR) / "data/Village/BuildingPrefabData.json";
  engine::Json catalogue = engine::Json::parse(ReadTextFile(file));
  std::vector<Kind> kinds;
  for (auto& entry : catalogue["buildings"]) {
    const std::string path = entry["prefab"].get<std::string>();
    kinds.push_back({entry["id"].get<int>(), path.substr(path.rfind('/') + 1)});
  }
  return kinds;
}

bool IsTrap(int id) { return id / 10 == 2; }  // traps are saved but not built in the village

class EveryBuildingScenarioTest : public VillageSceneFixture {
 protected:
  // Adds one record of every catalogue kind the map lacks, each on its own
  // free spot away from the starter village.
  void AddEveryKind(engine::Json& map) {
    auto& content = map["content"];
    std::set<int> present;
    std::vector<Cell> taken;
    int nextId = 0;
    for (auto& r : content) {
      present.insert(r["commonContent"]["buildingId"].get<int>());
      taken.push_back({r["commonContent"]["positionX"].get<int>(), r["commonContent"]["positionZ"].get<int>()});
      nextId = std::max(nextId, r["commonContent"]["uniqueId"].get<int>());
    }
    auto free = [&](Cell c) {
      return std::all_of(taken.begin(), taken.end(),
                         [&](Cell t) { return std::max(std::abs(t.x - c.x), std::abs(t.y - c.y)) >= 6; });
    };
    Cell spot{6, 6};
    auto nextSpot = [&] {
      for (;; spot.x += 6) {
        if (spot.x > 60) spot = {6, spot.y + 6};
        if (free(spot)) return spot;
      }
    };
    for (const Kind& kind : CatalogueKinds()) {
      if (present.count(kind.id)) continue;
      const Cell at = nextSpot();
      taken.push_back(at);
      engine::Json record = content.front();
      record["building"] = kind.name;
      record["commonContent"]["positionX"] = at.x;
      record["commonContent"]["positionZ"] = at.y;
      record["commonContent"]["level"] = 1;
      record["commonContent"]["uniqueId"] = ++nextId;
      record["commonContent"]["buildingId"] = kind.id;
      content.push_back(record);
      added.push_back(kind);
    }
  }

  // Every kind but the traps stands as a building, the army buildings registered.
  void ExpectEveryKindStands() {
    for (const Kind& kind : CatalogueKinds()) {
      if (IsTrap(kind.id)) continue;
      EXPECT_NE(Building(kind.id), nullptr) << kind.name;
    }
    auto* barracks = Village()->FindObjectOfType<InVillage::Buildings::VillageBarracks>();
    auto* laboratory = Village()->FindObjectOfType<InVillage::Buildings::VillageLaboratory>();
    ASSERT_NE(barracks, nullptr);
    ASSERT_NE(laboratory, nullptr);
    EXPECT_EQ(Village()->FindObjectOfType<InGameUI::UIBarracksPanelManager>(true)->Barracks(), barracks);
    EXPECT_EQ(Village()->FindObjectOfType<InGameUI::UILaboratoryPanelManager>(true)->Laboratory(), laboratory);
  }

  std::vector<std::string> Errors() { return console.Messages(engine::LogType::Error); }

  std::vector<Kind> added;
};

TEST_F(EveryBuildingScenarioTest, AVillageOfEveryKindGoesToTheBattleAndBackAndQuits) {
  StartVillage();
  RestartVillage([this](engine::Json& map) { AddEveryKind(map); });
  ASSERT_FALSE(added.empty());
  ASSERT_NO_FATAL_FAILURE(ExpectEveryKindStands());
  const size_t buildings = Buildings().size();

  auto* loader = Service<Core::SceneLoader>();
  loader->LoadWarZoneScene();
  ASSERT_TRUE(StepUntil([&] { return Loads(Scenes::SceneNames::WarZone) == 1; }));
  EXPECT_EQ(Village(), nullptr);
  auto back = loader->LoadInVillageScene(false);
  ASSERT_TRUE(StepUntil([&] { return back.IsCompleted(); }));
  Frames(150);
  ASSERT_NE(Village(), nullptr);
  ASSERT_NO_FATAL_FAILURE(ExpectEveryKindStands());
  EXPECT_EQ(Buildings().size(), buildings);

  ASSERT_TRUE(Quit());
  EndApplication();
  // Every added record is still in the save.
  engine::Json map = engine::Json::parse(ReadText(File("BuildingMapData")));
  for (const Kind& kind : added) EXPECT_EQ(Records(map, kind.id).size(), 1u) << kind.name;
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
