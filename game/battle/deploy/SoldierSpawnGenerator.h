// Builds the deployment bar: one deploy button per soldier of the player's
// deck, in deck order, then placeholders up to the bar's slot count. The
// buttons come from their template under the container, so they are
// injected like any scene object.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/battle/deploy/ContainerData.h"
#include "game/common/BarracksSoldier.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class GridLayoutGroup;
}
}  // namespace engine
namespace Global::Data {
class BuildingDynamicDataProvider;
class SoldierDynamicDataProvider;
class SoldierTypeData;
}  // namespace Global::Data

namespace WarZone {

class SoldierSpawnAreaController;

class SoldierSpawnGenerator {
 public:
  // The buttons, then the layout.
  void Generate();
  // A deck kind without type data gets no button and a console error.
  void GenerateSoldierAreas();
  // Only with containerData: the row count, the placeholders and the cell size.
  void EditGridLayoutGroup();
  void GenerateTempSoldierAreas(int tempElementCount);
  // The first entry of that kind; nullptr when none.
  Global::Data::SoldierTypeData* GetSoldierTypeData(Global::Data::BarracksSoldier kind) const;
  // The kind's saved level; without a record a console error and level 1.
  int GetSoldierLevel(Global::Data::BarracksSoldier kind) const;

  const std::vector<SoldierSpawnAreaController*>& SpawnedAreas() const { return _spawnedAreas; }
  const std::vector<engine::GameObject*>& TempSpawnedAreas() const { return _tempSpawnedAreas; }

  // Set on the scene.
  engine::ui::GridLayoutGroup* gridLayoutGroup = nullptr;
  std::string spawnAreaPrefab;
  std::string tempSpawnAreaPrefab;
  engine::Transform* spawnAreaContainer = nullptr;
  Global::Data::SoldierDynamicDataProvider* soldierDynamicData = nullptr;
  std::optional<ContainerData> containerData;
  // Not read.
  Global::Data::BuildingDynamicDataProvider* buildingData = nullptr;
  std::vector<Global::Data::SoldierTypeData*> soldierTypeData;

 private:
  std::vector<SoldierSpawnAreaController*> _spawnedAreas;
  std::vector<engine::GameObject*> _tempSpawnedAreas;
};

}  // namespace WarZone
