// Path requests against the arena's graph.
#include "ai/PathSeeker.h"

#include "ai/ArenaPaths.h"

namespace game {
namespace {
const std::vector<eng::Vec2> kNoPath;
}

void PathSeeker::StartPath(eng::Vec2 from, eng::Vec2 to) {
  ArenaPaths* arena = ArenaPaths::Instance();
  hasGraph = arena != nullptr;
  if (hasGraph) query.Start(arena->Graph(), from, to);
}

bool PathSeeker::Step(int budget) {
  ArenaPaths* arena = ArenaPaths::Instance();
  // The graph went with its scene: the question has no answer any more.
  if (!arena) hasGraph = false;
  if (!hasGraph) return true;
  return query.Step(arena->Graph(), budget);
}

void PathSeeker::WaitForPath() {
  while (!Step(1 << 20)) {
  }
}

bool PathSeeker::IsDone() const { return !hasGraph || query.Done(); }

const std::vector<eng::Vec2>& PathSeeker::Waypoints() const { return hasGraph ? query.Waypoints() : kNoPath; }

}  // namespace game
