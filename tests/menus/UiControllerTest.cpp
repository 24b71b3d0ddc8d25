// The panel switcher: the first template in authored order whose name contains the panel's
// name is copied, the panel shown before is always removed, and no match shows nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "../match/MatchTestWorld.h"
#include "platform/core/Templates.h"

namespace game::testing {
namespace {

class UiControllerTest : public MatchTestWorld {
 protected:
  void SetUp() override {
    MatchTestWorld::SetUp();
    for (const char* name :
         {"PanelMenuSettingScreen", "PanelMenuMain", "panelshop", "PanelShopFront", "PanelPauseScreen"})
      eng::Templates::Register(name, [](eng::Object&) {});
    OpenScene(*world, "menu");
    Frame();
  }
};

TEST_F(UiControllerTest, TheFirstTemplateContainingTheNameWins) {
  using Name = UiController::PanelName;
  struct Case {
    std::vector<std::string> panels;
    Name asked;
    std::optional<std::string> shown;
  };
  const Case cases[] = {
      // The settings template also contains "PanelMenu": authored first, it takes the main menu's place.
      {{"PanelMenuSettingScreen", "PanelMenuMain"}, Name::PanelMenu, "PanelMenuSettingScreen"},
      {{"PanelMenuMain", "PanelMenuSettingScreen"}, Name::PanelMenu, "PanelMenuMain"},
      {{"PanelMenuMain", "PanelMenuSettingScreen"}, Name::PanelMenuSetting, "PanelMenuSettingScreen"},
      {{"panelshop", "PanelShopFront"}, Name::PanelShop, "PanelShopFront"},  // case matters
      {{"panelshop"}, Name::PanelShop, std::nullopt},
      {{"PanelMenuMain"}, Name::PanelSpin, std::nullopt},
  };
  UiController& ui = *Ui();
  for (const Case& c : cases) {
    ui.panels = {"PanelPauseScreen"};
    eng::Ref<eng::Object> before(ui.GetPanel(Name::PanelPause));
    ASSERT_TRUE(before);
    ui.panels = c.panels;
    eng::Object* shown = ui.GetPanel(c.asked);
    EXPECT_FALSE(before) << "the panel shown before is removed";
    if (!c.shown) {
      EXPECT_EQ(shown, nullptr) << UiController::NameOf(c.asked);
      EXPECT_EQ(ui.currentPanel.Get(), nullptr);
      continue;
    }
    ASSERT_NE(shown, nullptr) << UiController::NameOf(c.asked);
    EXPECT_EQ(shown->name, *c.shown);
    EXPECT_EQ(ui.currentPanel.Get(), shown);
    EXPECT_EQ(&shown->GetTransform().Parent()->GetObject(), &ui.UIParent->GetObject());
  }
}

TEST_F(UiControllerTest, EveryAuthoredPanelIsReachableByItsOwnName) {
  UiController& ui = *Ui();
  // Each authored template must be what its own panel name opens, or the order hides it.
  for (int n = 0; n <= static_cast<int>(UiController::PanelName::PanelContinue); ++n) {
    const auto name = static_cast<UiController::PanelName>(n);
    const std::string wanted = UiController::NameOf(name);
    if (std::find(ui.panels.begin(), ui.panels.end(), wanted) == ui.panels.end()) continue;
    eng::Object* shown = ui.GetPanel(name);
    ASSERT_NE(shown, nullptr) << wanted;
    EXPECT_EQ(shown->name, wanted);
  }
}

}  // namespace
}  // namespace game::testing
