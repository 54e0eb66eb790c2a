/*
 * Walks an agent along the corners of a path on the surface under it. SetDestination settles the
 * goal and refuses an unreachable one, then either bends the present path through TryMoveEnd or
 * leaves a request pending, which the next Update searches and starts walking in the same call.
 * corners_, tails_ and next_ describe the path together, so tails_ must be recomputed whenever a
 * corner moves. Arrival is judged by ReportedRemaining, both between steps and inside StopOnLeg.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {
namespace {

Vector2 Flat(Vector3 p) { return {p.x, p.z}; }

float FlatDistance(Vector3 a, Vector3 b) {
  float dx = b.x - a.x, dz = b.z - a.z;
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

void NavMeshAgent::OnEnable() { position_ = transform()->position(); }

void NavMeshAgent::OnDisable() { ResetPath(); }

Vector3 NavMeshAgent::nextPosition() const { return updatePosition ? transform()->position() : position_; }

void NavMeshAgent::SetPosition(Vector3 p) {
  position_ = p;
  if (updatePosition) transform()->setPosition(p);
}

bool NavMeshAgent::isOnNavMesh() const { return NavMeshSurface::FindContaining(nextPosition()) != nullptr; }

Vector3 NavMeshAgent::destination() const {
  if (pending_) return requested_;
  if (hasPath_) return corners_.back();
  return nextPosition();
}

Vector3 NavMeshAgent::steeringTarget() const {
  if (!hasPath_ || pending_) return nextPosition();
  return next_ < corners_.size() ? corners_[next_] : corners_.back();
}

void NavMeshAgent::ResetPath() {
  pending_ = false;
  hasPath_ = false;
  corners_.clear();
  tails_.clear();
  next_ = 0;
  remaining_ = 0;
  velocity_ = {};
}

bool NavMeshAgent::Warp(Vector3 p) {
  ResetPath();
  SetPosition(p);
  return isOnNavMesh();
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  Vector3 pos = nextPosition();
  NavMeshSurface* surface = isActiveAndEnabled() ? NavMeshSurface::FindContaining(pos) : nullptr;
  if (!surface) {
    ResetPath();
    return false;
  }
  NavGrid& grid = surface->navGrid();
  Vector2 start, goal;
  // The same point asked again on the same build keeps its end: no new
  // nearest-point search, and no flip between equally near sides.
  const bool same =
      hasPath_ && !pending_ && pathBuild_ == surface->buildId() && target.x == requested_.x && target.z == requested_.z;
  if (same) goal = Flat(corners_.back());
  // The start is found first because the goal search breaks ties toward it. Comparing regions here
  // refuses an unreachable goal without a cell search.
  if (!grid.NearestWalkable(Flat(pos), start) || (!same && !grid.NearestWalkable(Flat(target), goal, start)) ||
      grid.RegionOf(grid.CellAt(start)) != grid.RegionOf(grid.CellAt(goal))) {
    ResetPath();
    return false;
  }
  requested_ = target;
  moved_ = goal.x != target.x || goal.y != target.z;
  // Only an agent on walkable ground may have its end moved in place; one inside an obstacle needs
  // SearchPath to step it out first.
  if (!pending_ && hasPath_ && start.x == pos.x && start.y == pos.z && TryMoveEnd(*surface, {goal.x, pos.y, goal.y}))
    return true;
  pending_ = true;
  return true;
}

bool NavMeshAgent::TryMoveEnd(NavMeshSurface& surface, Vector3 end) {
  if (pathBuild_ != surface.buildId()) return false;
  Vector3 oldEnd = corners_.back();
  if (end == oldEnd) return true;
  NavGrid& grid = surface.navGrid();
  Vector3 pos = nextPosition();
  if (grid.CellAt(Flat(end)) != grid.CellAt(Flat(oldEnd))) return false;
  // The last leg starts at the corner before the end, or at the agent itself
  // when it is already on that leg.
  size_t last = corners_.size() - 1;
  Vector3 from = next_ >= last ? pos : corners_[last - 1];
  if (!grid.LineOfSight(Flat(from), Flat(end))) return false;
  corners_[last] = end;
  // An agent that had already passed the last corner walks again, toward the new end.
  if (next_ > last) next_ = last;
  ComputeTails();
  remaining_ = ReportedRemaining(pos);
  return true;
}

// Sums leg lengths from the end back: legs of 3 and 4 give tails 7, 4, 0. Needs at least one
// corner, since size() - 1 would wrap on an empty list.
void NavMeshAgent::ComputeTails() {
  tails_.assign(corners_.size(), 0.0f);
  for (size_t i = corners_.size() - 1; i-- > 0;) tails_[i] = tails_[i + 1] + FlatDistance(corners_[i], corners_[i + 1]);
}

float NavMeshAgent::RemainingFrom(Vector3 p) const {
  if (next_ >= corners_.size()) return 0.0f;
  return FlatDistance(p, corners_[next_]) + tails_[next_];
}

// With a shifted goal the straight distance to the requested point counts, except at the path's
// end, where 0 makes the agent arrive even if that point is farther than stoppingDistance.
float NavMeshAgent::ReportedRemaining(Vector3 p) const {
  float left = RemainingFrom(p);
  if (!moved_ || left <= 0.0f) return left;
  return FlatDistance(p, requested_);
}

// A negative stopping distance counts as 0: the end of the path still ends the walk.
bool NavMeshAgent::ArrivedAt(Vector3 p) const { return ReportedRemaining(p) <= std::max(stoppingDistance, 0.0f); }

// Computes the stop directly, then confirms it with ArrivedAt so that both agree. With an
// unshifted goal, a last leg of 10 and a stoppingDistance of 2 give t = 10 + 0 - 2 = 8.
bool NavMeshAgent::StopOnLeg(Vector3 p, float d, float limit, Vector3& at) const {
  if (d <= 0.0f) return false;
  const Vector3 c = corners_[next_];
  const float ux = (c.x - p.x) / d, uz = (c.z - p.z) / d;
  const float stop = std::max(stoppingDistance, 0.0f);
  // Along the path the distance left falls one for one; toward a moved
  // destination only its end counts.
  float t = std::max(d + tails_[next_] - (moved_ ? 0.0f : stop), 0.0f);
  if (moved_) {
    // Where the leg first comes within `stop` of the point asked for:
    // |w + u t| = stop, with w from that point to p.
    float wx = p.x - requested_.x, wz = p.z - requested_.z;
    // For an agent at x = 0, a corner at x = 7, the requested point at x = 10 on the same line and
    // stop = 5: b = -10, cc = 75, disc = 25, so t = min(7, 10 - 5) = 5.
    float b = ux * wx + uz * wz, cc = wx * wx + wz * wz - stop * stop;
    float disc = b * b - cc;
    if (cc <= 0.0f)
      t = 0.0f;
    else if (disc > 0.0f && b < 0.0f)
      t = std::min(t, -b - std::sqrt(disc));
  }
  if (t > limit) return false;
  // The exact point may round to a hair outside: creep on until it is in.
  float step = std::max(t, 1.0f) * 1e-6f;
  for (int i = 0; i < 40; ++i) {
    Vector3 q = t >= d ? c : Vector3{p.x + ux * t, p.y, p.z + uz * t};
    q.y = p.y;
    if (ArrivedAt(q)) {
      at = q;
      return true;
    }
    if (t >= d) return false;
    t = std::min(t + step, d);
    step *= 2.0f;
  }
  return false;
}

void NavMeshAgent::SearchPath() {
  pending_ = false;
  Vector3 pos = nextPosition();
  NavMeshSurface* surface = NavMeshSurface::FindContaining(pos);
  std::vector<Vector2> points;
  Vector2 start, goal;
  if (!surface) {
    ResetPath();
    return;
  }
  NavGrid& grid = surface->navGrid();
  // Both ends are looked up again because the grid may have been rebuilt since SetDestination
  // chose them.
  if (!grid.NearestWalkable(Flat(pos), start) || !grid.NearestWalkable(Flat(requested_), goal, start)) {
    ResetPath();
    return;
  }
  if (start.x != pos.x || start.y != pos.z) {
    // Standing inside an obstacle: step out to the nearest open ground.
    pos.x = start.x;
    pos.z = start.y;
    SetPosition(pos);
  }
  if (!grid.FindPath(start, goal, points)) {
    ResetPath();
    return;
  }
  corners_.clear();
  for (Vector2 p : points) corners_.push_back({p.x, pos.y, p.y});
  ComputeTails();
  // Corner 0 is where the agent stands, so walking starts toward corner 1.
  next_ = corners_.size() > 1 ? 1 : 0;
  pathBuild_ = surface->buildId();
  hasPath_ = true;
  remaining_ = ReportedRemaining(pos);
}

void NavMeshAgent::Update() {
  if (updatePosition) position_ = transform()->position();
  if (pending_) {
    SearchPath();
  } else if (hasPath_) {
    // Build numbers are shared by all surfaces, so crossing onto another surface also differs from
    // pathBuild_ and brings a new search.
    NavMeshSurface* surface = NavMeshSurface::FindContaining(nextPosition());
    if (!surface)
      ResetPath();
    else if (surface->buildId() != pathBuild_)
      SearchPath();
  }
  Walk(Time::deltaTime());
}

void NavMeshAgent::Walk(float dt) {
  velocity_ = {};
  if (!hasPath_) return;
  Vector3 pos = nextPosition();
  remaining_ = ReportedRemaining(pos);
  if (isStopped || ArrivedAt(pos) || next_ >= corners_.size()) return;
  // Taken before moving, so there is still a direction to face when the step ends on the last
  // corner.
  Vector3 heading = corners_[next_] - pos;
  heading.y = 0;
  heading = heading.normalized();

  float budget = std::max(speed, 0.0f) * dt;
  const bool moved = budget > 0.0f;
  bool arrived = false;
  // One step may pass several corners: with a budget of 0.35 and a corner 0.2 away, 0.15 is left
  // for the next leg.
  while (budget > 0.0f && next_ < corners_.size()) {
    Vector3 c = corners_[next_];
    float d = FlatDistance(pos, c);
    Vector3 at;
    if (StopOnLeg(pos, d, std::min(d, budget), at)) {
      pos = at;
      arrived = true;
      break;
    }
    // A leg of zero length is taken here too, which keeps d = 0 out of the division below.
    if (d <= budget) {
      pos.x = c.x;
      pos.z = c.z;
      budget -= d;
      ++next_;
    } else {
      pos.x += (c.x - pos.x) / d * budget;
      pos.z += (c.z - pos.z) / d * budget;
      budget = 0;
    }
  }
  if (moved) SetPosition(pos);

  remaining_ = ReportedRemaining(pos);
  arrived = arrived || ArrivedAt(pos);
  if (next_ < corners_.size()) {
    Vector3 ahead = corners_[next_] - pos;
    ahead.y = 0;
    if (ahead.sqrMagnitude() > 0.0f) heading = ahead.normalized();
  }
  // This is the nominal speed along the heading, not the distance covered over dt; it stays zero
  // in the step that arrives.
  if (!arrived) velocity_ = heading * std::max(speed, 0.0f);
  if (updateRotation) TurnToward(heading, dt);
}

// Turns by at most angularSpeed * dt: 120 degrees a second over 0.05 s allows 6, so a 90 degree
// turn is slerped by 6/90. An angle of 0 takes the first branch and is never a divisor.
void NavMeshAgent::TurnToward(Vector3 direction, float dt) {
  if (direction.sqrMagnitude() == 0.0f || dt <= 0.0f) return;
  Quaternion current = transform()->rotation();
  Quaternion wanted = Quaternion::LookRotation(direction);
  float angle = Quaternion::Angle(current, wanted);
  float step = std::max(angularSpeed, 0.0f) * dt;
  transform()->setRotation(angle <= step ? wanted : Quaternion::Slerp(current, wanted, step / angle));
}

}  // namespace engine
