// Building the walk graph: rasterise the solids, find where a body stands, link the moves.
#include "platform/nav/NavGraph.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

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

bool NavGraph::SameGrid(const NavGridSpec& s, const NavWalker& w) const {
  const NavWalker& o = walker;
  return built && s.cellSize == spec.cellSize && s.area.min.x == spec.area.min.x && s.area.min.y == spec.area.min.y &&
         s.area.max.x == spec.area.max.x && s.area.max.y == spec.area.max.y && w.height == o.height &&
         w.width == o.width && w.jumpHeight == o.jumpHeight && w.jumps == o.jumps && w.jumpReach == o.jumpReach &&
         w.fallReach == o.fallReach && w.standHeight == o.standHeight && w.wallClimb == o.wallClimb;
}

bool NavGraph::Build(const NavGridSpec& gridSpec, const NavWalker& who, const NavSolids& solids) {
  NavGridSpec asked = gridSpec;
  asked.cellSize = std::max(asked.cellSize, 0.01f);
  const bool again = SameGrid(asked, who);
  if (!again) {
    spec = asked;
    walker = who;
    const float cs = spec.cellSize;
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
  }

  lastSolid.swap(solid);
  Rasterize(solids, again);
  if (again && solid == lastSolid) return false;
  ++version;
  built = true;

  // The columns whose cells changed; everything else is worked out again only within reach of
  // one of them (a node's edges read the cells up to a move's reach and a body's width away).
  changedColumn.assign(static_cast<size_t>(cols), again ? 0 : 1);
  if (again) {
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) {
        if (solid[Index(c, r)] != lastSolid[Index(c, r)]) changedColumn[c] = 1;
      }
    }
  }
  changedBefore.assign(static_cast<size_t>(cols) + 1, 0);
  for (int c = 0; c < cols; ++c) changedBefore[c + 1] = changedBefore[c] + changedColumn[c];
  const auto changedNear = [&](int c, int within) {
    const int lo = std::max(0, c - within), hi = std::min(cols - 1, c + within);
    return lo <= hi && changedBefore[hi + 1] - changedBefore[lo] > 0;
  };
  redoColumn.assign(static_cast<size_t>(cols), 1);
  if (again) {
    for (int c = 0; c < cols; ++c) redoColumn[c] = changedNear(c, halfWidthCells + 1) ? 1 : 0;
  }
  Derive(again);

  if (again) {
    oldNodeCell.swap(nodeCell);
    oldColumnStart.swap(columnStart);
    oldEdgeStart.swap(edgeStart);
    oldEdgeTo.swap(edgeTo);
    oldEdgeCost.swap(edgeCost);
    oldEdgeMove.swap(edgeMove);
  }
  FindNodes();

  const int reachColumns = std::max(jumpReachCells, fallReachCells) + halfWidthCells + 1;
  edgeStart.assign(nodeCell.size() + 1, 0);
  edgeTo.clear();
  edgeCost.clear();
  edgeMove.clear();
  for (int c = 0; c < cols; ++c) {
    const bool redo = !again || changedNear(c, reachColumns);
    // A column out of reach of every change has the same nodes as before, in the same order.
    const int shift = redo ? 0 : columnStart[c] - oldColumnStart[c];
    for (int n = columnStart[c]; n < columnStart[c + 1]; ++n) {
      edgeStart[n] = EdgeCount();
      if (redo) {
        AddEdgesFrom(n);
      } else {
        CarryEdges(n - shift);
      }
    }
  }
  edgeStart[NodeCount()] = EdgeCount();
  return true;
}

void NavGraph::Rasterize(const NavSolids& solids, bool reuse) {
  solid.assign(static_cast<size_t>(cols) * rows, 0);
  nextRaster.clear();
  nextRasterCells.clear();
  size_t cursor = 0;  // solids come in the same order build after build: look there first
  for (size_t i = 0; i < solids.Count(); ++i) {
    const NavStamp stamp = solids.Stamp(i);
    const Raster* kept = nullptr;
    if (reuse && stamp.identity != 0) {
      for (size_t k = 0; k < raster.size(); ++k) {
        const Raster& r = raster[(cursor + k) % raster.size()];
        if (r.stamp.identity != stamp.identity) continue;
        if (r.stamp.version == stamp.version) kept = &r;
        cursor = (cursor + k + 1) % raster.size();
        break;
      }
    }
    Raster out{stamp, nextRasterCells.size(), 0};
    if (kept) {
      const auto from = rasterCells.begin() + static_cast<std::ptrdiff_t>(kept->first);
      nextRasterCells.insert(nextRasterCells.end(), from, from + static_cast<std::ptrdiff_t>(kept->count));
    } else {
      RasterizeShape(solids, i);
    }
    out.count = nextRasterCells.size() - out.first;
    for (size_t k = out.first; k < nextRasterCells.size(); ++k) solid[nextRasterCells[k]] = 1;
    if (stamp.identity != 0) nextRaster.push_back(out);
  }
  raster.swap(nextRaster);
  rasterCells.swap(nextRasterCells);
}

