// One path search over a NavGraph (A*), run in slices so a caller may spread it over frames or
// finish it at once. Its storage is kept between searches, so steady use allocates nothing.
#pragma once
#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/nav/NavGraph.h"

namespace eng {

class NavQuery {
 public:
  // Begins a search from the node under `from` to the node under `to`. An empty graph ends it
  // at once with no path.
  void Start(const NavGraph& graph, Vec2 from, Vec2 to);
  // Expands at most `budget` nodes; true once the search has ended, with or without a path. A
  // graph rebuilt since Start makes the search start over on the new one. The graph is passed
  // each time rather than kept, so a query never holds on to a graph that has gone.
  bool Step(const NavGraph& graph, int budget);
  // Runs the search to its end within this call.
  void Complete(const NavGraph& graph) { Step(graph, INT_MAX); }

  bool Started() const { return started; }
  bool Done() const { return done; }
  bool Found() const { return done && !waypoints.empty(); }
  // Where to go, the next point first: the walker's reference point at each place where the
  // move changes (the top of a jump, the end of a run, a landing). Empty when there is no path.
  const std::vector<Vec2>& Waypoints() const { return waypoints; }
  // Nodes taken off the open list by the last search, for benchmarks and tests.
  int Expanded() const { return expanded; }

 private:
  void Restart(const NavGraph& graph);
  void Finish(const NavGraph& graph, int goal);

  Vec2 from, to;
  uint64_t version = 0;
  bool started = false;
  bool done = false;
  int startNode = -1, goalNode = -1;
  int expanded = 0;
  uint32_t generation = 0;
  std::vector<uint32_t> seen;  // generation in which each node's cost was set
  std::vector<uint32_t> closed;
  std::vector<float> cost;
  std::vector<int> parent;
  std::vector<std::pair<float, int>> open;  // a heap, lowest estimate first
  std::vector<int> nodes;                   // scratch: the path's nodes, goal first
  std::vector<Vec2> waypoints;
};

}  // namespace eng
