// Daily missions: six distinct types drawn (and drawn again when the saved set does not fit),
// targets drawn once a day inside their range, progress counted whether or not the type is
// today's, a claim paid once and only when done, and the renewal after a video once all six
// are claimed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "../match/MatchTestWorld.h"
#include "menus/DailyMissionItem.h"
#include "menus/PanelDailyMission.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "progression/DailyMission.h"
#include "progression/GameData.h"
#include "progression/SaveStore.h"
#include "progression/SavedFormats.h"
#include "progression/UiText.h"

namespace game::testing {
namespace {

// Sets up the saved mission state, has the keeper build its list for the day from it, and checks
// the list, the stored counters and the panel that shows them. Tests write the new-day flag and
// the id text first, then call Refresh or GetTodayMissions, and open the panel after that. An id
// in the text is a position in the pool and equals the numeric value of the mission type, so
// position 0 and KillEnemy share one counter. The last test needs no world: it loads pool files
// from disk and checks the errors they give.
class DailyMissionTest : public MatchTestWorld {
 protected:
  DailyMission& Keeper() { return *DailyMission::Instance(); }
  // Compares the saved text with the keeper's list, position by position, since the two must name
  // the same missions in the same order. The size checks come before the indexing loop; a failed
  // ASSERT leaves this helper alone, and the calling test goes on.
  void ExpectSixDistinctDrawable() {
    const std::vector<int> ids = SavedFormats::ParseDailyMissionId(DailyMission::DailyMissionIdText(), 10);
    ASSERT_EQ(ids.size(), 6u) << DailyMission::DailyMissionIdText();
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 6u);
    for (int p : ids) EXPECT_NE(p, 8) << "position 8 names no type";
    ASSERT_EQ(Keeper().todayMissions.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(static_cast<int>(Keeper().todayMissions[i].type), ids[i]);
  }
  // The frame after GetPanel lets the panel settle before a test reads its rows. The result may be
  // null, so callers assert on it first.
  PanelDailyMission* OpenPanel() {
    OpenScene(*world, "menu");
    Frame();
    Ui()->GetPanel(UiController::PanelName::DailyMission);
    Frame();
    eng::Object* panel = PanelNamed("DailyMission");
    return panel ? panel->Get<PanelDailyMission>() : nullptr;
  }
  // Hands out the keeper's own entry by reference, so a write changes the running pool. Tests do
  // that before GetTodayMissions builds the day's list.
  static DailyMissionInfo& Pool(DailyMissionType t) {
    return DailyMission::Instance()->dailyMissionList[static_cast<size_t>(t)];
  }
  std::string Path(int row, const char* child) const {
    return "UI/Panels/DailyMission/Missions/Mission" + std::to_string(row) + "/" + child;
  }
};

TEST_F(DailyMissionTest, TheFirstLaunchDrawsSixDistinctTypesNeverTheDefault) {
  // Fixed seeds on the shared generator make a failing draw repeatable.
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    eng::Rng::Global().Seed(seed);
    DailyMission::SetNewDailyMission(true);
    DailyMission::SetDailyMissionIdText("0-1-2-3");
    Keeper().Refresh();
    EXPECT_FALSE(DailyMission::NewDailyMission());
    ExpectSixDistinctDrawable();
  }
}

TEST_F(DailyMissionTest, ASavedSetThatDoesNotFitIsDrawnAnew) {
  // With the flag down, a redraw can come from the saved text alone.
  DailyMission::SetNewDailyMission(false);
  // Among the faults are four ids where six are needed, position 8, a 4 listed twice, a letter in
  // place of a number, and 99, far past a pool of ten.
  for (const char* saved : {"0-1-2-3", "0-1-2-3-4-8", "0-1-2-3-4-4", "0-1-2-x-4-5", "", "0-1-2-3-4-99"}) {
    SCOPED_TRACE(saved);
    DailyMission::SetDailyMissionIdText(saved);
    Keeper().GetTodayMissions();
    ExpectSixDistinctDrawable();
  }
  // Descending order and 9, the last position in the pool, are both fine. The text has to come
  // back unchanged, so a valid set must not be sorted or rewritten.
  DailyMission::SetDailyMissionIdText("9-7-5-3-1-0");
  Keeper().GetTodayMissions();
  EXPECT_EQ(DailyMission::DailyMissionIdText(), "9-7-5-3-1-0") << "a set that fits is kept";
}

TEST_F(DailyMissionTest, TargetsAreDrawnOnceADayInsideTheirRange) {
  DailyMissionInfo m;
  m.type = DailyMissionType::WinRound;
  m.minValue = 3;
  m.maxValue = 6;
  std::set<int> seen;
  // Three targets are possible, so with even draws the chance that 60 days miss one of them is far
  // below one in a million.
  for (int day = 0; day < 60; ++day) {
    // Reset drops the stored target; without it the following calls would keep returning the first
    // day's number.
    m.Reset();
    const int target = m.TargetProgress();
    EXPECT_EQ(m.TargetProgress(), target) << "drawn once";
    seen.insert(target);
  }
  // The upper bound is exclusive: 3 and 6 give 3, 4 or 5.
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
  SaveStore::WriteInt("WinRound_TargetProgress", 40);  // edited by hand
  EXPECT_LT(m.TargetProgress(), 6);
}

TEST_F(DailyMissionTest, AClaimPaysOnceAndOnlyWhenDone) {
  DailyMission::SetNewDailyMission(false);
  DailyMission::SetDailyMissionIdText("0-1-2-3-4-5");
  // A range of 10 to 11 leaves 10 as the one possible target, which fixes the mission text and the
  // reward: 10 units at 20 gold make 200.
  Pool(DailyMissionType::KillEnemy).minValue = 10;
  Pool(DailyMissionType::KillEnemy).maxValue = 11;
  Pool(DailyMissionType::KillEnemy).baseGoldReward = 20;
  Keeper().GetTodayMissions();
  DailyMission::AddProgress(0, 10);
  PanelDailyMission* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->rows.size(), 6u);
  DailyMissionItem& kills = *panel->rows[0];
  EXPECT_EQ(kills.missionName->Text(), UiText::Format(TextId::MissionKillEnemy, "10"));
  EXPECT_EQ(kills.missionReward->Text(), "+200");
  EXPECT_EQ(kills.buttonText->Text(), UiText::Get(TextId::MissionsClaim));
  EXPECT_TRUE(DailyMission::HasClaimable());

