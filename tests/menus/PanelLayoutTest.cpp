// The screens' layout against what stays on screen over them: no panel that opens while the
// currency counters show runs its backing frame under them (on a phone the counters then sit on
// the frame's edge and read as part of the screen).
#include <gtest/gtest.h>

#include <vector>

#include "../match/MatchTestWorld.h"
#include "menus/CoinUi.h"
#include "menus/PanelRegistry.h"
#include "platform/ui/UIWidget.h"

namespace game::testing {
namespace {

using Name = UiController::PanelName;

class PanelLayoutTest : public MatchTestWorld {
 protected:
  void SetUp() override {
    MatchTestWorld::SetUp();
    OpenScene(*world, "menu");
    Frame();
  }
  // The window rects of the counters' backings.
  std::vector<eng::Rect> Counters() const {
    std::vector<eng::Rect> rects;
    CoinUi* coins = CoinUi::Find();
    eng::Object* group = coins ? coins->currencyParent.Get() : nullptr;
    if (!group) return rects;
    for (const char* name : {"GoldBack", "DiamondBack"}) {
      if (eng::Object* o = group->Find(name))
        if (auto* w = o->Get<eng::UIWidget>()) rects.push_back(w->WindowRect());
    }
    return rects;
  }
};

TEST_F(PanelLayoutTest, NoFrameRunsUnderTheCurrencyCounters) {
  const std::vector<eng::Rect> counters = Counters();
  ASSERT_EQ(counters.size(), 2u);
  for (const PanelRegistry::Entry& e : PanelRegistry::Entries()) {
    // The counters are hidden during a match, where these open.
    if (e.name == Name::PanelSelectCard || e.name == Name::PanelPause || e.name == Name::PanelContinue) continue;
    eng::Object* panel = Ui()->GetPanel(e.name);
    ASSERT_NE(panel, nullptr) << UiController::NameOf(e.name);
    Frame();
    eng::Object* frame = panel->Find("Frame");
    if (!frame) continue;  // the main menu stands on the backdrop itself
    const eng::Rect rect = frame->Get<eng::UIWidget>()->WindowRect();
    for (const eng::Rect& c : counters)
      EXPECT_FALSE(rect.Overlaps(c)) << UiController::NameOf(e.name) << "'s frame runs under a counter";
  }
}

// The prize popups open over the calendar's tiles and the wheel's slots; a see-through frame lets
// those texts read through the prize's own.
TEST_F(PanelLayoutTest, ThePrizePopupsHideWhatLiesUnderThem) {
  for (const Name name : {Name::PanelDailyReward, Name::PanelSpin}) {
    SCOPED_TRACE(UiController::NameOf(name));
    eng::Object* panel = Ui()->GetPanel(name);
    ASSERT_NE(panel, nullptr);
    eng::Object* popup = panel->Find("RewardPanel");
    ASSERT_NE(popup, nullptr);
    popup->SetActive(true);
    Frame();
    eng::Object* frame = popup->Find("Frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_FLOAT_EQ(frame->Get<eng::UIWidget>()->FinalColor().a, 1.f);
  }
}

}  // namespace
}  // namespace game::testing
