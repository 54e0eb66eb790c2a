// The walkable cells of a navigation surface and the path search over them.
//
// The grid covers a rectangle of the x/z plane; points are Vector2 (x, z).
// Cell (i, j) spans [x0 + i*s, x0 + (i+1)*s) by [z0 + j*s, z0 + (j+1)*s).
// Paths are found by A* over cells (8 neighbours; a diagonal step needs both
// cells beside it walkable, so paths never cut a blocked corner), then pulled
// straight: a corner is kept only where the straight line past it would cross
// a blocked cell. Two points in clear line give a two-corner path without a
// search. Ties in the search are broken by a fixed order (f, then depth, then
// cell index), so the same calls give the same paths. The search buffers are kept between searches, so a search
// allocates nothing once the grid has been used.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class NavGrid {
 public:
  // All cells walkable. An empty area or a cell size <= 0 gives no cells.
  void Reset(Rect area, float cellSize);
  // Blocks the cells whose centres lie inside the rectangle.
  void Block(float minX, float minZ, float maxX, float maxZ);
  // Labels the connected walkable regions; call after the last Block.
  void LabelRegions();

  bool empty() const { return width_ == 0 || height_ == 0; }
  int width() const { return width_; }
  int height() const { return height_; }
  float cellSize() const { return cell_; }
  Rect area() const { return area_; }

  // The cell under a point; points outside the grid give the nearest cell.
  Vector2Int CellAt(Vector2 p) const;
  Vector2 CellCenter(Vector2Int c) const;
  bool IsWalkable(Vector2Int c) const;
  // The region of a walkable cell (cells of one region reach each other), or -1.
  int RegionOf(Vector2Int c) const;

  // The point itself when it lies on a walkable cell; otherwise the nearest
  // point of the nearest walkable cell (points outside are taken into the
  // grid first). False when no cell is walkable. Of points equally near, the
  // one nearest `toward` (an agent picking its way into an obstacle), then
  // the first in a fixed scan order.
  [[nodiscard]] bool NearestWalkable(Vector2 p, Vector2& out) const { return NearestWalkable(p, out, p); }
  [[nodiscard]] bool NearestWalkable(Vector2 p, Vector2& out, Vector2 toward) const;
  // True when the segment crosses only walkable cells (through a shared
  // corner both side cells must be walkable).
  bool LineOfSight(Vector2 a, Vector2 b) const;
  // The corners of a path from `from` to `to`, both included; false when
  // either point is on a blocked cell or they are in different regions.
  [[nodiscard]] bool FindPath(Vector2 from, Vector2 to, std::vector<Vector2>& corners);
  // How many cell searches (A*) have run since the grid was made: paths in
  // clear line cost none.
  uint64_t searches() const { return searches_; }

 private:
  int Index(int x, int z) const { return z * width_ + x; }
  bool Walkable(int x, int z) const {
    return x >= 0 && z >= 0 && x < width_ && z < height_ && !blocked_[static_cast<size_t>(Index(x, z))];
  }
  bool SearchCells(int start, int goal);

  Rect area_;
  float cell_ = 0.5f;
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> blocked_;
  std::vector<int32_t> region_;
  // A* state, valid where stamp_ equals the current search's stamp.
  std::vector<float> cost_;
  std::vector<int32_t> parent_;
  std::vector<uint32_t> stamp_;
  std::vector<uint32_t> closed_;
  uint32_t search_ = 0;
  uint64_t searches_ = 0;
  struct Open {
    float f, g;
    int32_t cell;
  };
  std::vector<Open> heap_;
  std::vector<int32_t> cells_;
};

}  // namespace engine
