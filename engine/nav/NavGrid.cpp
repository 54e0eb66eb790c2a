#include "engine/nav/NavGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kSqrt2 = 1.41421356f;

// Octile distance in cells: the cost of the best unobstructed 8-neighbour route.
float Octile(int dx, int dz) {
  dx = std::abs(dx);
  dz = std::abs(dz);
  return static_cast<float>(std::max(dx, dz)) + (kSqrt2 - 1.0f) * static_cast<float>(std::min(dx, dz));
}

// Heap order: lowest f on top; among equal f the deeper node, which keeps
// searches in open ground close to the straight line; then the lower cell
// index, so the order never rests on the heap's handling of equal keys.
bool Later(float fa, float ga, int32_t ca, float fb, float gb, int32_t cb) {
  if (fa != fb) return fa > fb;
  if (ga != gb) return ga < gb;
  return ca > cb;
}

// A cell index from a float, kept within one past either end of `count` so
// that far-off or broken coordinates never overflow the conversion.
int CellIndex(float v, int count) {
  if (std::isnan(v)) return -1;
  return static_cast<int>(std::clamp(v, -1.0f, static_cast<float>(count)));
}

}  // namespace

void NavGrid::Reset(Rect area, float cellSize) {
  area_ = area;
  cell_ = cellSize;
  width_ = height_ = 0;
  if (cellSize > 0.0f && area.width > 0.0f && area.height > 0.0f) {
    // A hair under whole cells, so 66 / 0.5 is 132 cells and not 133.
    width_ = std::max(1, static_cast<int>(std::ceil(area.width / cellSize - 1e-4f)));
    height_ = std::max(1, static_cast<int>(std::ceil(area.height / cellSize - 1e-4f)));
  }
  size_t n = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  blocked_.assign(n, 0);
  region_.assign(n, 0);
  cost_.assign(n, 0.0f);
  parent_.assign(n, -1);
  stamp_.assign(n, 0);
  closed_.assign(n, 0);
  search_ = 0;
}

void NavGrid::Block(float minX, float minZ, float maxX, float maxZ) {
  if (empty()) return;
  // Cells whose centre x0 + (i + 0.5) s lies in [minX, maxX] (and the same in z).
  int i0 = CellIndex(std::ceil((minX - area_.x) / cell_ - 0.5f), width_);
  int i1 = CellIndex(std::floor((maxX - area_.x) / cell_ - 0.5f), width_);
  int j0 = CellIndex(std::ceil((minZ - area_.y) / cell_ - 0.5f), height_);
  int j1 = CellIndex(std::floor((maxZ - area_.y) / cell_ - 0.5f), height_);
  for (int j = std::max(j0, 0); j <= std::min(j1, height_ - 1); ++j)
    for (int i = std::max(i0, 0); i <= std::min(i1, width_ - 1); ++i) blocked_[static_cast<size_t>(Index(i, j))] = 1;
}

void NavGrid::LabelRegions() {
  std::fill(region_.begin(), region_.end(), -1);
  // Diagonal steps need both side cells, so regions are the 4-connected ones.
  std::vector<int32_t> stack;
  int next = 0;
  for (int start = 0; start < width_ * height_; ++start) {
    if (blocked_[static_cast<size_t>(start)] || region_[static_cast<size_t>(start)] >= 0) continue;
    region_[static_cast<size_t>(start)] = next;
    stack.assign(1, start);
    while (!stack.empty()) {
      int c = stack.back();
      stack.pop_back();
      int x = c % width_, z = c / width_;
      const int nx[4] = {x + 1, x - 1, x, x};
      const int nz[4] = {z, z, z + 1, z - 1};
      for (int k = 0; k < 4; ++k) {
        if (!Walkable(nx[k], nz[k])) continue;
        size_t n = static_cast<size_t>(Index(nx[k], nz[k]));
        if (region_[n] >= 0) continue;
        region_[n] = next;
        stack.push_back(static_cast<int32_t>(n));
      }
    }
    ++next;
  }
}

Vector2Int NavGrid::CellAt(Vector2 p) const {
  int x = CellIndex(std::floor((p.x - area_.x) / cell_), width_);
  int z = CellIndex(std::floor((p.y - area_.y) / cell_), height_);
  return {std::clamp(x, 0, std::max(width_ - 1, 0)), std::clamp(z, 0, std::max(height_ - 1, 0))};
}