  const int gold = GameData::Gold();
  ASSERT_TRUE(Click(Path(0, "ClaimButton")));
  EXPECT_EQ(GameData::Gold(), gold + 200);
  EXPECT_EQ(kills.buttonText->Text(), UiText::Get(TextId::MissionsClaimed));
  EXPECT_TRUE(kills.claimedFx->ActiveSelf());
  // Calling the handler directly goes past the button's own state, so this tests the guard inside
  // the handler.
  kills.OnClaimButton();
  EXPECT_EQ(GameData::Gold(), gold + 200) << "a second press changes nothing";
  EXPECT_FALSE(DailyMission::HasClaimable());

  DailyMissionItem& cards = *panel->rows[1];
  // This mission's range was not narrowed, so its target is read back; being drawn once, it is the
  // same number the label shows.
  const int target = cards.info.TargetProgress();
  EXPECT_EQ(cards.buttonText->Text(), "0/" + std::to_string(target));
  EXPECT_FALSE(cards.claimButton->isEnabled);
  cards.OnClaimButton();
  EXPECT_EQ(GameData::Gold(), gold + 200) << "not done: nothing paid";
  EXPECT_FALSE(cards.info.MissionClaimed());
}

TEST_F(DailyMissionTest, ProgressOutsideTodaysSetCountsAndARenewalMayMakeItClaimable) {
  DailyMission::SetNewDailyMission(false);
  // Position 0 is left out, so the kill below belongs to a type that is not in today's set.
  DailyMission::SetDailyMissionIdText("1-2-3-4-5-6");
  Pool(DailyMissionType::KillEnemy).minValue = 2;
  Pool(DailyMissionType::KillEnemy).maxValue = 3;
  Keeper().GetTodayMissions();
  OpenGame();
  PlayFirstRound();
  Kill(*Fighter(1), Fighter(0));
  EXPECT_EQ(Progress(DailyMissionType::KillEnemy), 1);
  // One kill from the match and one added here reach 2, the single target a range of 2 to 3
  // allows.
  DailyMission::AddProgress(0, 1);
  // Swapping the id text without raising the new-day flag changes the set and leaves the counters
  // alone.
  DailyMission::SetDailyMissionIdText("0-2-3-4-5-6");
  Keeper().GetTodayMissions();
  const DailyMissionInfo& kills = Keeper().todayMissions[0];
  ASSERT_EQ(kills.type, DailyMissionType::KillEnemy);
  EXPECT_TRUE(kills.MissionDone() && !kills.MissionClaimed()) << "claimable at once";
  EXPECT_TRUE(DailyMission::HasClaimable());
}

