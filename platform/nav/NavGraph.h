// A walk graph for side-on walkers over a grid of cells: the nodes are the cells a walker can
// stand in (free cells with solid ground below and room for its body above); the edges are the
// moves it can make between them: a run to the next cell, a jump up onto a ledge within its jump
// height and reach, a jump across a gap, a fall off an edge.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/nav/NavSolids.h"

namespace eng {

// What the walker can do, in world units.
struct NavWalker {
  float height = 1.8f;      // room its body needs above the ground
  float width = 0.5f;       // room its body needs side to side
  float jumpHeight = 2.5f;  // rise of one jump
  int jumps = 1;            // jumps before landing again; each adds its rise and reach
  float jumpReach = 3.f;    // sideways distance one jump carries it
  float fallReach = 4.f;    // sideways distance it drifts while falling off an edge
  float standHeight = 0.f;  // where its reference point sits above the ground it stands on
  // Clinging to a wall gives a fresh jump: a walker beside a wall climbs it and jumps on from
  // as high as the wall goes.
  bool wallClimb = false;
};

struct NavGridSpec {
  Bounds2D area;           // cells cover this box; nothing outside it is walkable
  float cellSize = 0.25f;  // thinner solids than half a cell may be missed
};

enum class NavMove : uint8_t { Run, Jump, Fall };

class NavGraph {
 public:
  // Builds the graph for these solids and returns whether it changed. The result is always the
  // graph a first build would give; a rebuild for the same grid and walker works out only
  // what can differ: solids with an unchanged stamp keep their cells, and only nodes within a
  // move's reach of a changed column have their edges worked out again (the rest are carried
  // over, renumbered). When no cell changed the graph, its version included, stays as it is.
  // Storage is reused, so rebuilding a scene of the same size does not allocate.
  bool Build(const NavGridSpec& spec, const NavWalker& walker, const NavSolids& solids);

  bool Empty() const { return nodeCell.empty(); }
  int NodeCount() const { return static_cast<int>(nodeCell.size()); }
  int EdgeCount() const { return static_cast<int>(edgeTo.size()); }
  // Counts the builds, so a search begun on an older graph knows to start over.
  uint64_t Version() const { return version; }
  const NavWalker& Walker() const { return walker; }

  // The node a walker at `p` (its reference point) stands on or will land on: the first one
  // below it in its column, else in the nearest column around it, else the nearest node; -1 only
  // for an empty graph.
  int NodeAt(Vec2 p) const;
  // Where the walker's reference point is when it stands on the node.
  Vec2 NodePosition(int node) const;
  int NodeColumn(int node) const { return nodeCell[node] % cols; }
  int NodeRow(int node) const { return nodeCell[node] / cols; }
  // The walker's reference point standing on cell (column, row) of the grid.
  Vec2 StandPosition(int column, int row) const;

  // Out-edges of a node: [EdgeBegin, EdgeEnd).
  int EdgeBegin(int node) const { return edgeStart[node]; }
  int EdgeEnd(int node) const { return edgeStart[node + 1]; }
  int EdgeTarget(int edge) const { return edgeTo[edge]; }
  float EdgeCost(int edge) const { return edgeCost[edge]; }
  NavMove EdgeMove(int edge) const { return edgeMove[edge]; }
  // The edge from `from` to `to`, or -1.
  int FindEdge(int from, int to) const;

  bool Solid(int column, int row) const;

 private:
  // Room for the body at (c, r), and the free run above a cell, in cells.
  bool BodyFits(int c, int r) const { return clearAbove[Index(c, r)] >= bodyCells; }
  // Whether the body can slide sideways along row r between two columns (both included).
  bool RowClear(int r, int c0, int c1) const;
  int Index(int c, int r) const { return r * cols + c; }
  bool SameGrid(const NavGridSpec& s, const NavWalker& w) const;
  void Rasterize(const NavSolids& solids, bool reuse);
  void RasterizeShape(const NavSolids& solids, size_t i);
  // Derived cell data: of the columns `redoColumn` marks when partial, else of all.
  void Derive(bool partial);
  void FindNodes();
  void AddEdgesFrom(int node);
  // Copies a node's edges from the previous graph, its targets renumbered.
  void CarryEdges(int oldNode);

  NavGridSpec spec;
  NavWalker walker;
  int cols = 0, rows = 0, bodyCells = 1, halfWidthCells = 0, riseCells = 0, jumpReachCells = 0, fallReachCells = 0;
  uint64_t version = 0;
  bool built = false;
  std::vector<uint8_t> solid;      // by cell
  std::vector<uint8_t> lastSolid;  // the previous build's, to see what changed
  std::vector<uint8_t> bodyFree;   // by cell: the body's width free around it on this row
  std::vector<int> clearAbove;     // rows free for the body's width from this one upwards, by cell
  std::vector<int> wallAbove;      // rows from this one upwards with a wall touching the body's side
  std::vector<int> blockedPrefix;  // by row: cells where the body does not fit, counted from the left
  std::vector<int> nodeOfCell;     // -1 where no one stands
  std::vector<int> nodeCell;       // cell of each node
  // Nodes are numbered column by column, bottom up: the nodes of column c are
  // [columnStart[c], columnStart[c+1]).
  std::vector<int> columnStart;
  std::vector<int> edgeStart;  // by node, plus one
  std::vector<int> edgeTo;
  std::vector<float> edgeCost;
  std::vector<NavMove> edgeMove;

  // Each stamped solid's cells at the last build, to reuse while its stamp holds.
  struct Raster {
    NavStamp stamp;
    size_t first = 0, count = 0;  // in rasterCells
  };
  std::vector<Raster> raster, nextRaster;
  std::vector<int> rasterCells, nextRasterCells;
  // The previous graph, while edges are carried over from it.
  std::vector<int> oldNodeCell, oldColumnStart, oldEdgeStart, oldEdgeTo;
  std::vector<float> oldEdgeCost;
  std::vector<NavMove> oldEdgeMove;
  std::vector<uint8_t> changedColumn, redoColumn;
  std::vector<int> changedBefore;  // changed columns left of each column, plus one
};

}  // namespace eng
