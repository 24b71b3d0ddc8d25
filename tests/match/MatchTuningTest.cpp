// The match's tuning file: the shipped data loads, and every kind of bad edit is refused with the
// file and the field in the error. What the tables give a match is checked in GameControllerTest.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "common/MatchTuning.h"

namespace game {
namespace {

using nlohmann::json;

// Loads the match tuning from the default file and from edited copies of it, and compares the
// values and error texts that come back. SetUp parses the default file into a JSON document.
// LoadEdited copies that document, lets the caller change the copy, writes it to a temporary file
// and loads it again, so edits pass through real file reading. The parsed original stays
// untouched, which lets one test run many edits without one leaking into the next.
class MatchTuningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ifstream in(MatchTuning::DefaultPath());
    shipped = json::parse(in);
    // The process id keeps test processes that run side by side from overwriting each other's
    // file.
    file =
        (std::filesystem::temp_directory_path() / ("stickduel-tuning-" + std::to_string(getpid()) + ".json")).string();
  }
  // Removing a file that was never written just returns false, so a test that makes no edit can
  // end here too.
  void TearDown() override { std::filesystem::remove(file); }
  MatchTuning::LoadResult LoadEdited(const std::function<void(json&)>& edit) {
    json doc = shipped;
    edit(doc);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(file) << doc.dump(2);
    return MatchTuning::Load(file);
  }

  json shipped;
  std::string file;
};

TEST_F(MatchTuningTest, TheShippedDataLoadsIntoTheFieldsItNames) {
  MatchTuning::LoadResult r = MatchTuning::Load(MatchTuning::DefaultPath());
  ASSERT_TRUE(r.Ok()) << r.error;
  // The expected numbers are read from the same file and not written out here, so retuning the
  // data leaves this test alone.
  EXPECT_FLOAT_EQ(r.tuning.countdownStep, shipped["countdown"]["stepSeconds"].get<float>());
  EXPECT_FLOAT_EQ(r.tuning.baseTimeScale, shipped["clock"]["baseTimeScale"].get<float>());
  EXPECT_FLOAT_EQ(r.tuning.slowMotionScale, shipped["clock"]["slowMotionScale"].get<float>());
}

TEST_F(MatchTuningTest, AnEditedTableIsReadAsWritten) {
  MatchTuning::LoadResult r =
      LoadEdited([](json& d) { d["totalRound"] = json::parse(R"({"upTo": [[3, 1]], "above": 4})"); });
  ASSERT_TRUE(r.Ok()) << r.error;
  // A row covers the levels up to and including its own: with the single row [3, 1], levels -5 and
  // 3 both give 1, and 4 is the first to take the "above" value, 4.
  EXPECT_EQ(r.tuning.totalRound.At(-5), 1);
  EXPECT_EQ(r.tuning.totalRound.At(3), 1);
  EXPECT_EQ(r.tuning.totalRound.At(4), 4);
}

