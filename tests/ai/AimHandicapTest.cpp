// How far beside its target a computer fighter aims: the whole offset while the target moves fast,
// in step with a slower target's speed, and settling onto a still target's body over the settle
// time, never faster.
#include <gtest/gtest.h>

#include <vector>

#include "ai/AimHandicap.h"

namespace game {
namespace {

constexpr float kFull = 3;    // world units a second for the whole offset
constexpr float kSettle = 2;  // seconds for a still target to lose it

struct Leg {
  eng::Vec2 velocity;
  float seconds;
};

TEST(AimHandicapTest, TheOffsetFollowsTheTargetsSpeedAndSettlesOnAStillOne) {
  const struct {
    const char* name;
    std::vector<Leg> legs;  // the target's motion, in order
    float share;            // of the offset kept at the end
  } cases[] = {
      {"a fresh aim keeps the whole offset", {}, 1},
      {"a target running at full speed", {{{4, 0}, 3}}, 1},
      {"a target falling fast", {{{0, -6}, 3}}, 1},
      {"a still target, halfway through the settle time", {{{0, 0}, 1}}, 0.5f},
      {"a still target, past the settle time", {{{0, 0}, 2.5f}}, 0},
      {"a target at half speed settles at half the offset", {{{1.5f, 0}, 5}}, 0.5f},
      {"a still target that starts to run gets the whole offset at once", {{{0, 0}, 3}, {{0, 3}, 1.f / 60}}, 1},
      {"and one that stops again settles from there", {{{0, 0}, 3}, {{3, 0}, 1}, {{0, 0}, 0.5f}}, 0.75f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AimHandicap aim;
    for (const Leg& leg : c.legs) {
      for (float t = 0; t < leg.seconds - 1e-4f; t += 1.f / 60) aim.Follow(leg.velocity, 1.f / 60, kFull, kSettle);
    }
    EXPECT_NEAR(aim.Share(), c.share, 0.01f);
  }
}

TEST(AimHandicapTest, TheAimPointLiesBetweenTheBodyAndThePointBesideIt) {
  AimHandicap aim;
  const eng::Vec3 body{2, 1, 0}, beside{6, 1, 0};
  EXPECT_EQ(aim.AimPoint(body, beside), beside);
  for (int i = 0; i < 60; ++i) aim.Follow({0, 0}, 1.f / 60, kFull, kSettle);
  EXPECT_NEAR(aim.AimPoint(body, beside).x, 4, 0.01f);
  aim.Reset();
  EXPECT_EQ(aim.AimPoint(body, beside), beside) << "a new target starts from the whole offset";
}

TEST(AimHandicapTest, WithoutAFullOffsetSpeedTheOffsetNeverShrinks) {
  AimHandicap aim;
  for (int i = 0; i < 600; ++i) aim.Follow({0, 0}, 1.f / 60, 0, kSettle);
  EXPECT_EQ(aim.Share(), 1);
}

}  // namespace
}  // namespace game