Vector2 NavGrid::CellCenter(Vector2Int c) const {
  return {area_.x + (static_cast<float>(c.x) + 0.5f) * cell_, area_.y + (static_cast<float>(c.y) + 0.5f) * cell_};
}

bool NavGrid::IsWalkable(Vector2Int c) const { return Walkable(c.x, c.y); }

int NavGrid::RegionOf(Vector2Int c) const {
  return Walkable(c.x, c.y) ? region_[static_cast<size_t>(Index(c.x, c.y))] : -1;
}

bool NavGrid::NearestWalkable(Vector2 p, Vector2& out, Vector2 toward) const {
  if (empty()) return false;
  // Just inside the edges, so the point maps back to the cell it was put in.
  const float inset = cell_ * 1e-3f;
  auto clampInto = [&](Vector2 q, float x0, float z0, float x1, float z1) {
    return Vector2{std::clamp(q.x, x0 + inset, x1 - inset), std::clamp(q.y, z0 + inset, z1 - inset)};
  };
  Vector2 q = clampInto(p, area_.x, area_.y, area_.x + static_cast<float>(width_) * cell_,
                        area_.y + static_cast<float>(height_) * cell_);
  Vector2Int c = CellAt(q);
  if (Walkable(c.x, c.y)) {
    out = q;
    return true;
  }
  // Distances this close are one tie: a point on a cell edge or an
  // obstacle's centre is as near to either side within float error.
  const float tie = cell_ * 1e-4f;
  auto pointIn = [&](Vector2Int cell) {
    float x0 = area_.x + static_cast<float>(cell.x) * cell_, z0 = area_.y + static_cast<float>(cell.y) * cell_;
    return clampInto(q, x0, z0, x0 + cell_, z0 + cell_);
  };
  auto sqr = [](Vector2 a, Vector2 b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); };
  // Rings of growing radius around the cell; a cell on ring r is at least
  // (r - 1) cells away, so the search ends once that passes the best found.
  float best = std::numeric_limits<float>::infinity();
  Vector2 bestPoint;
  bool found = false;
  const int maxRing = std::max(width_, height_);
  for (int r = 1; r <= maxRing; ++r) {
    if (static_cast<float>(r - 1) * cell_ > best + tie) break;
    for (int dz = -r; dz <= r; ++dz) {
      const bool edgeRow = dz == -r || dz == r;
      for (int dx = -r; dx <= r; dx += edgeRow ? 1 : 2 * r) {
        int x = c.x + dx, z = c.y + dz;
        if (!Walkable(x, z)) continue;
        float x0 = area_.x + static_cast<float>(x) * cell_, z0 = area_.y + static_cast<float>(z) * cell_;
        float ex = std::max({x0 - q.x, 0.0f, q.x - (x0 + cell_)});
        float ez = std::max({z0 - q.y, 0.0f, q.y - (z0 + cell_)});
        float d = std::sqrt(ex * ex + ez * ez);
        if (d > best + tie) continue;
        Vector2 point = pointIn({x, z});
        if (d < best - tie || sqr(point, toward) < sqr(bestPoint, toward)) {
          best = std::min(best, d);
          bestPoint = point;
          found = true;
        }
      }
    }
  }
  if (!found) return false;
  out = bestPoint;
  return true;
}

bool NavGrid::LineOfSight(Vector2 a, Vector2 b) const {
  if (empty()) return false;
  // Cell by cell along the segment (t from 0 at a to 1 at b).
  Vector2 ga{(a.x - area_.x) / cell_, (a.y - area_.y) / cell_};
  Vector2 gb{(b.x - area_.x) / cell_, (b.y - area_.y) / cell_};
  Vector2Int c = CellAt(a), last = CellAt(b);
  const float dx = gb.x - ga.x, dz = gb.y - ga.y;
  const int stepX = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
  const int stepZ = dz > 0 ? 1 : (dz < 0 ? -1 : 0);
  const float inf = std::numeric_limits<float>::infinity();
  const float deltaX = stepX ? 1.0f / std::fabs(dx) : inf;
  const float deltaZ = stepZ ? 1.0f / std::fabs(dz) : inf;
  float tx = stepX > 0 ? (static_cast<float>(c.x + 1) - ga.x) / dx
                       : (stepX < 0 ? (ga.x - static_cast<float>(c.x)) / -dx : inf);
  float tz = stepZ > 0 ? (static_cast<float>(c.y + 1) - ga.y) / dz
                       : (stepZ < 0 ? (ga.y - static_cast<float>(c.y)) / -dz : inf);
  // Never more cells than the two end cells are apart, and a few for rounding.
  int guard = std::abs(last.x - c.x) + std::abs(last.y - c.y) + 4;
  for (; guard > 0; --guard) {
    if (!Walkable(c.x, c.y)) return false;
    // The segment ends in this cell (or on its edge).
    if (std::min(tx, tz) >= 1.0f - 1e-6f) return true;
    if (std::fabs(tx - tz) < 1e-5f) {
      // Through a corner: both cells beside it must be open.
      if (!Walkable(c.x + stepX, c.y) || !Walkable(c.x, c.y + stepZ)) return false;
      c.x += stepX;
      c.y += stepZ;
      tx += deltaX;
      tz += deltaZ;
    } else if (tx < tz) {
      c.x += stepX;
      tx += deltaX;
    } else {
      c.y += stepZ;
      tz += deltaZ;
    }
  }
  return false;
}

