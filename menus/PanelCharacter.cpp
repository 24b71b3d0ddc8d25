// Character and loadout screen.
#include "menus/PanelCharacter.h"

#include <cmath>

#include "feel/Sound.h"
#include "fighter/CharacterSkin.h"
#include "fighter/CharacterStats.h"
#include "match/Loading.h"
#include "menus/FighterPreview.h"
#include "menus/PanelInventory.h"
#include "menus/PanelRegistry.h"
#include "menus/UiController.h"
#include "menus/UiFactory.h"
#include "platform/core/World.h"
#include "platform/math/MathUtil.h"
#include "platform/render/Palette.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFilledSprite.h"
#include "platform/ui/UILabel.h"
#include "progression/ContentText.h"
#include "progression/GameData.h"
#include "progression/GameFollowData.h"
#include "progression/MatchResults.h"
#include "progression/SaveStore.h"
#include "progression/UiText.h"

namespace game {
namespace {

// Shows the player's level, talents, fighter and equipment, and leads on to the item lists, the
// talents, the match or the menu. Build creates the widgets, mostly with empty texts, and Start
// fills them through ShowView and ShowFigures from the saved values in GameData and the catalogue
// in GameFollowData. One screen serves two modes: SetTitleType stores the mode and ShowView
// switches title and start button by it. The buttons leave through UiController or Loading, after
// which this panel is on its way out.
std::string Whole(float v) { return std::to_string(eng::RoundHalfEven(v)); }

// The talent's bonus in percent, without trailing zeros ("20", "2.5").
std::string Percent(float fraction) {
  // Rounds to a tenth of a percent: 0.025 becomes 25, then 2.5.
  const float p = std::round(fraction * 1000) / 10;
  // Compared with a tolerance because the division can leave a float slightly off a whole number;
  // 0.2 gives "20".
  if (std::abs(p - std::round(p)) < 1e-3f) return std::to_string(std::lround(p));
  // std::to_string writes six decimals, so 2.5 arrives as "2.500000"; the cut keeps the point and
  // one digit after it.
  std::string s = std::to_string(p);
  return s.substr(0, s.find('.') + 2);
}

}  // namespace

void PanelCharacter::Build(eng::Object& root) {
  auto* panel = root.Add<PanelCharacter>();
  UiFactory::Frame(root, {0, -25}, {1200, 600}, 2);
  // Both titles sit at the same place, and ShowView leaves one of them active.
  panel->characterTitle =
      &UiFactory::Label(root, "CharacterTitle", UiText::Get(TextId::CharacterTitle), {0, 238}, 52).GetObject();
  panel->loadOutTitle =
      &UiFactory::Label(root, "LoadOutTitle", UiText::Get(TextId::CharacterLoadOutTitle), {0, 238}, 52).GetObject();
  eng::UIButton& back = UiFactory::Button(root, "BackButton", UiText::Get(TextId::CharacterBack), {-500, 238},
                                          {160, 64}, eng::Palette::UITextDim);
  back.onClick.Add([panel] { panel->OnBackButton(); }, panel);

  // Level and talents, on the left.
  eng::Object& left = UiFactory::Node(root, "Progress", {-385, 0});
  UiFactory::Panel(left, "Back", {0, -50}, {380, 470}, eng::Palette::UIPanelLight, 3);
  panel->level = &UiFactory::Label(left, "Level", "", {0, 150}, 36);
  panel->fillExpBar = &UiFactory::Bar(left, "ExpBar", {0, 108}, {300, 26}, eng::Palette::HealthGreen);
  panel->expProgress = &UiFactory::Label(left, "ExpProgress", "", {0, 108}, 22, 20);
  eng::Object& lines = UiFactory::Node(left, "Talents", {0, 62});
  panel->parent = &lines;
  // Without the catalogue no lines are made and talentItemUiList stays empty, which ShowFigures
  // allows for.
  if (GameFollowData* data = GameFollowData::Find()) {
    // Two columns of larger lines: ten lines of 22 px read at about 9 px on a phone.
    const size_t rows = (data->talentItemList.size() + 1) / 2;
    for (size_t i = 0; i < data->talentItemList.size(); ++i) {
      // The left column fills first. With ten talents rows is 5: number 4 stands at the left at y
      // -176, number 5 at the top right at y 0. An odd count puts the extra line on the left.
      const float x = i < rows ? -92.f : 92.f, y = -44.f * static_cast<float>(i % rows);
      eng::UILabel& line = UiFactory::Label(lines, "Talent" + std::to_string(i), "", {x, y}, 28);
      line.SetOverflow(eng::UILabel::Overflow::ShrinkContent);
      line.SetSize({172, 44});
      // Kept in catalogue order, because ShowFigures pairs line i with talent i.
      panel->talentItemUiList.emplace_back(&line);
    }
  }
  eng::UIButton& talents = UiFactory::Button(left, "TalentButton", UiText::Get(TextId::CharacterTalents), {0, -235},
                                             {220, 64}, {0.75f, 0.55f, 1.0f});
  talents.onClick.Add([panel] { panel->OnTalentButton(); }, panel);
  panel->talentButton = &talents;
  panel->talentWarning = &UiFactory::Badge(talents.GetObject(), {100, 26});

  // The fighter, in the middle.
  panel->matchLevelText = &UiFactory::Label(root, "MatchLevel", "", {0, 175}, 32);
  panel->characterAnim = &FighterPreview::Build(root, {0, 10}, 1.1f);
  panel->hpText = &UiFactory::Label(root, "HpText", "", {-90, -215}, 30);
  panel->hpText->color = eng::Palette::HealthGreen;
  panel->damageText = &UiFactory::Label(root, "DamageText", "", {90, -215}, 30);
  panel->damageText->color = eng::Palette::EnemyOrange;

  // The equipment lists and the start, on the right.
  struct Row {
    const char* name;
    TextId text;
    void (PanelCharacter::*handler)();
    // A pointer to the member that receives the row's badge, so one loop can fill different fields
    // of the panel.
    eng::Ref<eng::Object> PanelCharacter::*badge;
  };
  const Row rows[] = {
      {"MainHandButton", TextId::CharacterMainHand, &PanelCharacter::OnMainHandButton, &PanelCharacter::mainHandWaring},
      {"OffHandButton", TextId::CharacterOffHand, &PanelCharacter::OnOffHandButton, &PanelCharacter::offHandWarning},
      {"SkinButton", TextId::CharacterSkin, &PanelCharacter::OnSkinButton, &PanelCharacter::skinWarning},
  };
  float y = 140;
  for (const Row& r : rows) {
    eng::UIButton& b = UiFactory::Button(root, r.name, UiText::Get(r.text), {390, y}, {260, 80}, {0.45f, 0.7f, 1.0f});
    // Copied out of the row because the table is local to Build, while the click handler lives on
    // with the button.
    auto handler = r.handler;
    b.onClick.Add([panel, handler] { (panel->*handler)(); }, panel);
    panel->*r.badge = &UiFactory::Badge(b.GetObject(), {118, 32});
    // The three buttons stand at y 140, 35 and -70, clear of the start button at -220.
    y -= 105;
  }
  eng::UIButton& play =
      UiFactory::Button(root, "PlayButton", UiText::Get(TextId::CharacterPlay), {390, -220}, {280, 96});
  play.onClick.Add([panel] { panel->OnPlayButton(); }, panel);
  panel->startButton = &play.GetObject();
}

void PanelCharacter::SetTitleType(TitleType type) {
  titleType = type;
  // Saved as a single flag, true for Character and false for LoadOut, which IsPanelCharacter gives
  // back.
  SetIsPanelCharacter(type == TitleType::Character);
  ShowView();
}

bool PanelCharacter::IsPanelCharacter() { return SaveStore::ReadBool("IsPanelCharacter", true); }
void PanelCharacter::SetIsPanelCharacter(bool value) { SaveStore::WriteBool("IsPanelCharacter", value); }

float PanelCharacter::TargetExp() const { return MatchResults::GetTargetExp(GameData::PlayerLevel()); }

void PanelCharacter::ShowView() {
  const bool loadOut = titleType == TitleType::LoadOut;
  if (eng::Object* o = characterTitle.Get()) o->SetActive(!loadOut);
  if (eng::Object* o = loadOutTitle.Get()) o->SetActive(loadOut);
  if (eng::Object* o = startButton.Get()) o->SetActive(loadOut);
}

void PanelCharacter::Start() {
  // Needed for a panel on which SetTitleType was not called before; otherwise it repeats the same
  // result.
  ShowView();
  ShowFigures();
  if (FighterPreview* p = characterAnim.Get()) p->ShowEquipped();
  if (eng::UILabel* m = matchLevelText.Get())
    m->SetText(UiText::Format(TextId::CharacterStage, std::to_string(GameData::MatchLevel())));
  // The talents screen comes with its own issue; until it is in the panel table its button waits.
  if (eng::UIButton* t = talentButton.Get()) t->isEnabled = PanelRegistry::Find(UiController::PanelName::PanelTalent);
}

void PanelCharacter::ShowFigures() {
  const int playerLevel = GameData::PlayerLevel();
  if (eng::UILabel* l = level.Get()) l->SetText(UiText::Format(TextId::CharacterLevel, std::to_string(playerLevel)));
  // At the top level there is no next target: the bar is full, and the progress text stays as it
  // was, empty after Build.
  if (playerLevel >= GameData::kMaxPlayerLevel) {
    if (eng::UIFilledSprite* f = fillExpBar.Get()) f->SetFillAmount(1);
  } else {
    currentExp = GameData::CurrentExp();
    targetExp = TargetExp();
    // The check avoids a division by zero; a target of zero shows a full bar. With 30 of 120 the
    // bar stands at 0.25.
    if (eng::UIFilledSprite* f = fillExpBar.Get()) f->SetFillAmount(targetExp > 0 ? currentExp / targetExp : 1);
    if (eng::UILabel* p = expProgress.Get())
      p->SetText(UiText::Format(TextId::CharacterExp, std::to_string(std::lround(currentExp)),
                                std::to_string(std::lround(targetExp))));
  }
  // The badges start from Build and get their state here, from the same flags that the button
  // handlers clear.
  if (eng::Object* w = talentWarning.Get()) w->SetActive(GameData::TalentWarning());
  if (eng::Object* w = mainHandWaring.Get()) w->SetActive(GameData::MainHandWarning());
  if (eng::Object* w = offHandWarning.Get()) w->SetActive(GameData::OffHandWarning());
  if (eng::Object* w = skinWarning.Get()) w->SetActive(GameData::SkinWarning());

  GameFollowData* data = GameFollowData::Find();
  // Level, experience and badges are already set at this point; what follows needs the catalogue.
  if (!data) return;
  // Bounded by both lists, since the lines were counted when the panel was built and the catalogue
  // is looked up afresh.
  for (size_t i = 0; i < talentItemUiList.size() && i < data->talentItemList.size(); ++i) {
    const TalentItemInfo& t = data->talentItemList[i];
    if (eng::UILabel* line = talentItemUiList[i].Get())
      line->SetText(UiText::Format(TextId::CharacterTalent, ContentText::Name(t), Percent(t.Value())));
  }
  const int skinId = GameData::CurrentSkinId();
  if (skinId < static_cast<int>(data->skinList.size())) {
    // A temporary skin that carries just the catalogue's health value, because
    // CharacterStats::Health takes a skin and not a number.
    CharacterSkin skin;
    skin.health = data->skinList[static_cast<size_t>(skinId)].health;
    if (eng::UILabel* h = hpText.Get())
      h->SetText(UiText::Format(TextId::CharacterHp, Whole(CharacterStats::Health(&skin, playerLevel, 0, 0))));
  }
  const int weaponId = GameData::CurrentMainHandId();
  if (weaponId < static_cast<int>(data->mainHandList.size())) {
    // Damage follows the weapon's own level, whereas the health above follows the player's level.
    const ShopItemInfo& weapon = data->mainHandList[static_cast<size_t>(weaponId)];
    if (eng::UILabel* d = damageText.Get())
      d->SetText(
          UiText::Format(TextId::CharacterDamage, Whole(CharacterStats{}.Damage(weapon.damage, weapon.ItemLevel()))));
  }
}

// The number is cast to PanelInventory::CharacterInfo, so the 0, 1 and 2 passed by the handlers
// below must keep matching the order of that enum.
void PanelCharacter::OpenList(int list) {
  Sound::Play(Sound::SoundData::ButtonClick);
  UiController* ui = UiController::Find();
  if (!ui) return;
  // Opening the list replaces (and so destroys) this screen.
  if (eng::Object* panel = ui->GetPanel(UiController::PanelName::PanelInventory)) {
    // From here on the code relies on the parameter and locals, not on members of this panel.
    if (auto* inventory = panel->Get<PanelInventory>())
      inventory->ShowInventory(static_cast<PanelInventory::CharacterInfo>(list));
  }
}

void PanelCharacter::OnMainHandButton() {
  // Cleared before the list opens, while this screen still exists; the check saves a write when no
  // badge is set.
  if (GameData::MainHandWarning()) GameData::SetMainHandWarning(false);
  OpenList(0);
}

void PanelCharacter::OnOffHandButton() {
  if (GameData::OffHandWarning()) GameData::SetOffHandWarning(false);
  OpenList(1);
}

void PanelCharacter::OnSkinButton() {
  if (GameData::SkinWarning()) GameData::SetSkinWarning(false);
  OpenList(2);
}

void PanelCharacter::OnTalentButton() {
  UiController* ui = UiController::Find();
  // The same condition by which Start enables the button, tested before the sound so that a press
  // that opens nothing stays silent.
  if (!ui || !PanelRegistry::Find(UiController::PanelName::PanelTalent)) return;
  Sound::Play(Sound::SoundData::ButtonClick);
  ui->GetPanel(UiController::PanelName::PanelTalent);
}

void PanelCharacter::OnPlayButton() {
  // A second press while the match loads would start a second load.
  if (leaving) return;
  // Not reset anywhere here, because the panel is destroyed in this same call.
  leaving = true;
  if (Loading* loading = Loading::Instance()) loading->LoadScene("game", true);
  GetWorld().Destroy(GetObject());
}

void PanelCharacter::OnBackButton() {
  Sound::Play(Sound::SoundData::ButtonClick);
  if (UiController* ui = UiController::Find()) ui->GetPanel(UiController::PanelName::PanelMenu);
}

}  // namespace game
