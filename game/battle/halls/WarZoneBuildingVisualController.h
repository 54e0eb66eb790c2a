// The older hall look, from the hall's type data: the level's sprite and
// shadow, or the level's animator override when the hall has an animator
// and the kind has one for that level.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/battle/halls/IWarZoneBuilding.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace WarZone {

class WarZoneBuildingVisualController final : public engine::MonoBehaviour, public IWarZoneBuilding {
 public:
  bool Initialize(std::shared_ptr<WarZoneBuildingSharedData> sharedData) override;
  void ReInitialize() override { Load(); }
  void Load();

  engine::SpriteRenderer* buildingRenderer = nullptr;
  engine::SpriteRenderer* shadowRenderer = nullptr;
  // Optional.
  engine::Animator* animator = nullptr;

 private:
  std::shared_ptr<WarZoneBuildingSharedData> _sharedData;
};

}  // namespace WarZone
