// Cards picked on the real card panel do in the round what their texts say: the shots take the
// card's colour and size, the off-hand push moves its fighter, extra bursts come on top of the
// gun's one; and no shipped gun needs more rounds for one pull than its magazine holds.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ai/PlayerAI.h"
#include "cards/Card.h"
#include "cards/CardTemplates.h"
#include "fighter/Block.h"
#include "fighter/BlockTrigger.h"
#include "fighter/Player.h"
#include "fighter/PlayerVelocity.h"
#include "menus/PanelSelectCard.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteRenderer.h"
#include "progression/GameData.h"
#include "tests/match/MatchTestWorld.h"
#include "weapons/Gun.h"
#include "weapons/GunAmmo.h"
#include "weapons/ProjectileHit.h"
#include "weapons/RayCastTrail.h"
#include "weapons/WeaponTemplates.h"

namespace game::testing {
namespace {

constexpr int kPistol = 0;  // a gun with no bursts and one projectile a pull

class CardEffectsInMatchTest : public MatchTestWorld {
 protected:
  void TearDown() override {
    eng::Input::Reset();
    MatchTestWorld::TearDown();
  }
  // Opens the game with `kind` as the only card on offer, picks it and releases the fighters.
  // The computer fighters stand aside, harmless, so what the human's gun does is all there is.
  void PlayWithCard(CardInfo kind, int weapon = kPistol) {
    GameData::SetCurrentMainHandId(weapon);
    OpenGame();
    // The offer made again from this one card, as the panel would make it.
    auto* panel = world->FindObjectOfType<PanelSelectCard>();
    ASSERT_NE(panel, nullptr);
    panel->cardTemplates = {CardTemplates::TemplateName(kind)};
    for (const eng::Ref<Card>& c : panel->cardList)
      if (Card* card = c.Get()) world->Destroy(card->GetObject());
    panel->cardList.clear();
    panel->ShowRandomCard();
    Frame();
    BeginFirstRound();
    for (int id : {1, 2}) Fighter(id)->GetObject().Get<PlayerAI>()->SetEnabled(false);
    Run(2.1f);
    ASSERT_TRUE(Fighter(0)->isPlaying);
  }
  // One press of K: the shots of a single pull, as each leaves the gun.
  struct Shot {
    eng::Color color;
    float radius, scale;
  };
  std::vector<Shot> OnePull() {
    std::vector<Shot> out;
    Gun& gun = *Fighter(0)->HeldGun();
    const eng::Subscription watch = gun.ShootPojectileAction.Add([&](eng::Object& shot) {
      const RayCastTrail* rt = shot.Get<RayCastTrail>();
      const eng::Transform* visual = VisualOf(shot);
      out.push_back({visual ? visual->GetObject().Get<eng::SpriteRenderer>()->color : eng::Color::Black(),
                     rt ? rt->size + rt->extraSize : 0, visual ? visual->LocalScale().x : 0});
    });
    eng::Input::BeginFrame();
    eng::Input::InjectKey("K", true);
    Frame();
    eng::Input::BeginFrame();
    eng::Input::InjectKey("K", false);
    Run(0.25f);
    gun.ShootPojectileAction.Remove(watch);
    return out;
  }
  static eng::Transform* VisualOf(eng::Object& shot) {
    for (eng::Transform* c : shot.GetTransform().Children())
      if (c->GetObject().name == "Visual") return c;
    return nullptr;
  }
};

TEST_F(CardEffectsInMatchTest, ColouredCardsTintTheShotsPicture) {
  // The card's colour, mixed into the gun's as a pure hue, is what the shot is drawn in.
  const struct {
    CardInfo kind;
    eng::Color hue;
  } cases[] = {{CardInfo::IcyBullet, {0, 0.64f, 1}}, {CardInfo::BreakThrough, {1, 0.86f, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(CardKindName(c.kind));
    TearDown();
    SetUp();
    PlayWithCard(c.kind);
    const std::vector<Shot> shots = OnePull();
    ASSERT_FALSE(shots.empty());
    const eng::Color drawn = shots[0].color;
    EXPECT_NEAR(drawn.r, c.hue.r, 0.02f);
    EXPECT_NEAR(drawn.g, c.hue.g, 0.02f);
    EXPECT_NEAR(drawn.b, c.hue.b, 0.02f);
  }
}

TEST_F(CardEffectsInMatchTest, CollideMakesTheShotBiggerToHitAndToSee) {
  float radius[2] = {}, scale[2] = {};
  const CardInfo kinds[2] = {CardInfo::Bounce, CardInfo::Collide};  // Bounce leaves the size alone
  for (int i = 0; i < 2; ++i) {
    TearDown();
    SetUp();
    PlayWithCard(kinds[i]);
    const std::vector<Shot> shots = OnePull();
    ASSERT_FALSE(shots.empty());
    radius[i] = shots[0].radius;
    scale[i] = shots[0].scale;
  }
  EXPECT_NEAR(radius[1] - radius[0], 0.1f, 1e-4f) << "the card's +0.1 on the hit radius";
  EXPECT_NEAR(scale[1] / scale[0], radius[1] / radius[0], 1e-3f) << "the picture grows as much";
}

TEST_F(CardEffectsInMatchTest, BurstFireAddsItsTwoBurstsToTheGunsOne) {
  PlayWithCard(CardInfo::BurstFire);
  EXPECT_EQ(OnePull().size(), 3u) << "the pistol's one shot and the card's two";
}

TEST_F(CardEffectsInMatchTest, PushMovesItsFighterOnEveryUseOfTheOffHand) {
  GameData::SetCurrentOffHandId(0);  // the block: its use does nothing else to the fighter
  float moved[2] = {};
  const CardInfo kinds[2] = {CardInfo::Bounce, CardInfo::Push};
  for (int i = 0; i < 2; ++i) {
    TearDown();
    SetUp();
    GameData::SetCurrentOffHandId(0);
    PlayWithCard(kinds[i]);
    Player& human = *Fighter(0);
    Run(1);  // settled on the ground
    for (int use = 0; use < 2; ++use) {
      human.block->ResetCD(false);
      const float x = human.GetTransform().Position().x;
      human.blockTrigger->DoBlock();
      Run(0.3f);
      moved[i] += std::fabs(human.GetTransform().Position().x - x);
    }
  }
  EXPECT_LT(moved[0], 0.05f) << "without the card the block leaves the fighter standing";
  EXPECT_GT(moved[1], 2 * 0.5f) << "each of the two uses pushes it along its aim";
}

TEST_F(CardEffectsInMatchTest, NoShippedGunEmptiesItsMagazineBelowZeroInOnePull) {
  const int guns = static_cast<int>(WeaponTemplates::Records().size());
  ASSERT_GT(guns, 0);
  for (int id = 0; id < guns; ++id) {
    SCOPED_TRACE("weapon " + std::to_string(id));
    TearDown();
    SetUp();
    PlayWithCard(CardInfo::Bounce, id);
    Gun* gun = Fighter(0)->HeldGun();
    ASSERT_NE(gun, nullptr);
    const GunAmmo* mag = gun->gunAmmo.Get();
    ASSERT_NE(mag, nullptr);
    ASSERT_EQ(mag->currentAmmo, mag->maxAmmo);
    EXPECT_FALSE(OnePull().empty());
    EXPECT_GE(mag->currentAmmo, 0);
    EXPECT_FALSE(gun->isReloading) << "a full magazine lasts at least one pull";
  }
}

}  // namespace
}  // namespace game::testing
