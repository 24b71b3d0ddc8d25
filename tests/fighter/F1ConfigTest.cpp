// The authored fighter data: the shipped file loads and registers the templates, and every
// kind of fault is refused with the file and the field in the error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "fighter/FighterConfig.h"
#include "match/FighterTemplates.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "progression/Catalogue.h"

namespace game {
namespace {

using nlohmann::json;

// Checks that the fighter data loader accepts the shipped JSON and refuses damaged copies of it
// with an exact error text. Every test starts with the shipped document parsed into memory and a
// temporary path of its own process. Most faults are made by editing a copy of that document,
// writing it to the path and loading it back. Text that is not valid JSON is written to the path
// directly. The template registry is global, so tests that look at it clear it first.
class F1ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetQuiet(true);
    std::ifstream in(FighterConfig::DefaultPath());
    // A parse failure here throws before the test body runs, so broken shipped data fails every
    // test of the fixture.
    shipped = json::parse(in);
    // The process id keeps test processes running at the same time from overwriting each other's
    // file.
    file =
        (std::filesystem::temp_directory_path() / ("stickduel-fighter-" + std::to_string(getpid()) + ".json")).string();
  }
  void TearDown() override {
    // Removing a file that was never written only returns false, so tests that leave the path
    // unused pass through here too.
    std::filesystem::remove(file);
    eng::Log::SetQuiet(false);
  }
  std::string LoadError(const std::function<void(json&)>& edit) {
    // Edits go to a copy, so faults never add up from one case to the next.
    json doc = shipped;
    edit(doc);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(file) << doc.dump(2);
    return FighterConfig::Load(file).error;
  }

  json shipped;
  std::string file;
};

TEST_F(F1ConfigTest, TheShippedDataLoadsAndRegistersBothTemplates) {
  auto r = FighterConfig::Load(FighterConfig::DefaultPath());
  ASSERT_TRUE(r.Ok()) << r.error;
  EXPECT_GE(r.config.skins.size(), 2u);
  EXPECT_EQ(r.config.legCastPositions.size(), 2u);
  EXPECT_GT(r.config.mass, 0);
  // Straight segments between keys given as [time, value].
  EXPECT_NEAR(r.config.animationCurve.Evaluate(0.25f), 0.5f, 1e-5f);
  // With the registry emptied, the two names can only come from the Register call below.
  eng::Templates::Clear();
  ASSERT_TRUE(FighterTemplates::Register());
  EXPECT_TRUE(eng::Templates::Has("Fighter"));
  EXPECT_TRUE(eng::Templates::Has("MovementControls"));
}

