// The roster: lookups by id and life, the targeting queries and line of sight, the freeze
// state each moment of a match leaves the fighters in, moving them to a map's spawn points,
// and the creation of the fighters at match start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <set>

#include "MatchTestWorld.h"
#include "fighter/HealthHandler.h"
#include "fighter/Player.h"
#include "fighter/PlayerVelocity.h"
#include "fighter/SpawnPoint.h"
#include "match/MapController.h"
#include "match/PlayerAssigner.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "progression/GameData.h"
#include "weapons/SpawnedAttack.h"

namespace game::testing {
namespace {

// Runs the roster's queries and state changes against real fighters in the game scene. Tests that
// need fighters standing still stop at the card pick after OpenGame, those that need a running
// round go on with PlayFirstRound, and two load the scene by hand to control how the fighters are
// created. Place and Wall lay out simple geometry along one height, so the expected distances can
// be worked out by hand. Ids turns a query's result into plain numbers for comparison.
class PlayerManagerTest : public MatchTestWorld {
 protected:
  // Keeps the order of the query's result, so comparing with a list checks the order as well as
  // the members.
  std::vector<int> Ids(const eng::PooledVector<Player*>& players) const {
    std::vector<int> ids;
    for (Player* p : players) ids.push_back(p->playerID);
    return ids;
  }
  // A frozen fighter placed by hand, far above the arena so no map piece is in the way.
  void Place(int id, eng::Vec2 at) { Fighter(id)->playerVel->SetPosition(at); }
  // The size is the full width and height: a wall 0.5 wide centred on x -1.5 spans -1.75 to -1.25.
  void Wall(eng::Vec2 center, eng::Vec2 size) {
    eng::Object& o = world->CreateObject("TestWall");
    o.layer = 8;
    o.GetTransform().SetPosition({center.x, center.y, 0});
    o.Add<eng::BoxCollider2D>(size);
  }
};

TEST_F(PlayerManagerTest, LookupsFollowIdsAndTheLivingUntilTheLastComputerFalls) {
  OpenGame();
  PlayFirstRound();
  PlayerManager& roster = *Roster();
  EXPECT_EQ(Ids(roster.Live()), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(roster.GetPlayerWithID(2), roster.players[2].Get());
  EXPECT_EQ(roster.GetPlayerWithID(3), nullptr);
  EXPECT_EQ(Ids(roster.GetPlayersInID(1)), std::vector<int>{1});
  EXPECT_FALSE(Fighter(0)->AI);
  EXPECT_TRUE(Fighter(1)->AI && Fighter(2)->AI);

  Kill(*Fighter(1), Fighter(0));
  // The flag asks for the living only: without it the fallen fighter 1 is still listed.
  EXPECT_EQ(Ids(roster.GetPlayersNotInID(0, false)), (std::vector<int>{1, 2}));
  EXPECT_EQ(Ids(roster.GetPlayersNotInID(0, true)), std::vector<int>{2});
  EXPECT_FALSE(roster.IsAllAIDie());
  // The pick is random, so one right answer proves little; repeating it gives a wrong candidate
  // many chances to turn up.
  for (int draw = 0; draw < 20; ++draw) {
    ASSERT_EQ(roster.GetRandomPlayerToAim(0, true), Fighter(2)) << "only the living are drawn";
    const Player* aim = roster.GetRandomPlayerToAim(2, false);
    ASSERT_EQ(aim, Fighter(0)) << "never the caller nor the dead";
  }

  Kill(*Fighter(2), Fighter(0));
  EXPECT_TRUE(roster.IsAllAIDie());
  EXPECT_EQ(Ids(roster.GetPlayersNotInID(0, false)), (std::vector<int>{1, 2}));
  // With both computer fighters down the aiming queries return null, although GetPlayersNotInID
  // still lists the dead, so a caller must be ready for no target.
  EXPECT_EQ(roster.GetRandomPlayerToAim(0, false), nullptr);
  EXPECT_EQ(roster.GetClosestPlayerToAim(Fighter(0)->GetTransform().Position(), 0, false), nullptr);
}

TEST_F(PlayerManagerTest, AFighterJoiningAfterTheReleaseStartsPlaying) {
  OpenGame();
  Player& before = *world->Instantiate("Fighter", {0, 30, 0}).Get<Player>();
  PlayerManager::RegisterPlayer(before);
  // The card pick is still open here, so a fighter registered now has to wait for the release like
  // the others.
  EXPECT_FALSE(before.isPlaying);
  PlayFirstRound();
  EXPECT_TRUE(Roster()->playersShouldBeActive);
  Player& after = *world->Instantiate("Fighter", {0, 30, 0}).Get<Player>();
  PlayerManager::RegisterPlayer(after);
  EXPECT_TRUE(after.isPlaying);
}

TEST_F(PlayerManagerTest, ARosterWithoutComputerFightersCountsThemAllDead) {
  world->LoadScene("game");
  // No fighter exists yet, and an empty roster already counts as all dead.
  EXPECT_TRUE(Roster()->IsAllAIDie());
  MapController::Find()->SpawnMap(false);
  PlayerAssigner::Instance()->Create(false);
  ASSERT_EQ(Roster()->players.size(), 1u);
  EXPECT_TRUE(Roster()->IsAllAIDie());
}

TEST_F(PlayerManagerTest, ClosestTargetKeepsTheEarlierOnTiesAndNeedsAClearLineWhenAsked) {
  OpenGame();
  PlayerManager& roster = *Roster();
  roster.canSeePlayerMask = ~0u;  // fighters' own layers too: they must still never block
  Place(0, {0, 40});
  Place(1, {4, 40});
  Place(2, {-4, 40});
  const eng::Vec3 from{0, 40, 0};
  // Fighters 1 and 2 both stand 4 away, at x 4 and -4.
  EXPECT_EQ(roster.GetClosestPlayerToAim(from, 0, false), Fighter(1)) << "a tie keeps the earlier fighter";

  // Now 3 away against fighter 1's 4, so fighter 2 wins on distance alone, and only the wall
  // between can turn the choice.
  Place(2, {-3, 40});
  Wall({-1.5f, 40}, {0.5f, 3});
  Frame();
  EXPECT_EQ(roster.GetClosestPlayerToAim(from, 0, false), Fighter(2));
  EXPECT_EQ(roster.GetClosestPlayerToAim(from, 0, true), Fighter(1)) << "the nearer one is behind the wall";

  const CanSeeInfo blocked = roster.CanSeePlayer({0, 40}, Fighter(2));
  EXPECT_FALSE(blocked.canSee);
  // The ray from x 0 meets the wall's near face at -1.5 + 0.25 = -1.25.
  EXPECT_NEAR(blocked.hitPoint.x, -1.25f, 0.02f);
  EXPECT_NEAR(blocked.distance, 1.25f, 0.02f);

  // From the far side, the other computer fighter stands right in the line of sight.
  ASSERT_FALSE(eng::Physics2D::RaycastAll({8, 40}, {-1, 0}, 8, ~0u).empty()) << "the ray must meet a fighter";
  // The view runs from x 8 to fighter 0 at x 0, with fighter 1 at x 4 between them.
  const CanSeeInfo past = roster.CanSeePlayer({8, 40}, Fighter(0));
  EXPECT_TRUE(past.canSee);
  EXPECT_FALSE(roster.CanSeePlayer({0, 40}, nullptr).canSee);
}

TEST_F(PlayerManagerTest, AttackObjectsNeverBlockTheLineOfSightButTheArenaDoes) {
  OpenGame();
  PlayerManager& roster = *Roster();
  roster.canSeePlayerMask = ~0u;
  Place(0, {0, 40});
  Place(1, {6, 40});
  Place(2, {-6, 40});
  // An attack's collider sits below its root, and the root carries the ownership stamp.
  eng::Object& attack = world->CreateObject("Attack");
  // The stamp goes on the root while the collider sits on a child, so the sight check has to look
  // up from the collider it hits to find it.
  attack.Add<SpawnedAttack>()->spawner = Fighter(2);
  eng::Object& body = world->CreateObject("Body", &attack.GetTransform());
  body.layer = 10;
  body.GetTransform().SetPosition({3, 40, 0});
  body.Add<eng::BoxCollider2D>(eng::Vec2{0.5f, 3});
  // The same shape on the same layer without the stamp: the stamp, not the layer, lets the view through.
  eng::Object& crate = world->CreateObject("Crate");
  crate.layer = 10;
  crate.GetTransform().SetPosition({-3, 40, 0});
  crate.Add<eng::BoxCollider2D>(eng::Vec2{0.5f, 3});
  Frame();

  ASSERT_FALSE(eng::Physics2D::RaycastAll({0, 40}, {1, 0}, 6, ~0u).empty()) << "the ray must meet the attack";
  EXPECT_TRUE(roster.CanSeePlayer({0, 40}, Fighter(1)).canSee);
  EXPECT_EQ(roster.GetClosestPlayerToAim({0, 40, 0}, 0, true), Fighter(1));
  const CanSeeInfo behindCrate = roster.CanSeePlayer({0, 40}, Fighter(2));
  EXPECT_FALSE(behindCrate.canSee);
  // The crate's near face is at -3 + 0.25 = -2.75.
  EXPECT_NEAR(behindCrate.distance, 2.75f, 0.02f);
}

struct FreezeState {
  bool playing, simulated, kinematic, collider, canTakeDamage;
  bool operator==(const FreezeState&) const = default;
};

// GoogleTest finds this by the argument's namespace, so it must stay beside FreezeState; without
// it a failure would print raw bytes.
void PrintTo(const FreezeState& s, std::ostream* os) {
  *os << "{playing " << s.playing << ", simulated " << s.simulated << ", kinematic " << s.kinematic << ", collider "
      << s.collider << ", damage " << s.canTakeDamage << "}";
}

FreezeState StateOf(const Player& p) {
  // The values fill FreezeState by position and are all bools, so a swapped pair would still
  // compile.
  return {p.isPlaying, p.playerVel->simulated, p.playerVel->isKinematic, p.mainCol->Enabled(),
          p.healthHandler->canTakeDamage};
}

TEST_F(PlayerManagerTest, EachMomentOfAMatchLeavesTheFightersInItsFreezeState) {
  // Level 2 gives the match a second round, so winning the first leads to another map.
  GameData::SetMatchLevel(2);
  OpenGame();
  auto expectAll = [&](const char* moment, FreezeState want) {
    // Only the living are checked, so a moment with fallen fighters needs its own expectation.
    for (Player* p : Roster()->Live()) EXPECT_EQ(StateOf(*p), want) << moment << ", fighter " << p->playerID;
  };
  expectAll("created", {false, false, true, true, true});

  PlayFirstRound();
  expectAll("countdown ended", {true, true, false, true, true});

  Kill(*Fighter(1), Fighter(0));
  Kill(*Fighter(2), Fighter(0));
  // The winner keeps moving but has no collider and takes no damage.
  EXPECT_EQ(StateOf(*Fighter(0)), (FreezeState{true, true, false, false, false})) << "round won";

  ASSERT_GT(RunUntil(6, [&] { return PanelNamed("PanelSelectCard") != nullptr; }), 0);
  expectAll("moved to the next map", {true, true, false, true, true});

  PickFirstCard();
  ASSERT_TRUE(Click("UI/Panels/PanelSelectCard/ContinueButton"));
  Run(2.1f);
  Kill(*Fighter(0), Fighter(1));
  ASSERT_GT(RunUntil(2, [&] { return PanelNamed("PanelContinue") != nullptr; }), 0);
  EXPECT_EQ(StateOf(*Fighter(1)), (FreezeState{true, false, true, false, false})) << "revive panel open";
}

TEST_F(PlayerManagerTest, MovingGlidesEachFighterToItsOwnPointAndLeavesOneWithoutAPoint) {
  OpenGame();
  const eng::Vec3 stays = Fighter(2)->GetTransform().Position();
  std::vector<SpawnPoint*> points;
  for (eng::Vec2 at : {eng::Vec2{-2, 1}, eng::Vec2{2, 1}}) {
    eng::Object& o = world->CreateObject("TestSpawn");
    o.GetTransform().SetPosition({at.x, at.y, 0});
    points.push_back(o.Add<SpawnPoint>());
  }
  Roster()->MovePlayers(points);
  // Both messages are already logged for each moved fighter before a frame has run, so END does
  // not mean that the fighter has arrived.
  EXPECT_EQ(CountLogStartingWith("MOVE PLAYERS START "), 2);
  EXPECT_EQ(CountLogStartingWith("MOVE PLAYERS END "), 2);
  {
    // The log catcher takes this same mutex, which is not recursive, so the block must release it
    // before Run lets the game log again.
    std::lock_guard<std::mutex> lock(logMutex);
    const std::string& line = logLines[logLines.size() - 2];  // the second fighter's start
    ASSERT_EQ(line.rfind("MOVE PLAYERS START ", 0), 0u) << line;
    // The prefix is 19 characters long, and atof reads the number that follows it.
    EXPECT_NEAR(std::atof(line.c_str() + 19), eng::Time::unscaledTime, 1e-3) << "stamped with unscaled time";
  }
  EXPECT_FALSE(Fighter(2)->mainCol->Enabled()) << "every collider is off while the others move";

  Run(1);
  EXPECT_NEAR(Fighter(0)->GetTransform().Position().x, -2, 0.25f);
  EXPECT_NEAR(Fighter(1)->GetTransform().Position().x, 2, 0.25f);
  EXPECT_FLOAT_EQ(Fighter(2)->GetTransform().Position().x, stays.x);
}

TEST_F(PlayerManagerTest, TheAssignerStopsAtItsCapAndPutsEachFighterOnItsSpawnPoint) {
  world->LoadScene("game");
  // The cap has to be set before FirstTimeShowMap, which creates the fighters.
  PlayerAssigner::Instance()->maxPlayers = 2;
  MapController::Find()->FirstTimeShowMap();
  ASSERT_EQ(Roster()->players.size(), 2u);
  const auto points = MapController::Find()->GetSpawnPoints();
  for (Player* p : Roster()->Live()) {
    // Spawn points are matched by position in the list: fighter 0 takes the first, fighter 1 the
    // second.
    const eng::Vec3 at = p->GetTransform().Position(), want = points[p->playerID]->localStartPos();
    EXPECT_FLOAT_EQ(at.x, want.x) << "fighter " << p->playerID;
    EXPECT_FLOAT_EQ(at.y, want.y) << "fighter " << p->playerID;
  }
  EXPECT_FALSE(Fighter(0)->AI);
  EXPECT_TRUE(Fighter(1)->AI);
  EXPECT_GE(Fighter(1)->offHandId, 0);
  EXPECT_LE(Fighter(1)->offHandId, 4);
}

TEST_F(PlayerManagerTest, ComputerLevelsFollowPlayerLevelAndATenthOfTheMatchLevel) {
  GameData::SetPlayerLevel(1);
  // A tenth of 25 in whole numbers is 2, so with player level 1 the highest computer level is 1 +
  // 2 = 3.
  GameData::SetMatchLevel(25);
  OpenGame();
  Frame();
  EXPECT_EQ(Fighter(0)->level, 1);
  std::set<int> seen;
  for (int draw = 0; draw < 40; ++draw) {
    Player& ai = *Fighter(1 + draw % 2);
    // Each call draws the level anew and refills the health to the new maximum.
    ai.SetHealthStats();
    seen.insert(ai.level);
    EXPECT_FLOAT_EQ(ai.health, ai.maxHealth);
  }
  // The sets must match exactly, so both levels have to turn up within the 40 draws and no other
  // may.
  EXPECT_EQ(seen, (std::set<int>{2, 3}));
}

}  // namespace
}  // namespace game::testing
