// A builder. It walks on the navigation surface from its hut to the building
// of its hut's job, hammers at random sides of it for a while, goes home to
// rest now and then (hidden inside the hut), goes out again while the job
// lasts, and walks home for good when the job ends. Its routines end with it.
//
// The agent lives on a child object, hidden while the builder is at home, so
// that hiding it never stops the builder's own routines.
#pragma once

#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class NavMeshAgent;
}

namespace InVillage {

class HutWorkerData;
class WorkerAnimatorController;

class WorkerController : public engine::MonoBehaviour {
 public:
  struct Range {
    float minimum = 0;
    float maximum = 0;
  };

  // Hides the builder beside its hut. False when the template has no agent.
  // (It returns a value so that the container does not take it for an
  // injection method.)
  bool Initialize(HutWorkerData* hutWorkerData);
  // Walks to the job building and works there (and rests between bouts).
  void StartWork();
  // When it is out of its hut: leaves what it does and walks home.
  void TryMoveBackToHut();
  // Walks home, rests hidden, then goes back out while the job lasts.
  void MoveToHutAndRestHut();
  // A point on a side of a footprint of `scale` cells, never the last side.
  engine::Vector3 GetNewOffset(float scale);

  // Out of its hut.
  bool IsWorking() const { return _isWorking; }
  // Where the builder stands to rest or go in: in front of its hut.
  engine::Vector3 HutDoor() const;

  // Authored on the template.
  engine::NavMeshAgent* agent = nullptr;
  WorkerAnimatorController* workerAnimatorController = nullptr;
  // Seconds.
  Range buildActionDurationRange{2, 4};
  Range workingActionDurationRange{10, 20};
  Range restActionDurationRange{3, 6};
  float edgeOffset = 0.2f;

 private:
  engine::Routine WorkCycle();
  engine::Routine WorkAtJob();
  engine::Routine RestAtHut();
  engine::Routine RestThenResume();
  engine::Routine BackToHut();
  engine::Routine WaitUntilArrived();
  void Run(engine::Routine routine);
  bool Arrived() const;
  // Sends the agent beside the job building; false without a live job building.
  bool GoToJobBuilding();
  void GoToHut();
  void SetAgentVisible(bool visible);
  static float Draw(Range range);

  HutWorkerData* _hutWorkerData = nullptr;
  float _waitNextControlForReach = 0.2f;
  engine::RoutineHandle _coroutine;
  int _lastSide = -1;
  bool _isWorking = false;
};

}  // namespace InVillage
