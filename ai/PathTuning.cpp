// Reads ai/paths.json and refuses faulty data with an error naming the file and the field, so a bad
// edit fails at start-up instead of as a graph of a million cells or fighters that never jump.
#include "ai/PathTuning.h"

#include <nlohmann/json.hpp>

#include "platform/core/JsonFields.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "progression/Catalogue.h"

namespace game {
namespace {

using nlohmann::json;

class Reader : public eng::JsonFields {
 public:
  using JsonFields::JsonFields;
};

void ReadAll(Reader& r, PathTuning& t) {
  r.Comment();
  // Below a tenth of a unit an arena's graph grows past what a rescan should cost.
  r.Number("cellSize", t.cellSize, 0.1, 2);
  r.Number("margin", t.margin, 0, 10);
  if (const json* w = r.Find("walker")) {
    if (!w->is_object()) {
      r.Fail("walker", "expected an object");
      return;
    }
    Reader k(*w, r.Inside("walker"), r.Error());
    k.Number("height", t.walker.height, 0.1, 10);
    k.Number("width", t.walker.width, 0, 10);
    k.Number("standHeight", t.walker.standHeight, 0, 10);
    k.Number("jumpHeight", t.walker.jumpHeight, 0, 20);
    k.Number("jumpReach", t.walker.jumpReach, 0, 20);
    k.Number("fallReach", t.walker.fallReach, 0, 20);
    k.Bool("wallClimb", t.walker.wallClimb);
    k.NoOtherFields();
  }
  r.NoOtherFields();
}

}  // namespace

PathTuning::LoadResult PathTuning::Load(const std::string& file) {
  LoadResult result;
  result.error = eng::ReadObjectFile<Reader>(file, [&](Reader& r) { ReadAll(r, result.tuning); });
  if (!result.Ok()) result.tuning = PathTuning{};
  return result;
}

std::string PathTuning::DefaultPath() { return Catalogue::AssetDir() + "/ai/paths.json"; }

const PathTuning& PathTuning::Shared() {
  static const PathTuning shared = [] {
    LoadResult r = Load(DefaultPath());
    if (!r.Ok()) eng::Log::Error("PathTuning: " + r.error);
    return r.tuning;
  }();
  return shared;
}

}  // namespace game
