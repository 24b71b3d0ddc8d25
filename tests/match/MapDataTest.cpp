// The authored maps: the shipped file loads, a map builds into pieces, blocks and spawn
// points, and every fault in a maps file is reported with the file and the field at fault.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "MatchTestWorld.h"
#include "fighter/SpawnPoint.h"
#include "match/MapData.h"
#include "match/MapTweener.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "progression/Catalogue.h"

namespace game::testing {
namespace {

using nlohmann::json;

class MapDataTest : public MatchTestWorld {
 protected:
  static json ValidFile() {
    auto map = [](const char* name) {
      return json{
          {"name", name},
          {"pieces",
           json::array({{{"name", "Ground"}, {"pos", {0, -4}}, {"size", {17, 1}}, {"color", "ground"}},
                        {{"name", "Crate"}, {"pos", {1, -3}}, {"size", {1, 1}}, {"color", "crate"}, {"mass", 500}}})},
          {"spawnPoints", json::array({{-5, -3}, {5, -3}, {0, 2}})}};
    };
    return json{{"layers", {{"ground", 9}}}, {"maps", json::array({map("MapA"), map("MapB")})}};
  }
  std::string Write(const std::string& text) {
    const std::string path = (dir / "maps.json").string();
    std::ofstream(path) << text;
    return path;
  }
};

TEST_F(MapDataTest, TheShippedMapsLoadWithEnoughSpawnPointsForEveryFighter) {
  MapLoadResult r = MapData::Load(Catalogue::AssetDir() + "/maps/maps.json");
  ASSERT_TRUE(r.Ok()) << r.error;
  ASSERT_GE(r.data.maps.size(), 2u);
  for (const MapDefinition& m : r.data.maps) EXPECT_GE(m.spawnPoints.size(), 3u) << m.name;
}

TEST_F(MapDataTest, AValidFileKeepsItsLayerAndBuildsPiecesBlocksAndSpawnPointsInOrder) {
  MapLoadResult r = MapData::Load(Write(ValidFile().dump()));
  ASSERT_TRUE(r.Ok()) << r.error;
  EXPECT_EQ(r.data.groundLayer, 9);
  ASSERT_EQ(r.data.maps.size(), 2u);
  eng::Object& root = world->CreateObject("MapA");
  {
    eng::World::BuildScope scope(*world);
    MapData::Build(r.data.maps[0], r.data.groundLayer, root);
  }
  eng::Object* crate = root.Find("Crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->layer, 9);
  ASSERT_NE(crate->Get<eng::RigidBody2D>(), nullptr);
  EXPECT_FLOAT_EQ(crate->Get<eng::RigidBody2D>()->Mass(), 500);
  EXPECT_EQ(root.Find("Ground")->Get<eng::RigidBody2D>(), nullptr) << "no mass: a fixed piece";
  EXPECT_NE(root.Find("Ground")->Get<eng::BoxCollider2D>(), nullptr);
  const auto points = root.GetAllInChildren<SpawnPoint>(true);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_FLOAT_EQ(points[1]->localStartPos().x, 5);
  EXPECT_EQ(root.Get<MapTweener>()->objectListToTween.size(), 2u);
}

TEST_F(MapDataTest, FaultsNameTheFileAndTheField) {
  struct Case {
    const char* what;
    std::function<void(json&)> spoil;
    std::string message;  // after "<path>: "
  };
  const Case cases[] = {
      {"ground layer out of range", [](json& j) { j["layers"]["ground"] = 40; }, "layers.ground: "},
      {"one map only", [](json& j) { j["maps"].erase(1); }, "maps: expected a list of at least two maps"},
      {"map not an object", [](json& j) { j["maps"][1] = 3; }, "maps[1]: expected an object"},
      {"map without a name", [](json& j) { j["maps"][1].erase("name"); }, "maps[1].name: "},
      {"no pieces", [](json& j) { j["maps"][0]["pieces"] = json::array(); }, "maps[0].pieces: "},
      {"position not a pair", [](json& j) { j["maps"][0]["pieces"][1]["pos"] = {1}; },
       "maps[0].pieces[1].pos: expected [x, y]"},
      {"size not positive",
       [](json& j) {
         j["maps"][1]["pieces"][0]["size"] = {0, 1};
       },
       "maps[1].pieces[0].size: expected [x, y] with x from 0.01 to 40 and y from 0.01 to 40"},
      // Box2D's time-of-impact code asserts on pieces this large.
      {"huge size",
       [](json& j) {
         j["maps"][0]["pieces"][0]["size"] = {1e20, 1};
       },
       "maps[0].pieces[0].size: expected [x, y] with x from 0.01 to 40 and y from 0.01 to 40"},
      {"position past a float",
       [](json& j) {
         j["maps"][0]["pieces"][1]["pos"] = {0, 1e308};
       },
       "maps[0].pieces[1].pos: expected [x, y] with x from -20 to 20 and y from -20 to 20"},
      {"position far away",
       [](json& j) {
         j["maps"][0]["pieces"][1]["pos"] = {-21, 0};
       },
       "maps[0].pieces[1].pos: expected [x, y] with x from -20 to 20 and y from -20 to 20"},
      {"mass past a float", [](json& j) { j["maps"][0]["pieces"][1]["mass"] = 1e308; },
       "maps[0].pieces[1].mass: expected a number above 0 and at most 1000000"},
      {"spawn point off screen",
       [](json& j) {
         j["maps"][1]["spawnPoints"][0] = {0, -1e20};
       },
       "maps[1].spawnPoints[0]: expected [x, y] with x from -8.9 to 8.9 and y from -5 to 5"},
      {"unknown piece field", [](json& j) { j["maps"][0]["pieces"][0]["angle"] = 3; },
       "maps[0].pieces[0].angle: unknown field"},
      {"unknown map field", [](json& j) { j["maps"][1]["music"] = "x"; }, "maps[1].music: unknown field"},
      {"unknown top field", [](json& j) { j["map"] = json::array(); }, "map: unknown field"},
      {"unknown layer", [](json& j) { j["layers"]["wall"] = 3; }, "layers.wall: unknown field"},
      {"two maps of one name", [](json& j) { j["maps"][1]["name"] = "MapA"; },
       "maps[1].name: \"MapA\" is also the name of maps[0]"},
      {"unknown colour", [](json& j) { j["maps"][1]["pieces"][0]["color"] = "purple"; },
       "maps[1].pieces[0].color: unknown colour \"purple\""},
      {"mass not positive", [](json& j) { j["maps"][0]["pieces"][1]["mass"] = -5; },
       "maps[0].pieces[1].mass: expected a number above 0 and at most 1000000"},
      {"too few spawn points", [](json& j) { j["maps"][0]["spawnPoints"].erase(2); }, "maps[0].spawnPoints: "},
      {"spawn point not a pair", [](json& j) { j["maps"][1]["spawnPoints"][2] = "here"; },
       "maps[1].spawnPoints[2]: expected [x, y]"},
  };
  for (const Case& c : cases) {
    json doc = ValidFile();
    c.spoil(doc);
    const std::string path = Write(doc.dump());
    MapLoadResult r = MapData::Load(path);
    EXPECT_EQ(r.error.rfind(path + ": " + c.message, 0), 0u) << c.what << ": got \"" << r.error << "\"";
    EXPECT_TRUE(r.data.maps.empty()) << c.what << ": a faulty file yields no maps";
  }
}

TEST_F(MapDataTest, AnUnreadableOrMalformedFileIsReportedByPathAndLine) {
  const std::string missing = (dir / "nowhere.json").string();
  EXPECT_EQ(MapData::Load(missing).error, missing + ": cannot be opened");
  const std::string broken = Write("{\"maps\": [");
  EXPECT_EQ(MapData::Load(broken).error.rfind(broken + ":1: malformed JSON: ", 0), 0u) << MapData::Load(broken).error;
  const std::string overflow = Write("{\n\"maps\": [\n\n {\"pos\": [1e400, 0]}]}");
  EXPECT_EQ(MapData::Load(overflow).error, overflow + ":4: malformed JSON: number overflow parsing '1e400'");
  EXPECT_EQ(MapData::Load(Write("[]")).error, broken + ": expected an object");
}

}  // namespace
}  // namespace game::testing
