// The walk graph's authored numbers (assets/ai/paths.json): the cell size, what a fighter can do
// as a walker, and how far past the screen the graph reaches, checked at load.
#pragma once
#include <string>

#include "common/TuningFile.h"
#include "platform/nav/NavGraph.h"

namespace game {

struct PathTuning : TuningFile<PathTuning> {
  static constexpr const char* kFile = "ai/paths.json";
  static constexpr const char* kName = "PathTuning";

  float cellSize = 0.25f;
  eng::NavWalker walker;
  float margin = 1;  // units of graph beyond each edge of the screen

  // The first fault names the file and the field
  // ("…/paths.json: walker.jumpHeight: expected a number from 0 to 20").
  static std::string ReadFile(const std::string& file, PathTuning& out);
};

}  // namespace game
