// Shows a building's current level: the level's sprite and shadow (by name
// from its type data), or the level's animator override when the building
// has an animator and the kind has one. Kinds without authored sprites get
// a sprite named after the kind and level ("GoldCollector_L3"), which the
// window draws as a labelled shape.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace InVillage::Buildings {

class BuildingSharedData;

class VillageBuildingVisualController : public engine::MonoBehaviour {
 public:
  // At first build and load, and whenever the level rises.
  void InitBuildingSpriteOrAnimator(const BuildingSharedData* sharedData);

  // The placeholder sprite name of a kind at a level.
  static std::string FallbackSpriteName(const std::string& kind, int level);

  // Authored: the building's parts; null ones are skipped.
  engine::SpriteRenderer* buildingRenderer = nullptr;
  engine::SpriteRenderer* shadowRenderer = nullptr;
  engine::Animator* animator = nullptr;
};

}  // namespace InVillage::Buildings
