// The talents panel: the price and allowance rule, every fifth upgrade taken by a video, the
// level saved when it is paid for (the hops only show it), and hops that move every time and
// land only on a talent below its maximum.
#include <gtest/gtest.h>

#include "../match/MatchTestWorld.h"
#include "menus/PanelTalents.h"
#include "menus/TalentItem.h"
#include "menus/TalentItemUi.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "progression/ContentText.h"
#include "progression/GameData.h"
#include "progression/GameFollowData.h"
#include "progression/UiText.h"

namespace game::testing {
namespace {

// Presses the upgrade and video buttons and follows one upgrade through its two stages. The press
// or the finished video settles the cost, the counts and the new level in saved data; the
// highlight then hops over the tiles, and isUpgrading stays set until the display is done. Tests
// therefore check GameData and the talent list at once, but wait with FinishSequence before the
// next upgrade. Which talent rises is drawn at random, so most checks use the sum of all levels.
class PanelTalentsTest : public MatchTestWorld {
 protected:
  // Loads the scene anew, so diamonds, upgrade counts and talent levels are set before the call.
  // Returns null if the panel did not open.
  PanelTalents* Open() {
    OpenScene(*world, "menu");
    Frame();
    Ui()->GetPanel(UiController::PanelName::PanelTalent);
    Frame();
    eng::Object* panel = PanelNamed("PanelTalent");
    return panel ? panel->Get<PanelTalents>() : nullptr;
  }
  static std::vector<TalentItemInfo>& Talents() { return GameFollowData::Instance()->talentItemList; }
  // The sum grows by one whichever talent was drawn, so a test need not know which one it was.
  static int TotalLevels() {
    int n = 0;
    for (const TalentItemInfo& t : Talents()) n += t.Level();
    return n;
  }
  std::string Left(PanelTalents& p) const { return p.upgradeLeft->Text(); }
  // Fails if the display has not finished within 6 seconds. A failed ASSERT here leaves only this
  // helper, and the calling test goes on.
  void FinishSequence(PanelTalents& p) {
    ASSERT_GT(RunUntil(6, [&] { return !p.isUpgrading; }), 0);
  }
};

TEST_F(PanelTalentsTest, PaidUpgradesCostOneDiamondMoreEachAndUseUpTheAllowance) {
  GameData::SetDiamond(10);
  PanelTalents* panel = Open();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->tList.size(), 10u);
  EXPECT_EQ(panel->priceToUpgradeText->Text(), "1");
  EXPECT_EQ(Left(*panel), UiText::Format(TextId::TalentsLeft, "3"));
  for (int n = 0; n < 3; ++n) {
    ASSERT_TRUE(Click("UI/Panels/PanelTalent/UpgradeButton"));
    EXPECT_TRUE(panel->isUpgrading);
    // Calls the handler directly, past the button's own state. A second charge here would show in
    // the diamond total below.
    panel->OnUpgradeButton();  // ignored while the highlight hops
    FinishSequence(*panel);
  }
  EXPECT_EQ(GameData::Diamond(), 10 - 1 - 2 - 3);
  EXPECT_EQ(TotalLevels(), 3);
  EXPECT_EQ(panel->priceToUpgradeText->Text(), "4");
  EXPECT_EQ(Left(*panel), UiText::Format(TextId::TalentsReachLevel, "2"));
  EXPECT_TRUE(panel->fxOff->ActiveSelf());
  // The 4 diamonds left are exactly the next price, so only the used-up allowance can refuse this
  // press.
  ASSERT_TRUE(Click("UI/Panels/PanelTalent/UpgradeButton"));
  EXPECT_FALSE(panel->isUpgrading) << "no allowance left";
  EXPECT_EQ(GameData::Diamond(), 4);
}

TEST_F(PanelTalentsTest, TooFewDiamondsChangeNothing) {
  GameData::SetDiamond(3);
  // Three upgrades counted make the next one cost 4, one more than the diamonds held.
  GameData::SetTalentUpgradedCount(3);
  PanelTalents* panel = Open();
  ASSERT_TRUE(Click("UI/Panels/PanelTalent/UpgradeButton"));
  EXPECT_FALSE(panel->isUpgrading);
  EXPECT_EQ(GameData::Diamond(), 3);
  EXPECT_EQ(GameData::TalentUpgradedCount(), 3);
  EXPECT_EQ(GameData::FreeUpgradeTalent(), 3);
  EXPECT_EQ(TotalLevels(), 0);
}

TEST_F(PanelTalentsTest, EveryFifthUpgradeIsTakenByAVideoAndPaysOnce) {
  GameData::SetDiamond(100);
  // The price is the count plus one, and a count of 5 makes the next upgrade a video turn.
  GameData::SetTalentUpgradedCount(5);
  AddMissionPool();
  PanelTalents* panel = Open();
  FakeAds& ads = InstallFakeAds();
  EXPECT_TRUE(panel->watchButton->GetObject().ActiveSelf());
  EXPECT_FALSE(panel->upgradeButton->GetObject().ActiveSelf());
  // The button is hidden now, so the handler is called directly to show that it refuses by itself.
  panel->OnUpgradeButton();
  EXPECT_EQ(GameData::Diamond(), 100) << "not bought on a video turn";

  ASSERT_TRUE(Click("UI/Panels/PanelTalent/WatchButton"));
  EXPECT_FALSE(panel->watchButton->isEnabled);
  ads.Complete();
  // A repeated report of the same video must not grant a second level; the total of 1 and the
  // count of 6 below show that it does not.
  ads.Complete();
  Frame();
  EXPECT_TRUE(panel->isUpgrading);
  EXPECT_EQ(TotalLevels(), 1);
  EXPECT_EQ(GameData::Diamond(), 100) << "no diamonds for the video's upgrade";
  EXPECT_EQ(GameData::TalentUpgradedCount(), 6);
  EXPECT_EQ(Progress(DailyMissionType::WatchRewardedVideo), 1);
  // An upgrade taken by video raises the price too: a count of 6 gives 7.
  EXPECT_EQ(panel->priceToUpgradeText->Text(), "7");
  EXPECT_TRUE(panel->upgradeButton->GetObject().ActiveSelf());
  FinishSequence(*panel);
  EXPECT_EQ(TotalLevels(), 1);
}

TEST_F(PanelTalentsTest, TheNewLevelShowsWhenTheHighlightLandsAndTheButtonsLookIdleOnlyWhenIdle) {
  GameData::SetDiamond(100);
  // Starting at 4, the first upgrade is paid and brings the count to 5, which makes the second one
  // a video turn.
  GameData::SetTalentUpgradedCount(4);
  AddMissionPool();
  PanelTalents* panel = Open();
  FakeAds& ads = InstallFakeAds();
  // Joins the level labels of the tiles into one string, so a change on any tile shows as a
  // difference.
  const auto levels = [&] {
    std::string s;
    for (const eng::Ref<TalentItem>& tile : panel->tList) s += tile->itemLevel->Text() + " ";
    return s;
  };
  // A paid upgrade, then the fifth, taken by a video.
  for (const char* button : {"UpgradeButton", "WatchButton"}) {
    SCOPED_TRACE(button);
    const std::string before = levels();
    ASSERT_TRUE(Click(std::string("UI/Panels/PanelTalent/") + button));
    if (std::string(button) == "WatchButton") ads.Complete();
    Frame();
    ASSERT_TRUE(panel->isUpgrading);
    // The count started at 4, so it gives the levels gained: 5 - 4 = 1 after the paid upgrade, 6 -
    // 4 = 2 after the video.
    EXPECT_EQ(TotalLevels(), GameData::TalentUpgradedCount() - 4) << "saved at once";
    int levelShown = 0, looksIdle = 0, pressed = 0;  // frames of the hops that went wrong
    while (panel->i > 0) {
      // Bad frames are counted and checked after the loop, so a fault gives one message with its
      // length and not one for each frame.
      levelShown += levels() != before ? 1 : 0;
      looksIdle += panel->upgradeButton->isEnabled || panel->watchButton->isEnabled ? 1 : 0;
      pressed += eng::UIDriver::Click(*world, "UI/Panels/PanelTalent/UpgradeButton") ? 1 : 0;
      Frame();
    }
    EXPECT_EQ(levelShown, 0) << "the tiles keep the old levels while the highlight hops";
    EXPECT_EQ(looksIdle, 0) << "a button that cannot act looks it";
    EXPECT_EQ(pressed, 0);
    // The labels must change within the length of one hop, with 0.05 s to spare for frame
    // rounding.
    const float landed = RunUntil(1, [&] { return levels() != before; });
    EXPECT_GT(landed, 0) << "landed: the upgraded tile shows its new level";
    EXPECT_LE(landed, PanelTalents::kHopSeconds + 0.05f) << "as the last hop ends";
    EXPECT_FALSE(panel->upgradeButton->isEnabled) << "still showing the upgraded talent";
    FinishSequence(*panel);
    EXPECT_TRUE(panel->upgradeButton->isEnabled);
  }
}

TEST_F(PanelTalentsTest, TheLevelIsSavedWhenPaidEvenIfThePanelIsLeftDuringTheHops) {
  GameData::SetDiamond(5);
  PanelTalents* panel = Open();
  ASSERT_TRUE(Click("UI/Panels/PanelTalent/UpgradeButton"));
  Run(0.5f);
  ASSERT_TRUE(panel->isUpgrading);
  // Leaves while the highlight is still hopping; the level and the price of 1 diamond must stand
  // without the display reaching its end.
  Ui()->GetPanel(UiController::PanelName::PanelMenu);
  Run(5);
  EXPECT_EQ(TotalLevels(), 1);
  EXPECT_EQ(GameData::Diamond(), 4);
}

TEST_F(PanelTalentsTest, HopsMoveEveryTimeAndLandOnlyBelowTheMaximum) {
  GameData::SetDiamond(100);
  // With the other talents at their maximum, talent 7 is the only one an upgrade can choose, which
  // makes the result certain.
  for (TalentItemInfo& t : Talents()) t.SetLevel(TalentItemInfo::MaxLevel);
  Talents()[7].SetLevel(40);
  PanelTalents* panel = Open();
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(Click("UI/Panels/PanelTalent/UpgradeButton"));
    // Begins with the current position and adds one only when x or y changes between frames. A hop
    // that stayed in place would leave the list short of the expected size.
    std::vector<eng::Vec3> hops{panel->talentSelect->GetTransform().LocalPosition()};
    while (panel->i > 0) {
      Frame();
      const eng::Vec3 at = panel->talentSelect->GetTransform().LocalPosition();
      if (at.x != hops.back().x || at.y != hops.back().y) hops.push_back(at);
    }
    EXPECT_EQ(hops.size(), static_cast<size_t>(panel->t)) << "every hop moves the highlight";
    EXPECT_EQ(panel->value, 7);
    FinishSequence(*panel);
  }
  EXPECT_EQ(Talents()[7].Level(), 42);

