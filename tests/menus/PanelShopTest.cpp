// The shop driven by clicks through the menu scene: it opens on the weapon tab and clears its
// badge, buys with exactly enough and refuses one short with a shake of the price, spends the item's own currency, and
// a purchase raises the character badge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../match/MatchTestWorld.h"
#include "menus/CoinUi.h"
#include "menus/PanelShop.h"
#include "menus/RefusalShake.h"
#include "menus/ShopItem.h"
#include "platform/render/Palette.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/GameData.h"
#include "progression/GameFollowData.h"
#include "progression/UiText.h"

namespace game::testing {
namespace {

// Loads the menu scene fresh for each test, reaches the shop through the main menu's button and
// taps tiles by their scene path. Results are read from three places: the balances and badge flags
// in GameData, the unlocked state in the GameFollowData lists, and the labels, colours and scales
// on screen. The number in a tile's name is the item's index in the list behind the open tab, so a
// test pairs mainHandList[1] with Tile(1).
class PanelShopTest : public MatchTestWorld {
 protected:
  void SetUp() override {
    MatchTestWorld::SetUp();
    // Written before the scene opens, so the menu starts with the flag already cleared.
    GameData::SetNewDayOpen(false);
    OpenScene(*world, "menu");
    Frame();
  }
  // Must be called with the main menu showing, since it clicks that menu's button. It checks with
  // EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
  PanelShop& OpenShop() {
    EXPECT_TRUE(Click("UI/Panels/PanelMenu/ShopButton"));
    Frame();
    eng::Object* panel = PanelNamed("PanelShop");
    EXPECT_NE(panel, nullptr);
    return *panel->Get<PanelShop>();
  }
  ShopItem& Tile(int id) {
    eng::Object* o = world->FindByPath("UI/Panels/PanelShop/Lists/ScrollView/Grid/Item" + std::to_string(id));
    EXPECT_NE(o, nullptr);
    return *o->Get<ShopItem>();
  }
  // True means the tap reached the tile, not that the item was bought: a refused purchase returns
  // true as well. The frame lets the tap's effects reach the widgets.
  bool Buy(int id) {
    bool ok = Click("UI/Panels/PanelShop/Lists/ScrollView/Grid/Item" + std::to_string(id));
    Frame();
    return ok;
  }
  float GoldScale() const { return CoinUi::Find()->goldText->GetObject().GetTransform().LocalScale().x; }
  GameFollowData& Data() { return *GameFollowData::Find(); }
};

TEST_F(PanelShopTest, OpensOnTheWeaponTabWithItsButtonLitAndClearsTheBadge) {
  // The badge has to be lit beforehand, or finding it cleared later would prove nothing.
  ASSERT_TRUE(GameData::ShopWarning());
  PanelShop& shop = OpenShop();
  EXPECT_FALSE(GameData::ShopWarning());
  EXPECT_EQ(shop.shopInfo, PanelShop::ShopInfo::MainHand);
  // Colours are compared with each other and not with a fixed value: the open tab's button must
  // differ while the two others match. Button 0 belongs to the weapons and button 2 to the skins.
  const auto lit = [&](int i) { return shop.shopButtons[i]->GetObject().Get<eng::UISprite>()->color; };
  EXPECT_NE(lit(0), lit(1));
  EXPECT_EQ(lit(1), lit(2));
  EXPECT_EQ(shop.grid->GetObject().GetTransform().Children().size(), Data().mainHandList.size())
      << "owned items included";
  EXPECT_EQ(Tile(0).price->Text(), UiText::Get(TextId::ShopOwned));
  EXPECT_FALSE(Tile(0).iconCurrency->GetObject().ActiveSelf());

  ASSERT_TRUE(Click("UI/Panels/PanelShop/SkinButton"));
  Frame();
  EXPECT_EQ(shop.shopInfo, PanelShop::ShopInfo::Skin);
  EXPECT_EQ(shop.grid->GetObject().GetTransform().Children().size(), Data().skinList.size());
  EXPECT_EQ(lit(0), lit(1));
  EXPECT_NE(lit(2), lit(0));
}

TEST_F(PanelShopTest, ExactlyThePriceBuysAndOneShortShakesThePriceAndFlashesTheGold) {
  const ShopItemInfo& revolver = Data().mainHandList[1];
  ASSERT_EQ(revolver.currencyType, CurrencyType::Gold);
  const int price = static_cast<int>(revolver.price);
  // Cleared here so that the flag seen after the purchase can only come from the purchase.
  GameData::SetMainHandWarning(false);

  GameData::SetGold(price - 1);
  OpenShop();
  eng::UILabel& tag = *Tile(1).price;
  const eng::Vec3 rest = tag.GetTransform().LocalPosition();
  const eng::Color white = tag.color;
  ASSERT_TRUE(Buy(1));
  EXPECT_EQ(GameData::Gold(), price - 1);
  EXPECT_FALSE(revolver.IsUnlocked());
  EXPECT_FALSE(GameData::MainHandWarning());
  EXPECT_GT(GoldScale(), 1) << "the gold counter flashes";
  // The tapped price says why: it flashes red and shakes, then rests where it was, as it was.
  EXPECT_EQ(tag.color, eng::Palette::EnemyRed);
  float widest = 0;
  // The condition is false on each call, so the run lasts its full time and the lambda only
  // records the largest sideways offset. The threshold of a third of the amplitude leaves room for
  // frames that miss the peak.
  RunUntil(RefusalShake::kSeconds / 2,
           [&] { return widest = std::max(widest, std::abs(tag.GetTransform().LocalPosition().x - rest.x)), false; });
  EXPECT_GT(widest, RefusalShake::kAmplitude / 3) << "the price shakes";
  Run(RefusalShake::kSeconds);
  EXPECT_EQ(tag.GetTransform().LocalPosition(), rest);
  EXPECT_EQ(tag.color, white);

  GameData::SetGold(price);
  ASSERT_TRUE(Buy(1));
  ASSERT_TRUE(Buy(1));  // a second touch finds it owned and pays nothing
  EXPECT_EQ(GameData::Gold(), 0);
  EXPECT_TRUE(revolver.IsUnlocked());
  EXPECT_TRUE(GameData::MainHandWarning());
  EXPECT_EQ(Tile(1).price->Text(), UiText::Get(TextId::ShopOwned));

  // Back on the main menu the character button carries the badge.
  ASSERT_TRUE(Click("UI/Panels/PanelShop/BackButton"));
  Frame();
  EXPECT_TRUE(world->FindByPath("UI/Panels/PanelMenu/CharacterButton/Badge")->ActiveSelf());
}

TEST_F(PanelShopTest, ADiamondItemChecksAndSpendsDiamondsOnly) {
  const ShopItemInfo& sniper = Data().mainHandList[4];
  ASSERT_EQ(sniper.currencyType, CurrencyType::Diamond);
  const int price = static_cast<int>(sniper.price);
  // Gold is plentiful and diamonds are one short, so a check against the wrong currency would let
  // this purchase through.
  GameData::SetGold(1'000'000);
  GameData::SetDiamond(price - 1);
  OpenShop();
  ASSERT_TRUE(Buy(4));
  EXPECT_FALSE(sniper.IsUnlocked());
  EXPECT_EQ(GameData::Gold(), 1'000'000);
  EXPECT_GT(CoinUi::Find()->diamondText->GetObject().GetTransform().LocalScale().x, 1);
  EXPECT_EQ(GoldScale(), 1);

  // Three more than the price must leave exactly 3, which tells subtracting the price from
  // emptying the balance.
  GameData::SetDiamond(price + 3);
  ASSERT_TRUE(Buy(4));
  EXPECT_TRUE(sniper.IsUnlocked());
  EXPECT_EQ(GameData::Diamond(), 3);
  EXPECT_EQ(GameData::Gold(), 1'000'000);
}

}  // namespace
}  // namespace game::testing