void NavGraph::RasterizeShape(const NavSolids& solids, size_t i) {
  // A cell is solid when a shape covers its centre or a point a third of a cell above or below
  // it, so a slab a third of a cell thick still blocks a row.
  const float cs = spec.cellSize;
  const Bounds2D b = solids.BoundsOf(i);
  const int c0 = std::max(0, static_cast<int>(std::floor((b.min.x - spec.area.min.x) / cs)));
  const int c1 = std::min(cols - 1, static_cast<int>(std::floor((b.max.x - spec.area.min.x) / cs)));
  const int r0 = std::max(0, static_cast<int>(std::floor((b.min.y - spec.area.min.y) / cs)));
  const int r1 = std::min(rows - 1, static_cast<int>(std::floor((b.max.y - spec.area.min.y) / cs)));
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      const Vec2 centre{spec.area.min.x + (c + 0.5f) * cs, spec.area.min.y + (r + 0.5f) * cs};
      if (solids.Contains(i, centre) || solids.Contains(i, centre + Vec2{0, cs / 3}) ||
          solids.Contains(i, centre - Vec2{0, cs / 3}))
        nextRasterCells.push_back(Index(c, r));
    }
  }
}

void NavGraph::Derive(bool partial) {
  if (!partial) {
    bodyFree.assign(solid.size(), 0);
    clearAbove.assign(solid.size(), 0);
    wallAbove.assign(solid.size(), 0);
  }
  for (int c = 0; c < cols; ++c) {
    if (!redoColumn[c]) continue;
    for (int r = 0; r < rows; ++r) {
      bool free = true;
      for (int k = c - halfWidthCells; k <= c + halfWidthCells && free; ++k) free = !Solid(k, r);
      bodyFree[Index(c, r)] = free ? 1 : 0;
    }
  }
  for (int c = 0; c < cols; ++c) {
    if (!redoColumn[c]) continue;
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
}

void NavGraph::FindNodes() {
  nodeOfCell.assign(solid.size(), -1);
  nodeCell.clear();
  columnStart.assign(static_cast<size_t>(cols) + 1, 0);
  // Column by column, bottom up: nodes come sorted by column, and within one by height.
  for (int c = 0; c < cols; ++c) {
    columnStart[c] = NodeCount();
    for (int r = 1; r < rows; ++r) {
      if (!Solid(c, r - 1) || !BodyFits(c, r)) continue;
      nodeOfCell[Index(c, r)] = static_cast<int>(nodeCell.size());
      nodeCell.push_back(Index(c, r));
    }
  }
  columnStart[cols] = NodeCount();
}

void NavGraph::CarryEdges(int oldNode) {
  for (int e = oldEdgeStart[oldNode]; e < oldEdgeStart[oldNode + 1]; ++e) {
    const int target = oldEdgeTo[e];
    const int column = oldNodeCell[target] % cols;
    edgeTo.push_back(target + columnStart[column] - oldColumnStart[column]);
    edgeMove.push_back(oldEdgeMove[e]);
    edgeCost.push_back(oldEdgeCost[e]);
  }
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
  // A wall beside the take-off carries the walker up as far as it goes, then a jump more.
  const int rise = riseCells + (walker.wallClimb ? wallAbove[Index(ax, ay)] : 0);
  const int headroom = clearAbove[Index(ax, ay)];
  const auto add = [&](int to, NavMove move, float cost) {
    edgeTo.push_back(to);
    edgeMove.push_back(move);
    edgeCost.push_back(cost);
  };
  const auto length = [&](int dx, int dy) { return cs * std::sqrt(static_cast<float>(dx * dx + dy * dy)); };
  for (int bx = std::max(0, ax - reach); bx <= std::min(cols - 1, ax + reach); ++bx) {
    const int dx = bx - ax, adx = std::abs(dx);
    // A column's nodes come bottom up, so once one is out of reach above, so is the rest.
    for (int to = columnStart[bx]; to < columnStart[bx + 1]; ++to) {
      if (to == node) continue;
      const int by = NodeRow(to), dy = by - ay;
      if (dy == 0 && adx == 1) {
        add(to, NavMove::Run, cs);
      } else if (dy >= 0) {
        // Up (or level over a gap): straight up in its own column, then sideways at the top.
        if (dy > rise || adx > jumpReachCells) break;
        if (dy == 0) {
          // Level ground all the way is a run, not a jump.
          bool flat = true;
          for (int c = std::min(ax, bx) + 1; c < std::max(ax, bx) && flat; ++c) flat = nodeOfCell[Index(c, ay)] >= 0;
          if (flat) continue;
        }
        if (headroom < dy + bodyCells || !RowClear(by, ax, bx)) continue;
        add(to, NavMove::Jump, length(dx, dy) + kJumpPenalty);
      } else {
        // Down: sideways off the edge at its own height, then straight down onto the landing.
        if (adx == 0 || adx > fallReachCells) continue;
        if (!RowClear(ay, ax, bx) || clearAbove[Index(bx, by)] < -dy + bodyCells) continue;
        add(to, NavMove::Fall, length(dx, dy) + kFallPenalty);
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
      if (NodeRow(k) <= r) best = k;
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
