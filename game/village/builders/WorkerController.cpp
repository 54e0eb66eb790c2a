/*
 * Moves one builder through nested routines: StartWork runs WorkCycle, which alternates WorkAtJob
 * and RestAtHut until the record has no job. Run keeps a single top routine, so a new order
 * replaces the old one wherever it stood. _isWorking is true from setting out until the builder is
 * hidden at home again. Initialize has to come first, because the walks read the record it stores.
 */
#include "game/village/builders/WorkerController.h"

#include <utility>

#include "engine/async/LoopAwaiter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/data/types/BuildingTypeData.h"
#include "game/village/builders/HutWorkerData.h"
#include "game/village/builders/WorkerAnimatorController.h"
#include "game/village/buildings/VillageBuilding.h"

namespace InVillage {

namespace {

float ScaleOf(const Buildings::VillageBuilding* building) {
  return building && building->buildingTypeData ? static_cast<float>(building->buildingTypeData->scale) : 1.0f;
}

}  // namespace

// Also called with nullptr to cut the builder off from a record that is going away; it is then
// hidden but not moved.
bool WorkerController::Initialize(HutWorkerData* hutWorkerData) {
  _hutWorkerData = hutWorkerData;
  _waitNextControlForReach = 0.2f;
  if (!agent) return false;
  SetAgentVisible(false);
  agent->updateRotation = false;
  if (auto* hut = hutWorkerData ? hutWorkerData->Hut() : nullptr)
    agent->transform()->setPosition(hut->transform()->position() + engine::Vector3(0, 0, 2));
  return true;
}

float WorkerController::Draw(Range range) { return engine::Random::Range(range.minimum, range.maximum); }

engine::Vector3 WorkerController::GetNewOffset(float scale) {
  // Draws again until the side changes. _lastSide starts at -1, so the first draw is accepted
  // whatever it is.
  int side = engine::Random::Range(0, 4);
  while (side == _lastSide) side = engine::Random::Range(0, 4);
  _lastSide = side;
  const float h = scale * 0.5f;
  const float e = edgeOffset;
  // Keeps the point edgeOffset away from the corners: for scale 3 and offset 0.2, h is 1.5 and r
  // lies between -1.3 and 1.3.
  const float r = engine::Random::Range(e - h, h - e);
  switch (side) {
    case 0:
      return {r, 0, -h};
    case 1:
      return {r, 0, h};
    case 2:
      return {-h, 0, r};
    default:
      return {h, 0, r};
  }
}

engine::Vector3 WorkerController::HutDoor() const {
  auto* hut = _hutWorkerData ? _hutWorkerData->Hut() : nullptr;
  // Without a hut the goal is where the agent already stands, so the walk home ends at once.
  if (!hut) return agent ? agent->transform()->position() : engine::Vector3::zero();
  return hut->transform()->position() + engine::Vector3(0, 0, ScaleOf(hut) * 0.5f + 0.5f);
}

void WorkerController::SetAgentVisible(bool visible) {
  if (agent) agent->gameObject()->SetActive(visible);
}

bool WorkerController::Arrived() const {
  // A missing agent counts as arrived, or WaitUntilArrived would not end. The distance is not
  // consulted while a path is still pending.
  return !agent || (!agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance);
}

bool WorkerController::GoToJobBuilding() {
  auto* building = _hutWorkerData ? _hutWorkerData->WorkingBuilding() : nullptr;
  if (!building || !agent) return false;
  agent->SetDestination(building->transform()->position() + GetNewOffset(ScaleOf(building)));
  if (workerAnimatorController) {
    workerAnimatorController->UpdateTarget(building->transform());
    workerAnimatorController->MoveAnimation();
  }
  return true;
}

void WorkerController::GoToHut() {
  if (!agent) return;
  agent->SetDestination(HutDoor());
  if (workerAnimatorController) {
    auto* hut = _hutWorkerData ? _hutWorkerData->Hut() : nullptr;
    workerAnimatorController->UpdateTarget(hut ? hut->transform() : nullptr);
    workerAnimatorController->MoveAnimation();
  }
}

void WorkerController::Run(engine::Routine routine) {
  if (_coroutine) engine::StopRoutine(this, _coroutine);
  _coroutine = engine::StartRoutine(this, std::move(routine));
}

void WorkerController::StartWork() { Run(WorkCycle()); }

void WorkerController::MoveToHutAndRestHut() { Run(RestThenResume()); }

void WorkerController::TryMoveBackToHut() {
  // A builder already at home is left alone; its own cycle checks the job after the rest.
  if (_isWorking) Run(BackToHut());
}

engine::Routine WorkerController::WaitUntilArrived() {
  while (!Arrived()) co_await engine::WaitForSeconds(_waitNextControlForReach);
}

engine::Routine WorkerController::WorkCycle() {
  // Work, rest at home, and go out again for as long as the job lasts.
  while (true) {
    co_await WorkAtJob();
    co_await RestAtHut();
    if (!_hutWorkerData || !_hutWorkerData->HasJob()) co_return;
  }
}

engine::Routine WorkerController::WorkAtJob() {
  _isWorking = true;
  SetAgentVisible(true);
  // Without a live building the work ends here with _isWorking still true; WorkCycle goes on to
  // RestAtHut, which brings the builder home and clears it.
  if (!GoToJobBuilding()) co_return;
  co_await WaitUntilArrived();
  // Walking does not use up the working time.
  float work = Draw(workingActionDurationRange);
  while (work > 0) {
    work -= engine::Time::deltaTime();
    float hammer = Draw(buildActionDurationRange);
    if (workerAnimatorController) workerAnimatorController->BuildAnimation();
    // A bout ends with whichever time runs out first: with 10 s of work and draws of 4 s, the
    // bouts last about 4, 4 and 2 s.
    while (hammer > 0 && work > 0) {
      co_await engine::NextFrame();
      const float dt = engine::Time::deltaTime();
      hammer -= dt;
      work -= dt;
    }
    // Picks a new side after each bout, and ends the work if the building went during it.
    if (!GoToJobBuilding()) co_return;
    co_await WaitUntilArrived();
    co_await engine::NextFrame();
  }
}

engine::Routine WorkerController::RestAtHut() {
  GoToHut();
  co_await WaitUntilArrived();
  // Hidden only on arrival, and the flag falls after that, so TryMoveBackToHut can still redirect
  // a builder that is on its way.
  SetAgentVisible(false);
  _isWorking = false;
  float rest = Draw(restActionDurationRange);
  while (rest > 0) {
    co_await engine::NextFrame();
    rest -= engine::Time::deltaTime();
  }
}

engine::Routine WorkerController::RestThenResume() {
  co_await RestAtHut();
  if (_hutWorkerData && _hutWorkerData->HasJob()) co_await WorkCycle();
}

// The walk home of RestAtHut without the rest or a return to work.
engine::Routine WorkerController::BackToHut() {
  GoToHut();
  co_await WaitUntilArrived();
  SetAgentVisible(false);
  _isWorking = false;
}

}  // namespace InVillage
