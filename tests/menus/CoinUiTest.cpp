// The currency counters: they count toward a new balance at a speed set by that balance
// (or by the old one when the new one is nothing), diamonds dropping four times as fast,
// and they shake a counter when the player cannot afford something.
#include <gtest/gtest.h>

#include <ostream>

#include "../match/MatchTestWorld.h"
#include "menus/CoinUi.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"
#include "progression/GameData.h"
#include "progression/SaveStore.h"

namespace game::testing {
namespace {

struct CountCase {
  const char* name;
  bool gold;
  int from, to;
  float seconds;  // to reach the new balance
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class CoinUiTest : public MatchTestWorld, public ::testing::WithParamInterface<CountCase> {
 protected:
  void SetBalance(bool gold, int v) { gold ? GameData::SetGold(v) : GameData::SetDiamond(v); }
  std::string Shown(bool gold) const {
    CoinUi& coins = *CoinUi::Find();
    return (gold ? coins.goldText : coins.diamondText)->Text();
  }
};

TEST_P(CoinUiTest, CountsToTheNewBalanceInTime) {
  const CountCase& c = GetParam();
  SetBalance(c.gold, c.from);
  OpenScene(*world, "menu");
  Frame();
  Frame();
  ASSERT_EQ(Shown(c.gold), std::to_string(c.from));

  SetBalance(c.gold, c.to);
  const float took = RunUntil(c.seconds + 1, [&] { return Shown(c.gold) == std::to_string(c.to); });
  EXPECT_NEAR(took, c.seconds, 0.05f);
  Frame();  // the label rounds, so it may show the balance a frame before the count is done
  CoinUi& coins = *CoinUi::Find();
  EXPECT_FALSE(c.gold ? coins.updateGold : coins.updateDiamond) << "counting stops on arrival";
}

INSTANTIATE_TEST_SUITE_P(Balances, CoinUiTest,
                         ::testing::Values(CountCase{"GoldUp", true, 1000, 2000, 1},
                                           CountCase{"GoldDown", true, 2000, 1000, 2},
                                           CountCase{"GoldSpentToNothing", true, 1000, 0, 2},
                                           CountCase{"DiamondsUp", false, 1000, 2000, 1},
                                           CountCase{"DiamondsDown", false, 2000, 1000, 0.5f},
                                           CountCase{"DiamondsSpentToNothing", false, 1000, 0, 0.5f},
                                           // Past 2^24 a single-precision count shows a neighbour of the balance.
                                           CountCase{"GoldUpToNineDigits", true, 1000, 987654321, 2},
                                           CountCase{"DiamondsDownFromNineDigits", false, 987654321, 123456789, 3.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

class CoinUiAlertTest : public MatchTestWorld {};

TEST_F(CoinUiAlertTest, AnAlertSwellsTheCounterAndPlaysItBack) {
  OpenScene(*world, "menu");
  Frame();
  CoinUi& coins = *CoinUi::Find();
  coins.Alert(false);
  EXPECT_TRUE(coins.diamondTs->IsPlaying());
  EXPECT_TRUE(coins.diamondTs->IsForward());
  EXPECT_FALSE(coins.goldTs->IsPlaying());
  Run(coins.diamondTs->duration + 0.05f);
  EXPECT_FALSE(coins.diamondTs->IsForward());
  Run(coins.diamondTs->duration + 0.05f);
  EXPECT_FALSE(coins.diamondTs->IsPlaying());
  const eng::Vec3 scale = coins.diamondTs->GetTransform().LocalScale();
  EXPECT_NEAR(scale.x, 1, 1e-4f) << "back to its own size";
}

// The top match levels pay hundreds of millions a match: the largest balance the game keeps
// must still read inside its counter, clear of the coin and the gem.
TEST_F(CoinUiAlertTest, TheLargestBalancesStayInsideTheirCounters) {
  GameData::SetGold(SaveStore::kMaxCount);
  GameData::SetDiamond(SaveStore::kMaxCount);
  OpenScene(*world, "menu");
  Frame();
  Frame();
  CoinUi& coins = *CoinUi::Find();
  eng::Object* group = coins.currencyParent.Get();
  ASSERT_NE(group, nullptr);
  for (const char* name : {"Gold", "Diamond"}) {
    SCOPED_TRACE(name);
    auto rect = [&](const std::string& part) { return group->Find(name + part)->Get<eng::UIWidget>()->WindowRect(); };
    const eng::Rect text = rect("Text"), back = rect("Back"), icon = rect("Icon");
    EXPECT_EQ(group->Find(std::string(name) + "Text")->Get<eng::UILabel>()->Text(),
              std::to_string(SaveStore::kMaxCount));
    EXPECT_TRUE(back.Contains(text.Min()) && back.Contains(text.Max()));
    EXPECT_FALSE(text.Overlaps(icon));
  }
}

}  // namespace
}  // namespace game::testing
