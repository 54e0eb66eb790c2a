/*
 * Builds a villager as two objects: a root that carries movement, animation, sorting and control,
 * and a child that carries the sprite. BuildVillager links the root's components by pointer, so
 * the agent and the animator are created before the components that take them. At run time the
 * agent turns the root, and UprightFigure replaces the child's rotation with the main camera's in
 * each LateUpdate.
 */
#include "game/village/villagers/VillagerTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/village/villagers/DirectionalAnimator.h"
#include "game/village/villagers/VillagerController.h"

namespace InVillage::VillagerSystem {

void UprightFigure::LateUpdate() {
  const engine::Camera* view = engine::Camera::main();
  transform()->setRotation(view ? view->transform()->rotation() : engine::Quaternion::identity());
}

engine::GameObject* BuildVillager(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("Villager", parent);
  auto* agent = root->AddComponent<engine::NavMeshAgent>();
  agent->speed = 1.5f;
  agent->angularSpeed = 360;
  auto* animator = root->AddComponent<engine::Animator>();
  auto* facing = root->AddComponent<VillagerSystems::DirectionalAnimator>();
  facing->_animator = animator;
  facing->_agent = agent;
  auto* group = root->AddComponent<engine::SortingGroup>();
  auto* controller = root->AddComponent<VillagerController>();
  controller->navMeshAgent = agent;
  controller->sortingGroup = group;

  // A child of its own, because UprightFigure sets its object's rotation: on the root it would
  // undo the agent's turning.
  engine::GameObject* figure = engine::GameObject::Create("VillagerFigure", root->transform());
  // Standing on the ground rather than half in it.
  figure->transform()->setLocalPosition({0, 0.5f, 0});
  figure->AddComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Get("Villager");
  figure->AddComponent<UprightFigure>();
  return root;
}

}  // namespace InVillage::VillagerSystem
