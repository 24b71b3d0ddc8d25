// The computer fighter's controller in a real match: held still until released and while the
// game clock stands, targets drawn among living opponents (the other computer fighter included),
// no shot or shield without sight, backing off from a close target and then charging it, paths
// that lead a fighter up onto a ledge, and the arena graph's rescan on the game clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "ai/ArenaPaths.h"
#include "ai/PlayerAI.h"
#include "fighter/Block.h"
#include "fighter/HealthHandler.h"
#include "fighter/Player.h"
#include "fighter/PlayerMovement.h"
#include "fighter/PlayerVelocity.h"
#include "match/MapController.h"
#include "match/MapData.h"
#include "match/MapTweener.h"
#include "platform/physics/BoxCollider2D.h"
#include "tests/match/MatchTestWorld.h"
#include "weapons/Gun.h"

namespace game::testing {
namespace {

// The floor's top, and where a fighter's body stands on it.
constexpr float kFloorTop = -3.6f;
constexpr float kStandY = kFloorTop + 0.94f;

class PlayerAITest : public MatchTestWorld {
 protected:
  // Into the first round with both computer fighters released; what the fighters hold is fixed,
  // so that the cases see the controller and not a card drawn from the shipped deck.
  void Fight() {
    OpenGameOn("MapCourtyard", {CardInfo::Damage}, {CardInfo::Damage});
    PlayFirstRound();
    for (int id = 1; id <= 2; ++id) ASSERT_TRUE(Ai(id) && Ai(id)->enableMovement) << "fighter " << id;
  }
  // The arena's pieces give way to a flat floor across the screen, so the cases below do not
  // depend on which map the rotation drew.
  void FlatArena() {
    if (MapController* mc = MapController::Find(); mc && mc->CurrentMapTweener())
      world->Destroy(mc->CurrentMapTweener()->GetObject());
    Box({0, kFloorTop - 0.5f}, {18, 1});
  }
  eng::Object& Box(eng::Vec2 at, eng::Vec2 size, bool rescan = true) {
    eng::Object& o = world->CreateObject("TestPiece");
    o.layer = MapData::Shared().groundLayer;
    o.GetTransform().SetPosition({at.x, at.y, 0});
    o.Add<eng::BoxCollider2D>(size);
    if (rescan) ArenaPaths::Instance()->Rescan();
    return o;
  }
  static void Place(Player& p, float x, float y = kStandY) {
    p.playerVel->SetPosition({x, y});
    p.playerVel->velocity = {};
  }
  PlayerAI* Ai(int id) const {
    Player* p = Fighter(id);
    return p ? p->GetObject().Get<PlayerAI>() : nullptr;
  }
  // One computer fighter against the standing human; the other stays where it is, out of it.
  PlayerAI& Duel() {
    Ai(2)->enableMovement = false;
    Fighter(2)->movement->moveDirection = {};
    PlayerAI& ai = *Ai(1);
    ai.target = Fighter(0);
    ai.targetFindCoolDown = 1000;
    // A path asked for on the arena the case builds, not one left over from the map the
    // rotation drew.
    ai.seekTime = 0;
    ai.path.clear();
    return ai;
  }
  int CountShots(int id) {
    Gun* gun = Fighter(id)->HeldGun();
    EXPECT_NE(gun, nullptr);
    if (gun) gun->AddAttackAction([this, id] { ++shots[id]; });
    return 0;
  }
  int shots[3] = {0, 0, 0};
};

TEST_F(PlayerAITest, NeitherMovesNorShootsUntilReleasedWhileHeldOrWhileTheGameClockStands) {
  OpenGame();
  BeginFirstRound();
  CountShots(1);
  CountShots(2);
  // The countdown and the half second after it: nothing from the computer fighters.
  for (int i = 0; i < 60 * 2.4; ++i) {
    Frame();
    for (int id = 1; id <= 2; ++id) {
      ASSERT_FALSE(Ai(id)->enableMovement);
      EXPECT_EQ(Fighter(id)->movement->moveDirection.x, 0) << "fighter " << id << " frame " << i;
      EXPECT_FALSE(Fighter(id)->movement->shieldWasPressed);
    }
  }
  EXPECT_EQ(shots[1] + shots[2], 0);
  bool moved = false;
  for (int i = 0; i < 60 * 4; ++i) {
    Frame();
    moved |= Fighter(1)->movement->moveDirection.x != 0 || Fighter(2)->movement->moveDirection.x != 0;
  }
  EXPECT_TRUE(moved) << "released, they go";

  // The player's pause stops the game clock: every timer and chance stands still.
  Gc()->pausedByPlayer = true;
  Frame();
  const int before = shots[1] + shots[2];
  struct Timers {
    float seek, find, jump, aggressive, fightBack;
  };
  const auto timers = [](const PlayerAI& ai) {
    return Timers{ai.seekTime, ai.targetFindCoolDown, ai.jumpCoolDown, ai.playerAggressiveCounter, ai.fightBackTime};
  };
  const Timers held[3] = {{}, timers(*Ai(1)), timers(*Ai(2))};
  Run(2);
  for (int id = 1; id <= 2; ++id) {
    const Timers now = timers(*Ai(id));
    EXPECT_EQ(now.seek, held[id].seek);
    EXPECT_EQ(now.find, held[id].find);
    EXPECT_EQ(now.jump, held[id].jump);
    EXPECT_EQ(now.aggressive, held[id].aggressive);
    EXPECT_EQ(now.fightBack, held[id].fightBack);
  }
  EXPECT_EQ(shots[1] + shots[2], before) << "no shot while the pause panel is up";
  Gc()->pausedByPlayer = false;

  // Held again (as between rounds): the move direction it had is left alone, and it fires no more.
  Ai(1)->enableMovement = Ai(2)->enableMovement = false;
  Fighter(1)->movement->moveDirection = Fighter(2)->movement->moveDirection = {};
  const int held2 = shots[1] + shots[2];
  Run(2);
  EXPECT_EQ(Fighter(1)->movement->moveDirection.x, 0);
  EXPECT_EQ(Fighter(2)->movement->moveDirection.x, 0);
  EXPECT_EQ(shots[1] + shots[2], held2);
}

TEST_F(PlayerAITest, TargetsAreDrawnAmongLivingOpponentsTheOtherComputerFighterIncluded) {
  Fight();
  // Nobody falls to the shots while the draws are counted.
  for (int id = 0; id <= 2; ++id) Fighter(id)->healthHandler->canTakeDamage = false;
  std::set<int> drawn[3];
  for (int i = 0; i < 200; ++i) {
    for (int id = 1; id <= 2; ++id) Ai(id)->targetFindCoolDown = 0;
    Frame();
    for (int id = 1; id <= 2; ++id) {
      const BaseCharacter* t = Ai(id)->target.Get();
      ASSERT_NE(t, nullptr);
      drawn[id].insert(t->GetPlayer()->playerID);
    }
  }
  EXPECT_EQ(drawn[1], (std::set<int>{0, 2}));
  EXPECT_EQ(drawn[2], (std::set<int>{0, 1}));
  // A dead opponent is never kept nor drawn: with computer fighter 2 gone, 1 fights the human.
  // (Straight to its death: its shield may be up.)
  Fighter(2)->healthHandler->Die({0, 1}, nullptr);
  ASSERT_TRUE(Fighter(2)->dead);
  for (int i = 0; i < 60; ++i) {
    Ai(1)->targetFindCoolDown = 0;
    Frame();
    ASSERT_NE(Ai(1)->target.Get(), nullptr);
    EXPECT_EQ(Ai(1)->target->GetPlayer()->playerID, 0);
  }
  // The draw waits its 3 to 9 s otherwise.
  const float wait = Ai(1)->targetFindCoolDown;
  EXPECT_GE(wait, 3 - 0.1f);
  EXPECT_LE(wait, 9);
}

TEST_F(PlayerAITest, AWallBetweenStopsTheShotsAndTheShieldAndTheAimStaysWhereTheTargetWasSeen) {
  Fight();
  FlatArena();
  PlayerAI& ai = Duel();
  Place(*Fighter(0), -6);
  Place(*Fighter(1), 6);
  eng::Object& wall = Box({0, 0}, {1, 12});
  CountShots(1);
  Run(0.5f);
  Block& offHand = *Fighter(1)->block;
  offHand.ResetCD(false);  // ready, whatever it did before the human hid
  const eng::Vec3 seenAt = ai.targetPos;
  Place(*Fighter(0), -5);  // moves behind the wall, unseen
  for (int i = 0; i < 60 * 3; ++i) {
    Frame();
    ASSERT_FALSE(ai.canSeeTarget) << "frame " << i;
    EXPECT_FALSE(ai.isShooting);
  }
  EXPECT_EQ(shots[1], 0);
  EXPECT_TRUE(offHand.active) << "no off-hand at a foe it cannot see";
  offHand.counter = 0;  // cooling down while the aim is checked
  EXPECT_EQ(ai.targetPos, seenAt) << "it aims where it last saw the human";

  world->Destroy(wall);
  ArenaPaths::Instance()->Rescan();
  Run(2);
  EXPECT_TRUE(ai.canSeeTarget);
  EXPECT_GT(shots[1], 0);
  EXPECT_LT(std::fabs(ai.targetPos.x - Fighter(0)->GetTransform().Position().x), 0.01f);
  offHand.ResetCD(false);
  Run(1);
  EXPECT_FALSE(offHand.active) << "seen again, it used its off-hand";
}

TEST_F(PlayerAITest, AStillTargetCloseByIsBackedOffFromForThreeQuartersOfASecondThenCharged) {
  Fight();
  FlatArena();
  // Walls close in, so backing off never takes it out of its distance.
  Box({-6.5f, 0}, {1, 12});
  Box({6.5f, 0}, {1, 12});
  PlayerAI& ai = Duel();
  ai.seeDistance = 9;
  Place(*Fighter(0), -1);
  Place(*Fighter(1), 3);
  // One frame to look from where they now stand: a frame moves on what the last one saw.
  Frame();
  ai.playerAggressiveCounter = 0;
  ai.fightBackTime = 0;
  // Backing off: away from the human, who stands to its left, until the charge begins.
  float backingOff = 0;
  for (int i = 0; i < 120 && ai.fightBackTime <= 0; ++i) {
    Frame();
    backingOff += TimeHandler::DeltaTime();
    if (ai.fightBackTime <= 0) {
      EXPECT_EQ(ai.moveDir.x, 1) << "frame " << i;
    }
  }
  ASSERT_GT(ai.fightBackTime, 0) << "it never charged";
  EXPECT_NEAR(backingOff, ai.fightBackLine, TimeHandler::DeltaTime());
  EXPECT_EQ(ai.fightBackSide, -1) << "the charge goes at the human";
  float charging = 0;
  while (ai.fightBackTime > 0 && charging < 2) {
    Frame();
    charging += TimeHandler::DeltaTime();
    EXPECT_EQ(ai.moveDir.x, -1);
  }
  EXPECT_NEAR(charging, ai.fightBackDuration, TimeHandler::DeltaTime());
}

TEST_F(PlayerAITest, AFarTargetOnALedgeIsReachedByTheLedgesPath) {
  Fight();
  FlatArena();
  PlayerAI& ai = Duel();
  ai.seeDistance = 0.1f;         // never backs off: it goes all the way
  constexpr float kRise = 2.4f;  // within one jump, not by much
  Box({-5, kFloorTop + kRise - 0.25f}, {4, 0.5f});
  Place(*Fighter(0), -5, kFloorTop + kRise + 0.94f);
  Place(*Fighter(1), 5);
  ai.seekTime = 0;
  bool onLedge = false;
  for (int i = 0; i < 60 * 10 && !onLedge; ++i) {
    Frame();
    const eng::Vec3 at = Fighter(1)->GetTransform().Position();
    onLedge = Fighter(1)->isGrounded && at.y > kFloorTop + kRise && at.x < -2.8f && at.x > -7.2f;
    if (i == 0) {
      EXPECT_FALSE(ai.path.empty()) << "the first request found the way";
    }
  }
  EXPECT_TRUE(onLedge) << "the computer fighter got up onto the ledge";
}

// A way's point straight under the fighter (the nearest point of the graph to a target it cannot
// reach, under the ledge it stands on) is passed, not stood over: the fighter heads on for the
// target instead of waiting there for ever.
TEST_F(PlayerAITest, AWaypointStraightUnderTheFighterIsPassed) {
  Fight();
  FlatArena();
  PlayerAI& ai = Duel();
  ai.seeDistance = 0.1f;  // never backs off
  Place(*Fighter(0), -4);
  Place(*Fighter(1), 2);
  Frame();
  ai.seekTime = 1000;  // the way below stays the only one
  ai.path = {{2, kStandY - 0.9f, 0}};
  Run(0.1f);
  EXPECT_TRUE(ai.path.empty());
  EXPECT_EQ(ai.moveDir.x, -1) << "on towards the target";
}

// The fighters' invisible ceiling comes down under the pause button, over the left end of a high
// ledge there: a fighter cannot stand under it, so the walk graph has no place there (it had, and a
// computer fighter whose way led on under it pressed against the invisible wall for minutes).
TEST_F(PlayerAITest, TheWalkGraphHasNoPlaceUnderTheCeilingLoweredOverALedge) {
  Fight();
  FlatArena();
  const ArenaBoundsDefinition& bounds = MapData::Shared().bounds;
  ASSERT_TRUE(bounds.enabled);
  const auto low = std::find_if(bounds.lowered.begin(), bounds.lowered.end(),
                                [](const ArenaBoundsDefinition::Lowered& l) { return l.across.x < -5; });
  ASSERT_NE(low, bounds.lowered.end()) << "the ceiling comes down at the left";
  constexpr float kLedgeTop = 2.25f;
  ASSERT_LT(kLedgeTop + 0.94f, low->ceiling + 0.5f) << "a fighter on the ledge reaches the lowered ceiling";
  // From 1 m inside the lowered part out to the right.
  const float left = low->across.y - 1, right = left + 5;
  Box({(left + right) / 2, kLedgeTop - 0.25f}, {right - left, 0.5f});
  // A fighter stands on the ledge out to the lowered part, and nowhere under it.
  const eng::NavGraph& graph = ArenaPaths::Instance()->Graph();
  const auto standsOnLedgeAt = [&](float x) {
    for (int n = 0; n < graph.NodeCount(); ++n) {
      const eng::Vec2 at = graph.NodePosition(n);
      if (std::fabs(at.x - x) < 0.3f && at.y > kLedgeTop && at.y < kLedgeTop + 1.5f) return true;
    }
    return false;
  };
  EXPECT_TRUE(standsOnLedgeAt(low->across.y + 1));
  EXPECT_FALSE(standsOnLedgeAt(low->across.y - 0.6f));
}

// A way out of a narrow gap climbs the wall beside it: with the next waypoint straight above and out
// of a jump's reach, the fighter presses into the wall (to grab it and jump on from it) instead of
// jumping straight up for ever; in the open, with no wall near, it stands and jumps as before.
TEST_F(PlayerAITest, AWayStraightUpAWallIsClimbedByPressingIntoTheWall) {
  Fight();
  FlatArena();
  Box({-2.5f, kFloorTop + 1.5f}, {1, 3});  // a tower; its right face at x -2
  PlayerAI& ai = Duel();
  ai.seeDistance = 0.1f;
  Place(*Fighter(0), -6, kFloorTop + 3 + 0.94f);
  const struct {
    const char* name;
    float x;
    float move;
  } cases[] = {{"beside the wall", -1.5f, -1}, {"in the open", 3, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Place(*Fighter(1), c.x);
    Frame();
    ai.seekTime = 1000;
    ai.path = {{c.x, kStandY + 3, 0}};
    Frame();
    EXPECT_EQ(ai.moveDir.x, c.move);
  }
}

TEST_F(PlayerAITest, TheArenaGraphTakesInAMovedPieceAtTheNextRescanAndNeverWhileTheGameStands) {
  Fight();
  FlatArena();
  ArenaPaths& paths = *ArenaPaths::Instance();
  const auto standsOnTop = [&] {
    const eng::NavGraph& g = paths.Graph();
    const int n = g.NodeAt({6, 0.5f});
    return n >= 0 && g.NodePosition(n).y > -1;
  };
  EXPECT_FALSE(standsOnTop());
  Gc()->pausedByPlayer = true;
  const int builds = paths.Builds();
  eng::Object& block = Box({6, -2.1f}, {2, 3}, false);  // its top at -0.6
  Run(1);
  EXPECT_EQ(paths.Builds(), builds) << "no rescan while the game clock stands";
  EXPECT_FALSE(standsOnTop());
  Gc()->pausedByPlayer = false;
  const float took = RunUntil(1, [&] { return paths.Builds() > builds; }) * TimeHandler::Instance()->baseTimeScale;
  EXPECT_GT(took, 0);
  EXPECT_LE(took, MatchTuning::Shared().pathScanInterval + 0.02f) << "rescanned within its interval of game time";
  EXPECT_TRUE(standsOnTop());
  block.GetTransform().SetPosition({-6, -2.1f, 0});
  Run(0.5f);
  EXPECT_FALSE(standsOnTop()) << "moved away: the graph follows";
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(PlayerAITest, AComputerFighterAimsAtItsTargetsAimPointTheHumansControllerLeavesTheHumansOwnAim) {
  Fight();
  FlatArena();
  Place(*Fighter(0), -6);
  Place(*Fighter(1), 2);
  Place(*Fighter(2), 6);
  PlayerAI& ai = Duel();
  // The human's fighter driven by the same controller, as autoplay does, aiming at the farther one.
  PlayerAI& human = *Fighter(0)->GetObject().Get<PlayerAI>();
  human.SetEnabled(true);
  human.enableMovement = true;
  human.target = Fighter(2);
  human.targetFindCoolDown = 1000;
  Run(0.5f);
  EXPECT_EQ(Fighter(1)->movement->target.Get(), ai.aimPoint.Get()) << "a computer fighter aims at its own aim point";
  EXPECT_EQ(Fighter(0)->movement->target.Get(), &Fighter(1)->GetObject())
      << "the human's gun keeps the human's aim, at the nearest opponent's body";
  EXPECT_EQ(ai.target.Get(), Fighter(0));
}

// Beside a running target, on the body of one that stands still for a while: the handicap is how
// far beside, and a new target starts from the whole of it.
TEST_F(PlayerAITest, AComputerFighterAimsBesideARunningTargetAndOnOneThatStandsStill) {
  Fight();
  FlatArena();
  Place(*Fighter(0), -6);
  Place(*Fighter(1), 2);
  PlayerAI& ai = Duel();
  const auto aimed = [&] { return ai.aimPoint.Get()->GetTransform().Position(); };
  const auto beside = [&] { return Fighter(0)->targetToShoot->GetTransform().Position(); };
  const auto body = [&] { return Fighter(0)->GetTransform().Position(); };
  const float offset = eng::Vec3::Distance(beside(), body());
  ASSERT_GT(offset, 3) << "the first level's aim point stands well off the body";
  Run(0.1f);
  EXPECT_LT(eng::Vec3::Distance(aimed(), beside()), offset * 0.1f) << "just released: nearly the whole offset";
  Run(3);
  // A fighter resting on the floor still bobs a little on it.
  EXPECT_LT(eng::Vec3::Distance(aimed(), body()), offset * 0.15f) << "still for three seconds: at the body";
  Fighter(0)->playerVel->velocity = {8, 0};
  Run(1.f / 60);
  EXPECT_LT(eng::Vec3::Distance(aimed(), beside()), 0.2f) << "running: the whole offset again, at once";
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(PlayerAITest, AHiddenTargetCloseByIsGoneAfterNotBackedOffFrom) {
  Fight();
  FlatArena();
  PlayerAI& ai = Duel();
  Place(*Fighter(0), -2);
  Place(*Fighter(1), 3);
  // A wall between them, too high to jump: no way round, so the fighter heads for the human
  // itself; in sight it would back off from a foe this close.
  Box({0.5f, 0}, {1, 12});
  for (int i = 0; i < 20; ++i) {
    Frame();
    ASSERT_FALSE(ai.canSeeTarget) << "frame " << i;
  }
  EXPECT_EQ(ai.moveDir.x, -1.f) << "towards the hidden human";
  EXPECT_EQ(ai.playerAggressiveCounter, 0.f) << "no backing off from a foe it cannot see";
}

}  // namespace
}  // namespace game::testing
