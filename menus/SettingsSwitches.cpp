// Settings rows.
#include "menus/SettingsSwitches.h"

#include "feel/Sound.h"
#include "menus/UiFactory.h"
#include "platform/render/Palette.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/GameData.h"
#include "progression/UiText.h"

namespace game {
namespace {

// Builds the sound, music and control rows and keeps them in step with the saved settings. Build
// collects handles to the labels and dots in a small struct, gives each button a copy of it, and
// returns another copy to the caller. A click runs one toggle, which flips the value in GameData
// and then calls Refresh to redraw all the rows. The struct holds no setting itself, so its copies
// cannot disagree.
eng::Object& Indicator(eng::Object& parent, const char* name, eng::Vec2 pos, eng::Color color) {
  eng::Object& o = UiFactory::Node(parent, name, pos);
  auto* dot = o.Add<eng::UISprite>(eng::Sprite::Generated(eng::SpriteShape::Circle, true), color);
  dot->SetSize({28, 28});
  dot->depth = 25;
  return o;
}

}  // namespace

SettingsSwitches SettingsSwitches::Build(eng::Object& root, float top, const eng::Tracked* owner) {
  SettingsSwitches s;
  // Ties a row to its toggle and to the handle its label goes into, both as member pointers, so
  // one loop can serve all three rows.
  struct Row {
    const char* name;
    TextId caption;
    void (SettingsSwitches::*toggle)() const;
    eng::Ref<eng::UILabel> SettingsSwitches::*label;
  };
  const Row rows[] = {
      {"SoundButton", TextId::SettingsSound, &SettingsSwitches::ToggleSound, &SettingsSwitches::soundText},
      {"MusicButton", TextId::SettingsMusic, &SettingsSwitches::ToggleMusic, &SettingsSwitches::musicText},
      {"ControlButton", TextId::SettingsControl, &SettingsSwitches::ToggleControl, &SettingsSwitches::controlText}};
  float y = top;
  for (const Row& row : rows) {
    UiFactory::Label(root, std::string(row.name) + "Caption", UiText::Get(row.caption), {-150, y}, 36);
    eng::UIButton& b = UiFactory::Button(root, row.name, "", {120, y}, {200, 70}, eng::Palette::UITextDim);
    s.*row.label = b.Label();
    y -= 90;
  }
  // Each on/off pair shares one spot and Refresh shows one of the two. The 90 here must match the
  // row step above; the control row, at top - 180, has no dots.
  s.soundOn = &Indicator(root, "SoundOn", {260, top}, eng::Palette::HealthGreen);
  s.soundOff = &Indicator(root, "SoundOff", {260, top}, eng::Palette::EnemyRed);
  s.musicOn = &Indicator(root, "MusicOn", {260, top - 90}, eng::Palette::HealthGreen);
  s.musicOff = &Indicator(root, "MusicOff", {260, top - 90}, eng::Palette::EnemyRed);
  // The buttons act on a copy of the handles: the panel owning them may move its own copy.
  for (const Row& row : rows) {
    // The buttons are wired in a second loop because the lambda copies s: copied before the dots
    // were stored, its handles would be empty and Refresh would skip them.
    auto* button = root.Find(row.name)->Get<eng::UIButton>();
    // Copied out because row refers to the local table, which is gone when a click comes.
    auto toggle = row.toggle;
    button->onClick.Add([s, toggle] { (s.*toggle)(); }, owner);
  }
  s.Refresh();
  return s;
}

// Handles whose object no longer exists are skipped, so a copy may outlive its widgets.
void SettingsSwitches::Refresh() const {
  if (eng::UILabel* t = soundText.Get())
    t->SetText(UiText::Get(GameData::Sound() ? TextId::SettingsOn : TextId::SettingsOff));
  if (eng::UILabel* t = musicText.Get())
    t->SetText(UiText::Get(GameData::Music() ? TextId::SettingsOn : TextId::SettingsOff));
  if (eng::UILabel* t = controlText.Get())
    t->SetText(UiText::Get(GameData::ControlLeft() ? TextId::SettingsLeft : TextId::SettingsRight));
  if (eng::Object* o = soundOn.Get()) o->SetActive(GameData::Sound());
  if (eng::Object* o = soundOff.Get()) o->SetActive(!GameData::Sound());
  if (eng::Object* o = musicOn.Get()) o->SetActive(GameData::Music());
  if (eng::Object* o = musicOff.Get()) o->SetActive(!GameData::Music());
}

void SettingsSwitches::ToggleSound() const {
  Sound::Play(Sound::SoundData::ButtonClick);
  GameData::SetSound(!GameData::Sound());
  Refresh();
}

void SettingsSwitches::ToggleMusic() const {
  Sound::Play(Sound::SoundData::ButtonClick);
  GameData::SetMusic(!GameData::Music());
  Refresh();
}

void SettingsSwitches::ToggleControl() const {
  Sound::Play(Sound::SoundData::ButtonClick);
  GameData::SetControlLeft(!GameData::ControlLeft());
  Refresh();
}

}  // namespace game