TEST_F(F1ConfigTest, FaultsNameTheFileAndTheField) {
  struct Case {
    const char* name;
    std::function<void(json&)> edit;
    const char* error;  // after "<file>: "
  };
  // Values such as 1e308 fit a double but not a float, whose limit is about 3.4e38, so they parse
  // as JSON and are left for the range checks to refuse.
  const Case cases[] = {
      {"wrong type", [](json& d) { d["movement"]["force"] = "fast"; }, "movement.force: expected a number"},
      {"missing", [](json& d) { d["hub"].erase("jumps"); }, "hub.jumps: missing"},
      {"misspelt", [](json& d) { d["jump"]["upforce"] = 3; }, "jump.upforce: unknown field"},
      {"zero mass", [](json& d) { d["body"]["mass"] = 0; }, "body.mass: expected a number above 0 and at most 1000000"},
      {"infinite mass", [](json& d) { d["body"]["mass"] = 1e308; },
       "body.mass: expected a number above 0 and at most 1000000"},
      // Box2D's time-of-impact code asserts on a body this large.
      {"huge body",
       [](json& d) {
         // A braced pair of numbers becomes a JSON array. Only x is out of range here, yet the
         // message describes the whole pair.
         d["body"]["size"] = {1e20, 0.5};
       },
       "body.size: expected [x, y] with x from 0.01 to 10 and y from 0.01 to 10"},
      {"negative force", [](json& d) { d["movement"]["force"] = -1; },
       "movement.force: expected a number from 0 to 1000000"},
      {"unstable wobble", [](json& d) { d["wobble"]["spring"] = 1e20; },
       "wobble.spring: expected a number from 0 to 2000"},
      {"jumps past a count", [](json& d) { d["hub"]["jumps"] = 1e20; }, "hub.jumps: expected an integer from 0 to 100"},
      {"node far away",
       [](json& d) {
         d["nodes"]["head"] = {0, -1e308};
       },
       "nodes.head: expected [x, y] with x from -10 to 10 and y from -10 to 10"},
      {"no leg casts", [](json& d) { d["legs"]["castPositions"] = json::array(); },
       "legs.castPositions: expected a non-empty list"},
      {"leg cast far away",
       [](json& d) {
         // Only the second entry is damaged, and the error counts from zero, hence [1].
         d["legs"]["castPositions"][1] = {0, 1e20};
       },
       "legs.castPositions[1]: expected [x, y] with x from -10 to 10 and y from -10 to 10"},
      {"curve value past its range", [](json& d) { d["legs"]["forceCurve"][1][1] = 1e308; },
       "legs.forceCurve[1]: expected [time, value] or [time, value, inTangent, outTangent] with numbers from "
       "-100 to 100"},
      // Slopes between keys this close would overflow.
      {"curve keys too close", [](json& d) { d["legs"]["wobbleCurve"] = json::parse("[[0,0],[1e-9,1]]"); },
       "legs.wobbleCurve[1]: key times must increase by at least 0.001"},
      {"skin health", [](json& d) { d["skins"][2]["health"] = -1; },
       "skins[2].health: expected a number above 0 and at most 1000000"},
      {"button off screen",
       [](json& d) {
         d["controls"]["left"]["position"] = {-1e308, 0};
       },
       "controls.left.position: expected [x, y] with x from -640 to 640 and y from -360 to 360"},
      {"button past the screen",
       [](json& d) {
         // Just 60 past the limit of -640, where the case above is far beyond it.
         d["controls"]["left"]["position"] = {-700, 0};
       },
       "controls.left.position: expected [x, y] with x from -640 to 640 and y from -360 to 360"},
      {"bad layer", [](json& d) { d["legs"]["mask"] = json::array({40}); }, "legs.mask: expected layers from 0 to 31"},
      {"curve going back", [](json& d) { d["legs"]["animationCurve"] = json::parse("[[0,1],[0.5,0],[0.4,1]]"); },
       "legs.animationCurve[2]: key times must increase by at least 0.001"},
      {"one skin", [](json& d) { d["skins"] = json::array({d["skins"][0]}); },
       "skins: expected an array of at least 2 entries"},
      {"skin colour",
       [](json& d) {
         d["skins"][1]["skinColor"] = json::array({300, 0, 0, 255});
       },
       "skins[1].skinColor: expected [r, g, b, a] with values from 0 to 255"},
      {"nested button", [](json& d) { d["controls"]["jump"]["size"] = -5; },
       "controls.jump.size: expected a number above 0 and at most 720"},
      {"off hand past the arm", [](json& d) { d["arms"]["offHandReach"] = 1.2; },
       "arms.offHandReach: expected a number from 0.5 to 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole text is compared, so rewording a loader message means changing this table as well.
    EXPECT_EQ(LoadError(c.edit), file + ": " + c.error);
  }
  EXPECT_EQ(FighterConfig::Load(file + ".none").error, file + ".none: cannot be opened");
  // A skin's face is a file of its own; its faults name both files.
  EXPECT_EQ(LoadError([](json& d) { d["skins"][2]["face"] = "fighter/faces/none.json"; }),
            file + ": skins[2].face: " + Catalogue::AssetDir() + "/fighter/faces/none.json: cannot be opened");
  // TearDown knows only the main file, so this second one is removed by hand below.
  const std::string face =
      (std::filesystem::temp_directory_path() / ("face-" + std::to_string(getpid()) + ".json")).string();
  // The face parses and has an "idle" animation, which leaves the absent "win" as the fault
  // reported.
  std::ofstream(face) << R"({"bones": [{"name": "f"}], "animations": {"idle": {"duration": 1, "timelines": []}}})";
  EXPECT_EQ(LoadError([&](json& d) { d["skins"][1]["face"] = face; }),
            file + ": skins[1].face: " + face + " has no \"win\" animation");
  std::filesystem::remove(face);
  std::ofstream(file, std::ios::trunc) << "{\n\"body\": {\"mass\": 1e400}}";
  EXPECT_EQ(FighterConfig::Load(file).error, file + ":2: malformed JSON: number overflow parsing '1e400'");
}

TEST_F(F1ConfigTest, FaultyDataRegistersNothing) {
  // The object is cut off after a key, so parsing fails before any field can be checked.
  std::ofstream(file) << "{ \"body\": ";
  // Templates registered by an earlier test in this process would otherwise still be found below.
  eng::Templates::Clear();
  EXPECT_FALSE(FighterTemplates::Register(file));
  EXPECT_FALSE(eng::Templates::Has("Fighter"));
}

}  // namespace
}  // namespace game
