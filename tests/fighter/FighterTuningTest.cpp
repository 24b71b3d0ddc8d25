// The fighter's tuning file: the shipped data loads, and every kind of bad edit is refused with the
// file and the field in the error. What the numbers do to a fighter is checked by the health and
// stats tests, which run on the shipped file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "fighter/FighterTuning.h"

namespace game {
namespace {

using nlohmann::json;

// Each test parses the default tuning file afresh, and bad edits go to a copy of it that is
// written to a temporary file and read back through FighterTuning::Load, so the loader is
// exercised from disk. One test compares loaded values with the parsed JSON, the other compares
// whole error texts. Because every edited document starts from the shipped data, a case differs
// from it only by its own edit.
class FighterTuningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ifstream in(FighterTuning::DefaultPath());
    // Parsing throws if the file could not be opened or is malformed, so the test fails here
    // before its body runs.
    shipped = json::parse(in);
    // The process id keeps test processes running side by side from overwriting each other's file.
    file = (std::filesystem::temp_directory_path() / ("stickduel-fighter-tuning-" + std::to_string(getpid()) + ".json"))
               .string();
  }
  // Removing a file that was never written only returns false, so a test that makes no edit needs
  // no special case.
  void TearDown() override { std::filesystem::remove(file); }
  FighterTuning::LoadResult LoadEdited(const std::function<void(json&)>& edit) {
    // Editing a copy keeps one case's fault from carrying over into the next.
    json doc = shipped;
    edit(doc);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(file) << doc.dump(2);
    return FighterTuning::Load(file);
  }

  json shipped;
  std::string file;
};

TEST_F(FighterTuningTest, TheShippedDataLoadsIntoTheFieldsItNames) {
  FighterTuning::LoadResult r = FighterTuning::Load(FighterTuning::DefaultPath());
  ASSERT_TRUE(r.Ok()) << r.error;
  // The expected values come from the file itself, so retuning the game does not break this test.
  EXPECT_FLOAT_EQ(r.tuning.healthGrowthPerLevel, shipped["levels"]["healthGrowth"].get<float>());
  EXPECT_FLOAT_EQ(r.tuning.criticalMultiplier, shipped["damage"]["criticalMultiplier"].get<float>());
  EXPECT_FLOAT_EQ(r.tuning.iceStormSlow, shipped["iceStorm"]["slow"].get<float>());
}

TEST_F(FighterTuningTest, FaultsNameTheFileAndTheField) {
  const struct {
    const char* name;
    std::function<void(json&)> edit;
    const char* error;  // after "<file>: "
  } cases[] = {
      {"missing section", [](json& d) { d.erase("medic"); }, "medic: missing"},
      {"missing field", [](json& d) { d["levels"].erase("damageGrowth"); }, "levels.damageGrowth: missing"},
      {"wrong type", [](json& d) { d["protection"]["blockSeconds"] = "short"; },
       "protection.blockSeconds: expected a number"},
      {"no growth at all", [](json& d) { d["levels"]["healthGrowth"] = 0; },
       "levels.healthGrowth: expected a number from 0.8 to 1.25"},
      {"critical that softens", [](json& d) { d["damage"]["criticalMultiplier"] = 0.5; },
       "damage.criticalMultiplier: expected a number from 1 to 10"},
      {"storm that speeds up", [](json& d) { d["iceStorm"]["slow"] = 1.5; },
       "iceStorm.slow: expected a number from 0 to 1"},
      {"negative wait", [](json& d) { d["protection"]["reviveSeconds"] = -1; },
       "protection.reviveSeconds: expected a number from 0 to 30"},
      // Past a float, or compounded over 79 levels into one: refused where it is read.
      {"growth past a float", [](json& d) { d["levels"]["damageGrowth"] = 1e308; },
       "levels.damageGrowth: expected a number from 0.8 to 1.25"},
      {"growth that overflows at level 80", [](json& d) { d["levels"]["levelGapDamage"] = 10; },
       "levels.levelGapDamage: expected a number from 0.8 to 1.25"},
      {"endless storm", [](json& d) { d["iceStorm"]["seconds"] = 1e20; },
       "iceStorm.seconds: expected a number from 0 to 30"},
      {"storm damage past a float", [](json& d) { d["iceStorm"]["damage"] = -1e308; },
       "iceStorm.damage: expected a number from 0 to 1000000"},
      {"health cap under the first level", [](json& d) { d["levels"]["computerHealthCap"] = 0; },
       "levels.computerHealthCap: expected an integer from 1 to 1000"},
      {"knockback that never grows", [](json& d) { d["damage"]["knockbackDamageCap"] = 0; },
       "damage.knockbackDamageCap: expected a number above 0 and at most 1000000"},
      {"shots that never grow", [](json& d) { d["damage"]["sizeDamageCap"] = -5; },
       "damage.sizeDamageCap: expected a number above 0 and at most 1000000"},
      {"misspelt", [](json& d) { d["medic"]["shareperLevel"] = 0.01; }, "medic.shareperLevel: unknown field"},
      {"not an object", [](json& d) { d["levels"] = 1.12; }, "levels: expected an object"},
      {"a note that is not a text", [](json& d) { d["comment"] = 7; }, "comment: expected a string"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FighterTuning::LoadResult r = LoadEdited(c.edit);
    // The whole text is compared, for example the file's path followed by ": medic: missing", so a
    // changed limit or wording in the loader must be changed in the table too.
    EXPECT_EQ(r.error, file + ": " + c.error);
    EXPECT_FLOAT_EQ(r.tuning.criticalMultiplier, 1) << "nothing half-read survives";
  }
  EXPECT_EQ(FighterTuning::Load(file + ".none").error, file + ".none: cannot be opened");
  std::ofstream(file, std::ios::trunc) << "{\n  \"damage\": {\"criticalMultiplier\": 1e400}\n}";
  EXPECT_EQ(FighterTuning::Load(file).error, file + ":2: malformed JSON: number overflow parsing '1e400'");
}

}  // namespace
}  // namespace game
