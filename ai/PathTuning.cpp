// Reads ai/paths.json and refuses faulty data with an error naming the file and the field, so a bad
// edit fails at start-up instead of as a graph of a million cells or fighters that never jump.
#include "ai/PathTuning.h"

#include <nlohmann/json.hpp>

#include "platform/core/JsonFields.h"
#include "platform/core/JsonFile.h"

namespace game {
namespace {

using nlohmann::json;

void ReadAll(eng::JsonFields& r, PathTuning& t) {
  r.Comment();
  // Below a tenth of a unit an arena's graph grows past what a rescan should cost.
  r.Number("cellSize", t.cellSize, 0.1, 2);
  r.Number("margin", t.margin, 0, 10);
  r.Nested("walker", [&](eng::JsonFields& k) {
    k.Number("height", t.walker.height, 0.1, 10);
    k.Number("width", t.walker.width, 0, 10);
    k.Number("standHeight", t.walker.standHeight, 0, 10);
    k.Number("jumpHeight", t.walker.jumpHeight, 0, 20);
    k.Number("jumpReach", t.walker.jumpReach, 0, 20);
    k.Number("fallReach", t.walker.fallReach, 0, 20);
    k.Bool("wallClimb", t.walker.wallClimb);
  });
  r.NoOtherFields();
}

}  // namespace

std::string PathTuning::ReadFile(const std::string& file, PathTuning& out) {
  return eng::ReadObjectFile<eng::JsonFields>(file, [&](eng::JsonFields& r) { ReadAll(r, out); });
}

}  // namespace game
