// The walk graph's authored numbers (assets/ai/paths.json): the cell size, what a fighter can do
// as a walker, and how far past the screen the graph reaches, checked at load.
#pragma once
#include <string>

#include "platform/nav/NavGraph.h"

namespace game {

struct PathTuning {
  float cellSize = 0.25f;
  eng::NavWalker walker;
  float margin = 1;  // units of graph beyond each edge of the screen

  struct LoadResult;
  // Reads and checks one file; on the first fault the error names the file and the field
  // ("…/paths.json: walker.jumpHeight: expected a number from 0 to 20"), and the result holds the defaults.
  static LoadResult Load(const std::string& file);
  // <asset dir>/ai/paths.json.
  static std::string DefaultPath();
  // The run's tuning, loaded on first use; the defaults (with the error logged) when the file is faulty.
  static const PathTuning& Shared();
};

struct PathTuning::LoadResult {
  PathTuning tuning;
  std::string error;  // empty on success
  bool Ok() const { return error.empty(); }
};

}  // namespace game
