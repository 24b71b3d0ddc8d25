// A* over the walk graph, and the path's nodes turned into waypoints a walker can follow.
#include "platform/nav/NavQuery.h"

#include <algorithm>

namespace eng {
namespace {

bool Later(const std::pair<float, int>& a, const std::pair<float, int>& b) {
  // Ties broken by node so that every run of the same search takes the same path.
  return a.first > b.first || (a.first == b.first && a.second > b.second);
}

}  // namespace

void NavQuery::Start(const NavGraph& graph, Vec2 start, Vec2 end) {
  from = start;
  to = end;
  started = true;
  Restart(graph);
}

void NavQuery::Restart(const NavGraph& graph) {
  version = graph.Version();
  done = false;
  expanded = 0;
  waypoints.clear();
  open.clear();
  startNode = graph.NodeAt(from);
  goalNode = graph.NodeAt(to);
  if (startNode < 0 || goalNode < 0) {
    done = true;
    return;
  }
  const size_t n = static_cast<size_t>(graph.NodeCount());
  if (seen.size() < n) {
    // A moving arena's rebuilt graphs differ by a few nodes: room for half as many again
    // means the searches repeated every fraction of a second stop allocating after the first.
    // A path visits each node once at most and gives two waypoints per node at most (a
    // jump's top and its landing).
    if (seen.capacity() < n) {
      const size_t room = n + n / 2;
      seen.reserve(room);
      closed.reserve(room);
      cost.reserve(room);
      parent.reserve(room);
      nodes.reserve(room);
      open.reserve(room);
      waypoints.reserve(2 * room);
    }
    seen.resize(n, 0);
    closed.resize(n, 0);
    cost.resize(n, 0);
    parent.resize(n, -1);
  }
  if (++generation == 0) {
    // After four billion searches the stamps wrap: clear them once.
    std::fill(seen.begin(), seen.end(), 0);
    std::fill(closed.begin(), closed.end(), 0);
    generation = 1;
  }
  seen[startNode] = generation;
  cost[startNode] = 0;
  parent[startNode] = -1;
  open.push_back({(graph.NodePosition(startNode) - graph.NodePosition(goalNode)).Length(), startNode});
}

bool NavQuery::Step(const NavGraph& graph, int budget) {
  if (!started) return true;
  if (!done && graph.Version() != version) Restart(graph);
  const Vec2 goalAt = done ? Vec2{} : graph.NodePosition(goalNode);
  while (!done && budget-- > 0) {
    if (open.empty()) {
      done = true;  // every reachable node tried: no path
      break;
    }
    std::pop_heap(open.begin(), open.end(), Later);
    const int n = open.back().second;
    open.pop_back();
    if (closed[n] == generation) continue;
    closed[n] = generation;
    ++expanded;
    if (n == goalNode) {
      Finish(graph, n);
      break;
    }
    for (int e = graph.EdgeBegin(n); e < graph.EdgeEnd(n); ++e) {
      const int m = graph.EdgeTarget(e);
      if (closed[m] == generation) continue;
      const float g = cost[n] + graph.EdgeCost(e);
      if (seen[m] == generation && cost[m] <= g) continue;
      seen[m] = generation;
      cost[m] = g;
      parent[m] = n;
      // Straight-line distance never overestimates: every move costs at least its length.
      open.push_back({g + (graph.NodePosition(m) - goalAt).Length(), m});
      std::push_heap(open.begin(), open.end(), Later);
    }
  }
  return done;
}

void NavQuery::Finish(const NavGraph& graph, int goal) {
  done = true;
  nodes.clear();
  for (int n = goal; n >= 0; n = parent[n]) nodes.push_back(n);
  std::reverse(nodes.begin(), nodes.end());
  if (nodes.size() == 1) {
    waypoints.push_back(graph.NodePosition(goal));
    return;
  }
  for (size_t i = 1; i < nodes.size(); ++i) {
    const int a = nodes[i - 1], b = nodes[i];
    const int e = graph.FindEdge(a, b);
    const NavMove move = e >= 0 ? graph.EdgeMove(e) : NavMove::Run;
    if (move == NavMove::Run) {
      // A run goes on to the next waypoint without stopping: keep only where it ends.
      if (i + 1 < nodes.size()) {
        const int c = nodes[i + 1];
        const int next = graph.FindEdge(b, c);
        const bool sameWay =
            (graph.NodeColumn(b) - graph.NodeColumn(a)) * (graph.NodeColumn(c) - graph.NodeColumn(b)) > 0;
        if (next >= 0 && graph.EdgeMove(next) == NavMove::Run && sameWay) continue;
      }
    } else if (move == NavMove::Jump && graph.NodeRow(b) > graph.NodeRow(a)) {
      // The top of the rise, straight above the take-off: the walker jumps when its next
      // waypoint is above it, and steers onto the ledge from there.
      waypoints.push_back(graph.StandPosition(graph.NodeColumn(a), graph.NodeRow(b)));
    }
    waypoints.push_back(graph.NodePosition(b));
  }
}

}  // namespace eng
