// The village villager template: a root with its VillagerController, its
// navigation agent (which turns it where it walks), its animator driven by
// where it faces on screen, and its draw order; the figure is drawn by a
// child that keeps facing the view while the root turns.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace InVillage::VillagerSystem {

// Keeps its object turned as the main camera is (else unturned), whatever its
// parent's turn, so that a flat figure always faces the view upright.
class UprightFigure : public engine::MonoBehaviour {
 protected:
  void LateUpdate() override;
};

engine::GameObject* BuildVillager(engine::Transform* parent);

}  // namespace InVillage::VillagerSystem
