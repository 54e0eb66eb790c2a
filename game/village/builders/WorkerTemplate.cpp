/*
 * Builds a builder in code and wires its parts together by hand, for use both as a registered
 * prefab and directly by the manager when no prefab has the name.
 */
#include "game/village/builders/WorkerTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/platform/Prefabs.h"
#include "engine/render/Animator.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/village/builders/WorkerAnimatorController.h"
#include "game/village/builders/WorkerController.h"
#include "game/village/builders/WorkerSpriteOrder.h"

namespace InVillage {

engine::GameObject* BuildWorker(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("Worker", parent);
  auto* controller = root->AddComponent<WorkerController>();

  // What SetAgentVisible switches off is this child, so everything that should vanish with the
  // builder is put on it and the controller is not.
  engine::GameObject* body = engine::GameObject::Create("WorkerAgent", root->transform());
  auto* agent = body->AddComponent<engine::NavMeshAgent>();
  agent->speed = 2.5f;
  auto* sprite = body->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = engine::Sprite::Get("Worker");
  auto* animator = body->AddComponent<engine::Animator>();
  auto* facing = body->AddComponent<WorkerAnimatorController>();
  facing->animator = animator;
  facing->navMeshAgent = agent;
  facing->angle = 45;
  auto* group = body->AddComponent<engine::SortingGroup>();
  body->AddComponent<WorkerSpriteOrder>()->sortingGroup = group;

  // Initialize returns false without the agent, and the walking methods then do nothing.
  controller->agent = agent;
  controller->workerAnimatorController = facing;
  return root;
}

// The name has to match the default of the manager's workerPrefab for AssignHut to find it.
void RegisterWorkerPrefab() { engine::Prefabs::Register("Village/Worker", BuildWorker); }

}  // namespace InVillage
