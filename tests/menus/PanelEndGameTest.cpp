// The results screen in the menu scene's panel switcher, opened as the match controller opens it
// with what the decided match paid: the bar only shows the payout and fills through each
// level-up, the videos pay once however often they are pressed or reported, the weapon reward,
// the rate count and the exits.
#include <gtest/gtest.h>

#include "../match/MatchTestWorld.h"
#include "match/GameController.h"
#include "menus/PanelEndGame.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFilledSprite.h"
#include "platform/ui/UILabel.h"
#include "progression/GameData.h"
#include "progression/GameFollowData.h"
#include "progression/UiText.h"
#include "progression/WeaponProgress.h"

namespace game::testing {
namespace {

// Fixture that opens the results in the menu scene without playing a match. Open stands in for the
// match controller: it pays the reward first and then hands it to the panel.
class PanelEndGameTest : public MatchTestWorld {
 protected:
  void SetUp() override {
    MatchTestWorld::SetUp();
    GameData::SetNewDayOpen(false);
    OpenScene(*world, "menu");
    Frame();
    ads = &InstallFakeAds();
    AddMissionPool();
  }
  // Pay takes no arguments, so the kills and the match level must be stored before it is called.
  // It writes gold, experience and level-ups at once. The result and the reward are set on the
  // panel before the frame runs, so its first update already sees them. A second call pays again,
  // as a second match would.
  PanelEndGame& Open(int kills, int matchLevel, bool win = true) {
    GameController::SetPlayerKillCount(kills);
    GameData::SetMatchLevel(matchLevel);
    const MatchReward reward = MatchReward::Pay();
    eng::Object* panel = Ui()->GetPanel(UiController::PanelName::PanelEndgame);
    EXPECT_NE(panel, nullptr);
    PanelEndGame* end = panel->Get<PanelEndGame>();
    end->win = win;
    end->reward = reward;
    Frame();
    return *end;
  }
  static std::string Text(const eng::Ref<eng::UILabel>& l) { return l ? l->Text() : "<none>"; }
  FakeAds* ads = nullptr;
};

TEST_F(PanelEndGameTest, TheBarCountsUpThroughTheLevelUpsThePayoutWrote) {
  GameData::SetGold(100);
  GameData::SetCurrentExp(100);
  // 5 kills at match level 10: 750 × 1.09⁹ = 1628.9, so 1629 experience; 358 - 100 = 258 and
  // 1240 take two levels, leaving 131 into level 3.
  PanelEndGame& end = Open(5, 10);
  // The payout is in the player's data after a single frame, while the label still says level 1:
  // data and bar are checked apart.
  EXPECT_EQ(GameData::Gold(), 100 + static_cast<int>(end.GetGold()));
  EXPECT_EQ(end.GetExp(), 1629);
  EXPECT_EQ(GameData::PlayerLevel(), 3) << "the level-ups are written before the bar moves";
  EXPECT_FLOAT_EQ(GameData::CurrentExp(), 131);
  // Two level-ups give 3 talent upgrades and 5 diamonds each, on top of the starting 3 and 10: 9
  // upgrades and 20 diamonds.
  EXPECT_EQ(GameData::FreeUpgradeTalent(), 3 + 2 * 3);
  EXPECT_EQ(GameData::Diamond(), 10 + 2 * 5);
  EXPECT_EQ(Text(end.levelText), UiText::Format(TextId::EndGameLevel, "1"));
  EXPECT_EQ(Text(end.expRewardText), UiText::Format(TextId::EndGameExp, "1629"));
  EXPECT_EQ(Text(end.stage), UiText::Format(TextId::EndGameStage, "10"));

  // Two full fills (two seconds each whatever the level), then part of a third.
  float took = RunUntil(3, [&] { return end.shownLevel == 2; });
  // The bar starts at 100 of 358, so the first fill lacks that share of its two seconds: 2 - 0.56
  // = 1.44 s.
  EXPECT_NEAR(took, 2 - 100.f / 358 * 2, 0.05f);
  took = RunUntil(3, [&] { return end.shownLevel == 3; });
  EXPECT_NEAR(took, 2, 0.05f);
  // The flag drops when the count-up has finished; only then are the remaining 131 and the level
  // label final.
  RunUntil(3, [&] { return !end.updateExp; });
  EXPECT_FLOAT_EQ(end.currentExp, 131);
  EXPECT_EQ(Text(end.expProgress), "131/2850");
  EXPECT_EQ(Text(end.levelText), UiText::Format(TextId::EndGameLevel, "3"));
  EXPECT_EQ(GameData::PlayerLevel(), 3) << "the bar pays nothing a second time";
  EXPECT_EQ(GameData::Diamond(), 20);
}

// Home is pressed after one frame, with the bar still near its start. The plain equality relies on
// starting from zero experience and on a reward too small to fill level 1's 358.
TEST_F(PanelEndGameTest, LeavingBeforeTheCountUpEndsKeepsTheWholeReward) {
  PanelEndGame& end = Open(1, 3);
  const float exp = end.GetExp();
  ASSERT_TRUE(Click("UI/Panels/PanelEndgame/HomeButton"));
  EXPECT_FLOAT_EQ(GameData::CurrentExp(), exp);
}

TEST_F(PanelEndGameTest, AtTheTopLevelTheBarStaysFullAndNoExperienceIsGained) {
  // Level 80 is the top. The odd 7 experience is there to show that the two kills add nothing, and
  // that the bar is full because of the level, not the amount.
  GameData::SetPlayerLevel(80);
  GameData::SetCurrentExp(7);
  PanelEndGame& end = Open(2, 5);
  Run(0.5f);
  EXPECT_FLOAT_EQ(end.fillExp->FillAmount(), 1);
  EXPECT_FLOAT_EQ(GameData::CurrentExp(), 7);
  EXPECT_EQ(GameData::PlayerLevel(), 80);
}

TEST_F(PanelEndGameTest, TheGoldVideoPaysTheMultipleOnceWhateverThePressesAndReports) {
  GameData::SetGold(0);
  PanelEndGame& end = Open(0, 1);
  // tmp is the multiple that the video pays, between 2 and 5. It is not fixed, so the later sum is
  // computed from it.
  ASSERT_GE(end.tmp, 2);
  ASSERT_LE(end.tmp, 5);
  EXPECT_EQ(GameData::Gold(), 300);
  ASSERT_TRUE(Click("UI/Panels/PanelEndgame/WatchX2Button"));
  // The second click reaches the button, but the pending request keeps it from asking for another
  // video.
  ASSERT_TRUE(Click("UI/Panels/PanelEndgame/WatchX2Button"));
  EXPECT_EQ(ads->rewardedRequests, 1) << "a second press while the video runs asks for nothing";
  ads->Abandon();
  Frame();
  EXPECT_EQ(GameData::Gold(), 300) << "an abandoned video pays nothing";
  ASSERT_TRUE(Click("UI/Panels/PanelEndgame/WatchX2Button"));
  // The completion is reported twice on purpose; the second report must pay nothing.
  ads->Complete();
  ads->Complete();
  Frame();
  // The video adds tmp times the 300 to the 300 already paid: with a multiple of 3 the total is
  // 1200.
  EXPECT_EQ(GameData::Gold(), 300 * (1 + end.tmp));
  EXPECT_EQ(Progress(DailyMissionType::WatchRewardedVideo), 1);
  EXPECT_FALSE(end.watchButton->GetObject().ActiveSelf());
  // The button is hidden by now, so the handler is called directly. The count stays at 2, the
  // abandoned video and the completed one.
  end.OnWatchX2Button();
  EXPECT_EQ(ads->rewardedRequests, 2);
}

TEST_F(PanelEndGameTest, AFullUnlockBarOffersTheVideoWhichUnlocksTheWeaponOnce) {
  // Cleared first, so that the warning found later can only come from the unlock.
  GameData::SetMainHandWarning(false);
  WeaponProgress::SetWeaponEndGameId(1);  // 1000 gold
  // The bar is nearly full, and the 0.075 from this match carries it past 1, which is what makes
  // the reward available.
  WeaponProgress::SetWeaponFillAmount(0.99f);
  PanelEndGame& end = Open(0, 1);  // 300 gold: +0.075
  EXPECT_TRUE(end.unlockWeapon);
  EXPECT_FALSE(end.freeUpgradeButton->GetObject().ActiveSelf()) << "a draw from 1 to 100 never offers it free";
  ASSERT_TRUE(end.watchUpgradeButton->GetObject().ActiveSelf());
  EXPECT_FALSE(end.weaponPercent->GetObject().ActiveSelf());
  EXPECT_EQ(Text(end.weaponText), UiText::Get(TextId::EndGameYours));
  const int percent = WeaponProgress::FreeUpgradePercent();
  EXPECT_GE(percent, 1);
  // The draw is logged, and exactly one such line means that the percentage was drawn once for
  // this screen.
  EXPECT_EQ(CountLogStartingWith("百分比: " + std::to_string(percent)), 1);

  ASSERT_TRUE(Click("UI/Panels/PanelEndgame/WeaponProgress/WatchUpgradeButton"));
  ads->Complete();
  Frame();
  const ShopItemInfo& revolver = GameFollowData::Find()->mainHandList[1];
  EXPECT_TRUE(revolver.IsUnlocked());
  EXPECT_TRUE(GameData::MainHandWarning());
  EXPECT_EQ(end.watchUpgradeButton->Label()->Text(), UiText::Get(TextId::EndGameUnlocked));
  EXPECT_FALSE(end.watchUpgradeButton->isEnabled);
  // Called past the disabled button: a reward already taken must not ask for a second video.
  end.OnWatchFreeUpgradeWeaponButton();
  EXPECT_EQ(ads->rewardedRequests, 1);

  // Continue with a full bar: a new weapon next time.
  ASSERT_TRUE(Click("UI/Panels/PanelEndgame/ContinueButton"));
  // An id of -1 means that no weapon is chosen, and the bar starts again from zero.
  EXPECT_EQ(WeaponProgress::WeaponEndGameId(), -1);
  EXPECT_FLOAT_EQ(WeaponProgress::WeaponFillAmount(), 0);
}

TEST_F(PanelEndGameTest, AFullUpgradeBarKeptByTheUpgradeExitAndDiscardedByHome) {
  // With every weapon owned there is nothing left to unlock, so the full bar offers an upgrade of
  // weapon 2 instead.
  for (ShopItemInfo& w : GameFollowData::Find()->mainHandList) w.SetIsUnlocked(true);
  WeaponProgress::SetWeaponEndGameId(2);
  WeaponProgress::SetWeaponFillAmount(1.5f);
  PanelEndGame& end = Open(0, 1);
  EXPECT_FALSE(end.unlockWeapon);
  EXPECT_TRUE(end.watchUpgradeButton->GetObject().ActiveSelf());
  EXPECT_EQ(end.watchUpgradeButton->Label()->Text(), UiText::Get(TextId::EndGameWatchUpgrade));
  ASSERT_TRUE(Click("UI/Panels/PanelEndgame/UpgradeButton"));
  EXPECT_TRUE(Ui()->showCharacterPanel);
  EXPECT_EQ(WeaponProgress::WeaponEndGameId(), 2) << "the upgrade exit keeps the reward for next time";

  Run(3);  // the menu scene again
  // The kept reward comes up again on this second screen, where the home exit is tried on the same
  // full bar.
  Open(0, 1);
  ASSERT_TRUE(Click("UI/Panels/PanelEndgame/HomeButton"));
  EXPECT_EQ(WeaponProgress::WeaponEndGameId(), -1) << "leaving home with a full bar discards the reward";
  // No video was watched on either screen, so the weapon is still at its first level.
  EXPECT_EQ(GameFollowData::Find()->mainHandList[2].ItemLevel(), 1);
}

TEST_F(PanelEndGameTest, ATakenWeaponRewardIsNotOfferedAgainAfterTheUpgradeExit) {
  std::vector<ShopItemInfo>& weapons = GameFollowData::Find()->mainHandList;
  const auto unlocked = [&] {
    int n = 0;
    for (const ShopItemInfo& w : weapons) n += w.IsUnlocked() ? 1 : 0;
    return n;
  };
  // Counted before the reward, so that the final check is on the difference and does not depend on
  // how many weapons a player starts with.
  const int owned = unlocked();
  WeaponProgress::SetWeaponEndGameId(1);  // 1000 gold
  WeaponProgress::SetWeaponFillAmount(0.99f);
  PanelEndGame& end = Open(0, 1);
  ASSERT_TRUE(end.watchUpgradeButton->GetObject().ActiveSelf());
  ASSERT_TRUE(Click("UI/Panels/PanelEndgame/WeaponProgress/WatchUpgradeButton"));
  ads->Complete();
  Frame();
  ASSERT_TRUE(weapons[1].IsUnlocked());
  // This exit keeps a reward that has not been taken, which makes it the one where a taken reward
  // could come back.
  ASSERT_TRUE(Click("UI/Panels/PanelEndgame/UpgradeButton"));
  Run(3);  // the character screen

  // The next results: a new weapon, its bar filled by this match's gold alone, nothing to take.
  for (int match = 0; match < 2; ++match) {
    SCOPED_TRACE(match);
    PanelEndGame& next = Open(0, 1);
    EXPECT_NE(WeaponProgress::WeaponEndGameId(), 1);
    EXPECT_LT(WeaponProgress::WeaponFillAmount(), 1);
    EXPECT_FALSE(next.watchUpgradeButton->GetObject().ActiveSelf());
    EXPECT_FALSE(next.freeUpgradeButton->GetObject().ActiveSelf());
    ASSERT_TRUE(Click("UI/Panels/PanelEndgame/UpgradeButton"));
    Run(3);
  }
  EXPECT_EQ(unlocked(), owned + 1) << "one video, one weapon";
}

TEST_F(PanelEndGameTest, TheRatePromptShowsOnEveryFifthScreenUntilRated) {
  // "Later" on screen 5 leaves the player unrated, so the prompt returns on screen 10, where the
  // rate button is pressed.
  for (int screen = 1; screen <= 10; ++screen) {
    PanelEndGame& end = Open(0, 1);
    EXPECT_EQ(end.panelRate->ActiveSelf(), screen % 5 == 0) << "screen " << screen;
    if (screen == 5) {
      ASSERT_TRUE(Click("UI/Panels/PanelEndgame/PanelRate/RateLaterButton"));
    }
    if (screen == 10) {
      ASSERT_TRUE(Click("UI/Panels/PanelEndgame/PanelRate/RateButton"));
    }
  }
  EXPECT_TRUE(GameData::RateType());
  // An eleventh screen is opened after rating, and the counter must stay at 10.
  Open(0, 1);
  EXPECT_EQ(PanelEndGame::Rate(), 10) << "not counted once rated";
}

}  // namespace
}  // namespace game::testing
