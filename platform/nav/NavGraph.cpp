// Building the walk graph: rasterise the solids, find where a body stands, link the moves.
#include "platform/nav/NavGraph.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Above the grid is open sky: a body fits under it however tall it is.
constexpr int kOpenSky = 1 << 20;
// Jumps and falls cost a little more than their length, so a run is taken when it does as well.
constexpr float kJumpPenalty = 0.5f;
constexpr float kFallPenalty = 0.25f;

}  // namespace

bool NavGraph::Solid(int c, int r) const {
  // Beside the grid is a wall and below it nothing; both keep walkers inside the area.
  if (c < 0 || c >= cols) return true;
  if (r < 0 || r >= rows) return false;
  return solid[Index(c, r)] != 0;
}

void NavGraph::Build(const NavGridSpec& gridSpec, const NavWalker& who, const NavSolids& solids) {
  spec = gridSpec;
  walker = who;
  ++version;
  const float cs = std::max(spec.cellSize, 0.01f);
  spec.cellSize = cs;
  const Vec2 size = spec.area.Size();
  cols = std::clamp(static_cast<int>(std::ceil(size.x / cs)), 0, 4096);
  rows = std::clamp(static_cast<int>(std::ceil(size.y / cs)), 0, 4096);
  bodyCells = std::max(1, static_cast<int>(std::ceil(walker.height / cs - 1e-3f)));
  // Cells beside the centre one that the body overlaps.
  halfWidthCells = std::max(0, static_cast<int>(std::ceil((walker.width * 0.5f - cs * 0.5f) / cs - 1e-3f)));
  const int jumps = std::max(0, walker.jumps);
  riseCells = static_cast<int>(std::floor(walker.jumpHeight * static_cast<float>(jumps) / cs));
  jumpReachCells = jumps > 0 ? static_cast<int>(std::floor(walker.jumpReach * static_cast<float>(jumps) / cs)) : 0;
  fallReachCells = std::max(1, static_cast<int>(std::floor(walker.fallReach / cs)));

  solid.assign(static_cast<size_t>(cols) * rows, 0);
  // A cell is solid when a shape covers its centre or a point a third of a cell above or below
  // it, so a slab a third of a cell thick still blocks a row.
  for (size_t i = 0; i < solids.Count(); ++i) {
    const Bounds2D b = solids.BoundsOf(i);
    const int c0 = std::max(0, static_cast<int>(std::floor((b.min.x - spec.area.min.x) / cs)));
    const int c1 = std::min(cols - 1, static_cast<int>(std::floor((b.max.x - spec.area.min.x) / cs)));
    const int r0 = std::max(0, static_cast<int>(std::floor((b.min.y - spec.area.min.y) / cs)));
    const int r1 = std::min(rows - 1, static_cast<int>(std::floor((b.max.y - spec.area.min.y) / cs)));
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) {
        uint8_t& cell = solid[Index(c, r)];
        if (cell) continue;
        const Vec2 centre{spec.area.min.x + (c + 0.5f) * cs, spec.area.min.y + (r + 0.5f) * cs};
        if (solids.Contains(i, centre) || solids.Contains(i, centre + Vec2{0, cs / 3}) ||
            solids.Contains(i, centre - Vec2{0, cs / 3}))
          cell = 1;
      }
    }
  }

  bodyFree.assign(solid.size(), 0);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      bool free = true;
      for (int k = c - halfWidthCells; k <= c + halfWidthCells && free; ++k) free = !Solid(k, r);
      bodyFree[Index(c, r)] = free ? 1 : 0;
    }
  }
  clearAbove.assign(solid.size(), 0);
  wallAbove.assign(solid.size(), 0);
  for (int c = 0; c < cols; ++c) {
    int run = kOpenSky, wall = 0;
    for (int r = rows - 1; r >= 0; --r) {
      run = bodyFree[Index(c, r)] ? run + 1 : 0;
      clearAbove[Index(c, r)] = run;
      const bool touching = Solid(c - halfWidthCells - 1, r) || Solid(c + halfWidthCells + 1, r);
      // The grid's own sides are no wall to climb.
      const bool inside = c - halfWidthCells - 1 >= 0 && c + halfWidthCells + 1 < cols;
      wall = touching && inside && bodyFree[Index(c, r)] ? wall + 1 : 0;
      wallAbove[Index(c, r)] = wall;
    }
  }
  blockedPrefix.assign(static_cast<size_t>(rows) * (cols + 1), 0);
  for (int r = 0; r < rows; ++r) {
    int* row = &blockedPrefix[static_cast<size_t>(r) * (cols + 1)];
    for (int c = 0; c < cols; ++c) row[c + 1] = row[c] + (BodyFits(c, r) ? 0 : 1);
  }

  nodeOfCell.assign(solid.size(), -1);
  nodeCell.clear();
  columnStart.assign(static_cast<size_t>(cols) + 1, 0);
  columnNodes.clear();
  // Column by column, bottom up: nodes come sorted by column, and within one by height.
  for (int c = 0; c < cols; ++c) {
    columnStart[c] = static_cast<int>(columnNodes.size());
    for (int r = 1; r < rows; ++r) {
      if (!Solid(c, r - 1) || !BodyFits(c, r)) continue;
      nodeOfCell[Index(c, r)] = static_cast<int>(nodeCell.size());
      columnNodes.push_back(static_cast<int>(nodeCell.size()));
      nodeCell.push_back(Index(c, r));
    }
  }
  columnStart[cols] = static_cast<int>(columnNodes.size());

  edgeStart.assign(nodeCell.size() + 1, 0);
  edgeTo.clear();
  edgeCost.clear();
  edgeMove.clear();
  for (int n = 0; n < NodeCount(); ++n) {
    edgeStart[n] = EdgeCount();
    AddEdgesFrom(n);
  }
  edgeStart[NodeCount()] = EdgeCount();
}

