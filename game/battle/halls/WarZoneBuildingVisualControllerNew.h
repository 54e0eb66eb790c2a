// A battle building's sprite: one of the two town halls, the barracks or the
// academy, of the player (from the village map, at injection) or of the
// opponent (from the announced opponent), at that building's level.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/battle/halls/WarZoneBuildingVisualType.h"
#include "game/battle/opponent/FakeData.h"
#include "game/data/dynamic/BuildingMapDynamicData.h"

namespace engine {
class SpriteRenderer;
}

namespace Global::Data {
class GameDataContainer;
}

namespace WarZone {

class FakeDataGenerator;
class WarZoneBuildingVisualDataNew;

class WarZoneBuildingVisualControllerNew final : public engine::MonoBehaviour {
 public:
  // The opponent's side listens for the opponent; the player's shows its
  // own building at once.
  void Construct(FakeDataGenerator* fakeDataGenerator, Global::Data::GameDataContainer* gameDataContainer);
  void LoadUserData();
  void OnGeneratedNewFakeDataHandler(const FakeData& fakeData);

  WarZoneBuildingVisualDataNew* data = nullptr;
  WarZoneBuildingVisualType type = WarZoneBuildingVisualType::UserTownHall;
  // Shows the opponent's building.
  bool isEnemy = false;
  // Shows the shadow sprite instead of the building's.
  bool isShadow = false;
  engine::SpriteRenderer* spriteRenderer = nullptr;

 protected:
  void OnDisable() override;

 private:
  void Show(int level);

  FakeDataGenerator* _fakeDataGenerator = nullptr;
  FakeData _fakeData;
  Global::Data::BuildingMapDynamicData _mapData;
  engine::Subscription _onGeneratedNewFakeData;
};

}  // namespace WarZone
