// The map props as the maps file builds them, in a game scene held at its card panel (the match
// frozen): each moves on the engine's clock, conveyors wrap at the far edge, floaters sway and
// rotators turn once their map has arrived, a rope keeps its length and draws itself, the rain
// stays bounded and stops for the pause panel, and every group travels with its map.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "MatchTestWorld.h"
#include "fighter/Player.h"
#include "match/ItsRainingCube.h"
#include "match/MapController.h"
#include "match/MapData.h"
#include "match/MapPlatformMovingPro.h"
#include "match/MapTweener.h"
#include "match/PlatformFloatingPro.h"
#include "platform/core/Templates.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenRotation.h"

namespace game::testing {
namespace {

MapPiece Piece(const char* name, eng::Vec2 pos, eng::Vec2 size = {2, 0.4f}) {
  MapPiece p;
  p.name = name;
  p.pos = pos;
  p.size = size;
  return p;
}

// A heavy seat hung from (0, 3), let go at `seat` (local to the map).
MapProp Swing(eng::Vec2 seat) {
  MapProp rope;
  rope.kind = MapProp::Kind::Rope;
  rope.name = "Swing";
  rope.pos = {0, 3};
  MapPiece piece = Piece("Seat", seat);
  piece.mass = 30000;
  rope.pieces = {piece};
  return rope;
}

class MapPropsTest : public MatchTestWorld {
 protected:
  void SetUp() override {
    MatchTestWorld::SetUp();
    OpenGame();  // the card panel holds the match: game time stands still from here on
    ASSERT_TRUE(Gc()->gamePaused);
    // The test's maps stand alone: the first map goes, and the frozen fighters wait far above.
    world->Destroy(MapController::Find()->currentMap->GetObject());
    for (Player* p : Roster()->Live()) p->GetTransform().SetPosition({10.f * static_cast<float>(p->playerID), 60, 0});
    Frame();
  }
  // A map of one floor and `props`, made the way the rotation makes a map.
  MapTweener& MakeMap(std::vector<MapProp> props) {
    MapDefinition def;
    def.name = "PropMap" + std::to_string(++made);
    def.pieces = {Piece("Floor", {0, -4}, {16, 1})};
    def.props = std::move(props);
    def.spawnPoints = {{-4, -3}, {4, -3}, {0, 0}};
    eng::Templates::Register(def.name, [def](eng::Object& root) { MapData::Build(def, 8, root); });
    MapTweener* map = world->Instantiate(def.name, {0, 0, 0}).Get<MapTweener>();
    map->onDoneTweenShowEvent.Add([this] { ++arrivals; });
    return *map;
  }
  static eng::Object& Group(MapTweener& map, const MapProp& prop) { return *map.GetObject().Find(prop.name); }
  void RunSteps(uint64_t steps) {
    const uint64_t until = eng::Time::fixedStepCount + steps;
    while (eng::Time::fixedStepCount < until) Frame();
  }
  void ArriveFully(MapTweener& map) {
    const int before = arrivals;
    map.ShowMap();
    ASSERT_GT(RunUntil(3, [&] { return arrivals > before; }), 0) << "the map never arrived";
  }
  int made = 0, arrivals = 0;
};

TEST_F(MapPropsTest, ConveyorPlatformsDriftOnTheStepClockAndComeBackAtTheOtherEdge) {
  MapProp conveyor;
  conveyor.kind = MapProp::Kind::Conveyor;
  conveyor.name = "Conveyor";
  conveyor.speed = 2;
  conveyor.xMaxPos = 6;
  conveyor.pieces = {Piece("A", {-2, 0}), Piece("B", {2, 0}), Piece("C", {5, 0})};
  MapTweener& map = MakeMap({conveyor});
  auto& belt = *Group(map, conveyor).Get<MapPlatformMovingPro>();
  Frame();
  ASSERT_TRUE(belt.side == 1 || belt.side == -1);
  // The last platform starts at the edge the platforms come from.
  EXPECT_NEAR(belt.platformtomove[2]->GetTransform().LocalPosition().x, -6.f * static_cast<float>(belt.side), 0.05f);

  for (int side : {1, -1}) {
    belt.side = side;
    eng::Transform& a = belt.platformtomove[0]->GetTransform();
    eng::Transform& b = belt.platformtomove[1]->GetTransform();
    a.SetLocalPosition({0, 0, 0});
    b.SetLocalPosition({5.9f * static_cast<float>(side), 1, 0});
    RunSteps(50);  // one engine second of steps, while the match stands frozen
    EXPECT_NEAR(a.LocalPosition().x, 2.f * static_cast<float>(side), 1e-3f) << "side " << side;
    // B crossed the edge it was heading for and came back in from the other one, at its own height.
    EXPECT_LT(b.LocalPosition().x * static_cast<float>(side), 0) << "side " << side;
    EXPECT_LT(std::abs(b.LocalPosition().x), 6.f) << "side " << side;
    EXPECT_FLOAT_EQ(b.LocalPosition().y, 1) << "side " << side;
  }
}

TEST_F(MapPropsTest, FloatingPiecesSwayAroundWhereTheyStandOnceTheirMapHasArrived) {
  MapProp floating;
  floating.kind = MapProp::Kind::Floating;
  floating.name = "Floaters";
  floating.pieces = {Piece("Left", {-4, 2}), Piece("Right", {3, -1})};
  MapTweener& map = MakeMap({floating});
  auto& floaters = *Group(map, floating).Get<PlatformFloatingPro>();
  // Entries that are gone or carry no tween are passed over.
  floaters.objecttofloat.emplace_back(&world->CreateObject("NoTween"));
  eng::Object& doomed = world->CreateObject("Doomed");
  doomed.Add<eng::TweenPosition>();
  floaters.objecttofloat.emplace_back(&doomed);
  world->Destroy(doomed);
  Run(0.5f);
  for (size_t i = 0; i < 2; ++i) EXPECT_FALSE(floaters.objecttofloat[i]->Get<eng::TweenPosition>()->IsPlaying());

  ArriveFully(map);
  for (size_t i = 0; i < 2; ++i) {
    auto* tween = floaters.objecttofloat[i]->Get<eng::TweenPosition>();
    ASSERT_TRUE(tween->IsPlaying()) << "piece " << i;
    EXPECT_EQ(tween->style, eng::Tween::Style::PingPong);
    EXPECT_FLOAT_EQ(tween->from.x, floating.pieces[i].pos.x);
    EXPECT_FLOAT_EQ(tween->from.y, floating.pieces[i].pos.y);
    const float ux = tween->to.x / tween->from.x, uy = tween->to.y / tween->from.y;
    EXPECT_TRUE(ux >= 0.9f && ux <= 1.1f && uy >= 0.9f && uy <= 1.1f) << ux << ", " << uy;
    EXPECT_TRUE(tween->duration >= 3 && tween->duration <= 6) << tween->duration;
  }
  // Out to the far point and back again, without end.
  auto* tween = floaters.objecttofloat[0]->Get<eng::TweenPosition>();
  const eng::Vec3 from = tween->from, to = tween->to;
  Run(tween->duration);
  EXPECT_NEAR((floaters.objecttofloat[0]->GetTransform().LocalPosition() - to).Length(), 0, 0.02f);
  Run(tween->duration);
  EXPECT_NEAR((floaters.objecttofloat[0]->GetTransform().LocalPosition() - from).Length(), 0, 0.02f);
  EXPECT_TRUE(tween->IsPlaying());
}

TEST_F(MapPropsTest, ARotatorTurnsItsPiecesOnceItsMapHasArrivedAndStopsWhenItLeaves) {
  MapProp rotator;
  rotator.kind = MapProp::Kind::Rotator;
  rotator.name = "Sails";
  rotator.pos = {1, 1};
  rotator.fromDegrees = 0;
  rotator.toDegrees = -360;
  rotator.seconds = 4;
  rotator.pieces = {Piece("Arm", {2, 0}, {3, 0.3f})};
  MapTweener& map = MakeMap({rotator});
  eng::Object& arm = *Group(map, rotator).Find("Pivot/Arm");
  Run(0.5f);
  EXPECT_NEAR(arm.GetTransform().Position().x, 3, 1e-3f) << "no turning before the arrival";

  ArriveFully(map);
  // A quarter of the period turns it a quarter turn clockwise, at an even pace.
  Run(1);
  EXPECT_NEAR(arm.GetTransform().Position().x, 1, 0.06f);
  EXPECT_NEAR(arm.GetTransform().Position().y, -1, 0.06f);
  Run(1);
  EXPECT_NEAR(arm.GetTransform().Position().x, -1, 0.06f);
  EXPECT_NEAR(arm.GetTransform().Position().y, 1, 0.06f);

  map.HideMap();
  const eng::Vec3 stopped = arm.GetTransform().Position() - Group(map, rotator).GetTransform().Position();
  Run(0.3f);
  const eng::Vec3 later = arm.GetTransform().Position() - Group(map, rotator).GetTransform().Position();
  EXPECT_NEAR((later - stopped).Length(), 0, 1e-3f) << "the sails stand still while the map leaves";
}

TEST_F(MapPropsTest, ARopeHoldsItsPieceAtItsLengthAndDrawsItselfToIt) {
  const MapProp rope = Swing({2, 0});
  MapTweener& map = MakeMap({rope});
  eng::Object& piece = *Group(map, rope).Find("Seat");
  auto* line = piece.Get<eng::LineRenderer>();
  const float length = std::sqrt(13.f);
  bool crossed = false;
  for (int i = 0; i < 150; ++i) {
    Frame();
    const eng::Vec3 at = piece.GetTransform().Position();
    ASSERT_NEAR((at.xy() - eng::Vec2{0, 3}).Length(), length, 0.05f) << "frame " << i;
    crossed = crossed || at.x < -0.5f;
    ASSERT_EQ(line->PositionCount(), 2);
    EXPECT_NEAR((line->GetPosition(0) - eng::Vec3{0, 3, 0}).Length(), 0, 1e-3f);
    EXPECT_NEAR((line->GetPosition(1) - at).Length(), 0, 1e-4f) << "frame " << i;
  }
  EXPECT_TRUE(crossed) << "let go beside its anchor, the piece swings through to the other side";
  EXPECT_FLOAT_EQ(line->startWidth, 0.2f);
  EXPECT_FLOAT_EQ(line->endWidth, 0.2f);
}

TEST_F(MapPropsTest, PropGroupsTravelWithTheirMapAndHoldTheirLooseBodiesMeanwhile) {
  const MapProp rope = Swing({0, 0});
  MapProp conveyor;
  conveyor.kind = MapProp::Kind::Conveyor;
  conveyor.name = "Conveyor";
  conveyor.xMaxPos = 20;
  conveyor.pieces = {Piece("Belt", {0, -1})};
  MapTweener& map = MakeMap({rope, conveyor});
  EXPECT_EQ(map.objectListToTween.size(), 1u) << "only the floor is one of the map's own travelling pieces";
  eng::Object& swing = Group(map, rope);
  eng::Object& belt = Group(map, conveyor);
  auto* body = swing.Find("Seat")->Get<eng::RigidBody2D>();
  ASSERT_NE(body, nullptr);
  Frame();
  EXPECT_EQ(body->BodyType(), eng::BodyType2D::Dynamic);

  map.ShowMap();
  EXPECT_NEAR(swing.GetTransform().LocalPosition().x, 50, 1e-3f) << "the arrival starts from the right";
  EXPECT_NEAR(belt.GetTransform().LocalPosition().x, 50, 1e-3f);
  EXPECT_EQ(body->BodyType(), eng::BodyType2D::Kinematic);
  Run(0.2f);
  EXPECT_GT(swing.GetTransform().LocalPosition().x, 0);
  ASSERT_GT(RunUntil(2, [&] { return arrivals == 1; }), 0);
  EXPECT_NEAR(swing.GetTransform().LocalPosition().x, 0, 1e-3f);
  EXPECT_NEAR(body->GetTransform().Position().x, 0, 0.05f) << "the seat arrived under its anchor";
  EXPECT_EQ(body->BodyType(), eng::BodyType2D::Dynamic) << "let go once the map is in place";

  map.HideMap();
  EXPECT_EQ(body->BodyType(), eng::BodyType2D::Kinematic);
  Run(0.5f);
  EXPECT_NEAR(swing.GetTransform().LocalPosition().x, -50, 1e-3f);
  EXPECT_NEAR(belt.GetTransform().LocalPosition().x, -50, 1e-3f);
}

TEST_F(MapPropsTest, TheRainStaysBoundedStopsForThePausePanelAndGoesWithItsMap) {
  MapProp rain;
  rain.kind = MapProp::Kind::Rain;
  rain.name = "Rain";
  rain.top = 8;
  rain.spawnRate = 0.3f;
  rain.maxCubes = 6;
  MapTweener& map = MakeMap({rain});
  auto& cubes = *Group(map, rain).Get<ItsRainingCube>();
  auto liveCubes = [&] {
    std::vector<eng::Object*> out;
    for (eng::Transform* t : map.GetTransform().Children())
      if (t->GetObject().name == MapData::kRainCubeTemplate && t->GetObject().ActiveSelf())
        out.push_back(&t->GetObject());
    return out;
  };
  auto heights = [&] {
    std::map<eng::Object*, float> out;
    for (eng::Object* cube : liveCubes()) out[cube] = cube->GetTransform().Position().y;
    return out;
  };
  // It rains while the match is held between rounds.
  ASSERT_GT(RunUntil(1, [&] { return cubes.LiveCubes() > 0; }), 0);
  for (eng::Object* cube : liveCubes()) {
    const eng::Vec3 at = cube->GetTransform().Position();
    EXPECT_TRUE(at.x >= -10 && at.x <= 10) << at.x;
    EXPECT_TRUE(at.y >= 4.8f - 0.1f && at.y <= 7.2f) << at.y;
    EXPECT_FLOAT_EQ(cube->GetTransform().LocalScale().x, 0.5f);
    const float mass = cube->Get<eng::RigidBody2D>()->Mass();
    EXPECT_TRUE(mass >= 20000 && mass < 40000) << mass;
  }
  for (int i = 0; i < 600; ++i) {
    Frame();
    ASSERT_LE(cubes.LiveCubes(), 6) << "frame " << i;
    ASSERT_EQ(liveCubes().size(), static_cast<size_t>(cubes.LiveCubes())) << "frame " << i;
    ASSERT_LE(map.GetObject().GetAllInChildren<eng::RigidBody2D>(true).size(), 6u) << "blocks are reused, frame " << i;
    ASSERT_LE(map.customPhysicBlocks.size(), 7u) << "frame " << i;
  }

  // A new block shows as one more block, or as one put back at the top.
  auto anyNew = [&](const std::map<eng::Object*, float>& before) {
    for (auto [cube, y] : heights())
      if (!before.count(cube) || y > before.at(cube) + 0.5f) return true;
    return false;
  };
  Gc()->pausedByPlayer = true;
  const auto paused = heights();
  Run(2);
  EXPECT_FALSE(anyNew(paused)) << "no new block while the pause is open";
  Gc()->pausedByPlayer = false;
  const auto resumed = heights();
  Run(1);
  EXPECT_TRUE(anyNew(resumed)) << "the rain goes on after the resume";

  std::vector<eng::Ref<eng::Object>> refs;
  for (eng::Object* cube : liveCubes()) refs.emplace_back(cube);
  world->Destroy(map.GetObject());
  Frame();
  for (auto& ref : refs) EXPECT_FALSE(ref) << "the blocks go with their map";
}

}  // namespace
}  // namespace game::testing
