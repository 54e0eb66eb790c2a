/*
 * Shows one battle building's sprite at the right level. Construct picks the source: an enemy
 * visual subscribes to the opponent generator and waits, while a player visual reads the village
 * map and shows at once. Both routes turn the building type into a level and end in Show, which
 * looks the record up in the sprite data.
 */
#include "game/battle/halls/WarZoneBuildingVisualControllerNew.h"

#include "engine/core/Console.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/halls/WarZoneBuildingVisualDataNew.h"
#include "game/battle/opponent/FakeDataGenerator.h"
#include "game/data/container/GameDataContainer.h"
#include "game/data/dynamic/BuildingDynamicDataProvider.h"

namespace WarZone {

void WarZoneBuildingVisualControllerNew::Construct(FakeDataGenerator* fakeDataGenerator,
                                                   Global::Data::GameDataContainer* gameDataContainer) {
  _fakeDataGenerator = fakeDataGenerator;
  if (isEnemy) {
    if (_fakeDataGenerator)
      _onGeneratedNewFakeData = _fakeDataGenerator->AddOnGeneratedNewFakeData(
          [this](const FakeData& fakeData) { OnGeneratedNewFakeDataHandler(fakeData); });
    return;
  }
  // Without the container or its provider, _mapData keeps its default state and the levels are
  // read from that.
  if (gameDataContainer && gameDataContainer->userBuildingDynamicDataProvider)
    _mapData = gameDataContainer->userBuildingDynamicDataProvider->BuildingMapData();
  LoadUserData();
}

void WarZoneBuildingVisualControllerNew::LoadUserData() {
  int level = 0;
  switch (type) {
    case WarZoneBuildingVisualType::Academy:
      level = _mapData.GetAcademyLevel();
      break;
    case WarZoneBuildingVisualType::Barracks:
      level = _mapData.GetBarracksLevel();
      break;
    case WarZoneBuildingVisualType::UserTownHall:
      level = _mapData.GetHallLevel();
      break;
    // The player's map is not asked for an enemy hall, so the level stays 0 and Show falls back as
    // GetSpriteData decides.
    case WarZoneBuildingVisualType::EnemyTownHall:
      break;
  }
  Show(level);
}

void WarZoneBuildingVisualControllerNew::OnGeneratedNewFakeDataHandler(const FakeData& fakeData) {
  _fakeData = fakeData;
  int level = 0;
  switch (type) {
    case WarZoneBuildingVisualType::Academy:
      level = _fakeData.academyLevel;
      break;
    case WarZoneBuildingVisualType::Barracks:
      level = _fakeData.barracksLevel;
      break;
    case WarZoneBuildingVisualType::EnemyTownHall:
      level = _fakeData.hallLevel;
      break;
    case WarZoneBuildingVisualType::UserTownHall:
      break;
  }
  Show(level);
}

// The level need not have its own record: with records for levels 1 to 5, a request for 7 shows
// the last one listed. A null record clears the sprite instead of leaving the previous one up.
void WarZoneBuildingVisualControllerNew::Show(int level) {
  if (!data) engine::Debug::LogError("The building visual has no sprite data", this);
  const WarZoneBuildingSpriteLevelDataNew* record = data ? data->GetSpriteData(type, level) : nullptr;
  if (!spriteRenderer) return;
  spriteRenderer->sprite = record ? engine::Sprite::Get(isShadow ? record->shadow : record->visual) : nullptr;
}

// The handler captures this, so the subscription ends with the enabled state. Construct is the
// place that subscribes again.
void WarZoneBuildingVisualControllerNew::OnDisable() {
  if (isEnemy) _onGeneratedNewFakeData.Reset();
}

}  // namespace WarZone
