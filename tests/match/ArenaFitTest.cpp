// The arenas on the screen: edge pieces pinned to the measured view, every shipped arena inside
// it with floors under its spawn points and props of its own, and the rotation's drifting
// effects playing from their own random source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchTestWorld.h"
#include "fighter/Player.h"
#include "fighter/SpawnPoint.h"
#include "match/MapAmbience.h"
#include "match/MapController.h"
#include "match/MapData.h"
#include "match/MapGround.h"
#include "match/MapPlatformMovingPro.h"
#include "match/MapTweener.h"
#include "platform/core/Templates.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/ParticleEffect.h"

namespace game::testing {
namespace {

class ArenaFitTest : public MatchTestWorld {};

TEST_F(ArenaFitTest, EdgePiecesArePinnedToTheMeasuredViewWhereTheTransitionBringsThem) {
  OpenGame();
  Gc()->screenSize = {9.5f, 4.5f, 0};  // a wider view than the authored one
  struct Case {
    int direction;
    eng::Vec2 want;
  };
  const Case cases[] = {{0, {-9.5f, 0}}, {1, {9.5f, 0}}, {2, {0, 4.5f}}, {3, {0, -4.5f}}, {4, {3, 2}}, {-1, {3, 2}}};
  for (const Case& c : cases) {
    MapPiece edge;
    edge.name = "Edge";
    edge.pos = {3, 2};
    edge.size = {1, 1};
    MapDefinition def{"PinMap" + std::to_string(c.direction + 1), {edge}, {}, {{0, 0}, {1, 0}, {2, 0}}};
    eng::Templates::Register(def.name, [def, c](eng::Object& root) {
      eng::Object& piece = MapData::BuildPiece(def.pieces[0], 8, root);
      piece.Add<MapGround>()->direction = c.direction;
      root.Add<MapTweener>();
    });
    MapTweener& map = *world->Instantiate(def.name, {0, 0, 0}).Get<MapTweener>();
    const eng::Vec3 at = map.GetObject().Find("Edge")->GetTransform().Position();
    EXPECT_EQ(at.xy(), c.want) << "direction " << c.direction;
    ASSERT_EQ(map.originalPositions.size(), 1u);
    EXPECT_EQ(map.originalPositions[0].xy(), c.want) << "the arrival ends on the edge, direction " << c.direction;
    world->Destroy(map.GetObject());
  }
  // Without a match controller there is no view to measure: the piece stays where it was authored.
  world->Destroy(Gc()->GetObject());
  Frame();
  eng::Object& loose = world->CreateObject("Loose");
  loose.GetTransform().SetPosition({3, 2, 0});
  loose.Add<MapGround>()->direction = 1;
  EXPECT_EQ(loose.GetTransform().Position().xy(), (eng::Vec2{3, 2}));
}

TEST_F(ArenaFitTest, EveryShippedArenaFitsTheViewStandsItsFightersOnFloorsAndHasAProp) {
  OpenGame();
  world->Destroy(MapController::Find()->currentMap->GetObject());
  for (Player* p : Roster()->Live()) p->GetTransform().SetPosition({10.f * static_cast<float>(p->playerID), 60, 0});
  Frame();
  const eng::Vec2 half = Gc()->screenSize.xy();
  const uint32_t ground = 1u << MapData::Shared().groundLayer;
  ASSERT_FALSE(MapData::Shared().maps.empty());
  for (const MapDefinition& def : MapData::Shared().maps) {
    EXPECT_FALSE(def.props.empty()) << def.name;
    eng::Object& root = world->Instantiate(def.name, {0, 0, 0});
    Frame();
    // Every piece of the arena shows at least in part: nothing authored out of sight.
    for (eng::BoxCollider2D* box : root.GetAllInChildren<eng::BoxCollider2D>(true)) {
      // Falling blocks and conveyor platforms come and go past the edges.
      if (box->GetObject().name == MapData::kRainCubeTemplate || box->GetObject().GetInParent<MapPlatformMovingPro>())
        continue;
      const eng::Vec2 c = box->GetTransform().Position().xy(), e = box->Size() * 0.5f;
      const bool shows = c.x - e.x < half.x && c.x + e.x > -half.x && c.y - e.y < half.y && c.y + e.y > -half.y;
      EXPECT_TRUE(shows) << def.name << "/" << box->GetObject().name;
    }
    // Each fighter starts over a floor a short drop below, inside the view.
    const auto points = root.GetAllInChildren<SpawnPoint>(true);
    ASSERT_EQ(points.size(), 3u) << def.name;
    for (size_t i = 0; i < points.size(); ++i) {
      const eng::Vec2 at = points[i]->localStartPos().xy();
      EXPECT_TRUE(std::abs(at.x) < half.x - 0.5f && std::abs(at.y) < half.y) << def.name << " point " << i;
      const auto hit = eng::Physics2D::Raycast(at, {0, -1}, 1.5f, ground);
      EXPECT_TRUE(hit.has_value()) << def.name << " point " << i << " has no floor under it";
      if (hit) {
        EXPECT_GT(hit->distance, 0.3f) << def.name << " point " << i << " starts inside a piece";
      }
    }
    world->Destroy(root);
    Frame();
  }
}

TEST_F(ArenaFitTest, TheDrawnEffectsDriftInAllTheirRowsWithoutTouchingTheFightsRandomSequence) {
  eng::Object& holder = world->CreateObject("Maps");
  MapController* maps = nullptr;
  {
    eng::World::BuildScope scope(*world);
    maps = holder.Add<MapController>();
  }
  MapAmbience::Build(*world, MapData::Shared(), *maps);
  ASSERT_EQ(maps->backgroundPar.size(), MapData::Shared().backgrounds.size());
  ASSERT_EQ(maps->frontPar.size(), MapData::Shared().foregrounds.size());
  for (auto* list : {&maps->backgroundPar, &maps->frontPar})
    for (auto& fx : *list) EXPECT_FALSE(fx->GetObject().ActiveSelf()) << "off until the rotation draws it";

  eng::Rng::Global().Seed(77);
  eng::Rng reference;
  reference.Seed(77);
  for (auto* list : {&maps->backgroundPar, &maps->frontPar}) {
    (*list)[0]->GetObject().SetActive(true);
    (*list)[0]->Play();
  }
  Run(3);
  for (auto* list : {&maps->backgroundPar, &maps->frontPar}) {
    for (eng::ParticleEffect* row : (*list)[0]->GetObject().GetAllInChildren<eng::ParticleEffect>())
      EXPECT_GT(row->AliveCount(), 0) << row->GetObject().name;
  }
  EXPECT_EQ(eng::Rng::Global().NextU32(), reference.NextU32()) << "the scenery drew from the game's random source";
}

}  // namespace
}  // namespace game::testing
