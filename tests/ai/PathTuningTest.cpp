// The walk graph's tuning file: the shipped data loads, and bad edits are refused with the file
// and the field in the error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "ai/PathTuning.h"

namespace game {
namespace {

using nlohmann::json;

TEST(PathTuningTest, TheShippedDataLoadsAndFaultsNameTheFileAndTheField) {
  const PathTuning::LoadResult shippedLoad = PathTuning::Load(PathTuning::DefaultPath());
  ASSERT_TRUE(shippedLoad.Ok()) << shippedLoad.error;
  EXPECT_FLOAT_EQ(shippedLoad.tuning.walker.standHeight, 0.94f);
  EXPECT_TRUE(shippedLoad.tuning.walker.wallClimb);

  // Parsed apart from Load, as raw JSON, so each case can break one field of an otherwise valid
  // document.
  const json shipped = json::parse(std::ifstream(PathTuning::DefaultPath()));
  // The process id keeps test processes running at the same time from overwriting each other's
  // file.
  const std::string file =
      (std::filesystem::temp_directory_path() / ("stickduel-paths-" + std::to_string(getpid()) + ".json")).string();
  const struct {
    const char* name;
    std::function<void(json&)> edit;
    const char* error;  // after "<file>: "
  } cases[] = {
      {"missing field", [](json& d) { d["walker"].erase("jumpHeight"); }, "walker.jumpHeight: missing"},
      {"cells so small a rescan costs a frame", [](json& d) { d["cellSize"] = 0.01; },
       "cellSize: expected a number from 0.1 to 2"},
      {"a jump below the floor", [](json& d) { d["walker"]["jumpHeight"] = -1; },
       "walker.jumpHeight: expected a number from 0 to 20"},
      {"wrong type", [](json& d) { d["walker"]["wallClimb"] = "yes"; }, "walker.wallClimb: expected true or false"},
      {"misspelt", [](json& d) { d["walker"]["jumpHieght"] = 2; }, "walker.jumpHieght: unknown field"},
      {"not an object", [](json& d) { d["walker"] = 2; }, "walker: expected an object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy each time, so one case's edit never carries into the next.
    json doc = shipped;
    c.edit(doc);
    // The temporary stream is flushed and closed when this statement ends, so Load reads the whole
    // document.
    std::ofstream(file, std::ios::trunc) << doc.dump(2);
    const PathTuning::LoadResult r = PathTuning::Load(file);
    // Compared whole: the misspelt case leaves jumpHeight in place, so its error must be the
    // unknown jumpHieght and nothing about a missing field.
    EXPECT_EQ(r.error, file + ": " + c.error);
    // The shipped file has 0.94 here, so a walker kept from before the fault was met would show as
    // non-zero.
    EXPECT_FLOAT_EQ(r.tuning.walker.standHeight, 0) << "nothing half-read survives";
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace game
