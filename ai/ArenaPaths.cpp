// Rebuilding the arena's walk graph from its colliders.
#include "ai/ArenaPaths.h"

#include "ai/PathTuning.h"
#include "common/ArenaView.h"

namespace game {

eng::Bounds2D ArenaPaths::Area() const {
  if (area.max.x > area.min.x && area.max.y > area.min.y) return area;
  eng::Vec2 screen = ArenaView::HalfSize();
  if (screen.x <= 0) screen = ArenaView::Measure();
  // Without a camera to measure, the game's own view: 17.8 × 10 units.
  if (screen.x <= 0) screen = {8.9f, 5};
  const float m = PathTuning::Shared().margin;
  const eng::Vec2 half{screen.x + m, screen.y + m};
  return {-half, half};
}

bool ArenaPaths::Rescan(bool force) {
  const eng::Bounds2D where = Area();
  const bool changed = solids.Collect(where, groundMask);
  if (built && !changed && !force) return false;
  const PathTuning& t = PathTuning::Shared();
  // A piece that moved within its cells leaves the graph as it was.
  const bool rebuilt = graph.Build({where, t.cellSize}, t.walker, solids) || !built;
  built = true;
  if (rebuilt) ++builds;
  return rebuilt;
}

const eng::NavGraph& ArenaPaths::Graph() {
  if (!built) Rescan(true);
  return graph;
}

}  // namespace game
