// A walker on a navigation surface (the first surface whose area holds it).
//
// SetDestination asks for a path; the path is searched in the agent's next
// Update, so pathPending reads true until then. Each Update the agent walks
// its path at `speed` units per second of scaled time (constant speed: no
// acceleration), in x/z only (its height is kept), and stops at the first
// point where the distance left along the path is at most `stoppingDistance`
// (in float, so an agent never rests a hair outside it). With
// `updateRotation` it turns toward where it walks at `angularSpeed` degrees a
// second; with `updatePosition` off it moves nextPosition and leaves the
// transform alone.
//
// A destination on a blocked cell (inside an obstacle) or off the surface
// becomes the nearest walkable point (of equally near ones, the one nearest
// the agent); the agent then stops once its straight x/z distance to the
// point asked for is within `stoppingDistance`, or at that nearest point:
// one aiming at a building's centre with its reach plus the building's
// offset stops by its edge.
// Re-aiming along a clear straight line gives a straight path without a
// search; the same point asked again keeps the path. An agent standing on a blocked cell is
// moved to the nearest walkable point when its path is searched. A
// destination it cannot reach (walled off from it) is refused: SetDestination
// returns false and the agent stays, with no path. When its surface is
// rebuilt, an agent with a path searches it again in its next Update.
#pragma once

#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class NavMeshSurface;

class NavMeshAgent : public MonoBehaviour {
 public:
  float speed = 3.5f;
  float angularSpeed = 120;
  float acceleration = 8;  // not used: agents walk at constant speed
  float stoppingDistance = 0;
  bool updateRotation = true;
  bool updatePosition = true;
  // Holds the agent where it is; its path is kept.
  bool isStopped = false;

  // False (and no path) when the agent is not active and enabled, stands on
  // no surface, or cannot reach the destination.
  bool SetDestination(Vector3 target);
  // The point asked for while the path is pending, then the end of the path;
  // with no path, the agent's own position.
  Vector3 destination() const;
  bool pathPending() const { return pending_; }
  bool hasPath() const { return hasPath_; }
  // Along the path; infinity while pending, 0 with no path. With a destination
  // moved off the point asked for, the straight distance to that point, and
  // 0 at the end of the path.
  float remainingDistance() const { return pending_ ? std::numeric_limits<float>::infinity() : remaining_; }
  // The corner it walks toward; its own position with no path.
  Vector3 steeringTarget() const;
  Vector3 velocity() const { return velocity_; }
  void ResetPath();
  // Puts the agent at `position` without walking, dropping its path; true
  // when a surface holds that point.
  bool Warp(Vector3 position);
  bool isOnNavMesh() const;
  // Where the agent is; the transform's position unless updatePosition is off.
  Vector3 nextPosition() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void SetPosition(Vector3 p);
  void SearchPath();
  // Moves the end of the current path along its last leg when `end` is in
  // the old end's cell: agents that re-aim every frame mostly need no new
  // path. (A new path in clear line is found in the next Update, also
  // without a search, and shows as pending until then, as games expect.)
  [[nodiscard]] bool TryMoveEnd(NavMeshSurface& surface, Vector3 end);
  void ComputeTails();
  float RemainingFrom(Vector3 p) const;
  float ReportedRemaining(Vector3 p) const;
  bool ArrivedAt(Vector3 p) const;
  // The first distance along the leg from `p` to corner `next_` (of length
  // `d`), at most `limit`, where the agent has arrived; false when none.
  bool StopOnLeg(Vector3 p, float d, float limit, Vector3& at) const;
  void Walk(float dt);
  void TurnToward(Vector3 direction, float dt);

  Vector3 requested_;
  bool moved_ = false;  // the destination is not the point asked for
  Vector3 position_;    // used when updatePosition is off
  std::vector<Vector3> corners_;
  std::vector<float> tails_;  // path length from each corner to the end
  size_t next_ = 0;
  int pathBuild_ = 0;
  bool pending_ = false;
  bool hasPath_ = false;
  float remaining_ = 0;
  Vector3 velocity_;
};

}  // namespace engine