bool NavGrid::FindPath(Vector2 from, Vector2 to, std::vector<Vector2>& corners) {
  corners.clear();
  Vector2Int sc = CellAt(from), gc = CellAt(to);
  int region = RegionOf(sc);
  if (region < 0 || region != RegionOf(gc)) return false;
  if (sc == gc || LineOfSight(from, to)) {
    corners = {from, to};
    return true;
  }
  int start = Index(sc.x, sc.y), goal = Index(gc.x, gc.y);
  if (!SearchCells(start, goal)) return false;

  // The cells from start to goal; the end points stand in for their cells' centres.
  cells_.clear();
  for (int c = goal; c != -1; c = parent_[static_cast<size_t>(c)]) cells_.push_back(c);
  std::reverse(cells_.begin(), cells_.end());
  auto point = [&](size_t i) {
    if (i == 0) return from;
    if (i + 1 == cells_.size()) return to;
    int c = cells_[i];
    return CellCenter({c % width_, c / width_});
  };

  corners.push_back(from);
  Vector2 anchor = from;
  for (size_t i = 2; i < cells_.size(); ++i) {
    if (LineOfSight(anchor, point(i))) continue;
    anchor = point(i - 1);
    corners.push_back(anchor);
  }
  corners.push_back(to);
  return true;
}

bool NavGrid::SearchCells(int start, int goal) {
  if (++search_ == 0) {
    // The stamp wrapped: old stamps could look current.
    std::fill(stamp_.begin(), stamp_.end(), 0);
    std::fill(closed_.begin(), closed_.end(), 0);
    search_ = 1;
  }
  const uint32_t s = search_;
  ++searches_;
  const int gx = goal % width_, gz = goal / width_;
  auto h = [&](int c) { return Octile(c % width_ - gx, c / width_ - gz); };
  auto later = [](const Open& a, const Open& b) { return Later(a.f, a.g, a.cell, b.f, b.g, b.cell); };

  heap_.clear();
  cost_[static_cast<size_t>(start)] = 0;
  parent_[static_cast<size_t>(start)] = -1;
  stamp_[static_cast<size_t>(start)] = s;
  heap_.push_back({h(start), 0, start});
  static constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
  static constexpr int kDz[8] = {0, 0, 1, -1, 1, -1, 1, -1};
  while (!heap_.empty()) {
    std::pop_heap(heap_.begin(), heap_.end(), later);
    Open top = heap_.back();
    heap_.pop_back();
    size_t ci = static_cast<size_t>(top.cell);
    if (closed_[ci] == s || top.g > cost_[ci]) continue;  // a stale entry
    closed_[ci] = s;
    if (top.cell == goal) return true;
    int x = top.cell % width_, z = top.cell / width_;
    for (int k = 0; k < 8; ++k) {
      int nx = x + kDx[k], nz = z + kDz[k];
      if (!Walkable(nx, nz)) continue;
      if (k >= 4 && (!Walkable(nx, z) || !Walkable(x, nz))) continue;
      int n = Index(nx, nz);
      size_t ni = static_cast<size_t>(n);
      if (closed_[ni] == s) continue;
      float g = top.g + (k >= 4 ? kSqrt2 : 1.0f);
      if (stamp_[ni] == s && g >= cost_[ni]) continue;
      stamp_[ni] = s;
      cost_[ni] = g;
      parent_[ni] = top.cell;
      heap_.push_back({g + h(n), g, n});
      std::push_heap(heap_.begin(), heap_.end(), later);
    }
  }
  return false;
}

}  // namespace engine
