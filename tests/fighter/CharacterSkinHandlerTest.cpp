// Skins as the fighter wears them: the authored six with their faces, the human's stored choice
// read safely, the AI's draw without repeats, apart from the other computer fighter's and with too few skins, and the
// face's animations.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "F1Arena.h"
#include "fighter/CharacterSkinHandler.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/render/SpriteRenderer.h"
#include "progression/Catalogue.h"
#include "progression/GameData.h"

namespace game::testing {
namespace {

class CharacterSkinHandlerTest : public F1Arena {};

TEST_F(CharacterSkinHandlerTest, TheAuthoredSkinsMatchTheirShopRecords) {
  ASSERT_GE(cfg.skins.size(), 6u);
  EXPECT_TRUE(cfg.skins[0].defaultSkin);
  const auto& shop = Catalogue::Shared().skinList;
  // The shop shows health and speed from its own record; both must tell the truth about the skin.
  ASSERT_EQ(shop.size(), cfg.skins.size());
  std::set<std::string> names;
  for (size_t i = 0; i < cfg.skins.size(); ++i) {
    const CharacterSkin& s = cfg.skins[i];
    SCOPED_TRACE(s.skinName);
    EXPECT_EQ(s.skinId, static_cast<int>(i));
    EXPECT_EQ(shop[i].itemName, s.skinName);
    EXPECT_EQ(shop[i].health, s.health);
    EXPECT_EQ(shop[i].moveSpeed, s.speed);
    EXPECT_GT(s.health, 0);
    EXPECT_TRUE(names.insert(s.skinName).second);
    ASSERT_NE(s.faceAnim, nullptr);
    EXPECT_NE(s.faceAnim->FindAnimation("idle"), nullptr);
    EXPECT_NE(s.faceAnim->FindAnimation("win"), nullptr);
    EXPECT_EQ(i == 0, s.defaultSkin);
  }
}

TEST_F(CharacterSkinHandlerTest, TheHumanWearsTheStoredSkinAndAnythingOutOfRangeReadsTheFirst) {
  Player& human = Spawn({0, 0}, 0);
  CharacterSkinHandler& skins = *human.skinHandler;
  struct Case {
    int stored;
    size_t listSize;
    int worn;
  };
  const Case cases[] = {{3, 6, 3}, {5, 6, 5}, {6, 6, 0}, {-1, 6, 0}, {4, 2, 0}, {1, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stored " << c.stored << " of " << c.listSize);
    skins.skinList.assign(cfg.skins.begin(), cfg.skins.begin() + static_cast<long>(c.listSize));
    GameData::SetCurrentSkinId(c.stored);
    skins.SetCharacterSkin();
    ASSERT_NE(skins.skin, nullptr);
    EXPECT_EQ(skins.skin->skinId, c.worn);
    EXPECT_EQ(skins.headSr->sprite, cfg.skins[static_cast<size_t>(c.worn)].skinSprite);
  }
}

TEST_F(CharacterSkinHandlerTest, TheComputerDrawsAFreshSkinEachTimeAndCopesWithTooFew) {
  Player& ai = Spawn({0, 0}, 1, true);
  CharacterSkinHandler& skins = *ai.skinHandler;
  // Its first draw is never skin 0, no draw repeats the one before, and every skin comes up.
  std::set<int> seen;
  int previous = 0;
  for (int i = 0; i < 60; ++i) {
    const int drawn = skins.GetRandomSkin();
    EXPECT_NE(drawn, previous);
    EXPECT_GE(drawn, 0);
    EXPECT_LT(drawn, static_cast<int>(cfg.skins.size()));
    seen.insert(drawn);
    previous = drawn;
  }
  EXPECT_EQ(seen.size(), cfg.skins.size());
  // With one skin, or none, there is nothing else to draw: skin 0, at once.
  skins.skinList = {cfg.skins[2]};
  skins.tmpSkinId = 0;
  EXPECT_EQ(skins.GetRandomSkin(), 0);
  skins.SetCharacterSkin();
  EXPECT_EQ(skins.skin, &skins.skinList[0]);
  skins.skinList.clear();
  EXPECT_EQ(skins.GetRandomSkin(), 0);
  skins.SetCharacterSkin();  // nothing to wear: refused with a log line, not a crash
}

// Two computer fighters in one look read as one: each draw leaves out what the other wears, and
// with only two skins to go round, the rule against repeating one's own last skin still holds.
TEST_F(CharacterSkinHandlerTest, TwoComputerFightersNeverWearTheSameSkin) {
  Player& first = Spawn({-2, 0}, 1, true);
  Player& second = Spawn({2, 0}, 2, true);
  for (const size_t skins : {cfg.skins.size(), size_t{3}}) {
    SCOPED_TRACE(::testing::Message() << skins << " skins");
    for (Player* p : {&first, &second})
      p->skinHandler->skinList.assign(cfg.skins.begin(), cfg.skins.begin() + static_cast<long>(skins));
    for (int round = 0; round < 40; ++round) {
      first.skinHandler->SetCharacterSkin();
      second.skinHandler->SetCharacterSkin();
      ASSERT_NE(first.skinHandler->skin->skinId, second.skinHandler->skin->skinId) << "round " << round;
    }
  }
}

TEST_F(CharacterSkinHandlerTest, TheFaceIdlesAfterEverySkinAndWinsOnRequest) {
  Player& ai = Spawn({0, 0}, 1, true);
  CharacterSkinHandler& skins = *ai.skinHandler;
  eng::SkeletonAnimation* face = skins.faceAnim.Get();
  ASSERT_NE(face, nullptr);
  skins.SetCharacterSkin();
  const int first = skins.skin->skinId;
  EXPECT_EQ(face->CurrentAnimation(), "idle");
  EXPECT_EQ(face->skeletonData, skins.skin->faceAnim);
  EXPECT_EQ(face->GetTransform().ChildCount(), 1);  // the face's root bone
  Run(0.5f);
  skins.Win();
  EXPECT_EQ(face->CurrentAnimation(), "win");
  EXPECT_EQ(face->TrackTime(), 0);
  Run(0.5f);
  EXPECT_GT(face->TrackTime(), 0);
  // A new skin replaces the face's bones and goes back to idling.
  skins.SetCharacterSkin();
  ASSERT_NE(skins.skin->skinId, first);
  EXPECT_EQ(face->CurrentAnimation(), "idle");
  EXPECT_EQ(face->GetTransform().ChildCount(), 1);
  int count = 0;
  std::function<void(const eng::Transform&)> countAll = [&](const eng::Transform& t) {
    for (const eng::Transform* c : t.Children()) {
      ++count;
      countAll(*c);
    }
  };
  countAll(face->GetTransform());
  EXPECT_EQ(count, static_cast<int>(skins.skin->faceAnim->bones.size()));
}

}  // namespace
}  // namespace game::testing
