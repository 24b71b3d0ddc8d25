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

class F1ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetQuiet(true);
    std::ifstream in(FighterConfig::DefaultPath());
    shipped = json::parse(in);
    file =
        (std::filesystem::temp_directory_path() / ("stickduel-fighter-" + std::to_string(getpid()) + ".json")).string();
  }
  void TearDown() override {
    std::filesystem::remove(file);
    eng::Log::SetQuiet(false);
  }
  std::string LoadError(const std::function<void(json&)>& edit) {
    json doc = shipped;
    edit(doc);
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
  const Case cases[] = {
      {"wrong type", [](json& d) { d["movement"]["force"] = "fast"; }, "movement.force: expected a number"},
      {"missing", [](json& d) { d["hub"].erase("jumps"); }, "hub.jumps: missing"},
      {"misspelt", [](json& d) { d["jump"]["upforce"] = 3; }, "jump.upforce: unknown field"},
      {"zero mass", [](json& d) { d["body"]["mass"] = 0; }, "body.mass: expected a number above 0"},
      {"bad layer", [](json& d) { d["legs"]["mask"] = json::array({40}); }, "legs.mask: expected layers from 0 to 31"},
      {"curve going back", [](json& d) { d["legs"]["animationCurve"] = json::parse("[[0,1],[0.5,0],[0.4,1]]"); },
       "legs.animationCurve[2]: key times must increase"},
      {"one skin", [](json& d) { d["skins"] = json::array({d["skins"][0]}); },
       "skins: expected an array of at least 2 entries"},
      {"skin colour",
       [](json& d) {
         d["skins"][1]["skinColor"] = json::array({300, 0, 0, 255});
       },
       "skins[1].skinColor: expected [r, g, b, a] with values from 0 to 255"},
      {"nested button", [](json& d) { d["controls"]["jump"]["size"] = -5; },
       "controls.jump.size: expected a number above 0"},
      {"off hand past the arm", [](json& d) { d["arms"]["offHandReach"] = 1.2; },
       "arms.offHandReach: expected a number from 0.5 to 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LoadError(c.edit), file + ": " + c.error);
  }
  EXPECT_EQ(FighterConfig::Load(file + ".none").error, file + ".none: cannot be opened");
  // A skin's face is a file of its own; its faults name both files.
  EXPECT_EQ(LoadError([](json& d) { d["skins"][2]["face"] = "fighter/faces/none.json"; }),
            file + ": skins[2].face: " + Catalogue::AssetDir() + "/fighter/faces/none.json: cannot be opened");
  const std::string face =
      (std::filesystem::temp_directory_path() / ("face-" + std::to_string(getpid()) + ".json")).string();
  std::ofstream(face) << R"({"bones": [{"name": "f"}], "animations": {"idle": {"duration": 1, "timelines": []}}})";
  EXPECT_EQ(LoadError([&](json& d) { d["skins"][1]["face"] = face; }),
            file + ": skins[1].face: " + face + " has no \"win\" animation");
  std::filesystem::remove(face);
}

TEST_F(F1ConfigTest, FaultyDataRegistersNothing) {
  std::ofstream(file) << "{ \"body\": ";
  eng::Templates::Clear();
  EXPECT_FALSE(FighterTemplates::Register(file));
  EXPECT_FALSE(eng::Templates::Has("Fighter"));
}

}  // namespace
}  // namespace game
