// The panel switcher: only the template named exactly after a panel opens it, whatever the
// order of the templates; a panel replaces the one shown before; the pause opens over the panel
// it finds and gives it back, and a panel asked for under the pause waits for it to close.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "../match/MatchTestWorld.h"
#include "menus/PanelRegistry.h"
#include "platform/core/Templates.h"

namespace game::testing {
namespace {

using Name = UiController::PanelName;

class UiControllerTest : public MatchTestWorld {
 protected:
  void SetUp() override {
    MatchTestWorld::SetUp();
    for (const char* name : {"PanelMenuMain", "panelshop", "PanelShopFront", "PanelShop", "PanelSpin"})
      eng::Templates::Register(name, [](eng::Object&) {});
    OpenScene(*world, "menu");
    Frame();
  }
  bool Shown(const eng::Object* panel) const {
    return panel && panel->ActiveInHierarchy() &&
           &panel->GetTransform().Parent()->GetObject() == &Ui()->UIParent->GetObject();
  }
};

TEST_F(UiControllerTest, OnlyTheTemplateNamedExactlyAfterThePanelOpensIt) {
  struct Case {
    std::vector<std::string> panels;
    Name asked;
    std::optional<std::string> shown;
  };
  const Case cases[] = {
      // A name that contains another no longer decides by its place in the list.
      {{"PanelMenuSetting", "PanelMenu"}, Name::PanelMenu, "PanelMenu"},
      {{"PanelMenu", "PanelMenuSetting"}, Name::PanelMenuSetting, "PanelMenuSetting"},
      {{"PanelMenuMain"}, Name::PanelMenu, std::nullopt},
      {{"panelshop", "PanelShopFront"}, Name::PanelShop, std::nullopt},
      {{"PanelMenu"}, Name::PanelSpin, std::nullopt},
  };
  UiController& ui = *Ui();
  for (const Case& c : cases) {
    ui.panels = {"PanelSpin"};
    eng::Ref<eng::Object> before(ui.GetPanel(Name::PanelSpin));
    ASSERT_TRUE(before);
    ui.panels = c.panels;
    eng::Object* shown = ui.GetPanel(c.asked);
    EXPECT_FALSE(before) << "the panel shown before is removed, even when nothing replaces it";
    if (!c.shown) {
      EXPECT_EQ(shown, nullptr) << UiController::NameOf(c.asked);
      EXPECT_EQ(ui.currentPanel.Get(), nullptr);
      continue;
    }
    ASSERT_NE(shown, nullptr) << UiController::NameOf(c.asked);
    EXPECT_EQ(shown->name, *c.shown);
    EXPECT_EQ(ui.currentPanel.Get(), shown);
    EXPECT_TRUE(Shown(shown));
  }
}

TEST_F(UiControllerTest, EveryRegisteredPanelOpensUnderItsOwnName) {
  UiController& ui = *Ui();
  std::set<Name> seen;
  EXPECT_EQ(ui.panels, PanelRegistry::TemplateNames());
  for (const PanelRegistry::Entry& e : PanelRegistry::Entries()) {
    EXPECT_TRUE(seen.insert(e.name).second) << UiController::NameOf(e.name) << " has two rows";
    EXPECT_TRUE(eng::Templates::Has(UiController::NameOf(e.name))) << UiController::NameOf(e.name);
    eng::Object* shown = ui.GetPanel(e.name);
    ASSERT_NE(shown, nullptr) << UiController::NameOf(e.name);
    EXPECT_EQ(shown->name, UiController::NameOf(e.name));
    EXPECT_TRUE(Shown(shown));
    if (e.overlay) ui.CloseOverlay();
  }
}

TEST_F(UiControllerTest, ThePauseCoversThePanelItFindsAndGivesItBack) {
  UiController& ui = *Ui();
  ui.panels.push_back("PanelShop");
  eng::Ref<eng::Object> below(ui.GetPanel(Name::PanelShop));
  eng::Ref<eng::Object> pause(ui.GetPanel(Name::PanelPause));
  ASSERT_TRUE(below && pause);
  EXPECT_EQ(ui.currentPanel.Get(), pause.Get());
  EXPECT_FALSE(below->ActiveInHierarchy()) << "covered: neither drawn nor pressed";
  EXPECT_EQ(ui.GetPanel(Name::PanelPause), pause.Get()) << "a second request is the open pause";

  EXPECT_EQ(ui.CloseOverlay(), below.Get());
  EXPECT_FALSE(pause);
  EXPECT_TRUE(Shown(below.Get()));
  EXPECT_EQ(ui.currentPanel.Get(), below.Get());
  EXPECT_EQ(ui.CloseOverlay(), nullptr) << "nothing is open any more";
  EXPECT_TRUE(below);

  // From a bare screen the pause covers nothing, and closing it leaves nothing shown.
  world->Destroy(*below.Get());
  ASSERT_NE(ui.GetPanel(Name::PanelPause), nullptr);
  EXPECT_EQ(ui.CloseOverlay(), nullptr);
  EXPECT_EQ(ui.currentPanel.Get(), nullptr);
}

TEST_F(UiControllerTest, APanelAskedForUnderThePauseReplacesTheCoveredOneAndWaits) {
  UiController& ui = *Ui();
  ui.panels.push_back("PanelShop");
  eng::Ref<eng::Object> below(ui.GetPanel(Name::PanelShop));
  eng::Ref<eng::Object> pause(ui.GetPanel(Name::PanelPause));
  eng::Ref<eng::Object> next(ui.GetPanel(Name::PanelMenuSetting));
  ASSERT_TRUE(next);
  EXPECT_FALSE(below) << "replaced, as it would have been without the pause";
  EXPECT_TRUE(pause) << "the pause stays on top";
  EXPECT_EQ(ui.currentPanel.Get(), pause.Get());
  EXPECT_FALSE(next->ActiveInHierarchy());
  EXPECT_EQ(ui.CloseOverlay(), next.Get());
  EXPECT_TRUE(Shown(next.Get()));

  // A pause that removed itself without closing (the retreat) leaves its covered panel to the
  // next panel opened, which replaces it.
  ui.GetPanel(Name::PanelPause);
  eng::Ref<eng::Object> covered(next);
  world->Destroy(*ui.currentPanel.Get());
  EXPECT_FALSE(ui.OverlayOpen());
  eng::Object* menu = ui.GetPanel(Name::PanelMenu);
  EXPECT_FALSE(covered);
  EXPECT_TRUE(Shown(menu));
}

}  // namespace
}  // namespace game::testing
