// The pieces of later systems the fighter already relies on, as far as they are built: the
// hub's glide, aim point and collider switch, skin colours by side with the AI's skin draw,
// and the off-hand's cooldown gate and echo uses.
#include <gtest/gtest.h>

#include <vector>

#include "F1Arena.h"
#include "fighter/Block.h"
#include "fighter/CharacterSkinHandler.h"
#include "fighter/PlayerMovement.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/TweenPosition.h"

namespace game::testing {
namespace {

class F1PartsTest : public F1Arena {};

TEST_F(F1PartsTest, MovePlayerGlidesAndTheAimPointAndColliderFollowTheRoster) {
  Player& p = Spawn({-3, 2});
  p.playerVel->simulated = false;
  p.playerVel->isKinematic = true;
  Frame();
  p.MovePlayer({4, 1, 0});
  Run(cfg.tweenDuration * 0.5f);
  const float midX = p.GetTransform().Position().x;
  EXPECT_GT(midX, -3);
  EXPECT_LT(midX, 4);
  Run(cfg.tweenDuration * 0.5f + 0.1f);
  EXPECT_EQ(p.GetTransform().Position(), (eng::Vec3{4, 1, 0}));

  p.SetTargetDistance(3);
  EXPECT_EQ(p.targetToShoot->GetTransform().LocalPosition(), (eng::Vec3{4, 0, 0}));
  p.SetTargetDistance(0);
  EXPECT_EQ(p.targetToShoot->GetTransform().LocalPosition(), (eng::Vec3{1, 0, 0}));
  p.EnableCollider(false);
  EXPECT_FALSE(p.mainCol->Enabled());
  EXPECT_TRUE(p.mainCol->kinematicContacts);
  p.EnableCollider(true);
  EXPECT_TRUE(p.mainCol->Enabled());
}

TEST_F(F1PartsTest, SkinColoursFollowTheSideAndTheEffectsTakeTheSetUpColour) {
  const eng::Color cyan{0, 240 / 255.f, 1}, red{1, 17 / 255.f, 0}, green{0, 137 / 255.f, 3 / 255.f};
  Player& human = Spawn({-4, 0}, 0);
  Player& ai1 = Spawn({0, 0}, 1, true);
  Player& ai2 = Spawn({4, 0}, 2, true);
  struct Case {
    Player* fighter;
    eng::Color head, effects;
  };
  for (const Case& c : {Case{&human, cyan, cyan}, Case{&ai1, red, red}, Case{&ai2, red, green}}) {
    SCOPED_TRACE(c.fighter->playerID);
    CharacterSkinHandler& skins = *c.fighter->skinHandler;
    // Only the plain skin, so the AI's draw cannot pick another.
    skins.skinList = {cfg.skins[0], cfg.skins[0]};
    skins.tmpSkinId = 1;
    skins.SetCharacterSkin();
    EXPECT_EQ(skins.headSr->color, c.head);
    EXPECT_EQ(skins.ColorForSetup(), c.effects);
    EXPECT_EQ(c.fighter->landParts.front()->startColor.a, c.effects);
  }
  // A non-default skin without its tint: a white head, yet the effects take its colour.
  CharacterSkin tinted = cfg.skins[1];
  tinted.useColor = false;
  human.skinHandler->skinList = {tinted};
  human.skinHandler->SetCharacterSkin();
  EXPECT_EQ(human.skinHandler->headSr->color, eng::Color::White());
  EXPECT_EQ(human.skinHandler->ColorForSetup(), tinted.skinColor);
}

TEST_F(F1PartsTest, AComputerFighterNeverDrawsTheSameSkinTwiceInARow) {
  Player& ai = Spawn({0, 0}, 1, true);
  CharacterSkinHandler& skins = *ai.skinHandler;
  int previous = skins.tmpSkinId;
  for (int i = 0; i < 40; ++i) {
    skins.SetCharacterSkin();
    const int now = skins.skin->skinId;
    EXPECT_NE(now, previous);
    previous = now;
  }
}

TEST_F(F1PartsTest, TheOffHandIsGatedByItsCooldownAndEchoesFollowTheUse) {
  Player& p = Spawn({0, 0}, 1, true);
  Block& block = *p.block;
  std::vector<std::pair<Block::TriggerType, double>> uses;
  block.BlockAction.Add([&](Block::TriggerType t) { uses.push_back({t, eng::Time::time}); });
  block.additionalBlocks = 2;
  block.cooldown = 1;
  block.counter = 0;
  // The AI asks every frame; a request made while the off-hand cools down is dropped.
  const auto asking = [&] {
    p.movement->shieldWasPressed = true;
    return !uses.empty();
  };
  ASSERT_FALSE(RunUntil(0.5f, asking)) << "still cooling down";
  ASSERT_TRUE(RunUntil(1, asking));
  const double start = uses.front().second;
  EXPECT_TRUE(block.IsBlocking());
  Run(0.6f);
  ASSERT_EQ(uses.size(), 3u);
  EXPECT_EQ(uses[0].first, Block::TriggerType::Default);
  EXPECT_EQ(uses[1].first, Block::TriggerType::Echo);
  EXPECT_EQ(uses[2].first, Block::TriggerType::Echo);
  EXPECT_NEAR(uses[1].second - start, 0.2, 0.04);
  EXPECT_NEAR(uses[2].second - start, 0.4, 0.04);
  // Echoes neither restart the cooldown nor bring echoes of their own.
  EXPECT_GT(block.counter, 0.4f);
}

}  // namespace
}  // namespace game::testing
