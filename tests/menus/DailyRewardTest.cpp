// The reward calendar: which day a date offers (first launch, the next day, after day 7, the
// same day, the clock moved back), a claim paid once and followed by the main menu, the doubled
// claim after a video and its guards, the day change run once per date, the calendar opened from
// the main menu, and the talent and random rewards at their ends.
#include <gtest/gtest.h>

#include "../match/MatchTestWorld.h"
#include "menus/DailyRewardItem.h"
#include "menus/PanelDailyReward.h"
#include "platform/core/Calendar.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "progression/DayRewards.h"
#include "progression/GameData.h"
#include "progression/GameFollowData.h"
#include "progression/SaveStore.h"
#include "progression/SavedFormats.h"
#include "progression/UiText.h"

namespace game::testing {
namespace {

// Pins the calendar to a chosen date, writes the last claim as a stamp of year, month, day and
// order, and checks what is offered, paid and stored. Orders count from 0 while the day numbers on
// the tiles count from 1, so order 6 is day 7. DueOrder is first tested alone on plain dates; the
// fixture's tests then go through the menu scene, where opening the menu runs the day change and
// shows either the calendar or the main menu. This date serves as today, and its neighbours are
// reached with AddDays.
constexpr eng::LocalDate kChristmas{2026, 12, 25};

TEST(DayRewardsDueTest, EachDateCaseOffersTheRightDay) {
  using Stamp = SavedFormats::DailyRewardStamp;
  struct Case {
    const char* what;
    Stamp last;
    // Empty means there is nothing to claim on that date; otherwise an order counted from 0.
    std::optional<int> due;
  };
  // The order goes up by one from the last claim, 2 to 3, and starts again at 0 after 6. An order
  // past the cycle also gives 0 and is not wrapped: 41 modulo 7 would be 6. A stamp one day ahead
  // blocks the claim, but from two days ahead its date is disregarded while its order still
  // counts, so 3 leads to 4.
  const Case cases[] = {
      {"first launch ever", Stamp{}, 0},
      {"the next day", Stamp{2026, 12, 24, 2}, 3},
      {"days missed do not advance the cycle", Stamp{2026, 12, 1, 2}, 3},
      {"after day 7", Stamp{2026, 12, 24, 6}, 0},
      {"a position past the cycle", Stamp{2026, 12, 24, 40}, 0},
      {"claimed today", Stamp{2026, 12, 25, 3}, std::nullopt},
      {"the clock moved back a day", Stamp{2026, 12, 26, 3}, std::nullopt},
      {"claimed two days ahead: a clock set wrong", Stamp{2026, 12, 27, 3}, 4},
      {"claimed under a clock set to the last day there is", Stamp{9999, 12, 31, 6}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(DayRewards::DueOrder(kChristmas, c.last), c.due) << c.what;
}

class DailyRewardTest : public MatchTestWorld {
 protected:
  void SetUp() override {
    MatchTestWorld::SetUp();
    // Order -1 makes the next one 0, and the date lies well before the ones used here, so a test
    // that writes no stamp is offered day 1.
    GameData::SetDailyReward("2017:12:20:-1");  // never claimed
  }
  // The override goes in before the scene loads, because the menu settles which day is due as it
  // opens.
  void OpenMenuOn(eng::LocalDate date) {
    eng::Calendar::SetOverride(date);
    OpenScene(*world, "menu");
    Frame();
  }
  // Null stands for a calendar that is not on screen. The small readers below follow the pointer
  // unchecked, so they need the calendar open.
  PanelDailyReward* Calendar() const {
    eng::Object* panel = PanelNamed("PanelDailyReward");
    return panel ? panel->Get<PanelDailyReward>() : nullptr;
  }
  std::string TileDay(int i) const { return Calendar()->drItemList[i]->lbDay->Text(); }
  bool TileRewarded(int i) const { return Calendar()->drItemList[i]->rewarded->ActiveSelf(); }
  std::string RewardText() const { return Calendar()->rewardText->Text(); }
  // Claims day `order` by hand so the next day offers the one after it.
  static void ClaimedOn(eng::LocalDate date, int order) {
    // Writes just the saved stamp: no reward is paid and an open panel is not told.
    GameData::SetDailyReward(SavedFormats::FormatDailyReward({date.year, date.month, date.day, order}));
  }
  static std::vector<TalentItemInfo>& Talents() { return GameFollowData::Instance()->talentItemList; }
};

TEST_F(DailyRewardTest, AFirstLaunchOffersDayOneAndItsClaimPaysOnceThenTheMainMenu) {
  OpenMenuOn(kChristmas);
  ASSERT_NE(Calendar(), nullptr);
  EXPECT_TRUE(GameData::NewDayOpen());
  EXPECT_EQ(TileDay(0), UiText::Get(TextId::CalendarToday));
  // Tile 0 carries the word for today instead of its number; tile 1 reads as day 2, and so on up
  // to day 7.
  for (int i = 1; i < 7; ++i) {
    EXPECT_EQ(TileDay(i), UiText::Format(TextId::CalendarDay, std::to_string(i + 1)));
    EXPECT_FALSE(TileRewarded(i));
  }
  const int gold = GameData::Gold();
  ASSERT_TRUE(Click("UI/Panels/PanelDailyReward/ClaimButton"));
  EXPECT_EQ(GameData::Gold(), gold + 200);
  EXPECT_EQ(GameData::DailyReward(), "2026:12:25:0");
  EXPECT_FALSE(GameData::NewDayOpen());
  EXPECT_EQ(RewardText(), "+200 ");
  // Both handlers are called directly, past the buttons, and the half second after them gives a
  // late payment time to show up.
  Calendar()->OnClaimButton();
  Calendar()->OnClaimX2Button();
  Run(0.5f);
  EXPECT_EQ(GameData::Gold(), gold + 200) << "a day is claimed once";
  ASSERT_TRUE(Click("UI/Panels/PanelDailyReward/RewardPanel/ContinueButton"));
  EXPECT_NE(PanelNamed("PanelMenu"), nullptr);
}

TEST_F(DailyRewardTest, FollowingDatesOfferFollowingDaysAndTheSameDayOffersNone) {
  OpenMenuOn(kChristmas);
  ASSERT_TRUE(Click("UI/Panels/PanelDailyReward/ClaimButton"));
  OpenMenuOn(kChristmas);
  EXPECT_EQ(Calendar(), nullptr);
  EXPECT_NE(PanelNamed("PanelMenu"), nullptr);

  OpenMenuOn(kChristmas.AddDays(1));
  ASSERT_NE(Calendar(), nullptr);
  EXPECT_EQ(Calendar()->checkOrder, 1);
  EXPECT_EQ(TileDay(1), UiText::Get(TextId::CalendarToday));
  // The tile before the offered one is marked as received; the offered one stays unmarked until
  // its claim.
  EXPECT_TRUE(TileRewarded(0));
  EXPECT_FALSE(TileRewarded(1));

  ClaimedOn(kChristmas, 6);
  OpenMenuOn(kChristmas.AddDays(1));
  ASSERT_NE(Calendar(), nullptr);
  EXPECT_EQ(Calendar()->checkOrder, 0) << "the cycle starts again after day 7";
  // Day 7 was claimed just the day before, yet the new cycle must show seven unmarked tiles.
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(TileRewarded(i));
}

TEST_F(DailyRewardTest, TheMenuButtonShowsTheCalendarAsItStandsAndNothingMoreToClaim) {
  ClaimedOn(kChristmas, 2);
  OpenMenuOn(kChristmas);
  ASSERT_TRUE(Click("UI/Panels/PanelMenu/CalendarButton"));
  ASSERT_NE(Calendar(), nullptr);
  EXPECT_EQ(TileDay(2), UiText::Get(TextId::CalendarToday));
  // With order 2 already claimed today, tiles 0 to 2 are marked, today's own included.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(TileRewarded(i), i <= 2) << "day " << i + 1;
  EXPECT_FALSE(Calendar()->claimButton->GetObject().ActiveInHierarchy());
  EXPECT_FALSE(Calendar()->claimX2Button->GetObject().ActiveInHierarchy());
  const int gold = GameData::Gold();
  Calendar()->OnClaimButton();
  EXPECT_EQ(GameData::Gold(), gold);
  EXPECT_EQ(GameData::DailyReward(), "2026:12:25:2");
  // The way out, with nothing left to claim.
  ASSERT_TRUE(Click("UI/Panels/PanelDailyReward/BackButton"));
  EXPECT_NE(PanelNamed("PanelMenu"), nullptr);

  // A day still due (the calendar was left without claiming): the button offers it.
  ClaimedOn(kChristmas.AddDays(-1), 2);
  // The stamp changed while the menu was open, so the button has to work out the due day from the
  // saved value at the moment it is pressed.
  ASSERT_TRUE(Click("UI/Panels/PanelMenu/CalendarButton"));
  ASSERT_NE(Calendar(), nullptr);
  EXPECT_EQ(TileDay(3), UiText::Get(TextId::CalendarToday));
  EXPECT_FALSE(TileRewarded(3));
  // While a day is due the way out is the claim, so the back button stays hidden.
  EXPECT_FALSE(Calendar()->backButton->GetObject().ActiveInHierarchy());
  ASSERT_TRUE(Click("UI/Panels/PanelDailyReward/ClaimButton"));
  EXPECT_EQ(GameData::DailyReward(), "2026:12:25:3");
}

TEST_F(DailyRewardTest, AStaleNewDayFlagStillOpensTheMainMenu) {
  ClaimedOn(kChristmas, 2);
  GameData::SetNewDayOpen(true);  // left over from a day claimed before the clock went back
  // The stamp is one day ahead of this date, so no day is due although the flag says there is. The
  // choice of panel has to follow the due day, not the flag.
  OpenMenuOn(kChristmas.AddDays(-1));
  EXPECT_EQ(Calendar(), nullptr);
  EXPECT_NE(PanelNamed("PanelMenu"), nullptr);
}

TEST_F(DailyRewardTest, TheDayChangeRunsOncePerDateHoweverOftenTheMenuOpens) {
  // The pool goes in before the menu opens, since the day change draws the day's missions from it.
  AddMissionPool();
  DailyMission::AddProgress(0, 7);
  SaveStore::WriteBool("KillEnemy_Claimed", true);
  GameData::SetFreeSpin(false);
  OpenMenuOn(kChristmas);
  EXPECT_TRUE(GameData::FreeSpin());
  EXPECT_EQ(Progress(DailyMissionType::KillEnemy), 0);
  // The fallback is true, so this passes only if the day change really stored false; a missing key
  // would fail.
  EXPECT_FALSE(SaveStore::ReadBool("KillEnemy_Claimed", true));
  EXPECT_EQ(DailyMission::Instance()->todayMissions.size(), 6u) << "the running keeper drew the day's set";
  const std::string drawn = DailyMission::DailyMissionIdText();

  // Unclaimed, spent and counted again the same day: another menu visit resets nothing.
  GameData::SetFreeSpin(false);
  DailyMission::AddProgress(0, 3);
  OpenMenuOn(kChristmas);
  ASSERT_NE(Calendar(), nullptr) << "the unclaimed day is offered again";
  EXPECT_FALSE(GameData::FreeSpin());
  EXPECT_EQ(Progress(DailyMissionType::KillEnemy), 3);
  EXPECT_EQ(DailyMission::DailyMissionIdText(), drawn);

  // The claim of the 25th was never made, so this shows that the day change follows the date and
  // not the claims.
  OpenMenuOn(kChristmas.AddDays(1));
  EXPECT_TRUE(GameData::FreeSpin());
  EXPECT_EQ(Progress(DailyMissionType::KillEnemy), 0);
}

// One run with the clock set far ahead must not hold back every later day until that date.
TEST_F(DailyRewardTest, AClockOnceSetFarAheadGivesTodaysDayChangeAndMendsTheStoredDates) {
  AddMissionPool();
  // Both stored dates lie in the far future, the last claim and the last day change, and each must
  // be mended.
  ClaimedOn({9999, 12, 31}, 2);
  SaveStore::WriteString("DailyChangeDate", "9999-12-31");
  GameData::SetFreeSpin(false);
  DailyMission::AddProgress(0, 7);
  OpenMenuOn(kChristmas);
  ASSERT_NE(Calendar(), nullptr) << "today's day is offered";
  EXPECT_EQ(TileDay(3), "今天") << "the cycle goes on from the day claimed";
  EXPECT_TRUE(GameData::FreeSpin());
  EXPECT_EQ(Progress(DailyMissionType::KillEnemy), 0);
  EXPECT_EQ(SaveStore::ReadString("DailyChangeDate", ""), "2026-12-25");
  // The stamp moves to yesterday and keeps order 2, which makes order 3 due today. Moved to today
  // instead, it would block the claim.
  EXPECT_EQ(GameData::DailyReward(), "2026:12:24:2");

  // Mended, the dates behave as any others: nothing more today, the next day as usual.
  GameData::SetFreeSpin(false);
  OpenMenuOn(kChristmas);
  EXPECT_FALSE(GameData::FreeSpin());
  OpenMenuOn(kChristmas.AddDays(1));
  EXPECT_TRUE(GameData::FreeSpin());
}

TEST_F(DailyRewardTest, TheDoubledClaimWaitsForItsVideoAndPaysOnce) {
  // Order 3 claimed yesterday makes order 4 due, a day that pays both gold and talent levels.
  ClaimedOn(kChristmas.AddDays(-1), 3);
  OpenMenuOn(kChristmas);
  FakeAds& ads = InstallFakeAds();
  AddMissionPool();
  ASSERT_EQ(Calendar()->checkOrder, 4);
  const int gold = GameData::Gold(), upgrades = GameData::TalentUpgradedCount();
  int levels = 0;
  // The upgrade count and the sum of levels are both taken, so a counter that rises without a
  // stored level, or the reverse, is caught.
  for (const TalentItemInfo& t : Talents()) levels += t.Level();

  ASSERT_TRUE(Click("UI/Panels/PanelDailyReward/ClaimX2Button"));
  EXPECT_FALSE(eng::UIDriver::Click(*world, "UI/Panels/PanelDailyReward/ClaimButton")) << "disabled while it waits";
  ads.Abandon();
  Frame();
  EXPECT_EQ(GameData::Gold(), gold) << "a video left early pays nothing";
  EXPECT_FALSE(Calendar()->rewardPanel->ActiveSelf());

  ASSERT_TRUE(Click("UI/Panels/PanelDailyReward/ClaimX2Button"));
  ads.Complete();
  // The repeated Complete must find nothing left to pay: a second payment would show as 2000 gold
  // and four levels.
  ads.Complete();
  Run(0.5f);
  EXPECT_EQ(GameData::Gold(), gold + 1000);
  EXPECT_EQ(GameData::TalentUpgradedCount(), upgrades + 2);
  int after = 0;
  for (const TalentItemInfo& t : Talents()) after += t.Level();
  EXPECT_EQ(after, levels + 2) << "two levels to one talent";
  // The talent is picked at random, so formatting with an empty name leaves the part of the text
  // that does not depend on the pick.
  EXPECT_NE(RewardText().find(UiText::Format(TextId::CalendarTalentLevels, "", "2")), std::string::npos)
      << RewardText();
  // Of the two videos, the one left early does not count, and the finished one counts once despite
  // two Complete calls.
  EXPECT_EQ(Progress(DailyMissionType::WatchRewardedVideo), 1);
  EXPECT_EQ(GameData::DailyReward(), "2026:12:25:4");
}

TEST_F(DailyRewardTest, TheTalentRewardStopsAtTheMaximumAndConsolesWhenAllAreThere) {
  OpenMenuOn(kChristmas);
  for (TalentItemInfo& t : Talents()) t.SetLevel(TalentItemInfo::MaxLevel);
  // Talent 3 becomes the one below the maximum, so the random pick can land nowhere else, and two
  // levels from 99 must end exactly at MaxLevel.
  Talents()[3].SetLevel(99);
  DayRewards::Granted g = DayRewards::UpgradeRandomTalent(2);
  EXPECT_EQ(g.talent, 3);
  EXPECT_EQ(Talents()[3].Level(), TalentItemInfo::MaxLevel);
  EXPECT_TRUE(Talents()[3].IsLevelMax());

  const int gold = GameData::Gold(), diamonds = GameData::Diamond();
  // No talent can rise now, so gold and diamonds are paid in place of the two levels.
  g = DayRewards::UpgradeRandomTalent(2);
  EXPECT_TRUE(g.consolation);
  EXPECT_EQ(g.text, UiText::Get(TextId::CalendarTalentConsolation));
  EXPECT_EQ(GameData::Gold(), gold + 600);
  EXPECT_EQ(GameData::Diamond(), diamonds + 2);
}

TEST_F(DailyRewardTest, TheRandomRewardUnlocksWhatIsLockedAndConsolesWhenAllIsOwned) {
  OpenMenuOn(kChristmas);
  GameFollowData& data = *GameFollowData::Instance();
  // Owning the skins takes them out of the draw, which leaves weapons as the possible result.
  for (ShopItemInfo& s : data.skinList) s.SetIsUnlocked(true);
  int lockedGoldWeapons = 0;
  for (const ShopItemInfo& w : data.mainHandList)
    lockedGoldWeapons += w.currencyType == CurrencyType::Gold && !w.IsUnlocked();
  ASSERT_GT(lockedGoldWeapons, 0);
  // There are exactly as many draws as locked gold weapons, so each draw has to unlock a new one.
  // A draw spent on an owned weapon would leave one locked at the end and fail the check after the
  // loop.
  for (int i = 0; i < lockedGoldWeapons; ++i) {
    DayRewards::Granted g = DayRewards::RandomItem();
    EXPECT_TRUE(g.weapon) << "every gold skin is owned: always a weapon";
    EXPECT_NE(g.text.find(UiText::Format(TextId::CalendarUnlocked, "")), std::string::npos) << g.text;
  }
  EXPECT_TRUE(data.IsAllMainHandGoldUnlock());
  DayRewards::Granted g = DayRewards::RandomItem();
  EXPECT_NE(g.text.find(UiText::Format(TextId::CalendarWeaponLevel, "")), std::string::npos)
      << "owned and below the maximum: a level";

  // With skins owned and weapons at their top level, nothing is left to unlock or raise, so the
  // next draw must fall back to currency.
  for (ShopItemInfo& w : data.mainHandList) w.SetItemLevel(ShopItemInfo::MaxLevel);
  const int gold = GameData::Gold(), diamonds = GameData::Diamond();
  g = DayRewards::RandomItem();
  EXPECT_TRUE(g.consolation);
  EXPECT_EQ(g.text, UiText::Get(TextId::CalendarFullAll));
  EXPECT_EQ(GameData::Gold(), gold + 5000);
  EXPECT_EQ(GameData::Diamond(), diamonds + 20);
}

}  // namespace
}  // namespace game::testing