TEST_F(MatchTuningTest, FaultsNameTheFileAndTheField) {
  // Indexed edits rely on the shipped tables: totalRound needs at least eight rows and
  // aiTargetDistance four, because indexing past the end of a JSON array pads it with nulls and
  // changes the fault. An oversize level has two messages: 1e15, a floating number, fails the row
  // shape, while the integer 5000000000 fails the range.
  const struct {
    const char* name;
    std::function<void(json&)> edit;
    const char* error;  // after "<file>: "
  } cases[] = {
      {"missing table", [](json& d) { d.erase("aiTargetDistance"); }, "aiTargetDistance: missing"},
      {"levels falling", [](json& d) { d["totalRound"]["upTo"][3][0] = 5; },
       "totalRound.upTo[3]: levels must rise from row to row"},
      {"row shape", [](json& d) { d["aiDamageMultiplier"]["upTo"][0] = json::array({1}); },
       "aiDamageMultiplier.upTo[0]: expected [level, value] with a whole level"},
      {"fractional level", [](json& d) { d["aiTargetDistance"]["upTo"][0][0] = 10.5; },
       "aiTargetDistance.upTo[0]: expected [level, value] with a whole level"},
      {"no rows", [](json& d) { d["totalRound"]["upTo"] = json::array(); },
       "totalRound.upTo: expected a non-empty list of [level, value]"},
      {"half a round", [](json& d) { d["totalRound"]["upTo"][1][1] = 2.5; },
       "totalRound.upTo[1]: expected a whole number from 1 to 100"},
      {"no rounds above", [](json& d) { d["totalRound"]["above"] = 0; },
       "totalRound.above: expected a whole number from 1 to 100"},
      {"aim that settles backwards", [](json& d) { d["aiAim"]["settleSeconds"] = -1; },
       "aiAim.settleSeconds: expected a number from 0 to 30"},
      {"negative multiplier", [](json& d) { d["aiDamageMultiplier"]["above"] = -1; },
       "aiDamageMultiplier.above: expected a number from 0 to 10"},
      {"misspelt in a table", [](json& d) { d["aiTargetDistance"]["otherwise"] = 0; },
       "aiTargetDistance.otherwise: unknown field"},
      {"wrong type", [](json& d) { d["countdown"]["stepSeconds"] = "half"; },
       "countdown.stepSeconds: expected a number"},
      {"no opponent", [](json& d) { d["roster"]["maxPlayers"] = 1; },
       "roster.maxPlayers: expected an integer from 2 to 3"},
      {"more fighters than ids", [](json& d) { d["roster"]["maxPlayers"] = 4; },
       "roster.maxPlayers: expected an integer from 2 to 3"},
      {"negative wait", [](json& d) { d["tauntSeconds"] = -2; }, "tauntSeconds: expected a number from 0 to 30"},
      {"rescan every frame", [](json& d) { d["pathScanInterval"] = 0; },
       "pathScanInterval: expected a number from 0.02 to 10"},
      {"speed-up as slow motion", [](json& d) { d["clock"]["slowMotionScale"] = 1.5; },
       "clock.slowMotionScale: expected a number above 0 and at most 1"},
      // Past a float, or past what the arithmetic that reads it holds.
      {"rounds past a float", [](json& d) { d["totalRound"]["above"] = 1e308; },
       "totalRound.above: expected a whole number from 1 to 100"},
      {"rounds past an int", [](json& d) { d["totalRound"]["upTo"][0][1] = 1e20; },
       "totalRound.upTo[0]: expected a whole number from 1 to 100"},
      {"level past an int", [](json& d) { d["aiTargetDistance"]["upTo"][3][0] = 1e15; },
       "aiTargetDistance.upTo[3]: expected [level, value] with a whole level"},
      {"level past an int, written whole", [](json& d) { d["aiTargetDistance"]["upTo"][3][0] = 5000000000LL; },
       "aiTargetDistance.upTo[3]: expected a level from 1 to 1000000"},
      {"negative level", [](json& d) { d["aiTargetDistance"]["upTo"][0][0] = -3; },
       "aiTargetDistance.upTo[0]: expected a level from 1 to 1000000"},
      {"level 0", [](json& d) { d["aiTargetDistance"]["upTo"][0][0] = 0; },
       "aiTargetDistance.upTo[0]: expected a level from 1 to 1000000"},
      {"level past a signed 64-bit integer", [](json& d) { d["totalRound"]["upTo"][7][0] = 18446744073709551615ULL; },
       "totalRound.upTo[7]: expected a level from 1 to 1000000"},
      {"aim offset past a float", [](json& d) { d["aiTargetDistance"]["upTo"][1][1] = -1e308; },
       "aiTargetDistance.upTo[1]: expected a number from 0 to 20"},
      {"clock running away", [](json& d) { d["clock"]["baseTimeScale"] = 1e20; },
       "clock.baseTimeScale: expected a number above 0 and at most 2"},
      {"misspelt", [](json& d) { d["tauntSecs"] = 2; }, "tauntSecs: unknown field"},
      {"a note that is not a text", [](json& d) { d["comment"] = 1e308; }, "comment: expected a string"},
  };
  for (const auto& c : cases) {
    // The edits are lambdas without a name of their own, so the trace is what tells which case
    // failed.
    SCOPED_TRACE(c.name);
    MatchTuning::LoadResult r = LoadEdited(c.edit);
    // The whole text is compared, so rewording a message in the loader means changing it here as
    // well.
    EXPECT_EQ(r.error, file + ": " + c.error);
    // Nothing half-read survives: the tables fall back to one round at full strength.
    EXPECT_TRUE(r.tuning.totalRound.upTo.empty());
    // With no rows left, level 50 falls through to the "above" value, which is 1 after a failed
    // load.
    EXPECT_EQ(r.tuning.totalRound.At(50), 1);
  }
  EXPECT_EQ(MatchTuning::Load(file + ".none").error, file + ".none: cannot be opened");
  // Written as raw text because a double cannot hold 1e400, so no edit of the document could
  // produce it. The number stands after the first line break, hence the 2 in the expected error.
  std::ofstream(file, std::ios::trunc) << "{\n  \"tauntSeconds\": 1e400\n}";
  EXPECT_EQ(MatchTuning::Load(file).error, file + ":2: malformed JSON: number overflow parsing '1e400'");
}

}  // namespace
}  // namespace game
