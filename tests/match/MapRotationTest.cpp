// The map rotation and its transitions: two maps alternate across matches, the background
// and foreground draws never repeat, a map's pieces slide in and out left to right with only
// loose blocks frozen meanwhile, and nothing moves before the first round.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "MatchTestWorld.h"
#include "fighter/Player.h"
#include "match/MapController.h"
#include "match/MapData.h"
#include "match/MapTweener.h"
#include "platform/core/Templates.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/TweenPosition.h"

namespace game::testing {
namespace {

// Draws maps and effects through MapController and plays MapTweener transitions in a live test
// world, checking what is chosen and how a map's pieces travel. The rotation tests open the game
// scene and compare the controller's static current ids before and after a draw; those ids carry
// over from one match to the next. The sliding tests skip the controller: they instantiate one of
// two templates registered in SetUp and count the show and hide events it raises. Time advances
// only when a test runs frames, so each check holds for a known moment.
class MapRotationTest : public MatchTestWorld {
 protected:
  void SetUp() override {
    MatchTestWorld::SetUp();
    // Pieces authored out of order; x decides the order they travel in.
    eng::Templates::Register("TestMapPieces", [](eng::Object& root) {
      // The flags set a piece's part in the transition: a collider makes it travel, and a body
      // makes it a candidate for freezing. Crate, sawBlade and tamgiacSpike get the same
      // components, so what tells the loose block from the hazards is not their make-up.
      auto piece = [&](const char* name, float x, bool collider, bool body) {
        eng::Object& o = root.GetWorld().CreateObject(name, &root.GetTransform());
        o.GetTransform().SetLocalPosition({x, 1, 0});
        if (collider) o.Add<eng::BoxCollider2D>(eng::Vec2{0.5f, 0.5f});
        if (body) o.Add<eng::RigidBody2D>();
      };
      piece("Crate", 2, true, true);
      piece("sawBlade", -1, true, true);
      piece("Decoration", -3, false, false);
      piece("Floor", 0, true, false);
      piece("tamgiacSpike", 1, true, true);
      // Added after the pieces, so every child is in place by the time the tweener gathers them.
      root.Add<MapTweener>();
    });
    // Its one child has no collider, which leaves the tweener nothing to move.
    eng::Templates::Register("TestMapBare", [](eng::Object& root) {
      root.GetWorld().CreateObject("Decoration", &root.GetTransform());
      root.Add<MapTweener>();
    });
  }
  // Subscribes before the caller can start a transition, so no event is missed. The handlers
  // capture the fixture and add to its counters, which start at zero for each test.
  MapTweener& MakeMap(const char* templateName) {
    MapTweener* map = world->Instantiate(templateName, {0, 0, 0}).Get<MapTweener>();
    map->onDoneTweenShowEvent.Add([this] { ++arrivals; });
    map->onDoneTweenHideEvent.Add([this] { ++departures; });
    return *map;
  }
  // Signed distance from the resting place: positive is still to the right, negative has gone
  // left. Both lists are read with the same index, so they must stay parallel. A Crate resting at
  // x = 2 and now at -48 gives -50.
  static float OffsetOf(const MapTweener& map, size_t j) {
    return map.objectListToTween[j]->GetTransform().LocalPosition().x - map.originalPositions[j].x;
  }
  // With playOnEnable off, an effect found playing was started by the draw and not merely by being
  // activated.
  eng::ParticleEffect* Effect(const std::string& name) {
    auto* fx = world->CreateObject(name).Add<eng::ParticleEffect>();
    fx->playOnEnable = false;
    return fx;
  }
  int arrivals = 0, departures = 0;
};

TEST_F(MapRotationTest, TwoMapsAlternateAcrossMatches) {
  const std::vector<std::string> two = {MapData::Shared().maps[0].name, MapData::Shared().maps[1].name};
  std::vector<int> firstMaps;
  for (int match = 0; match < 4; ++match) {
    // The game scene as the loader opens it, with a rotation of two maps.
    world->LoadScene("game");
    // The short list must be in place before the first map is drawn, because the drawn id is used
    // below as an index into `two`.
    MapController::Find()->mapTemplates = two;
    MapController::Find()->FirstTimeShowMap();
    Frame();
    firstMaps.push_back(MapController::CurrentMapId());
    EXPECT_EQ(MapController::Find()->currentMap->GetObject().name, two[firstMaps.back()]);
  }
  // With two maps and no immediate repeat every draw after the first is forced: 0, 1, 0, 1 or 1,
  // 0, 1, 0. The checks accept either start.
  EXPECT_NE(firstMaps[0], firstMaps[1]);
  EXPECT_EQ(firstMaps[0], firstMaps[2]);
  EXPECT_EQ(firstMaps[1], firstMaps[3]);
}

TEST_F(MapRotationTest, AMatchNeverOpensOnTheArenaOrEffectsTheLastOneEndedOn) {
  std::set<int> seen;
  for (int match = 0; match < 16; ++match) {
    // Read before OpenGame, which draws anew and overwrites all three ids.
    const int lastMap = MapController::CurrentMapId(), lastBack = MapController::CurrentBackgroundId(),
              lastFront = MapController::CurrentFrontId();
    OpenGame();
    MapController& maps = *MapController::Find();
    ASSERT_EQ(maps.mapTemplates.size(), MapData::Shared().maps.size());
    // With a single effect, a draw could not differ from the last one.
    ASSERT_GE(maps.backgroundPar.size(), 2u);
    ASSERT_GE(maps.frontPar.size(), 2u);
    EXPECT_NE(MapController::CurrentMapId(), lastMap) << "match " << match;
    EXPECT_NE(MapController::CurrentBackgroundId(), lastBack) << "match " << match;
    EXPECT_NE(MapController::CurrentFrontId(), lastFront) << "match " << match;
    seen.insert(MapController::CurrentMapId());
    // Exactly the drawn effect of each kind is on.
    for (auto* list : {&maps.backgroundPar, &maps.frontPar}) {
      const int on =
          list == &maps.backgroundPar ? MapController::CurrentBackgroundId() : MapController::CurrentFrontId();
      for (int i = 0; i < static_cast<int>(list->size()); ++i)
        EXPECT_EQ((*list)[i]->GetObject().ActiveInHierarchy(), i == on) << "match " << match << " effect " << i;
    }
  }
  // Two arenas taking turns would pass the no-repeat checks, so the spread is asked for
  // separately.
  EXPECT_GE(seen.size(), 4u) << "sixteen matches should have shown most of the arenas";
}

TEST_F(MapRotationTest, EffectDrawsShowOneEffectAndNeverTheLastOneAgain) {
  OpenGame();
  MapController& maps = *MapController::Find();
  for (int i = 0; i < 3; ++i) maps.backgroundPar.emplace_back(Effect("Back" + std::to_string(i)));
  for (int i = 0; i < 2; ++i) maps.frontPar.emplace_back(Effect("Front" + std::to_string(i)));
  for (int change = 0; change < 6; ++change) {
    const int lastBack = MapController::CurrentBackgroundId(), lastFront = MapController::CurrentFrontId();
    maps.SpawnMap(false);
    const int back = MapController::CurrentBackgroundId(), front = MapController::CurrentFrontId();
    EXPECT_NE(back, lastBack) << "change " << change;
    EXPECT_NE(front, lastFront) << "change " << change;
    // A drawn id of 3 or more equals no i here, and then all three must be off.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(maps.backgroundPar[i]->GetObject().ActiveSelf(), i == back);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(maps.frontPar[i]->GetObject().ActiveSelf(), i == front);
    EXPECT_TRUE(maps.backgroundPar[back]->IsPlaying());
  }
}

TEST_F(MapRotationTest, ASingleMapIsReusedRatherThanDrawnForEver) {
  OpenGame();
  MapController& maps = *MapController::Find();
  maps.mapTemplates = {"TestMapBare"};
  // Makes the sole map the current one as well, so ruling out the last map would leave no
  // candidate. SpawnMap must still return, with id 0 again.
  MapController::SetCurrentMapId(0);
  maps.SpawnMap(false);
  EXPECT_EQ(MapController::CurrentMapId(), 0);
  ASSERT_NE(maps.currentMap.Get(), nullptr);
  EXPECT_EQ(maps.currentMap->GetObject().name, "TestMapBare");
}

TEST_F(MapRotationTest, BeforeTheFirstRoundTheMapIsNotShownAndNobodyMoves) {
  OpenGame();
  MapController& maps = *MapController::Find();
  for (auto& tween : maps.currentMap->objectListToTween) EXPECT_FALSE(tween->IsPlaying());
  // Even an explicit spawn must leave the new map's pieces waiting while the match has not begun.
  maps.SpawnMap(false);
  for (auto& tween : maps.currentMap->objectListToTween) EXPECT_FALSE(tween->IsPlaying());
  std::vector<eng::Vec3> before;
  for (Player* p : Roster()->Live()) before.push_back(p->GetTransform().Position());
  Run(1);
  // No fighter work before the match has started: nobody is sent to a spawn point or released.
  ASSERT_EQ(Roster()->Live().size(), before.size());
  // Fighters are matched by index, which is why the count is asserted equal first.
  for (size_t i = 0; i < before.size(); ++i) {
    const Player& p = *Roster()->Live()[i];
    EXPECT_EQ(p.GetTransform().Position(), before[i]) << "fighter " << p.playerID;
    EXPECT_FALSE(p.isPlaying) << "fighter " << p.playerID;
  }
  EXPECT_TRUE(Gc()->startGame);
}

TEST_F(MapRotationTest, PiecesArriveLeftToRightAndOnlyLooseBlocksAreHeldMeanwhile) {
  MapTweener& map = MakeMap("TestMapPieces");
  // Sorted by x; the decoration without a collider does not travel.
  ASSERT_EQ(map.objectListToTween.size(), 4u);
  const char* order[] = {"sawBlade", "Floor", "tamgiacSpike", "Crate"};
  for (size_t j = 0; j < 4; ++j) EXPECT_EQ(map.objectListToTween[j]->GetObject().name, order[j]);
  // Floor has no body, and the saw and spike are left out in spite of theirs.
  ASSERT_EQ(map.physicBlocks.size(), 1u);
  eng::RigidBody2D& crate = *map.physicBlocks[0].Get();
  eng::RigidBody2D& saw = *map.objectListToTween[0]->GetObject().Get<eng::RigidBody2D>();
  EXPECT_EQ(crate.GetObject().name, "Crate");
  for (auto& tween : map.objectListToTween) EXPECT_FLOAT_EQ(tween->duration, 0.375f);

  const double start = eng::Time::unscaledTime;
  map.ShowMap();
  EXPECT_EQ(crate.BodyType(), eng::BodyType2D::Kinematic);
  EXPECT_EQ(saw.BodyType(), eng::BodyType2D::Dynamic) << "saws are not frozen by the transition";
  Run(0.12f);
  // At 0.12 s, with 0.05 s between departures, three pieces are under way and the fourth still
  // waits, so all four offsets differ.
  for (size_t j = 0; j + 1 < 4; ++j) EXPECT_LT(OffsetOf(map, j), OffsetOf(map, j + 1)) << "piece " << j << " leads";
  EXPECT_GT(OffsetOf(map, 0), 0);
  EXPECT_FLOAT_EQ(world->FindByPath("TestMapPieces/Decoration")->GetTransform().LocalPosition().x, -3);

  // Four pieces 0.05 s apart, then the last unit of 0.5 s.
  while (eng::Time::unscaledTime - start < 0.68) Frame();
  // The arrival is due at 4 × 0.05 + 0.5 = 0.7 s; 0.68 and 0.72 bracket it.
  EXPECT_EQ(arrivals, 0);
  EXPECT_EQ(crate.BodyType(), eng::BodyType2D::Kinematic);
  while (eng::Time::unscaledTime - start < 0.72) Frame();
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(crate.BodyType(), eng::BodyType2D::Dynamic);
  for (size_t j = 0; j < 4; ++j) EXPECT_NEAR(OffsetOf(map, j), 0, 1e-4f) << "piece " << j;
}

TEST_F(MapRotationTest, DepartureSlidesEveryPieceLeftThenRemovesTheMap) {
  MapTweener& map = MakeMap("TestMapPieces");
  // `map` is a plain reference and must not be used once the map is removed; this handle can still
  // be asked whether it exists.
  eng::Ref<MapTweener> alive(&map);
  map.ShowMap();
  // Longer than the 0.7 s arrival, so the departure starts from pieces at rest.
  Run(1);
  map.HideMap();
  EXPECT_EQ(map.physicBlocks[0]->BodyType(), eng::BodyType2D::Kinematic);
  Run(0.66f);
  ASSERT_TRUE(alive);
  EXPECT_EQ(departures, 0);
  // The pieces are already at their end while the map still stands: removal waits for the full 0.7
  // s, which the next 0.06 s passes.
  for (size_t j = 0; j < 4; ++j) EXPECT_NEAR(OffsetOf(map, j), -50, 1e-3f) << "piece " << j;
  Run(0.06f);
  EXPECT_EQ(departures, 1);
  EXPECT_FALSE(alive) << "without a rotation to continue, the map just goes";
}

TEST_F(MapRotationTest, AMapWithoutTravellingPiecesArrivesAfterOneTimeUnit) {
  MapTweener& map = MakeMap("TestMapBare");
  EXPECT_TRUE(map.objectListToTween.empty());
  map.ShowMap();
  // No pieces add no delay, leaving 0.5 s; the checks fall at 0.45 and 0.55 s.
  Run(0.45f);
  EXPECT_EQ(arrivals, 0);
  Run(0.1f);
  EXPECT_EQ(arrivals, 1);
}

TEST_F(MapRotationTest, BlocksAddedInPlayGetAHeavyWholeMassAndCanBeSwitchedOff) {
  MapTweener& map = MakeMap("TestMapBare");
  std::vector<eng::RigidBody2D*> blocks;
  // Twenty blocks give the range check more than one mass to look at.
  for (int i = 0; i < 20; ++i) {
    eng::Object& o = world->CreateObject("Block");
    o.Add<eng::BoxCollider2D>(eng::Vec2{1, 1});
    blocks.push_back(o.Add<eng::RigidBody2D>());
    map.AddPhysicBlock(*blocks.back());
  }
  for (eng::RigidBody2D* rb : blocks) {
    EXPECT_GE(rb->Mass(), 20000);
    EXPECT_LT(rb->Mass(), 40000);
    // The cast drops any fraction, so the two sides agree only for a whole number.
    EXPECT_FLOAT_EQ(rb->Mass(), static_cast<float>(static_cast<int>(rb->Mass())));
    EXPECT_FLOAT_EQ(rb->LinearDrag(), 0.2f);
    EXPECT_FLOAT_EQ(rb->AngularDrag(), 0.2f);
  }
  map.RemoveAllPhysicBlock();
  // The pointers are still good here because the blocks are deactivated, not destroyed.
  for (eng::RigidBody2D* rb : blocks) EXPECT_FALSE(rb->GetObject().ActiveSelf());
}

}  // namespace
}  // namespace game::testing