bool NavGraph::RowClear(int r, int c0, int c1) const {
  if (c0 > c1) std::swap(c0, c1);
  if (r < 0 || r >= rows || c0 < 0 || c1 >= cols) return false;
  const int* row = &blockedPrefix[static_cast<size_t>(r) * (cols + 1)];
  return row[c1 + 1] - row[c0] == 0;
}

void NavGraph::AddEdgesFrom(int node) {
  const int ax = NodeColumn(node), ay = NodeRow(node);
  const float cs = spec.cellSize;
  const int reach = std::max(jumpReachCells, fallReachCells);
  const auto add = [&](int to, NavMove move, float cost) {
    edgeTo.push_back(to);
    edgeMove.push_back(move);
    edgeCost.push_back(cost);
  };
  for (int bx = std::max(0, ax - reach); bx <= std::min(cols - 1, ax + reach); ++bx) {
    const int dx = bx - ax, adx = std::abs(dx);
    for (int k = columnStart[bx]; k < columnStart[bx + 1]; ++k) {
      const int to = columnNodes[k];
      if (to == node) continue;
      const int by = NodeRow(to), dy = by - ay;
      const float length = cs * std::sqrt(static_cast<float>(dx * dx + dy * dy));
      if (dy == 0 && adx == 1) {
        add(to, NavMove::Run, cs);
      } else if (dy >= 0) {
        // Up (or level over a gap): straight up in its own column, then sideways at the top.
        // A wall beside the take-off carries the walker up as far as it goes, then a jump more.
        const int climb = walker.wallClimb ? wallAbove[Index(ax, ay)] : 0;
        if (dy > riseCells + climb || adx > jumpReachCells) continue;
        if (dy == 0) {
          // Level ground all the way is a run, not a jump.
          bool flat = true;
          for (int c = std::min(ax, bx) + 1; c < std::max(ax, bx) && flat; ++c) flat = nodeOfCell[Index(c, ay)] >= 0;
          if (flat) continue;
        }
        if (clearAbove[Index(ax, ay)] < dy + bodyCells || !RowClear(by, ax, bx)) continue;
        add(to, NavMove::Jump, length + kJumpPenalty);
      } else {
        // Down: sideways off the edge at its own height, then straight down onto the landing.
        if (adx == 0 || adx > fallReachCells) continue;
        if (!RowClear(ay, ax, bx) || clearAbove[Index(bx, by)] < -dy + bodyCells) continue;
        add(to, NavMove::Fall, length + kFallPenalty);
      }
    }
  }
}

int NavGraph::FindEdge(int from, int to) const {
  for (int e = EdgeBegin(from); e < EdgeEnd(from); ++e) {
    if (edgeTo[e] == to) return e;
  }
  return -1;
}

Vec2 NavGraph::StandPosition(int c, int r) const {
  const float cs = spec.cellSize;
  return {spec.area.min.x + (c + 0.5f) * cs, spec.area.min.y + r * cs + walker.standHeight};
}

Vec2 NavGraph::NodePosition(int node) const { return StandPosition(NodeColumn(node), NodeRow(node)); }

int NavGraph::NodeAt(Vec2 p) const {
  if (Empty()) return -1;
  const float cs = spec.cellSize;
  const Vec2 foot{p.x, p.y - walker.standHeight};
  const int c = std::clamp(static_cast<int>(std::floor((foot.x - spec.area.min.x) / cs)), 0, cols - 1);
  // A foot a little into the ground still stands on it.
  const int r = static_cast<int>(std::floor((foot.y - spec.area.min.y) / cs)) + 2;
  const auto highestBelow = [&](int column) {
    int best = -1;
    for (int k = columnStart[column]; k < columnStart[column + 1]; ++k) {
      if (NodeRow(columnNodes[k]) <= r) best = columnNodes[k];
    }
    return best;
  };
  for (int d = 0; d < cols; ++d) {
    if (c - d < 0 && c + d >= cols) break;
    if (c - d >= 0) {
      if (int n = highestBelow(c - d); n >= 0) return n;
    }
    if (d > 0 && c + d < cols) {
      if (int n = highestBelow(c + d); n >= 0) return n;
    }
  }
  // Below every floor: the nearest place to stand.
  int best = 0;
  float bestDistance = (NodePosition(0) - p).SqrLength();
  for (int n = 1; n < NodeCount(); ++n) {
    const float d = (NodePosition(n) - p).SqrLength();
    if (d < bestDistance) {
      best = n;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace eng
