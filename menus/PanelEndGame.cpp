// Results screen: payout, count-up, weapon progress, videos and the ways on.
#include "menus/PanelEndGame.h"

#include <algorithm>
#include <cmath>

#include "feel/Sound.h"
#include "match/GameController.h"
#include "match/Loading.h"
#include "menus/FighterPreview.h"
#include "menus/ItemIcon.h"
#include "menus/PanelRate.h"
#include "menus/UiController.h"
#include "menus/UiFactory.h"
#include "platform/core/Log.h"
#include "platform/core/Rng.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Palette.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFilledSprite.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/ContentText.h"
#include "progression/DailyMission.h"
#include "progression/DailyMissionType.h"
#include "progression/GameData.h"
#include "progression/GameFollowData.h"
#include "progression/MatchResults.h"
#include "progression/SaveStore.h"
#include "progression/UiText.h"
#include "services/TalvoBridge.h"

namespace game {
namespace {

// Rounds to the nearest whole number, halves away from zero: 12.5 gives "13".
std::string Whole(float v) { return std::to_string(std::lround(v)); }

// Accepts null, as does Show below, so callers can pass a Ref's Get() without testing it first.
void SetLabel(eng::UIButton* button, TextId id) {
  if (!button) return;
  if (eng::UILabel* l = button->Label()) l->SetText(UiText::Get(id));
}

void Show(eng::UIButton* button, bool shown) {
  if (button) button->GetObject().SetActive(shown);
}

// `add` is a long long, so the sum is made in 64 bits before it is clamped: 2,000,000,000 plus
// 500,000,000 would not fit a 32-bit int. The result stays between 0 and kMaxCount.
int AddCapped(int balance, long long add) {
  return static_cast<int>(std::clamp<long long>(balance + add, 0, SaveStore::kMaxCount));
}

constexpr int kWatchRewardedVideo = static_cast<int>(DailyMissionType::WatchRewardedVideo);

}  // namespace

// The count behind the rating prompt, saved under "RateGame". OnEnable raises it by one per
// results screen for as long as GameData::RateType() is false.
int PanelEndGame::Rate() { return SaveStore::ReadIntInRange("RateGame", 0, 0, SaveStore::kMaxCount); }
void PanelEndGame::SetRate(int v) { SaveStore::WriteInt("RateGame", v); }

float PanelEndGame::GetExp() const { return MatchReward::Exp(killCount, matchLevel); }

float PanelEndGame::GetGold() const { return MatchReward::Gold(killCount, matchLevel); }

// Uses the saved player level, which the payout may already have raised. The bar's count-up works
// from shownLevel instead, so the two can differ while it runs.
float PanelEndGame::GetTargetExp() const { return MatchResults::GetTargetExp(GameData::PlayerLevel()); }

// Builds the widgets with placeholder texts and keeps references to those that change. Start fills
// them in from `win` and `reward`, so these have to be set on the panel before Start runs.
void PanelEndGame::Build(eng::Object& root) {
  auto* panel = root.Add<PanelEndGame>();
  UiFactory::Frame(root, {0, -25}, {1060, 570}, 2);
  // Both titles share one position; Start leaves just the one matching `win` active.
  eng::UILabel& won = UiFactory::Label(root, "LevelComplete", UiText::Get(TextId::EndGameWin), {0, 205}, 72);
  won.color = eng::Palette::AccentYellow;
  won.SetOutlineWidth(5);
  eng::UILabel& lost = UiFactory::Label(root, "LevelFail", UiText::Get(TextId::EndGameLose), {0, 205}, 72);
  lost.color = eng::Palette::EnemyRed;
  lost.SetOutlineWidth(5);
  panel->levelComplete = &won.GetObject();
  panel->levelFail = &lost.GetObject();
  panel->stage = &UiFactory::Label(root, "Stage", "", {0, 152}, 30);

  panel->anim = &FighterPreview::Build(root, {-375, -10}, 0.9f);

  // The payout, in the middle.
  panel->levelText = &UiFactory::Label(root, "LevelText", "", {-30, 100}, 38);
  panel->fillExp = &UiFactory::Bar(root, "ExpBar", {-30, 55}, {380, 30}, eng::Palette::HealthGreen);
  panel->expProgress = &UiFactory::Label(root, "ExpProgress", "", {-30, 55}, 24, 20);
  panel->expRewardText = &UiFactory::Label(root, "ExpReward", "", {-30, 8}, 32);
  eng::Object& coin = UiFactory::Node(root, "GoldIcon", {-120, -45});
  auto* coinSprite = coin.Add<eng::UISprite>();
  ItemIcon::Fit(*coinSprite, "gold", 52);
  coinSprite->depth = 10;
  panel->goldReward = &UiFactory::Label(root, "GoldReward", "", {0, -45}, 46);
  panel->goldReward->color = eng::Palette::AccentYellow;
  // The caption and the sum under it stay empty here because the multiplier is not drawn until
  // ShowPayout.
  eng::UIButton& watch =
      UiFactory::Button(root, "WatchX2Button", "", {-30, -120}, {320, 72}, eng::Palette::HealthGreen);
  watch.onClick.Add([panel] { panel->OnWatchX2Button(); }, panel);
  panel->watchButton = &watch;
  panel->x2Text = &UiFactory::Label(watch.GetObject(), "X2Text", "", {0, -56}, 26, 22);

  // The weapon progress, on the right.
  eng::Object& block = UiFactory::Node(root, "WeaponProgress", {365, -20});
  panel->weaponBlock = &block;
  UiFactory::Panel(block, "Back", {0, 0}, {290, 350}, eng::Color(0, 0, 0, 0.25f), 3);
  panel->weaponText = &UiFactory::Label(block, "WeaponText", UiText::Get(TextId::EndGameWhat), {0, 140}, 32);
  panel->weaponName = &UiFactory::Label(block, "WeaponName", "", {0, 100}, 26);
  // This outline is 228 by 100 behind a 220 by 92 bar, which leaves a border of 4 on each side.
  // The bar's depth of 11 keeps it in front of the outline's 10.
  panel->weaponIcon = &UiFactory::Panel(block, "WeaponIcon", {0, 35}, {228, 100}, eng::Palette::Outline, 10);
  panel->weaponFill = &UiFactory::Bar(block, "WeaponFill", {0, 35}, {220, 92}, eng::Palette::AccentYellow, 11);
  panel->weaponPicture = &UiFactory::Node(block, "WeaponPicture", {0, 35});
  panel->weaponPercent = &UiFactory::Label(block, "WeaponPercent", "0%", {0, -38}, 30, 20);
  panel->labelPlayMore = &UiFactory::Label(block, "LabelPlayMore", UiText::Get(TextId::EndGamePlayMore), {0, -78}, 22);
  // The free and the video button occupy the same place. Both start hidden, and
  // SetUpWeaponProgress shows one of them at most.
  eng::UIButton& free = UiFactory::Button(block, "FreeUpgradeButton", UiText::Get(TextId::EndGameFreeUnlock), {0, -130},
                                          {250, 70}, eng::Palette::AccentYellow);
  free.onClick.Add([panel] { panel->OnFreeUpgradeWeaponButton(); }, panel);
  panel->freeUpgradeButton = &free;
  eng::UIButton& watchWeapon = UiFactory::Button(block, "WatchUpgradeButton", UiText::Get(TextId::EndGameWatchUnlock),
                                                 {0, -130}, {250, 70}, eng::Palette::HealthGreen);
  watchWeapon.onClick.Add([panel] { panel->OnWatchFreeUpgradeWeaponButton(); }, panel);
  panel->watchUpgradeButton = &watchWeapon;
  free.GetObject().SetActive(false);
  watchWeapon.GetObject().SetActive(false);

  // The ways on.
  eng::UIButton& home = UiFactory::Button(root, "HomeButton", UiText::Get(TextId::EndGameHome), {-340, -252}, {240, 84},
                                          eng::Palette::UITextDim);
  home.onClick.Add([panel] { panel->OnHomeButton(); }, panel);
  eng::UIButton& upgrade = UiFactory::Button(root, "UpgradeButton", UiText::Get(TextId::EndGameUpgrade), {0, -252},
                                             {240, 84}, {0.45f, 0.7f, 1.0f});
  upgrade.onClick.Add([panel] { panel->OnUpgradeButton(); }, panel);
  eng::UIButton& next =
      UiFactory::Button(root, "ContinueButton", UiText::Get(TextId::EndGameContinue), {340, -252}, {240, 84});
  next.onClick.Add([panel] { panel->OnContinueButton(); }, panel);

  panel->panelRate = &PanelRate::Build(root).GetObject();
}

void PanelEndGame::Awake() {
  if (UiController* ui = UiController::Find()) ui->ShowBackdrop(false, true);
}

void PanelEndGame::OnEnable() {
  // Counted once per screen: a pause covering the screen enables it again when it closes.
  if (rateCounted) return;
  rateCounted = true;
  if (GameData::RateType()) return;
  const int rate = Rate() + 1;
  SetRate(rate);
  // Prompts on every fifth counted screen: a stored 4 becomes 5 and opens it, 6 to 9 do not, 10
  // does again. The count is saved before the test, so a prompt that is closed does not return on
  // the next screen.
  if (rate % 5 == 0) {
    if (eng::Object* prompt = panelRate.Get()) prompt->SetActive(true);
  }
}

// Copies the match's figures before ShowPayout and the stage label use them. By now the payout has
// been made, so this method and those it calls for the figures only display it.
void PanelEndGame::Start() {
  if (eng::Object* o = levelComplete.Get()) o->SetActive(win);
  if (eng::Object* o = levelFail.Get()) o->SetActive(!win);
  if (TalvoBridge* bridge = TalvoBridge::Find()) {
    bridge->ShowPromotion();
    bridge->ShowInterstitial();
  }
  killCount = reward.killCount;
  // A paid reward carries the level of the match it belongs to; without one, the saved match level
  // is shown.
  matchLevel = reward.paid ? reward.matchLevel : GameData::MatchLevel();
  if (UiController* ui = UiController::Find()) ui->ShowBackdrop(false, true);
  GameController::ShowMovementControls(false);
  ShowPayout();
  if (FighterPreview* preview = anim.Get()) preview->ShowEquipped();
  SetUpWeaponProgress();
  if (eng::UILabel* s = stage.Get()) s->SetText(UiText::Format(TextId::EndGameStage, std::to_string(matchLevel)));
}

void PanelEndGame::ShowPayout() {
  // The match controller paid all of it when the match was decided; the bar counts up from where
  // the player stood before.
  expReward = reward.exp;
  if (eng::UILabel* t = expRewardText.Get()) t->SetText(UiText::Format(TextId::EndGameExp, Whole(expReward)));
  // A paid reward has already changed the saved level and experience, so the count-up has to start
  // from the values recorded before payment. Unpaid, the saved values are still the starting
  // point.
  shownLevel = reward.paid ? reward.levelBefore : GameData::PlayerLevel();
  currentExp = reward.paid ? reward.expBefore : GameData::CurrentExp();
  targetExp = MatchResults::GetTargetExp(shownLevel);
  if (eng::UILabel* l = levelText.Get()) l->SetText(UiText::Format(TextId::EndGameLevel, std::to_string(shownLevel)));
  ShowBar();

  matchGold = reward.gold;
  if (eng::UILabel* g = goldReward.Get()) g->SetText(UiText::Format(TextId::EndGameGold, std::to_string(matchGold)));
  // The end of the count-up, measured from the start of shownLevel and so possibly beyond one bar.
  // With 40 held, 100 earned and a need of 100 it is 140: the bar fills once, 100 is taken off,
  // and it goes on to 40 of the next level.
  tmpExp = currentExp + expReward;

  // Drawn once per screen and kept, since the caption, the sum shown and the payment in
  // OnWatchX2Button must all use the same multiplier. With 300 gold and a multiplier of 3, the
  // label shows 900 and the video pays 900.
  tmp = eng::Rng::Global().Range(2, 6);
  if (eng::UILabel* x = x2Text.Get())
    x->SetText(UiText::Format(TextId::EndGameX2, std::to_string(static_cast<long long>(matchGold) * tmp)));
  if (eng::UIButton* w = watchButton.Get()) {
    if (eng::UILabel* l = w->Label()) l->SetText(UiText::Format(TextId::EndGameX2Caption, std::to_string(tmp)));
  }
  // Set last, once level, experience and target are ready: Update does nothing until it sees this
  // flag.
  updateExp = true;
}

void PanelEndGame::ShowBar() {
  // At the top level there is no next need to count toward, so the bar is drawn full and the
  // progress text is left alone. Testing targetExp as well keeps a need of zero from being divided
  // by.
  const bool top = shownLevel >= GameData::kMaxPlayerLevel;
  if (eng::UIFilledSprite* f = fillExp.Get()) f->SetFillAmount(top || targetExp <= 0 ? 1 : currentExp / targetExp);
  if (eng::UILabel* p = expProgress.Get()) {
    if (!top) p->SetText(UiText::Format(TextId::EndGameProgress, Whole(currentExp), Whole(targetExp)));
  }
}

// Advances the bar each frame while updateExp is set. This is display only: the figures here are
// the panel's own and nothing is saved, so leaving early costs the player nothing.
void PanelEndGame::Update() {
  if (!updateExp) return;
  // Also reached on the frame after the bar climbs into the top level, where any experience left
  // over is not counted further.
  if (shownLevel >= GameData::kMaxPlayerLevel) {
    updateExp = false;
    ShowBar();
    return;
  }
  // Moves by half the level's need per second, so a full bar takes about two seconds at any level,
  // however large the need.
  currentExp += targetExp * 0.5f * eng::Time::deltaTime;
  if (currentExp >= targetExp) {
    // A level-up on the bar: it empties and counts on toward the next level's need.
    ++shownLevel;
    // What is left is now measured from the new level's start, in step with currentExp going back
    // to 0.
    tmpExp -= targetExp;
    currentExp = 0;
    targetExp = MatchResults::GetTargetExp(shownLevel);
    if (eng::UILabel* l = levelText.Get()) l->SetText(UiText::Format(TextId::EndGameLevel, std::to_string(shownLevel)));
  }
  if (currentExp >= tmpExp) {
    currentExp = tmpExp;
    updateExp = false;
  }
  ShowBar();
}

// Picks the weapon to advertise, then sets the buttons from its mode and fill. Upgrades are
// offered for a video only; unlocks can be free or for a video; below a full bar neither is
// offered.
void PanelEndGame::SetUpWeaponProgress() {
  GameFollowData* data = GameFollowData::Find();
  if (data) progress.Choose(*data);
  // No candidate (every gold weapon at its top level): the block has nothing to show.
  if (!data || !progress.Weapon()) {
    if (eng::Object* b = weaponBlock.Get()) b->SetActive(false);
    return;
  }
  if (eng::UILabel* n = weaponName.Get()) n->SetText(ContentText::Name(*progress.Weapon()));
  if (eng::Object* picture = weaponPicture.Get()) ItemIcon::Show(*picture, *progress.Weapon(), 190, 14);
  // The match's share was added when it was paid.
  const float amount = WeaponProgress::WeaponFillAmount();
  const bool full = amount >= 1;
  if (eng::UIFilledSprite* f = weaponFill.Get()) f->SetFillAmount(amount);
  if (eng::UILabel* p = weaponPercent.Get()) {
    // The cap comes before the cast because converting a float too large for int is undefined; 1e6
    // times 100 still fits. The cast drops the fraction, so 0.376 shows as 37.
    p->SetText(UiText::Format(TextId::EndGamePercent, std::to_string(static_cast<int>(std::min(amount, 1e6f) * 100))));
    p->GetObject().SetActive(!full);
  }
  if (progress.upgradeMode) {
    Show(freeUpgradeButton.Get(), false);
    SetLabel(freeUpgradeButton.Get(), TextId::EndGameFreeUpgrade);
    // The video button appears only when the bar is full; until then the percentage and the
    // play-more line stand in its place.
    Show(watchUpgradeButton.Get(), full);
    SetLabel(watchUpgradeButton.Get(), TextId::EndGameWatchUpgrade);
  } else if (!full) {
    Show(freeUpgradeButton.Get(), false);
    Show(watchUpgradeButton.Get(), false);
  } else {
    // A negative value means no number has been drawn yet. The draw is stored in WeaponProgress
    // and not in the panel, so later reads use that number instead of drawing again.
    if (WeaponProgress::FreeUpgradePercent() < 0)
      WeaponProgress::SetFreeUpgradePercent(eng::Rng::Global().Range(1, 101));
    const int percent = WeaponProgress::FreeUpgradePercent();
    eng::Log::Info("百分比: " + std::to_string(percent));
    // The two tests are complementary, so exactly one button shows: below 1 the free one, from 1
    // up the video one.
    Show(freeUpgradeButton.Get(), percent < 1);
    SetLabel(freeUpgradeButton.Get(), TextId::EndGameFreeUnlock);
    Show(watchUpgradeButton.Get(), percent > 0);
    SetLabel(watchUpgradeButton.Get(), TextId::EndGameWatchUnlock);
    // Remembered for TakeWeaponReward, which captions the pressed button as unlocked or upgraded
    // accordingly.
    unlockWeapon = true;
  }
  if (eng::UILabel* l = labelPlayMore.Get()) l->SetText(full ? "" : UiText::Get(TextId::EndGamePlayMore));
  if (eng::UILabel* t = weaponText.Get()) t->SetText(UiText::Get(full ? TextId::EndGameYours : TextId::EndGameWhat));
}

// Both weapon buttons end here. weaponTaken is set before Grant, so one screen makes a single
// attempt, and the captions change only if Grant reports success.
void PanelEndGame::TakeWeaponReward(eng::UIButton* pressed) {
  if (weaponTaken) return;
  weaponTaken = true;
  if (!progress.Grant()) return;
  SetLabel(pressed, unlockWeapon ? TextId::EndGameUnlocked : TextId::EndGameUpgraded);
  // Both buttons give the same reward: neither may give it again.
  if (eng::UIButton* b = freeUpgradeButton.Get()) b->isEnabled = false;
  if (eng::UIButton* b = watchUpgradeButton.Get()) b->isEnabled = false;
}

void PanelEndGame::OnFreeUpgradeWeaponButton() {
  // Refused while a video is pending too, since that video's answer would give the same reward.
  if (weaponTaken || weaponPending) return;
  Sound::Play(Sound::SoundData::ButtonClick);
  TakeWeaponReward(freeUpgradeButton.Get());
}

void PanelEndGame::OnWatchFreeUpgradeWeaponButton() {
  // A second press while the video runs, or after the reward, asks for nothing.
  if (weaponTaken || weaponPending) return;
  Sound::Play(Sound::SoundData::ButtonClick);
  TalvoBridge* bridge = TalvoBridge::Find();
  if (!bridge) return;
  weaponPending = true;
  // The exit buttons destroy this panel's object, possibly before the video answers, so the
  // callbacks reach it through a Ref and do nothing if it is gone.
  eng::Ref<PanelEndGame> self(this);
  const bool shown = bridge->ShowRewarded(
      [self] {
        PanelEndGame* panel = self.Get();
        if (!panel) return;
        panel->weaponPending = false;
        panel->TakeWeaponReward(panel->watchUpgradeButton.Get());
        DailyMission::AddProgress(kWatchRewardedVideo, 1);
      },
      [self] {
        if (PanelEndGame* panel = self.Get()) panel->weaponPending = false;
      });
  // No video was started, so the flag is cleared here to let the button be pressed again.
  if (!shown) weaponPending = false;
}

// Same pattern as the weapon video, with flags of its own, so a pending or finished weapon video
// does not block this one.
void PanelEndGame::OnWatchX2Button() {
  if (x2Taken || x2Pending) return;
  Sound::Play(Sound::SoundData::ButtonClick);
  TalvoBridge* bridge = TalvoBridge::Find();
  if (!bridge) return;
  x2Pending = true;
  eng::Ref<PanelEndGame> self(this);
  const bool shown = bridge->ShowRewarded(
      [self] {
        PanelEndGame* panel = self.Get();
        if (!panel || panel->x2Taken) return;
        panel->x2Pending = false;
        panel->x2Taken = true;
        // The balance is read when the video answers, not when the button was pressed, so gold
        // gained or spent in between is kept. The sum added is the one the label showed, and the
        // balance stops at the cap.
        GameData::SetGold(AddCapped(GameData::Gold(), static_cast<long long>(panel->tmp) * panel->matchGold));
        // The offer holds once per screen: x2Taken refuses further presses, and the button goes
        // away.
        if (eng::UIButton* w = panel->watchButton.Get()) w->GetObject().SetActive(false);
        DailyMission::AddProgress(kWatchRewardedVideo, 1);
      },
      [self] {
        if (PanelEndGame* panel = self.Get()) panel->x2Pending = false;
      });
  if (!shown) x2Pending = false;
}

// Clean-up shared by the three exits. It hides the promotion that Start showed and, if asked,
// resets a full weapon bar so the next one starts over; without a candidate weapon there is
// nothing to reset.
void PanelEndGame::Leave(bool resetWeapon) {
  if (TalvoBridge* bridge = TalvoBridge::Find()) bridge->HidePromotion();
  if (resetWeapon && progress.Weapon()) WeaponProgress::ResetIfFull();
}

// Starts the next match. The panel's object is destroyed last because Leave still reads
// `progress`.
void PanelEndGame::OnContinueButton() {
  if (leaving) return;  // a second tap in the same frame would start a second load
  leaving = true;
  Sound::Play(Sound::SoundData::ButtonClick);
  if (UiController* ui = UiController::Find()) ui->ShowBackdrop(true, false);
  Leave(true);
  if (Loading* loading = Loading::Instance()) loading->LoadScene("game", true);
  GetWorld().Destroy(GetObject());
}

// As OnContinueButton, but loads the menu. A full weapon bar is reset here too, whether or not its
// reward was taken.
void PanelEndGame::OnHomeButton() {
  if (leaving) return;  // a second tap in the same frame would start a second load
  leaving = true;
  Sound::Play(Sound::SoundData::ButtonClick);
  if (UiController* ui = UiController::Find()) ui->ShowBackdrop(true, false);
  Leave(true);
  if (Loading* loading = Loading::Instance()) loading->LoadScene("menu", false);
  GetWorld().Destroy(GetObject());
}

void PanelEndGame::OnUpgradeButton() {
  if (leaving) return;  // a second tap in the same frame would start a second load
  leaving = true;
  if (UiController* ui = UiController::Find()) {
    // Set before the menu is loaded, so the request for the character screen is already in place
    // on the UiController when the menu comes up.
    ui->showCharacterPanel = true;
    // The menu's backdrop back, as the other exits do: the mask would dim the character screen.
    ui->ShowBackdrop(true, false);
  }
  // Unlike the other two exits, this one passes false, so a full weapon bar is left as it is.
  Leave(false);
  if (Loading* loading = Loading::Instance()) loading->LoadScene("menu", false);
  GetWorld().Destroy(GetObject());
}

}  // namespace game
