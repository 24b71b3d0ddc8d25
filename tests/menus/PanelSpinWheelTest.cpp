// The lucky wheel: the weighted draw (a draw below 1 falls to the rarest pair), the prize paid
// when the spin starts and shown by the counters only when the wheel stops, the wheel stopping
// with the drawn slot under the pointer after more than six turns, the three ways to spin and
// their guards, and the prizes at their ends.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "../match/MatchTestWorld.h"
#include "menus/CoinUi.h"
#include "menus/PanelSpinWheel.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/GameData.h"
#include "progression/GameFollowData.h"
#include "progression/UiText.h"

namespace game::testing {
namespace {

// Tests the draw first as a plain function of a number and then in bulk, without a scene. The
// panel tests after it open the wheel, start a spin and sample the wheel's angle frame by frame
// until it stops. The prize reaches GameData when the spin starts, while the counters and the
// reward popup follow at the stop, so the tests read balances right after the start and widgets
// after the end. Flags and balances a test depends on are set before the panel opens.
TEST(PrizeDrawTest, PairsFollowTheTableAndADrawBelowOneFallsToTheRarest) {
  // Each row gives a draw and the even slot of its pair; the flag passed to SlotForDraw picks the
  // odd neighbour. Each threshold is tried at its value and just below: 25 still gives slot 0,
  // 24.99 gives slot 2.
  const struct {
    float r;
    int first;
  } cases[] = {{100, 0},   {25, 0}, {24.99f, 2}, {15, 2}, {14.9f, 4}, {5, 4},
               {4.99f, 6}, {4, 6},  {3.99f, 8},  {1, 8},  {0.99f, 8}, {0, 8}};
  for (const auto& c : cases) {
    EXPECT_EQ(PrizeInfo::SlotForDraw(c.r, false), c.first) << c.r;
    EXPECT_EQ(PrizeInfo::SlotForDraw(c.r, true), c.first + 1) << c.r;
  }
  // A fixed seed makes the shares the same on each run, so the tolerances below cannot fail now
  // and then.
  eng::Rng::Global().Seed(99);
  std::array<int, 10> counts{};
  const int n = 100000;
  for (int i = 0; i < n; ++i) ++counts[static_cast<size_t>(PrizeInfo::DrawSlot())];
  // The shares are the widths between the thresholds on a scale of 100: 100 to 25 is 75%, 25 to 15
  // and 15 to 5 are 10% each, 5 to 4 is 1%, and 4 down to 0 is 4%.
  const double expected[] = {0.75, 0.10, 0.10, 0.01, 0.04};  // the rarest pair also takes the draws below 1
  for (int pair = 0; pair < 5; ++pair) {
    const double share = static_cast<double>(counts[pair * 2] + counts[pair * 2 + 1]) / n;
    EXPECT_NEAR(share, expected[pair], 0.006) << "pair " << pair;
    // The two slots of a pair should come up equally often. The allowance is a tenth of the pair's
    // expected count plus 60: the 1% pair expects 1000 draws and may differ by 160. Without the
    // flat 60, chance alone could break the small pairs.
    EXPECT_NEAR(counts[pair * 2], counts[pair * 2 + 1], 0.1 * n * expected[pair] + 60) << "pair " << pair;
  }
}

class PanelSpinWheelTest : public MatchTestWorld {
 protected:
  // Loads the scene anew, so balances and flags must be set before the call. Returns null if the
  // panel did not open, which the caller has to check.
  PanelSpinWheel* Open() {
    OpenScene(*world, "menu");
    Frame();
    Ui()->GetPanel(UiController::PanelName::PanelSpin);
    Frame();
    eng::Object* panel = PanelNamed("PanelSpin");
    return panel ? panel->Get<PanelSpinWheel>() : nullptr;
  }
  bool Shown(const eng::Ref<eng::Object>& o) const { return o && o->ActiveSelf(); }
  // Runs the spin to its end; the degrees the wheel turned.
  float SpinToTheEnd(PanelSpinWheel& wheel) {
    // Adds up the change of angle between frames, because the angle itself starts again at 360 and
    // cannot show whole turns. Only the part turned after the call is counted.
    float turned = 0, last = wheel.Wheel->GetTransform().LocalEulerAngles().z;
    const float took = RunUntil(20, [&] {
      const float now = wheel.Wheel->GetTransform().LocalEulerAngles().z;
      float step = now - last;
      // Passing 360 looks like a large step back: from 350 to 10 reads as -340 and is corrected to
      // +20. This holds as long as the wheel turns less than 180 degrees in a frame.
      if (step < -180) step += 360;
      turned += step;
      last = now;
      return !wheel.spinning;
    });
    EXPECT_GT(took, 0) << "the wheel never stopped";
    return turned;
  }
};

TEST_F(PanelSpinWheelTest, TheFreeSpinIsSpentAtThePressPaidAtOnceAndStopsUnderThePointer) {
  PanelSpinWheel* wheel = Open();
  ASSERT_NE(wheel, nullptr);
  ASSERT_TRUE(GameData::FreeSpin());
  EXPECT_TRUE(Shown(wheel->freeSpinButton));
  EXPECT_FALSE(Shown(wheel->spinButton));
  for (int spin = 0; spin < 4; ++spin) {
    SCOPED_TRACE(spin);
    const int gold = GameData::Gold(), diamonds = GameData::Diamond();
    if (spin == 0) {
      ASSERT_TRUE(Click("UI/Panels/PanelSpin/FreeSpinButton"));
      EXPECT_FALSE(GameData::FreeSpin());
      EXPECT_FALSE(Shown(wheel->freeSpinButton));
      EXPECT_TRUE(Shown(wheel->spinButton) && Shown(wheel->watchToSpinButton));
    } else {
      // Funds the spin's price exactly, so the balance after the press is the old gold plus the
      // prize.
      GameData::SetGold(gold + 500);
      ASSERT_TRUE(Click("UI/Panels/PanelSpin/SpinButton"));
    }
    ASSERT_TRUE(wheel->spinning);
    // With 200 gold the test raises it to 700, the press takes 500 and a prize of 100 leaves 300,
    // so the result is 100.
    const int paidGold = GameData::Gold() - (spin == 0 ? gold : gold + 500 - 500);
    // A gun or a skin changes no balance, so those prizes are recognised by their text instead.
    EXPECT_TRUE(paidGold > 0 || GameData::Diamond() > diamonds ||
                wheel->lastPaid.text == UiText::Get(TextId::WheelUnlocked) ||
                wheel->lastPaid.text == UiText::Get(TextId::WheelLevelUp))
        << "paid when the spin starts: " << wheel->lastPaid.text;
    EXPECT_FALSE(eng::UIDriver::Click(*world, "UI/Panels/PanelSpin/WatchToSpinButton")) << "disabled while spinning";
    const float turned = SpinToTheEnd(*wheel);
    EXPECT_GT(turned, 6 * 360.f);
    // The stop is aimed up to 5 degrees off the marker, and the braking ends with up to
    // 2 * 545 / 700 degrees still to turn; a slot is 36 degrees wide.
    EXPECT_LT(wheel->OffPointer(wheel->lastSlot), 5.f + 2.f * 545.f / 700.f) << "slot " << wheel->lastSlot;
    EXPECT_TRUE(Shown(wheel->rewardPanel));
    EXPECT_EQ(wheel->rewardText->Text(), wheel->lastPaid.text);
    ASSERT_TRUE(Click("UI/Panels/PanelSpin/RewardPanel/ContinueButton"));
  }
}

// Every slot's prize reads the right way up, at rest and wherever a spin leaves the wheel, and
// neighbouring slots sit on plates of different colours.
TEST_F(PanelSpinWheelTest, ThePrizesReadUprightAndNeighbouringSlotsDifferInColour) {
  PanelSpinWheel* wheel = Open();
  ASSERT_NE(wheel, nullptr);
  // Reads the marker's world angle, which includes the wheel's own turn. Adding 360 before the
  // remainder turns a small negative angle such as -0.3 into 359.7, which the second half of the
  // check accepts.
  const auto checkUpright = [&] {
    for (const eng::Ref<eng::Object>& slot : wheel->sList) {
      const float z = std::fmod(slot->Find("Marker")->GetTransform().EulerAngles().z + 360.f, 360.f);
      EXPECT_TRUE(z < 0.5f || z > 359.5f) << slot->name << " turned " << z;
    }
  };
  checkUpright();
  ASSERT_TRUE(Click("UI/Panels/PanelSpin/FreeSpinButton"));
  Run(1.0f);
  checkUpright();  // mid-spin
  SpinToTheEnd(*wheel);
  checkUpright();
  for (size_t i = 0; i < wheel->sList.size(); ++i) {
    // The index wraps round, so the last slot is also compared with the first, its neighbour on
    // the wheel.
    const auto plate = [&](size_t k) {
      return wheel->sList[k % wheel->sList.size()]->Find("Plate")->Get<eng::UISprite>()->color;
    };
    EXPECT_NE(plate(i), plate(i + 1)) << "slots " << i << " and " << i + 1;
  }
}

TEST_F(PanelSpinWheelTest, TheCountersShowTheSavedPrizeOnlyOnceTheWheelStops) {
  PanelSpinWheel* wheel = Open();
  CoinUi& coins = *CoinUi::Find();
  const auto shown = [&] { return std::make_pair(coins.goldText->Text(), coins.diamondText->Text()); };
  const auto balances = [] {
    return std::make_pair(std::to_string(GameData::Gold()), std::to_string(GameData::Diamond()));
  };
  // The free spin, then more spins until one pays gold or diamonds (a gun or a skin moves no counter).
  for (int spin = 0; spin < 8; ++spin) {
    SCOPED_TRACE(spin);
    Run(3);  // the counters settle on the balances
    const auto before = shown();
    ASSERT_EQ(before, balances());
    if (spin == 0) {
      ASSERT_TRUE(Click("UI/Panels/PanelSpin/FreeSpinButton"));
    } else {
      // The popup of the previous spin is closed first. The spin is then started directly and not
      // by the priced button, whose cost would move the gold along with the prize.
      ASSERT_TRUE(Click("UI/Panels/PanelSpin/RewardPanel/ContinueButton"));
      wheel->StartSpin();
    }
    ASSERT_TRUE(wheel->spinning);
    // Read right after the start, when the prize is already in the balance but the counters must
    // not show it yet.
    const auto saved = balances();
    Run(1);
    EXPECT_EQ(shown(), before) << "1 s into the spin the counters still show the balance before it";
    ASSERT_TRUE(wheel->spinning);
    SpinToTheEnd(*wheel);
    Run(2.5f);  // a count-up takes two seconds
    EXPECT_EQ(shown(), saved) << "stopped, the counters reach the prize saved at the start";
    // Only a spin that moved a balance proves anything about the counters; any other prize leads
    // to another try.
    if (saved != before) return;
  }
  FAIL() << "no spin paid gold or diamonds";
}

TEST_F(PanelSpinWheelTest, APaidSpinNeedsFiveHundredGoldAndAVideoSpinItsEnd) {
  // Without the free spin the paid and video buttons are offered, and 499 gold is one short of the
  // price.
  GameData::SetFreeSpin(false);
  GameData::SetGold(499);
  AddMissionPool();
  PanelSpinWheel* wheel = Open();
  FakeAds& ads = InstallFakeAds();
  ASSERT_TRUE(Click("UI/Panels/PanelSpin/SpinButton"));
  EXPECT_FALSE(wheel->spinning);
  EXPECT_EQ(GameData::Gold(), 499);

  ASSERT_TRUE(Click("UI/Panels/PanelSpin/WatchToSpinButton"));
  Frame();
  EXPECT_FALSE(eng::UIDriver::Click(*world, "UI/Panels/PanelSpin/WatchToSpinButton")) << "one request at a time";
  ads.Abandon();
  Frame();
  EXPECT_FALSE(wheel->spinning) << "a video left early spins nothing";
  ASSERT_TRUE(Click("UI/Panels/PanelSpin/WatchToSpinButton"));
  // The same video is reported finished twice. Mission progress of 1 shows that the second report
  // counts for nothing.
  ads.Complete();
  ads.Complete();
  Frame();
  EXPECT_TRUE(wheel->spinning);
  EXPECT_EQ(Progress(DailyMissionType::WatchRewardedVideo), 1);
  SpinToTheEnd(*wheel);
  // Runs on past the stop, so a second spin left over from the repeated report would be noticed.
  Run(0.5f);
  EXPECT_FALSE(wheel->spinning);
}

TEST_F(PanelSpinWheelTest, LeavingDuringASpinKeepsThePrizePaid) {
  PanelSpinWheel* wheel = Open();
  const int gold = GameData::Gold(), diamonds = GameData::Diamond();
  ASSERT_TRUE(Click("UI/Panels/PanelSpin/FreeSpinButton"));
  // Copied before the panel is left, so the final check does not depend on the wheel any more.
  const std::string paid = wheel->lastPaid.text;
  Run(1);
  Ui()->GetPanel(UiController::PanelName::PanelMenu);
  Run(8);
  EXPECT_TRUE(GameData::Gold() > gold || GameData::Diamond() > diamonds || paid == UiText::Get(TextId::WheelUnlocked) ||
              paid == UiText::Get(TextId::WheelLevelUp))
      << paid;
}

TEST_F(PanelSpinWheelTest, SkinAndGunSlotsConsoleWithFiveHundredGoldWhenAllIsOwned) {
  OpenScene(*world, "menu");
  Frame();
  GameFollowData& data = *GameFollowData::Instance();
  // Owning everything is not enough for the guns: an owned gun below its maximum level is raised a
  // level instead, so the weapons are also set to the maximum.
  for (ShopItemInfo& s : data.skinList) s.SetIsUnlocked(true);
  for (ShopItemInfo& w : data.mainHandList) {
    w.SetIsUnlocked(true);
    w.SetItemLevel(ShopItemInfo::MaxLevel);
  }
  const std::vector<PrizeInfo>& slots = PrizeInfo::Slots();
  for (SlotInfo kind : {SlotInfo::Skin, SlotInfo::Gun}) {
    PrizeInfo slot;
    // Only the kind is set on this slot, so the amount and the icon have to come from the
    // consolation slot.
    slot.slotInfo = kind;
    const int gold = GameData::Gold();
    PrizeInfo::Paid p = PrizeInfo::Pay(slot, slots);
    EXPECT_EQ(GameData::Gold(), gold + 500);
    EXPECT_EQ(p.text, "+500");
    EXPECT_EQ(p.doubleSize, kind == SlotInfo::Skin) << "only the skin's consolation shows at double size";
    EXPECT_EQ(p.icon, slots[PrizeInfo::kConsolationSlot].prizeIcon);
  }
  // One gun below the maximum leaves a single candidate, so the outcome is certain: level 10
  // becomes 11.
  data.mainHandList[1].SetItemLevel(10);
  PrizeInfo gun;
  gun.slotInfo = SlotInfo::Gun;
  EXPECT_EQ(PrizeInfo::Pay(gun, slots).text, UiText::Get(TextId::WheelLevelUp));
  EXPECT_EQ(data.mainHandList[1].ItemLevel(), 11);
}

}  // namespace
}  // namespace game::testing
