// The gun combination rules on bare gun records: damage weighting and its floor, the colour
// blend, and how spawn entries stack.
#include <gtest/gtest.h>

#include "cards/ApplyCardStats.h"
#include "cards/CardInfo.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "weapons/Gun.h"

namespace game {
namespace {

// Every gun a test makes lives in this fixture's world, so the references from NewGun stay usable
// until the test ends.
class CardRulesTest : public ::testing::Test {
 protected:
  // A card's stats are held in a Gun record too, so this makes both sides of a merge. Only the two
  // fields that weigh damage are set; all others keep the defaults of Gun, and the tests below
  // lean on those being neutral.
  Gun& NewGun(int projectiles, float damage) {
    Gun* g = world.CreateObject("Gun").Add<Gun>();
    g->numberOfProjectiles = projectiles;
    g->damage = damage;
    return *g;
  }
  eng::World world;
};

// The card's factor counts only by a, its share of the combined projectiles. With 3 on the gun and
// 1 on the card, a = 1/4, so the damage is 1 × (3/4 + 1/4 × 0.5) = 0.875. Single-shot guns and
// cards without projectiles skip this dilution.
TEST_F(CardRulesTest, DamageIsDilutedByTheProjectilesACardAddsAndNeverFallsBelowAQuarter) {
  struct Case {
    int gunProjectiles;
    float gunDamage;
    int cardProjectiles;
    float cardDamage;
    float damage;
    int projectiles;
  } cases[] = {
      {1, 1, 2, 0.5f, 0.5f, 3},      // a single-shot gun takes the card's factor whole
      {3, 1, 1, 0.5f, 0.875f, 4},    // a = 1/4 on a three-shot gun
      {1, 0.3f, 0, 0.5f, 0.25f, 1},  // the floor, not 0.15
      {2, 1, 0, 0.5f, 0.5f, 2},      // a card adding no projectiles weighs fully
      {1, 1, 0, 2, 2, 1},
  };
  for (const Case& c : cases) {
    // CopyGunStats writes into the gun, so each case needs a new pair or it would start from the
    // previous result.
    Gun& gun = NewGun(c.gunProjectiles, c.gunDamage);
    Gun& card = NewGun(c.cardProjectiles, c.cardDamage);
    // The card is the source and comes first; the gun is changed in place.
    ApplyCardStats::CopyGunStats(card, gun);
    EXPECT_FLOAT_EQ(gun.damage, c.damage) << c.gunProjectiles << " + " << c.cardProjectiles;
    EXPECT_EQ(gun.numberOfProjectiles, c.projectiles);
  }
}

TEST_F(CardRulesTest, FactorsMultiplyAddendsAddFlagsOnlyTurnOn) {
  Gun& gun = NewGun(1, 1);
  gun.attackSpeed = 0.5f;
  gun.reflects = 1;
  gun.ignoreWalls = true;
  gun.destroyBulletAfter = 3;
  // No projectiles and a damage factor of 1 keep the damage rule out of this test.
  Gun& card = NewGun(0, 1);
  card.attackSpeed = 1.5f;
  card.reflects = 2;
  card.lockGunToDefault = true;  // every flag the cards file accepts reaches the gun
  ApplyCardStats::CopyGunStats(card, gun);
  // 0.5 × 1.5 = 0.75 for a factor, while the reflects below are summed, 1 + 2 = 3.
  EXPECT_FLOAT_EQ(gun.attackSpeed, 0.75f);
  EXPECT_EQ(gun.reflects, 3);
  EXPECT_TRUE(gun.ignoreWalls) << "a card's clear flag never clears the gun's";
  EXPECT_TRUE(gun.lockGunToDefault) << "read from a card, so folded like the other flags";
  EXPECT_FLOAT_EQ(gun.destroyBulletAfter, 3) << "replaced only by a card's non-zero value";
}

// The expected hues follow from the root mean square of each channel, scaled until the largest is
// 1. For red with (0.5, 0.5, 0): r = sqrt(1.25 / 2) = 0.791 and g = sqrt(0.25 / 2) = 0.354, so g /
// r = 0.4472. A black card bypasses this, which is why the unsaturated first colour comes back
// unchanged.
TEST(CardColourTest, BlackCardsKeepTheColourAndOthersMixToAPureHue) {
  struct Case {
    eng::Color gun, card, expected;
  } cases[] = {
      {{0.2f, 0.4f, 0.6f}, eng::Color::Black(), {0.2f, 0.4f, 0.6f}},
      {eng::Color::Black(), {1, 0, 0}, {1, 0, 0}},
      {{1, 0, 0}, {0, 0, 1}, {1, 0, 1}},  // (0.707, 0, 0.707) at full saturation and value
      {{1, 0, 0}, {0.5f, 0.5f, 0}, {1, 0.4472f, 0}},
  };
  for (const Case& c : cases) {
    const eng::Color out = ApplyCardStats::BlendColor(c.gun, c.card);
    EXPECT_NEAR(out.r, c.expected.r, 2e-3f);
    EXPECT_NEAR(out.g, c.expected.g, 2e-3f);
    EXPECT_NEAR(out.b, c.expected.b, 2e-3f);
    EXPECT_FLOAT_EQ(out.a, 1);
  }
}

TEST(CardSpawnMergeTest, StackingEntriesCountUpOthersAreAppendedAndTheCardKeepsItsOwn) {
  ObjectsToSpawn stacking;
  stacking.effect = "Blast";
  stacking.scaleStacks = true;
  ObjectsToSpawn plain;
  plain.AddToProjectile = "Seeker";
  const std::vector<ObjectsToSpawn> card = {stacking, plain};

  // The merged list is returned, not written into the argument, so each result has to be assigned
  // back to the gun.
  std::vector<ObjectsToSpawn> gun = ApplyCardStats::MergeSpawns({}, card);
  ASSERT_EQ(gun.size(), 2u);
  gun = ApplyCardStats::MergeSpawns(gun, card);  // a second copy of the card
  ASSERT_EQ(gun.size(), 3u) << "the non-stacking entry is appended again, the stacking one is not";
  // stacks counts the copies beyond the first: two merges give 1, three give 2.
  EXPECT_EQ(gun[0].stacks, 1);
  EXPECT_EQ(gun[2].AddToProjectile, "Seeker");
  gun = ApplyCardStats::MergeSpawns(gun, card);
  EXPECT_EQ(gun[0].stacks, 2);
  EXPECT_EQ(card[0].stacks, 0) << "stack increases never reach the card's own entry";
}

TEST(CardKindTest, NamesRoundTripAndFormatWithABlankBeforeEachCapital) {
  // The cast needs the kinds to be numbered from 0 without gaps.
  for (int i = 0; i < kCardKindCount; ++i) {
    const auto kind = static_cast<CardInfo>(i);
    // An empty optional compares unequal to a kind, so a name that fails to parse fails the test
    // here.
    EXPECT_EQ(CardKindFromName(CardKindName(kind)), kind);
  }
  EXPECT_EQ(ToFormattedText(CardInfo::GlassCanon), " Glass Canon");
  // Pins the number itself: a kind inserted ahead of Heal would shift it.
  EXPECT_EQ(static_cast<int>(CardInfo::Heal), 26);
  EXPECT_FALSE(CardKindFromName("Nope").has_value());
}

}  // namespace
}  // namespace game
