// The main menu driven through the menu scene: the logo's intro plays once per run, each badge
// follows its query both ways, every button opens its screen or (for a screen not yet in the
// panel table) stays dimmed and does nothing, and the currency counters open the shop.
#include <gtest/gtest.h>

#include "../match/MatchTestWorld.h"
#include "fighter/CharacterSkinHandler.h"
#include "fighter/Player.h"
#include "fighter/StickFigure.h"
#include "menus/FighterPreview.h"
#include "menus/MenuBadges.h"
#include "menus/PanelCharacter.h"
#include "menus/PanelMenu.h"
#include "menus/PanelRegistry.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/ContentText.h"
#include "progression/GameData.h"
#include "progression/GameFollowData.h"

namespace game::testing {
namespace {

class MainMenuTest : public MatchTestWorld {
 protected:
  void SetUp() override {
    MatchTestWorld::SetUp();
    GameData::SetNewDayOpen(false);
    OpenScene(*world, "menu");
    Frame();
  }
  void TearDown() override {
    MenuBadges::SetQuery(MenuBadges::Badge::Missions, {});
    MatchTestWorld::TearDown();
  }
  PanelMenu& Menu() { return *PanelNamed("PanelMenu")->Get<PanelMenu>(); }
  void Reopen() {
    Ui()->GetPanel(UiController::PanelName::PanelMenu);
    Frame();
  }
  bool BadgeOn(const char* button) const {
    eng::Object* o = world->FindByPath(std::string("UI/Panels/PanelMenu/") + button + "/Badge");
    return o && o->ActiveSelf();
  }
};

TEST_F(MainMenuTest, TheLogoIntroPlaysOnceARunAndTheMenuShowsItAtOnceAfter) {
  PanelMenu* menu = &Menu();
  EXPECT_TRUE(Ui()->logoPlayed);
  EXPECT_TRUE(menu->logoAnim->ActiveSelf());
  EXPECT_FALSE(menu->logo->ActiveSelf());
  const float took = RunUntil(5, [&] { return menu->logo->ActiveSelf(); });
  EXPECT_NEAR(took, menu->timeIn + menu->timeOut, 0.05f);
  EXPECT_FALSE(menu->logoAnim->ActiveSelf());

  Reopen();
  menu = &Menu();
  EXPECT_TRUE(menu->logo->ActiveSelf()) << "the second visit shows the logo at once";
  EXPECT_FALSE(menu->logoAnim->ActiveSelf());
}

TEST_F(MainMenuTest, EachBadgeFollowsItsQueryBothWays) {
  struct Case {
    const char* button;
    std::function<void(bool)> set;
  };
  const auto clearCharacter = [] {
    GameData::SetMainHandWarning(false);
    GameData::SetOffHandWarning(false);
    GameData::SetSkinWarning(false);
    GameData::SetFreeUpgradeTalent(0);
  };
  // The missions' own rules are tested with the missions; here only that the badge follows them.
  bool missionsDone = false;
  MenuBadges::SetQuery(MenuBadges::Badge::Missions, [&] { return missionsDone; });
  const Case cases[] = {
      {"ShopButton", [](bool on) { GameData::SetShopWarning(on); }},
      {"CharacterButton",
       [&](bool on) {
         clearCharacter();
         GameData::SetMainHandWarning(on);
       }},
      {"CharacterButton",
       [&](bool on) {
         clearCharacter();
         GameData::SetOffHandWarning(on);
       }},
      {"CharacterButton",
       [&](bool on) {
         clearCharacter();
         GameData::SetSkinWarning(on);
       }},
      // A talent upgrade to buy: allowance left and diamonds for the next price.
      {"CharacterButton",
       [&](bool on) {
         clearCharacter();
         GameData::SetFreeUpgradeTalent(on ? 1 : 0);
       }},
      {"SpinButton", [](bool on) { GameData::SetFreeSpin(on); }},
      // The test world's date is 2026-12-24: a claim the day before leaves today's reward due.
      {"CalendarButton", [](bool on) { GameData::SetDailyReward(on ? "2026:12:23:0" : "2026:12:24:0"); }},
      {"DailyMissionButton", [&](bool on) { missionsDone = on; }},
  };
  for (const Case& c : cases) {
    for (bool on : {true, false}) {
      c.set(on);
      Reopen();
      EXPECT_EQ(BadgeOn(c.button), on) << c.button << (on ? " raised" : " cleared");
    }
  }
}

TEST_F(MainMenuTest, EveryButtonOpensItsScreenOrWaitsDimmedForIt) {
  using Name = UiController::PanelName;
  const struct {
    const char* button;
    Name opens;
  } cases[] = {
      {"ShopButton", Name::PanelShop},
      {"CharacterButton", Name::PanelCharacter},
      {"PlayButton", Name::PanelCharacter},
      {"SettingButton", Name::PanelMenuSetting},
      {"SpinButton", Name::PanelSpin},
      {"DailyMissionButton", Name::DailyMission},
      {"CalendarButton", Name::PanelDailyReward},
  };
  for (const auto& c : cases) {
    Reopen();
    const bool exists = PanelRegistry::Find(c.opens) != nullptr;
    eng::UIButton* b = world->FindByPath(std::string("UI/Panels/PanelMenu/") + c.button)->Get<eng::UIButton>();
    EXPECT_EQ(b->isEnabled, exists) << c.button;
    eng::UIDriver::Click(*world, std::string("UI/Panels/PanelMenu/") + c.button, nullptr);
    Frame();
    const std::string shown = Ui()->currentPanel ? Ui()->currentPanel->name : "";
    EXPECT_EQ(shown, exists ? UiController::NameOf(c.opens) : "PanelMenu") << c.button;
  }
  // Character and play open the two views of the same screen.
  Reopen();
  ASSERT_TRUE(Click("UI/Panels/PanelMenu/CharacterButton"));
  EXPECT_EQ(PanelNamed("PanelCharacter")->Get<PanelCharacter>()->titleType, PanelCharacter::TitleType::Character);
  EXPECT_TRUE(PanelCharacter::IsPanelCharacter());
  Reopen();
  ASSERT_TRUE(Click("UI/Panels/PanelMenu/PlayButton"));
  EXPECT_EQ(PanelNamed("PanelCharacter")->Get<PanelCharacter>()->titleType, PanelCharacter::TitleType::LoadOut);
  EXPECT_FALSE(PanelCharacter::IsPanelCharacter());
  Frame();
  EXPECT_TRUE(world->FindByPath("UI/Panels/PanelCharacter/PlayButton")->ActiveSelf());
}

TEST_F(MainMenuTest, TouchingACurrencyCounterOpensTheShop) {
  for (const char* counter : {"UI/CoinUi/Currency/GoldBack", "UI/CoinUi/Currency/DiamondBack"}) {
    Reopen();
    ASSERT_TRUE(Click(counter));
    EXPECT_NE(PanelNamed("PanelShop"), nullptr) << counter;
  }
}

// The main menu shows the player's fighter as equipped, and the classic skin has one look: the
// head and the body the picture shows are the ones the fighter wears in a match.
TEST_F(MainMenuTest, TheMenuShowsTheEquippedFighterInTheLookItHasInAMatch) {
  GameData::SetCurrentSkinId(0);
  Reopen();
  eng::Object* preview = world->FindByPath("UI/Panels/PanelMenu/Preview");
  ASSERT_NE(preview, nullptr);
  const auto* fighter = preview->Get<FighterPreview>();
  ASSERT_NE(fighter, nullptr);
  EXPECT_NE(fighter->caption->Text().find(ContentText::Name(GameFollowData::Find()->mainHandList[0])),
            std::string::npos)
      << fighter->caption->Text();
  const eng::Color head = fighter->head->color;
  const eng::Color body = preview->Find("Figure")->Find("Body")->Get<eng::UISprite>()->color;

  OpenGame();
  const Player* human = Fighter(0);
  ASSERT_NE(human, nullptr);
  EXPECT_EQ(head, human->skinHandler->color) << "the classic head in the menu and in the match";
  EXPECT_EQ(body, StickFigure::SideColor(false)) << "the body in the human's match colour";
}

}  // namespace
}  // namespace game::testing
