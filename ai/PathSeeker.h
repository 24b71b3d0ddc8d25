// The path requester on a fighter: asks the arena's walk graph for a way from one point to
// another. A request may be stepped over frames or waited for at once; the answer stays until
// the next request.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector.h"
#include "platform/nav/NavQuery.h"

namespace game {

class PathSeeker : public eng::Component {
 public:
  // Begins a search on the scene's arena graph; with none the answer is an empty path.
  void StartPath(eng::Vec2 from, eng::Vec2 to);
  // Expands at most `budget` nodes this frame; true once the answer is ready.
  bool Step(int budget);
  // Finishes the search within this call: the arena graphs are small enough.
  void WaitForPath();
  bool IsDone() const;
  // The answer's waypoints, the next one first; empty when there is no way.
  const std::vector<eng::Vec2>& Waypoints() const;

 private:
  eng::NavQuery query;
  bool hasGraph = false;
};

}  // namespace game
