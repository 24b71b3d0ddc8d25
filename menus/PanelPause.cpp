// Pause screen.
#include "menus/PanelPause.h"

#include "feel/Sound.h"
#include "match/GameController.h"
#include "match/Loading.h"
#include "menus/UiController.h"
#include "menus/UiFactory.h"
#include "platform/core/World.h"
#include "platform/render/Palette.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/GameData.h"

namespace game {
namespace {

eng::Object& Indicator(eng::Object& parent, const char* name, eng::Vec2 pos, eng::Color color) {
  eng::Object& o = UiFactory::Node(parent, name, pos);
  auto* dot = o.Add<eng::UISprite>(eng::Sprite::Generated(eng::SpriteShape::Circle, true), color);
  dot->SetSize({28, 28});
  dot->depth = 25;
  return o;
}

}  // namespace

void PanelPause::Build(eng::Object& root) {
  auto* panel = root.Add<PanelPause>();
  UiFactory::Panel(root, "Frame", {0, 0}, {720, 560}, eng::Palette::UIPanel, 2);
  UiFactory::Label(root, "Title", "暂停", {0, 220}, 60);
  struct Row {
    const char* name;
    const char* caption;
    float y;
    void (PanelPause::*handler)();
    eng::Ref<eng::UILabel> PanelPause::*label;
  };
  const Row rows[] = {{"SoundButton", "音效", 110, &PanelPause::OnSoundButton, &PanelPause::soundText},
                      {"MusicButton", "音乐", 20, &PanelPause::OnMusicButton, &PanelPause::musicText},
                      {"ControlButton", "操作", -70, &PanelPause::OnControlButton, &PanelPause::controlText}};
  for (const Row& row : rows) {
    UiFactory::Label(root, std::string(row.name) + "Caption", row.caption, {-150, row.y}, 36);
    eng::UIButton& b = UiFactory::Button(root, row.name, "", {120, row.y}, {200, 70}, eng::Palette::UITextDim);
    auto handler = row.handler;
    b.onClick.Add([panel, handler] { (panel->*handler)(); }, panel);
    panel->*row.label = b.Label();
  }
  panel->soundOn = &Indicator(root, "SoundOn", {260, 110}, eng::Palette::HealthGreen);
  panel->soundOff = &Indicator(root, "SoundOff", {260, 110}, eng::Palette::EnemyRed);
  panel->musicOn = &Indicator(root, "MusicOn", {260, 20}, eng::Palette::HealthGreen);
  panel->musicOff = &Indicator(root, "MusicOff", {260, 20}, eng::Palette::EnemyRed);
  panel->cardParent = &UiFactory::Node(root, "Cards", {0, -140});
  eng::UIButton& resume = UiFactory::Button(root, "ResumeButton", "继续", {150, -220}, {240, 84});
  resume.onClick.Add([panel] { panel->OnResumeButton(); }, panel);
  eng::UIButton& retreat = UiFactory::Button(root, "RetreatButton", "撤退", {-150, -220}, {240, 84}, eng::Palette::EnemyRed);
  retreat.onClick.Add([panel] { panel->OnRetreatButton(); }, panel);
}

void PanelPause::Refresh() {
  if (eng::UILabel* t = soundText.Get()) t->SetText(GameData::Sound() ? "开" : "关");
  if (eng::UILabel* t = musicText.Get()) t->SetText(GameData::Music() ? "开" : "关");
  if (eng::UILabel* t = controlText.Get()) t->SetText(GameData::ControlLeft() ? "左" : "右");
  if (eng::Object* o = soundOn.Get()) o->SetActive(GameData::Sound());
  if (eng::Object* o = soundOff.Get()) o->SetActive(!GameData::Sound());
  if (eng::Object* o = musicOn.Get()) o->SetActive(GameData::Music());
  if (eng::Object* o = musicOff.Get()) o->SetActive(!GameData::Music());
}

void PanelPause::OnEnable() {
  GameController::ShowMovementControls(false);
  if (UiController* ui = UiController::Find()) ui->ShowBackdrop(false, true);
  GameController* gc = GameController::Find();
  if (gc) gc->gamePaused = true;
  Refresh();
  // The cards picked so far; the card images come with the card pick.
}

void PanelPause::OnSoundButton() {
  // The click first, so it is heard when sound goes off and not when it comes on.
  Sound::Play(Sound::SoundData::ButtonClick);
  GameData::SetSound(!GameData::Sound());
  Refresh();
}

void PanelPause::OnMusicButton() {
  Sound::Play(Sound::SoundData::ButtonClick);
  GameData::SetMusic(!GameData::Music());
  Refresh();
}

void PanelPause::OnControlButton() {
  Sound::Play(Sound::SoundData::ButtonClick);
  GameData::SetControlLeft(!GameData::ControlLeft());
  Refresh();
}

void PanelPause::OnBackButton() {
  Sound::Play(Sound::SoundData::ButtonClick);
  if (UiController* ui = UiController::Find()) ui->GetPanel(UiController::PanelName::PanelMenu);
}

void PanelPause::OnResumeButton() {
  Sound::Play(Sound::SoundData::ButtonClick);
  GameController::ShowMovementControls(true);
  if (UiController* ui = UiController::Find()) ui->ShowBackdrop(false, false);
  if (GameController* gc = GameController::Find()) gc->gamePaused = false;
  GetWorld().Destroy(GetObject());
}

void PanelPause::OnRetreatButton() {
  GameData::SetShopWarning(true);
  Sound::Play(Sound::SoundData::ButtonClick);
  GetWorld().Destroy(GetObject());
  if (Loading* loading = Loading::Instance()) loading->LoadScene("menu", false);
}

}  // namespace game
