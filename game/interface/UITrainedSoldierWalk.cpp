/*
 * Spawns a walking figure and a separate label, then runs both through the component callbacks.
 * Spawn fills in the agent and target, Start asks for the path, and Update watches the agent until
 * the walk ends. Destroying the root ends everything, since OnDestroy takes the label along.
 */
#include "game/interface/UITrainedSoldierWalk.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/village/villagers/VillagerTemplate.h"

namespace InGameUI {

namespace {
constexpr float kLabelHeight = 1.2f;
}

UITrainedSoldierWalk* UITrainedSoldierWalk::Spawn(const std::string& label, engine::Vector3 from, engine::Vector3 to) {
  engine::GameObject* root = engine::GameObject::Create("TrainedSoldier");
  root->transform()->setPosition(from);
  auto* walk = root->AddComponent<UITrainedSoldierWalk>();
  // Start reads both target and agent, so they have to be set before it runs.
  walk->target = to;
  walk->agent = root->AddComponent<engine::NavMeshAgent>();
  walk->agent->speed = 2.0f;
  walk->agent->angularSpeed = 360;
  engine::GameObject* figure = engine::GameObject::Create("TrainedSoldierFigure", root->transform());
  figure->transform()->setLocalPosition({0, 0.5f, 0});
  auto* body = figure->AddComponent<engine::SpriteRenderer>();
  body->sprite = engine::Sprite::Get("Villager");
  body->color = engine::Color(0.85f, 0.3f, 0.25f, 1);
  // Created without a parent, so it doesn't follow the root by itself: LateUpdate moves it and
  // OnDestroy removes it.
  engine::GameObject* name = engine::GameObject::Create("TrainedSoldierLabel");
  name->transform()->setPosition(from + engine::Vector3{0, kLabelHeight, 0});
  auto* text = name->AddComponent<engine::SpriteRenderer>();
  text->sprite = engine::Sprite::Get(label);
  text->drawMode = engine::SpriteDrawMode::Sliced;
  text->size = {1.2f, 0.35f};
  text->color = engine::Color(0.1f, 0.1f, 0.12f, 1);
  name->AddComponent<InVillage::VillagerSystem::UprightFigure>();
  walk->label = name;
  return walk;
}

void UITrainedSoldierWalk::Start() {
  // A missing agent or a refused destination leaves _started false, which keeps Update idle.
  _started = agent && agent->SetDestination(target);
  if (!_started) engine::GameObject::Destroy(gameObject());
}

void UITrainedSoldierWalk::Update() {
  // A path still being computed must not be taken for a missing one, or the walker would vanish
  // before setting off.
  if (!_started || !agent || agent->pathPending()) return;
  // The camp's own cells are blocked: the path ends by its edge.
  if (!agent->hasPath() || agent->remainingDistance() <= arriveDistance) engine::GameObject::Destroy(gameObject());
}

void UITrainedSoldierWalk::LateUpdate() {
  if (auto* name = label.get())
    name->transform()->setPosition(transform()->position() + engine::Vector3{0, kLabelHeight, 0});
}

void UITrainedSoldierWalk::OnDestroy() {
  if (auto* name = label.get()) engine::GameObject::Destroy(name);
}

}  // namespace InGameUI
