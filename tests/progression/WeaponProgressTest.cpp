// The results screen's weapon progress: which weapons are candidates in each mode, that the
// progress stays with its weapon when the list changes, what an empty list and a free weapon do,
// and how a match's gold fills the bar.
#include <gtest/gtest.h>

#include "../match/MatchTestWorld.h"
#include "progression/GameFollowData.h"
#include "progression/WeaponProgress.h"

namespace game::testing {
namespace {

class WeaponProgressTest : public MatchTestWorld {
 protected:
  void SetUp() override {
    MatchTestWorld::SetUp();
    OpenScene(*world, "menu");
    Frame();
    data = GameFollowData::Find();
    ASSERT_NE(data, nullptr);
    ASSERT_GE(data->mainHandList.size(), 6u);
  }
  std::vector<int> CandidateIds() const { return progress.candidates; }
  void UnlockAllGold() {
    for (ShopItemInfo& w : data->mainHandList)
      if (w.currencyType == CurrencyType::Gold) w.SetIsUnlocked(true);
  }
  GameFollowData* data = nullptr;
  WeaponProgress progress;
};

TEST_F(WeaponProgressTest, UnlockModeOffersLockedGoldWeaponsAndUpgradeModeTheOnesBelowTheTop) {
  progress.Choose(*data);
  EXPECT_FALSE(progress.upgradeMode);
  std::vector<int> expected;
  for (const ShopItemInfo& w : data->mainHandList)
    if (w.currencyType == CurrencyType::Gold && w.itemId != 0) expected.push_back(w.itemId);
  EXPECT_EQ(CandidateIds(), expected) << "neither the owned first weapon nor a diamond weapon";

  UnlockAllGold();
  data->mainHandList[1].SetItemLevel(ShopItemInfo::MaxLevel);
  progress.Choose(*data);
  EXPECT_TRUE(progress.upgradeMode);
  expected.erase(std::find(expected.begin(), expected.end(), 1));
  expected.insert(expected.begin(), 0);
  EXPECT_EQ(CandidateIds(), expected);
}

TEST_F(WeaponProgressTest, TheProgressStaysWithItsWeaponWhenAPurchaseShortensTheList) {
  WeaponProgress::SetWeaponEndGameId(3);
  WeaponProgress::SetWeaponFillAmount(0.5f);
  data->mainHandList[1].SetIsUnlocked(true);  // bought in the shop: every later position moves
  progress.Choose(*data);
  ASSERT_NE(progress.Weapon(), nullptr);
  EXPECT_EQ(progress.weaponId, 3);
  EXPECT_FLOAT_EQ(WeaponProgress::WeaponFillAmount(), 0.5f);

  // The weapon itself bought: a new one is drawn and stored.
  data->mainHandList[3].SetIsUnlocked(true);
  progress.Choose(*data);
  ASSERT_NE(progress.Weapon(), nullptr);
  EXPECT_NE(progress.weaponId, 3);
  EXPECT_EQ(WeaponProgress::WeaponEndGameId(), progress.weaponId);
}

TEST_F(WeaponProgressTest, NoCandidateLeavesNoWeaponAndNothingToGrant) {
  UnlockAllGold();
  for (ShopItemInfo& w : data->mainHandList) w.SetItemLevel(ShopItemInfo::MaxLevel);
  WeaponProgress::SetWeaponEndGameId(5);
  progress.Choose(*data);
  EXPECT_EQ(progress.Weapon(), nullptr);
  EXPECT_FLOAT_EQ(progress.AddGold(5000), 0);
  EXPECT_FALSE(progress.Grant());
}

TEST_F(WeaponProgressTest, GoldFillsAQuarterOfItsShareOfTheCost) {
  UnlockAllGold();
  WeaponProgress::SetWeaponEndGameId(0);
  WeaponProgress::SetWeaponFillAmount(0.9f);
  ShopItemInfo& pistol = data->mainHandList[0];
  pistol.basePriceToUpgrade = 2000 / 1.08f;  // an upgrade price of 2000 at level 1
  progress.Choose(*data);
  ASSERT_EQ(progress.Weapon(), &pistol);
  EXPECT_FLOAT_EQ(progress.Cost(), 2000);
  EXPECT_NEAR(progress.AddGold(1000), 1.025f, 1e-5f) << "the amount may pass 1";
  EXPECT_TRUE(progress.Full());
  EXPECT_TRUE(progress.Grant());
  EXPECT_EQ(pistol.ItemLevel(), 2);

  pistol.basePriceToUpgrade = 0;  // a weapon that costs nothing is full at once, with no division
  WeaponProgress::SetWeaponFillAmount(0);
  EXPECT_FLOAT_EQ(progress.AddGold(10), 1);
  WeaponProgress::ResetIfFull();
  EXPECT_EQ(WeaponProgress::WeaponEndGameId(), -1);
  EXPECT_FLOAT_EQ(WeaponProgress::WeaponFillAmount(), 0);
}

}  // namespace
}  // namespace game::testing
