// The authored maps: the shipped file loads, a map builds into pieces, blocks and spawn
// points, and every fault in a maps file is reported with the file and the field at fault.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "MatchTestWorld.h"
#include "fighter/SpawnPoint.h"
#include "match/ItsRainingCube.h"
#include "match/MapData.h"
#include "match/MapGround.h"
#include "match/MapPlatformMovingPro.h"
#include "match/MapSpecialRotator.h"
#include "match/MapTweener.h"
#include "match/PlatformFloatingPro.h"
#include "match/ShowRope.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenRotation.h"
#include "progression/Catalogue.h"

namespace game::testing {
namespace {

using nlohmann::json;

// Loader tests start from one small valid maps document, held as JSON in memory so that a test can
// alter a field before writing it to disk and loading it back. The expected values below (indices,
// names, masses, counts) are taken from that document, so a change to its layout has to be carried
// into the tests.
class MapDataTest : public MatchTestWorld {
 protected:
  // Builds the document anew on every call, so a caller may spoil its copy freely. It sits at
  // several lower limits on purpose: two maps, two effects in each list and three spawn points per
  // map, so that erasing a single entry is already a fault.
  static json ValidFile() {
    // Both maps share this base. The floor has no mass and builds as a fixed piece, while the
    // crate has one and gets a rigid body. The crate rests exactly on the floor: the floor's top
    // is -4 + 0.5 = -3.5, and the crate's underside is -3 - 0.5 = -3.5.
    auto map = [](const char* name) {
      return json{
          {"name", name},
          {"pieces",
           json::array({{{"name", "Ground"}, {"pos", {0, -4}}, {"size", {17, 1}}, {"color", "ground"}},
                        {{"name", "Crate"}, {"pos", {1, -3}}, {"size", {1, 1}}, {"color", "crate"}, {"mass", 500}}})},
          {"spawnPoints", json::array({{-5, -3}, {5, -3}, {0, 2}})}};
    };
    json withProps = map("MapB");
    // Pieces for the props, without a mass, because the loader refuses one on a moving prop's
    // pieces.
    auto piece = [](const char* name, double x) {
      return json{{"name", name}, {"pos", {x, 0}}, {"size", {2, 0.4}}, {"color", "platform"}};
    };
    // One prop of each kind the loader knows. The fault cases address them by position: 0
    // conveyor, 1 floating, 2 rotator, 3 rope, 4 rain. Reordering this list would send their edits
    // to the wrong prop.
    withProps["props"] = json::array(
        {{{"kind", "conveyor"}, {"name", "Belt"}, {"speed", 2}, {"xMaxPos", 11}, {"platforms", {piece("P", 0)}}},
         {{"kind", "floating"}, {"name", "Float"}, {"pieces", {piece("F", 2)}}},
         {{"kind", "rotator"},
          {"name", "Sails"},
          {"pos", {0, 1}},
          {"degrees", {0, 360}},
          {"seconds", 6},
          {"pingPong", false},
          {"pieces", {piece("S", 0)}}},
         {{"kind", "rope"}, {"name", "Swing"}, {"anchor", {0, 3}}, {"piece", piece("R", 1)}},
         {{"kind", "rain"}, {"name", "Rain"}, {"top", 8}, {"spawnRate", 0.6}, {"maxCubes", 12}}});
    // The hanging piece is the exception among the props: a rope without a mass on its piece is
    // rejected, so the shared helper's piece gets one here.
    withProps["props"][3]["piece"]["mass"] = 20000;
    // Only this map's floor is pinned; the build test expects the pin to arrive as a MapGround
    // with direction 3.
    withProps["pieces"][0]["pin"] = "bottom";
    // JSON values copy, so each use of this row in the effects is independent and a case can spoil
    // one row while the others stay valid.
    const json row = {{"rate", 4},    {"lifetime", {3, 5}},          {"size", {0.1, 0.2}}, {"drift", {0.5, 0}},
                      {"spread", 30}, {"colors", {"uiText", "sky"}}, {"alpha", 0.5}};
    const json effects = json::array({{{"name", "One"}, {"rows", {row}}}, {{"name", "Two"}, {"rows", {row, row}}}});
    return json{{"layers", {{"ground", 9}}},
                {"backgrounds", effects},
                {"foregrounds", effects},
                {"maps", json::array({map("MapA"), withProps})}};
  }
  // Every call overwrites the same maps.json and returns the same path, so load a file before
  // writing the next. The stream is a temporary that closes at the end of its statement, which
  // puts the text on disk before the caller loads it.
  std::string Write(const std::string& text) {
    const std::string path = (dir / "maps.json").string();
    std::ofstream(path) << text;
    return path;
  }
};

// Reads the real asset rather than the test document. Three spawn points are the least a map may
// have, one for each of the match's three fighters.
TEST_F(MapDataTest, TheShippedMapsLoadWithEnoughSpawnPointsForEveryFighter) {
  MapLoadResult r = MapData::Load(Catalogue::AssetDir() + "/maps/maps.json");
  ASSERT_TRUE(r.Ok()) << r.error;
  ASSERT_GE(r.data.maps.size(), 2u);
  for (const MapDefinition& m : r.data.maps) EXPECT_GE(m.spawnPoints.size(), 3u) << m.name;
}

// Follows a document from disk through Load into built objects. Load yields plain definitions;
// Build then fills a root object the caller has already created, which is why each map gets its
// own root here.
TEST_F(MapDataTest, AValidFileKeepsItsLayerAndBuildsPiecesBlocksAndSpawnPointsInOrder) {
  MapLoadResult r = MapData::Load(Write(ValidFile().dump()));
  ASSERT_TRUE(r.Ok()) << r.error;
  EXPECT_EQ(r.data.groundLayer, 9);
  ASSERT_EQ(r.data.maps.size(), 2u);
  eng::Object& root = world->CreateObject("MapA");
  {
    // The build scope ends with this block, before any of the built objects are examined.
    eng::World::BuildScope scope(*world);
    MapData::Build(r.data.maps[0], r.data.groundLayer, root);
  }
  eng::Object* crate = root.Find("Crate");
  ASSERT_NE(crate, nullptr);
  // The layer number comes from the file's layers.ground and is handed to Build separately from
  // the map, so this shows it reaching the pieces.
  EXPECT_EQ(crate->layer, 9);
  ASSERT_NE(crate->Get<eng::RigidBody2D>(), nullptr);
  EXPECT_FLOAT_EQ(crate->Get<eng::RigidBody2D>()->Mass(), 500);
  EXPECT_EQ(root.Find("Ground")->Get<eng::RigidBody2D>(), nullptr) << "no mass: a fixed piece";
  EXPECT_NE(root.Find("Ground")->Get<eng::BoxCollider2D>(), nullptr);
  const auto points = root.GetAllInChildren<SpawnPoint>(true);
  ASSERT_EQ(points.size(), 3u);
  // The file lists x as -5, 5, 0, so finding 5 at index 1 shows that the points keep their order
  // in the file.
  EXPECT_FLOAT_EQ(points[1]->localStartPos().x, 5);
  // Two entries for the floor and the crate; the three spawn points are not among the objects the
  // tweener moves.
  EXPECT_EQ(root.Get<MapTweener>()->objectListToTween.size(), 2u);

  // The second map's props, each a group of its own wired to its pieces; its floor pinned.
  eng::Object& propped = world->CreateObject("MapB");
  {
    eng::World::BuildScope scope(*world);
    MapData::Build(r.data.maps[1], r.data.groundLayer, propped);
  }
  ASSERT_EQ(r.data.maps[1].props.size(), 5u);
  // "bottom" in the file becomes direction 3, the value that places a piece on the lower edge of
  // the view.
  EXPECT_EQ(propped.Find("Ground")->Get<MapGround>()->direction, 3);
  auto* belt = propped.Find("Belt")->Get<MapPlatformMovingPro>();
  ASSERT_NE(belt, nullptr);
  ASSERT_EQ(belt->platformtomove.size(), 1u);
  // The path lookup proves two things at once: the platform hangs under its prop's own group, and
  // the component refers to that very object, not to another of the same name.
  EXPECT_EQ(belt->platformtomove[0].Get(), propped.Find("Belt/P"));
  EXPECT_FLOAT_EQ(belt->speed, 2);
  EXPECT_FLOAT_EQ(belt->xMaxPos, 11);
  auto* floating = propped.Find("Float")->Get<PlatformFloatingPro>();
  ASSERT_NE(floating, nullptr);
  EXPECT_EQ(floating->objecttofloat[0].Get(), propped.Find("Float/F"));
  EXPECT_NE(propped.Find("Float/F")->Get<eng::TweenPosition>(), nullptr);
  auto* sails = propped.Find("Sails")->Get<MapSpecialRotator>();
  ASSERT_NE(sails, nullptr);
  // The rotator's pieces do not sit directly under the group. Build puts a Pivot between them that
  // carries the rotation tween, so turning the pivot turns every piece below it.
  EXPECT_EQ(sails->rotator.Get(), propped.Find("Sails/Pivot")->Get<eng::TweenRotation>());
  EXPECT_NE(propped.Find("Sails/Pivot/S"), nullptr);
  // The rope's piece carries the body, the hinge and the rope display itself, so all three are
  // looked up on the seat and not on the Swing group.
  eng::Object* seat = propped.Find("Swing/R");
  ASSERT_NE(seat, nullptr);
  EXPECT_FLOAT_EQ(seat->Get<eng::RigidBody2D>()->Mass(), 20000);
  EXPECT_NE(seat->Get<eng::HingeJoint2D>(), nullptr);
  EXPECT_NE(seat->Get<ShowRope>(), nullptr);
  auto* rain = propped.Find("Rain")->Get<ItsRainingCube>();
  ASSERT_NE(rain, nullptr);
  // The file's top is a plain number, but the component holds an object placed at that height, so
  // the check goes through its transform.
  EXPECT_FLOAT_EQ(rain->top->GetTransform().Position().y, 8);
  EXPECT_EQ(rain->maxCubes, 12);
  // The rain is wired to the tweener on the map's root, which lies outside the prop's own group.
  EXPECT_EQ(rain->map.Get(), propped.Get<MapTweener>());
  EXPECT_EQ(r.data.backgrounds.size(), 2u);
  EXPECT_EQ(r.data.foregrounds[1].rows.size(), 2u);
}

// Each case makes one edit to a fresh valid document, so the reported field can only come from
// that edit. The messages give the full path to the field, with list indices counted from zero.
TEST_F(MapDataTest, FaultsNameTheFileAndTheField) {
  struct Case {
    const char* what;
    // Edits the document in place. The indices must exist in the valid document: indexing a
    // mutable JSON value past its end or by a new key adds an entry instead of failing, and the
    // case would then test something else.
    std::function<void(json&)> spoil;
    // Compared as a prefix. Where the text stops after the colon, as in "layers.ground: ", only
    // the field is checked and the rest of the wording is free to change.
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
         // Zero lies below the lower limit of 0.01; y stays valid, yet the message states the
         // range of both axes.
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
         // 1e308 still fits a double, so the parser accepts it, but a float ends near 3.4e38. The
         // range check has to catch it.
         j["maps"][0]["pieces"][1]["pos"] = {0, 1e308};
       },
       "maps[0].pieces[1].pos: expected [x, y] with x from -20 to 20 and y from -20 to 20"},
      {"position far away",
       [](json& j) {
         // One unit past the limit of -20, an ordinary number that only the range can refuse.
         j["maps"][0]["pieces"][1]["pos"] = {-21, 0};
       },
       "maps[0].pieces[1].pos: expected [x, y] with x from -20 to 20 and y from -20 to 20"},
      {"mass past a float", [](json& j) { j["maps"][0]["pieces"][1]["mass"] = 1e308; },
       "maps[0].pieces[1].mass: expected a number above 0 and at most 1000000"},
      {"spawn point off screen",
       [](json& j) {
         // Spawn points have a tighter range than pieces: a piece may lie up to 20 units out, a
         // spawn point at most 8.9 across and 5 up or down.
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
      {"unknown pin", [](json& j) { j["maps"][1]["pieces"][0]["pin"] = "middle"; },
       "maps[1].pieces[0].pin: expected \"left\", \"right\", \"top\" or \"bottom\""},
      {"props not a list", [](json& j) { j["maps"][1]["props"] = 3; }, "maps[1].props: expected a list"},
      {"prop not an object", [](json& j) { j["maps"][1]["props"][2] = "x"; }, "maps[1].props[2]: expected an object"},
      {"unknown prop kind", [](json& j) { j["maps"][1]["props"][0]["kind"] = "lift"; },
       "maps[1].props[0].kind: expected \"conveyor\", \"floating\", \"rotator\", \"rope\" or \"rain\", not \"lift\""},
      {"prop without a name", [](json& j) { j["maps"][1]["props"][1].erase("name"); }, "maps[1].props[1].name: "},
      {"conveyor without speed", [](json& j) { j["maps"][1]["props"][0].erase("speed"); },
       "maps[1].props[0].speed: expected a number"},
      {"conveyor edge past the pieces' range", [](json& j) { j["maps"][1]["props"][0]["xMaxPos"] = 1e20; },
       "maps[1].props[0].xMaxPos: expected a number above 0 and at most 20"},
      {"conveyor without platforms", [](json& j) { j["maps"][1]["props"][0]["platforms"] = json::array(); },
       "maps[1].props[0].platforms: "},
      {"moving platform with a mass", [](json& j) { j["maps"][1]["props"][0]["platforms"][0]["mass"] = 5; },
       "maps[1].props[0].platforms[0].mass: a moving prop's pieces have no mass"},
      {"pinned prop piece", [](json& j) { j["maps"][1]["props"][1]["pieces"][0]["pin"] = "left"; },
       "maps[1].props[1].pieces[0].pin: "},
      {"floater far away",
       [](json& j) {
         j["maps"][1]["props"][1]["pieces"][0]["pos"] = {0, 1e20};
       },
       "maps[1].props[1].pieces[0].pos: expected [x, y]"},
      {"rotator angles not a pair", [](json& j) { j["maps"][1]["props"][2]["degrees"] = 90; },
       "maps[1].props[2].degrees: expected [x, y]"},
      {"rotator period of zero", [](json& j) { j["maps"][1]["props"][2]["seconds"] = 0; },
       "maps[1].props[2].seconds: expected a number above 0 and at most 600"},
      {"rotator swing not a flag", [](json& j) { j["maps"][1]["props"][2]["pingPong"] = "yes"; },
       "maps[1].props[2].pingPong: expected true or false"},
      {"rope piece without a mass", [](json& j) { j["maps"][1]["props"][3]["piece"].erase("mass"); },
       "maps[1].props[3].piece.mass: expected the mass of the hanging piece"},
      {"rope without a piece", [](json& j) { j["maps"][1]["props"][3].erase("piece"); },
       "maps[1].props[3].piece: expected an object"},
      {"rope of no length",
       [](json& j) {
         // Moves the anchor onto the piece at (1, 0), so their distance is 0. In the valid
         // document the anchor is at (0, 3), about 3.16 away, well over the minimum of 0.1.
         j["maps"][1]["props"][3]["anchor"] = {1, 0};
       },
       "maps[1].props[3].piece: expected the piece at least 0.1 from the anchor"},
      {"rain without a cap", [](json& j) { j["maps"][1]["props"][4]["maxCubes"] = 0; },
       "maps[1].props[4].maxCubes: expected an integer from 1 to 200"},
      {"rain every instant", [](json& j) { j["maps"][1]["props"][4]["spawnRate"] = 1e-30; },
       "maps[1].props[4].spawnRate: expected a number from 0.05 to 60"},
      {"rain from below the floor", [](json& j) { j["maps"][1]["props"][4]["top"] = -1; },
       "maps[1].props[4].top: expected a number from 1 to 20"},
      {"unknown prop field", [](json& j) { j["maps"][1]["props"][4]["wind"] = 1; },
       "maps[1].props[4].wind: unknown field"},
      {"field of another kind", [](json& j) { j["maps"][1]["props"][4]["speed"] = 1; },
       "maps[1].props[4].speed: unknown field"},
      {"one background", [](json& j) { j["backgrounds"].erase(1); },
       "backgrounds: expected a list of at least two effects"},
      {"effect without rows", [](json& j) { j["foregrounds"][0]["rows"] = json::array(); }, "foregrounds[0].rows: "},
      {"five rows",
       [](json& j) {
         // Five copies of a valid row, one above the limit of four, so the count is the only thing
         // wrong.
         j["foregrounds"][1]["rows"] = json::array({j["foregrounds"][1]["rows"][0], j["foregrounds"][1]["rows"][0],
                                                    j["foregrounds"][1]["rows"][0], j["foregrounds"][1]["rows"][0],
                                                    j["foregrounds"][1]["rows"][0]});
       },
       "foregrounds[1].rows: expected at most four rows"},
      {"row rate past a float", [](json& j) { j["backgrounds"][1]["rows"][1]["rate"] = 1e308; },
       "backgrounds[1].rows[1].rate: expected a number above 0 and at most 200"},
      {"row colour unknown",
       [](json& j) {
         // "sky" is a known colour, so "mauve" alone is at fault; the error names the whole list
         // rather than the entry.
         j["backgrounds"][0]["rows"][0]["colors"] = {"sky", "mauve"};
       },
       "backgrounds[0].rows[0].colors: expected two palette colour names"},
      {"row opacity above one", [](json& j) { j["foregrounds"][0]["rows"][0]["alpha"] = 2; },
       "foregrounds[0].rows[0].alpha: expected a number from 0 to 1"},
      {"row drift far too fast",
       [](json& j) {
         j["foregrounds"][0]["rows"][0]["drift"] = {1000, 0};
       },
       "foregrounds[0].rows[0].drift: expected [x, y] with x from -20 to 20"},
  };
  for (const Case& c : cases) {
    json doc = ValidFile();
    c.spoil(doc);
    const std::string path = Write(doc.dump());
    MapLoadResult r = MapData::Load(path);
    // rfind with a start position of 0 can match only at the very beginning, which makes this a
    // starts-with test.
    EXPECT_EQ(r.error.rfind(path + ": " + c.message, 0), 0u) << c.what << ": got \"" << r.error << "\"";
    // Loading is all or nothing: even when one map is sound, a fault elsewhere leaves the result
    // without maps.
    EXPECT_TRUE(r.data.maps.empty()) << c.what << ": a faulty file yields no maps";
  }
}

// Covers failures that come before any field is checked: no file, broken syntax, a number the
// parser cannot hold, and valid JSON of the wrong type. Only the two parsing failures carry a line
// number.
TEST_F(MapDataTest, AnUnreadableOrMalformedFileIsReportedByPathAndLine) {
  const std::string missing = (dir / "nowhere.json").string();
  EXPECT_EQ(MapData::Load(missing).error, missing + ": cannot be opened");
  const std::string broken = Write("{\"maps\": [");
  EXPECT_EQ(MapData::Load(broken).error.rfind(broken + ":1: malformed JSON: ", 0), 0u) << MapData::Load(broken).error;
  const std::string overflow = Write("{\n\"maps\": [\n\n {\"pos\": [1e400, 0]}]}");
  EXPECT_EQ(MapData::Load(overflow).error, overflow + ":4: malformed JSON: number overflow parsing '1e400'");
  // The path is the same for every written file, so the one kept in broken also names this one. An
  // empty list parses well and fails only on its type, hence no line number.
  EXPECT_EQ(MapData::Load(Write("[]")).error, broken + ": expected an object");
}

}  // namespace
}  // namespace game::testing