TEST_F(DailyMissionTest, TheRenewButtonWaitsForAllSixAndItsVideo) {
  DailyMission::SetNewDailyMission(false);
  DailyMission::SetDailyMissionIdText("0-1-2-3-4-5");
  Keeper().GetTodayMissions();
  // A million is meant to pass whatever targets were drawn, so the six missions can be claimed in
  // turn.
  for (int p = 0; p < 6; ++p) DailyMission::AddProgress(p, 1'000'000);
  PanelDailyMission* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  FakeAds& ads = InstallFakeAds();
  for (int i = 0; i < 6; ++i) {
    Frame();
    // Checked before each claim, so the button has to stay hidden with 0 to 5 missions claimed.
    EXPECT_FALSE(panel->watchRenewButton->ActiveSelf()) << i << " claimed";
    ASSERT_TRUE(Click(Path(i, "ClaimButton")));
  }
  Frame();
  ASSERT_TRUE(panel->watchRenewButton->ActiveSelf());
  ASSERT_TRUE(Click("UI/Panels/DailyMission/WatchRenewButton"));
  ads.Abandon();
  Frame();
  EXPECT_EQ(DailyMission::DailyMissionIdText(), "0-1-2-3-4-5") << "a video left early renews nothing";

  ASSERT_TRUE(Click("UI/Panels/DailyMission/WatchRenewButton"));
  Frame();
  EXPECT_FALSE(eng::UIDriver::Click(*world, "UI/Panels/DailyMission/WatchRenewButton")) << "disabled while it waits";
  ads.Complete();
  ads.Complete();
  Frame();
  // The loop's million plus one finished video. The abandoned video and the repeated Complete must
  // add nothing.
  EXPECT_EQ(Progress(DailyMissionType::WatchRewardedVideo), 1'000'001);
  ExpectSixDistinctDrawable();
  EXPECT_EQ(panel->rows.size(), 6u);
}

TEST(DailyMissionPoolTest, TheShippedPoolLoadsAndBadEntriesNameTheirField) {
  DailyMissionInfo::LoadResult r = DailyMissionInfo::Load(DailyMissionInfo::DefaultPath());
  ASSERT_TRUE(r.Ok()) << r.error;
  ASSERT_EQ(r.pool.size(), 10u);
  // The pool is indexed by type value, and the saved ids rely on it, so an entry must land at its
  // type's position whatever the file's order.
  for (DailyMissionType t : DailyMissionInfo::kTypes) EXPECT_EQ(r.pool[static_cast<size_t>(t)].type, t);

  // Valid by itself, so the first two cases fail for what surrounds it: the other types missing,
  // or the same type twice. The duplicate is reported ahead of the missing types.
  const std::string entry = R"({"type": "KillEnemy", "icon": "mission_kill", "min": 1, "max": 2, "goldPerUnit": 1})";
  const struct {
    std::string json, fault;
  } cases[] = {
      {R"({"missions": [)" + entry + "]}", "missions: PickCard missing"},
      {R"({"missions": [)" + entry + "," + entry + "]}", "missions[1].type: listed twice"},
      {R"({"missions": [{"type": "KillEnemy", "icon": "mission_kill", "min": 5, "max": 5, "goldPerUnit": 1}]})",
       "missions[0].max: expected more than min"},
      {R"({"missions": [{"type": "Dance", "icon": "mission_kill", "min": 1, "max": 2, "goldPerUnit": 1}]})",
       "missions[0].type: expected a mission type name"},
      {R"({"missions": [{"type": "KillEnemy", "icon": "mission_kills", "min": 1, "max": 2, "goldPerUnit": 1}]})",
       "missions[0].icon: no icon is drawn under the name \"mission_kills\""},
  };
  // The process id keeps test processes running side by side from writing over each other's file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("missions-" + std::to_string(::getpid()) + ".json");
  for (const auto& c : cases) {
    // The unnamed stream closes at the end of this statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(file, std::ios::trunc) << c.json;
    DailyMissionInfo::LoadResult bad = DailyMissionInfo::Load(file.string());
    EXPECT_NE(bad.error.find(file.string() + ": " + c.fault), std::string::npos) << bad.error;
    EXPECT_TRUE(bad.pool.empty());
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace game::testing
