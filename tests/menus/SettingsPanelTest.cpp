// The settings screen: each switch flips its saved setting and its label and indicators, the
// click is heard when sound goes off but not when it comes on, and back returns to the menu.
#include <gtest/gtest.h>

#include "feel/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/UILabel.h"
#include "progression/GameData.h"
#include "progression/Language.h"
#include "progression/UiText.h"
#include "tests/match/MatchTestWorld.h"

namespace game::testing {
namespace {

// Opens the settings from the main menu by its button and checks each press in three places: the
// saved GameData value, the button's label and the On/Off indicator objects. Objects are looked up
// by path at each check, so no pointer outlives a panel change. Sound has its own test because its
// switch also decides whether its own click is heard.
class SettingsPanelTest : public MatchTestWorld {
 protected:
  void OpenSettings() {
    OpenScene(*world, "menu");
    Frame();
    ASSERT_TRUE(Click("UI/Panels/PanelMenu/SettingButton"));
    Frame();
    ASSERT_NE(PanelNamed("PanelMenuSetting"), nullptr);
  }
  // A missing button gives an empty text, so the caller's comparison fails instead of a null being
  // followed.
  std::string LabelOf(const char* button) const {
    eng::Object* o = world->FindByPath(std::string("UI/Panels/PanelMenuSetting/") + button + "/Label");
    return o ? o->Get<eng::UILabel>()->Text() : "";
  }
  bool Shown(const char* name) const {
    eng::Object* o = world->FindByPath(std::string("UI/Panels/PanelMenuSetting/") + name);
    return o && o->ActiveInHierarchy();
  }
  // Any sound from the manager's source counts, not just the click, so a test must wait for
  // silence before pressing.
  bool ClickHeard() const { return SoundManager::Instance()->GetObject().Get<eng::AudioSource>()->IsPlaying(); }
};

TEST_F(SettingsPanelTest, SwitchesFlipTheirSettingLabelAndIndicators) {
  OpenSettings();
  EXPECT_EQ(LabelOf("SoundButton"), UiText::Get(TextId::SettingsOn));
  EXPECT_EQ(LabelOf("MusicButton"), UiText::Get(TextId::SettingsOn));
  EXPECT_EQ(LabelOf("ControlButton"), UiText::Get(TextId::SettingsLeft));
  EXPECT_TRUE(Shown("SoundOn"));
  EXPECT_FALSE(Shown("SoundOff"));

  ASSERT_TRUE(Click("UI/Panels/PanelMenuSetting/MusicButton"));
  EXPECT_FALSE(GameData::Music());
  EXPECT_EQ(LabelOf("MusicButton"), UiText::Get(TextId::SettingsOff));
  EXPECT_TRUE(Shown("MusicOff"));
  EXPECT_FALSE(Shown("MusicOn"));
  ASSERT_TRUE(Click("UI/Panels/PanelMenuSetting/ControlButton"));
  EXPECT_FALSE(GameData::ControlLeft());
  EXPECT_EQ(LabelOf("ControlButton"), UiText::Get(TextId::SettingsRight));

  ASSERT_TRUE(Click("UI/Panels/PanelMenuSetting/BackButton"));
  Frame();
  EXPECT_NE(PanelNamed("PanelMenu"), nullptr);
  EXPECT_EQ(PanelNamed("PanelMenuSetting"), nullptr);
}

TEST_F(SettingsPanelTest, TheClickIsHeardTurningSoundOffButNotTurningItOn) {
  OpenSettings();
  Run(1);  // let the menu's own clicks die away
  ASSERT_FALSE(ClickHeard());
  ASSERT_TRUE(Click("UI/Panels/PanelMenuSetting/SoundButton"));
  EXPECT_FALSE(GameData::Sound());
  EXPECT_TRUE(ClickHeard());
  // Lets the first click end, or its tail would pass for a click on the second press.
  Run(1);
  ASSERT_FALSE(ClickHeard());
  ASSERT_TRUE(Click("UI/Panels/PanelMenuSetting/SoundButton"));
  EXPECT_TRUE(GameData::Sound());
  // The setting is already on here, yet nothing plays: the click follows the setting as it stood
  // before the press.
  EXPECT_FALSE(ClickHeard());
}

// The language row: a pick is saved and the screen on show reads in it at once, the switches' own
// states included; picking the language shown changes nothing.
TEST_F(SettingsPanelTest, TheLanguagePickShowsAtOnceAndIsSaved) {
  OpenSettings();
  const UiText& en = UiText::Shared(Lang::En);
  auto title = [&] {
    eng::Object* o = world->FindByPath("UI/Panels/PanelMenuSetting/Title");
    return o ? o->Get<eng::UILabel>()->Text() : "";
  };
  ASSERT_TRUE(Click("UI/Panels/PanelMenuSetting/EnglishButton"));
  Frame();
  EXPECT_EQ(save->Store().GetString("Language", ""), "en");
  EXPECT_EQ(title(), en.texts[static_cast<size_t>(TextId::SettingsTitle)]);
  EXPECT_EQ(LabelOf("SoundButton"), en.texts[static_cast<size_t>(TextId::SettingsOn)]);
  EXPECT_EQ(LabelOf("BackButton"), en.texts[static_cast<size_t>(TextId::SettingsBack)]);
  int rebuilt = 0;
  const eng::Subscription s = Language::onChanged.Add([&] { ++rebuilt; });
  ASSERT_TRUE(Click("UI/Panels/PanelMenuSetting/EnglishButton"));
  EXPECT_EQ(rebuilt, 0);
  Language::onChanged.Remove(s);
  ASSERT_TRUE(Click("UI/Panels/PanelMenuSetting/ChineseButton"));
  Frame();
  EXPECT_EQ(save->Store().GetString("Language", ""), "zh");
  EXPECT_EQ(title(), UiText::Shared(Lang::Zh).texts[static_cast<size_t>(TextId::SettingsTitle)]);
}

}  // namespace
}  // namespace game::testing
