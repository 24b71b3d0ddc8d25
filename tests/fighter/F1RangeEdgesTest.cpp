// Every fighter tunable at the edge of the range its loader accepts: the file loads, and a
// fighter built from it runs, jumps and falls for a few seconds with every position and velocity
// finite, so no accepted value can carry a NaN or an infinity into the physics.
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "F1Arena.h"

namespace game::testing {
namespace {

using nlohmann::json;

// Takes the shipped fighter.json, changes one field per row and loads the edited copy, then
// registers the result as the fighter templates and plays a fighter in a world built for that row
// alone. The fighter runs, jumps and comes to rest over three seconds of input, and only its final
// position and velocity are checked. The registered templates outlive the worlds, so the fixture's
// own configuration is registered again at the end.
class F1RangeEdgesTest : public F1Arena {};

TEST_F(F1RangeEdgesTest, AFighterAtEachAcceptedEdgeStaysFinite) {
  struct Row {
    const char* pointer;  // into fighter.json
    json value;
  };
  // The 1.2e-38 rows sit just above the smallest normal float, about 1.175e-38. They stay positive
  // after the conversion from double, and dividing by one gives a huge result.
  const Row rows[] = {
      {"/body/scale", 10},
      {"/body/size", {10, 10}},
      {"/body/size", {0.01, 0.01}},
      {"/body/edgeRadius", 5},
      {"/body/mass", 1e6},
      {"/body/mass", 1.2e-38},
      {"/hub/jumps", 100},
      {"/hub/tweenDuration", 1.2e-38},
      {"/movement/force", 1e6},
      {"/movement/extraDrag", 1000},
      {"/movement/extraAngularDrag", 1000},
      {"/movement/wallGrabDrag", 1000},
      {"/jump/upForce", 1e6},
      {"/jump/sideForce", 100},
      {"/gravity/gravityForce", 1000},
      {"/gravity/exponent", 4},
      {"/gravity/exponent", 1.2e-38},
      {"/legs/force", 1e4},
      {"/legs/drag", 50},
      {"/legs/forceCurve", json::parse("[[0, 0], [0.001, 100], [0.002, -100]]")},
      {"/legs/animationCurve", json::parse("[[-100, -100, 100, -100], [100, 100]]")},
      {"/collision/bounceTreshold", 0},
      {"/wobble/drag", 30},
      {"/wobble/spring", 2000},
      {"/wobble/multiplier", 2},
      {"/wobble/prediction", 1},
      {"/bounds/warningPercentage", 0.49},
      {"/look/headRadius", 10},
      {"/steps/upperLength", 10},
      {"/steps/stepSpeed", 100},
      {"/skins/0/health", 1.2e-38},
      {"/skins/0/speed", 10},
  };
  json shipped;
  {
    std::ifstream in(FighterConfig::DefaultPath());
    shipped = json::parse(in);
  }
  const std::string file = (save->Dir() / "fighter-edge.json").string();
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.pointer) + " = " + row.value.dump());
    // Starting from the unedited document keeps one row's edge value out of the next row.
    json doc = shipped;
    // On a non-const document this operator creates a member that does not exist, so a misspelt
    // path adds a field here instead of failing.
    doc[json::json_pointer(row.pointer)] = row.value;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the loader opens it.
    std::ofstream(file, std::ios::trunc) << doc.dump();
    auto loaded = FighterConfig::Load(file);
    ASSERT_TRUE(loaded.Ok()) << loaded.error;
    FighterTemplates::Register(loaded.config);

    world = std::make_unique<eng::World>();
    physics = std::make_unique<eng::Physics2D>(*world);
    clock = world->CreateObject("TimeHandler").Add<TimeHandler>();
    roster = world->CreateObject("PlayerManager").Add<PlayerManager>();
    Floor();
    Player& p = Spawn({0, 2});
    eng::Input::InjectKey("D", true);
    Run(1);
    Tap("Space");
    Run(1);
    eng::Input::InjectKey("D", false);
    Run(1);
    const eng::Vec3 at = p.GetTransform().Position();
    const eng::Vec2 v = p.playerVel->velocity;
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << at.x << ", " << at.y;
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << v.x << ", " << v.y;
    // Physics was built on a reference to this world, so it goes first.
    physics.reset();
    world.reset();
    eng::Input::Reset();
  }
  FighterTemplates::Register(cfg);
}

}  // namespace
}  // namespace game::testing