  Talents()[7].SetLevel(TalentItemInfo::MaxLevel);
  Ui()->GetPanel(UiController::PanelName::PanelMenu);
  panel = Open();
  // Two upgrades have left plenty of diamonds and one of the three allowed upgrades, so the
  // refusal can only come from the full levels.
  const int diamonds = GameData::Diamond(), left = GameData::FreeUpgradeTalent();
  ASSERT_TRUE(Click("UI/Panels/PanelTalent/UpgradeButton"));
  EXPECT_FALSE(panel->isUpgrading) << "every talent at its maximum: no upgrade, nothing charged";
  EXPECT_EQ(GameData::Diamond(), diamonds);
  EXPECT_EQ(GameData::FreeUpgradeTalent(), left);
}

TEST_F(PanelTalentsTest, TheTalentSummaryShowsThePercentBonus) {
  // Builds a talent by hand, so the text is checked against known numbers without opening the
  // panel.
  auto talent = [](const char* name, int id, float percentPerLevel) {
    TalentItemInfo t;
    t.itemName = name;
    t.itemId = id;
    t.baseValue = percentPerLevel;
    return t;
  };
  // 2 percent a level at level 10 reads as 20%, while Value gives the same bonus as a fraction,
  // 0.2.
  TalentItemInfo health = talent("Health", 0, 2);
  health.SetLevel(10);
  EXPECT_EQ(TalentItemUi::Text(health), ContentText::Name(health) + ": +20%");
  EXPECT_FLOAT_EQ(health.Value(), 0.2f);
  // 0.3 a level at level 5 is 1.5, so the text keeps a decimal where there is one and drops it for
  // whole numbers.
  TalentItemInfo avoid = talent("Avoid", 3, 0.3f);
  avoid.SetLevel(5);
  EXPECT_EQ(TalentItemUi::Text(avoid), ContentText::Name(avoid) + ": +1.5%");
}

}  // namespace
}  // namespace game::testing
