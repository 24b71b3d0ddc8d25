// Main menu panel.
#include "menus/PanelMenu.h"

#include "feel/Sound.h"
#include "menus/CoinUi.h"
#include "menus/FighterPreview.h"
#include "menus/MenuTuning.h"
#include "menus/PanelCharacter.h"
#include "menus/PanelDailyReward.h"
#include "menus/PanelRegistry.h"
#include "menus/UiController.h"
#include "menus/UiFactory.h"
#include "platform/render/Palette.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "progression/GameData.h"
#include "progression/UiText.h"

namespace game {
namespace {

using Name = UiController::PanelName;

}  // namespace

// Lays out the whole menu once and stores in the component what Start, LogoSequence and
// RefreshBadges need later: the two logos, the fade and the five badges. Texts are read here, so
// they stay as they were at build time; the level line keeps no reference and follows a new match
// level when the menu is built again.
void PanelMenu::Build(eng::Object& root) {
  auto* menu = root.Add<PanelMenu>();
  menu->timeIn = MenuTuning::Shared().logoTimeIn;
  menu->timeOut = MenuTuning::Shared().logoTimeOut;
  eng::UILabel& title = UiFactory::Label(root, "Logo", UiText::Get(TextId::MainMenuTitle), {0, 190}, 96);
  title.color = eng::Palette::AccentYellow;
  title.SetOutlineWidth(6);
  menu->logo = &title.GetObject();
  // A second, larger copy of the title at the same place, starting fully transparent. LogoSequence
  // fades it in and then swaps it for the resting logo.
  eng::UILabel& intro = UiFactory::Label(root, "LogoAnim", UiText::Get(TextId::MainMenuTitle), {0, 190}, 104, 50);
  intro.color = eng::Palette::AccentYellow;
  intro.SetOutlineWidth(8);
  intro.alpha = 0;
  auto* fade = intro.GetObject().Add<eng::TweenAlpha>();
  fade->from = 0;
  fade->to = 1;
  fade->duration = 0.4f;
  // Kept off so the fade does not begin with the menu; LogoSequence starts it after its first
  // wait.
  fade->SetEnabled(false);
  menu->logoTransition = fade;
  menu->logoAnim = &intro.GetObject();
  UiFactory::Label(root, "Subtitle", UiText::Format(TextId::MainMenuLevel, std::to_string(GameData::MatchLevel())),
                   {0, 110}, 40);

  eng::UIButton& play = UiFactory::Button(root, "PlayButton", UiText::Get(TextId::MainMenuPlay), {0, -60}, {340, 120});
  play.onClick.Add([menu] { menu->OnPlayButton(); }, menu);
  // The player's fighter as equipped, under the play button.
  FighterPreview::Build(root, {0, -250}, 0.6f);

  // One row for each side button. The handler and the badge are pointers to members, so a new
  // button needs its row here, a method and a badge field, plus an entry in RefreshBadges for the
  // badge to follow its query.
  struct Side {
    const char* name;
    TextId text;
    eng::Vec2 pos;
    eng::Color color;
    void (PanelMenu::*handler)();
    eng::Ref<eng::Object> PanelMenu::*badge;
  };
  const eng::Color blue{0.45f, 0.7f, 1.0f}, purple{0.75f, 0.55f, 1.0f}, green = eng::Palette::HealthGreen;
  const Side sides[] = {
      {"ShopButton",
       TextId::MainMenuShop,
       {-490, 140},
       eng::Palette::AccentYellow,
       &PanelMenu::OnShopButton,
       &PanelMenu::shopWarning},
      {"CharacterButton",
       TextId::MainMenuCharacter,
       {-490, 20},
       blue,
       &PanelMenu::OnCharacterButton,
       &PanelMenu::characterWarning},
      {"SpinButton", TextId::MainMenuSpin, {-490, -100}, purple, &PanelMenu::OnSpinButton, &PanelMenu::spinWarning},
      {"DailyMissionButton",
       TextId::MainMenuMissions,
       {490, 140},
       green,
       &PanelMenu::OnDailyMissionButton,
       &PanelMenu::missionWarning},
      {"CalendarButton",
       TextId::MainMenuCalendar,
       {490, 20},
       eng::Palette::EnemyOrange,
       &PanelMenu::OnCalendarButton,
       &PanelMenu::calendarWarning},
  };
  for (const Side& s : sides) {
    eng::UIButton& b = UiFactory::Button(root, s.name, UiText::Get(s.text), s.pos, {210, 90}, s.color);
    // Copied out of the row because the table is local to Build: a lambda holding a reference to
    // the row would read dead memory when the button is pressed later.
    auto handler = s.handler;
    b.onClick.Add([menu, handler] { (menu->*handler)(); }, menu);
    // The button is 210 by 90, so its corner lies 105 and 45 from the centre, and the offset of 92
    // and 36 puts the badge just inside the top right.
    menu->*s.badge = &UiFactory::Badge(b.GetObject(), {92, 36});
    UiFactory::Anchor(b.GetObject(), {UiFactory::CornerOf(s.pos).x, 0});  // the columns keep to the side edges
  }
  eng::UIButton& settings = UiFactory::Button(root, "SettingButton", UiText::Get(TextId::MainMenuSettings),
                                              {-520, -280}, {200, 76}, eng::Palette::UITextDim);
  settings.onClick.Add([menu] { menu->OnSettingButton(); }, menu);
  UiFactory::Anchor(settings.GetObject(), {-1, -1});
}

// Sets up the shared backdrop and currency display, chooses between the logo intro and the resting
// logo, then brings the badges and the three listed buttons up to date.
void PanelMenu::Start() {
  if (UiController* ui = UiController::Instance()) ui->ShowBackdrop(true, false);
  if (CoinUi* coins = CoinUi::Find()) coins->ShowCurrency(true);
  UiController* ui = UiController::Find();
  // The flag is kept on the UiController, not on this panel, so a menu built again later goes
  // straight to the resting logo.
  if (ui && ui->logoPlayed) {
    if (eng::Object* a = logoAnim.Get()) a->SetActive(false);
    if (eng::Object* l = logo.Get()) l->SetActive(true);
  } else {
    // Set before the sequence starts, not at its end, so leaving the menu halfway through the
    // intro does not make it play again. Without a UiController the intro still plays, but nothing
    // remembers it.
    if (ui) ui->logoPlayed = true;
    if (eng::Object* l = logo.Get()) l->SetActive(false);
    StartTask(LogoSequence());
  }
  RefreshBadges();
  // The screens of the next issues: present now, opened once their panel is in the table.
  const std::pair<const char*, Name> pending[] = {{"SpinButton", Name::PanelSpin},
                                                  {"DailyMissionButton", Name::DailyMission},
                                                  {"CalendarButton", Name::PanelDailyReward}};
  for (const auto& [button, name] : pending) {
    // Found by the object names given in Build. A name changed in one place and not the other is
    // passed over silently, and that button then stays enabled whether or not its screen exists.
    if (eng::Object* o = GetObject().Find(button))
      if (auto* b = o->Get<eng::UIButton>()) b->isEnabled = PanelRegistry::Find(name) != nullptr;
  }
}

// timeOut is counted from the start of the fade-in, not from its end. With the defaults, the fade
// starts at 0.2 s, is complete at 0.6 s after its 0.4 s, and the logos are swapped at 1.4 s; a
// timeOut under 0.4 would cut the fade short. The references are read again after each wait, since
// their objects may have gone meanwhile.
eng::Task PanelMenu::LogoSequence() {
  co_await eng::Seconds{timeIn};
  if (eng::TweenAlpha* t = logoTransition.Get()) t->PlayForward();
  co_await eng::Seconds{timeOut};
  if (eng::TweenAlpha* t = logoTransition.Get()) t->PlayReverse();
  if (eng::Object* a = logoAnim.Get()) a->SetActive(false);
  if (eng::Object* l = logo.Get()) l->SetActive(true);
}

void PanelMenu::RefreshBadges() {
  using B = MenuBadges::Badge;
  // Holds the addresses of the panel's own fields beside the query each one follows; a badge whose
  // object is missing is skipped.
  const std::pair<eng::Ref<eng::Object>*, B> badges[] = {{&shopWarning, B::Shop},
                                                         {&characterWarning, B::Character},
                                                         {&spinWarning, B::Spin},
                                                         {&missionWarning, B::Missions},
                                                         {&calendarWarning, B::Calendar}};
  for (const auto& [badge, which] : badges)
    if (eng::Object* o = badge->Get()) o->SetActive(MenuBadges::Shown(which));
}

// The shared path of the buttons that just open a screen. The number is a PanelName cast to int,
// as the header declares it. The table is checked before the click sound, so a press without a
// screen is silent as well.
void PanelMenu::Open(int panelName) {
  const auto name = static_cast<Name>(panelName);
  // A screen not yet in the panel table: the press does nothing rather than empty the screen.
  if (!PanelRegistry::Find(name)) return;
  Sound::Play(Sound::SoundData::ButtonClick);
  if (UiController* ui = UiController::Find()) ui->GetPanel(name);
}

void PanelMenu::OnSettingButton() { Open(static_cast<int>(Name::PanelMenuSetting)); }
void PanelMenu::OnShopButton() { Open(static_cast<int>(Name::PanelShop)); }
void PanelMenu::OnSpinButton() { Open(static_cast<int>(Name::PanelSpin)); }
void PanelMenu::OnDailyMissionButton() { Open(static_cast<int>(Name::DailyMission)); }
void PanelMenu::OnCalendarButton() {
  Open(static_cast<int>(Name::PanelDailyReward));
  // Opened by hand, not by the day check: it shows today's state itself.
  UiController* ui = UiController::Find();
  // Open returns nothing, so the new panel is taken from the controller. If Open did nothing, the
  // current panel is some other screen, the component lookup gives null and ShowToday is not
  // called.
  eng::Object* panel = ui ? ui->currentPanel.Get() : nullptr;
  if (auto* calendar = panel ? panel->Get<PanelDailyReward>() : nullptr) calendar->ShowToday();
}

// Does not go through Open, because it needs the panel that GetPanel returns in order to set its
// title.
void PanelMenu::OnCharacterButton() {
  Sound::Play(Sound::SoundData::ButtonClick);
  UiController* ui = UiController::Find();
  if (!ui) return;
  if (eng::Object* panel = ui->GetPanel(Name::PanelCharacter)) {
    if (auto* character = panel->Get<PanelCharacter>()) character->SetTitleType(PanelCharacter::TitleType::Character);
  }
}

// Does not start a match itself: it opens the same screen as the character button, but titled as
// the loadout. PanelInventory's back button restores whichever of the two titles applies.
void PanelMenu::OnPlayButton() {
  Sound::Play(Sound::SoundData::ButtonClick);
  UiController* ui = UiController::Find();
  if (!ui) return;
  if (eng::Object* panel = ui->GetPanel(Name::PanelCharacter)) {
    if (auto* character = panel->Get<PanelCharacter>()) character->SetTitleType(PanelCharacter::TitleType::LoadOut);
  }
}

}  // namespace game
