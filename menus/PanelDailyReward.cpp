// Reward calendar panel.
#include "menus/PanelDailyReward.h"

#include <string>

#include "feel/Sound.h"
#include "menus/DailyRewardItem.h"
#include "menus/ItemIcon.h"
#include "menus/UiController.h"
#include "menus/UiFactory.h"
#include "platform/core/World.h"
#include "platform/render/Palette.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/DailyMission.h"
#include "progression/DrSlotList.h"
#include "progression/GameData.h"
#include "progression/SavedFormats.h"
#include "progression/UiText.h"
#include "services/GameEventTrackerProRMK.h"
#include "services/TalvoBridge.h"

namespace game {
namespace {
constexpr int kWatchRewardedVideoMission = 4;
}  // namespace

// Creates the panel on the root and builds its widgets in code, keeping references to the ones
// later methods change. Tiles get their contents only when Show runs, so a caller has to follow
// Build with Show or ShowToday.
void PanelDailyReward::Build(eng::Object& root) {
  auto* panel = root.Add<PanelDailyReward>();
  UiFactory::Panel(root, "Frame", {0, -25}, {1220, 600}, eng::Palette::UIPanel, 1);
  // Clear of the frame's top border (at 64 px from 240 it sat on it).
  eng::UILabel& title = UiFactory::Label(root, "Title", UiText::Get(TextId::CalendarTitle), {0, 222}, 56);
  title.color = eng::Palette::AccentYellow;
  title.SetOutlineWidth(5);
  eng::Object& grid = UiFactory::Node(root, "Days", {0, 40});
  // Tiles stand 166 apart around the grid's centre: tile 0 at -498, tile 3 at 0, tile 6 at 498.
  // Their index in drItemList is the day's index in DrSlotList::Days(), which Show relies on.
  for (int i = 0; i < DrSlotList::kDays; ++i)
    panel->drItemList.emplace_back(&DailyRewardItem::Build(grid, i, {-498.f + 166.f * static_cast<float>(i), 0}));
  eng::UIButton& claim = UiFactory::Button(root, "ClaimButton", UiText::Get(TextId::CalendarClaim), {-170, -210},
                                           {280, 90}, eng::Palette::UITextDim);
  claim.onClick.Add([panel] { panel->OnClaimButton(); }, panel);
  panel->claimButton = &claim;
  eng::UIButton& x2 = UiFactory::Button(root, "ClaimX2Button", UiText::Get(TextId::CalendarClaimX2), {170, -210},
                                        {280, 90}, eng::Palette::HealthGreen);
  x2.onClick.Add([panel] { panel->OnClaimX2Button(); }, panel);
  panel->claimX2Button = &x2;
  eng::UIButton& back = UiFactory::Button(root, "BackButton", UiText::Get(TextId::CharacterBack), {0, -210}, {280, 90},
                                          eng::Palette::UITextDim);
  back.onClick.Add([panel] { panel->OnBackButton(); }, panel);
  // This button is centred between the two claim buttons and wide enough to overlap both, so it
  // stays hidden until Show has switched those off.
  back.GetObject().SetActive(false);
  panel->backButton = &back;

  // The overlay is drawn over the calendar by depth: dimmer at 30, then frame 31, icon 32, text 33
  // and button 34. A widget added here needs a depth that keeps this stack in order.
  eng::UISprite& overlay = UiFactory::Panel(root, "RewardPanel", {0, 0}, {1300, 740}, eng::Color(0, 0, 0, 0.7f), 30);
  overlay.sprite = eng::Sprite::Generated(eng::SpriteShape::Square);
  eng::Object& reward = overlay.GetObject();
  // Presses outside the continue button stay on the overlay.
  reward.Add<eng::UIButton>()->scaleOnPress = false;
  UiFactory::Panel(reward, "Frame", {0, 0}, {620, 420}, eng::Palette::UIPanelLight.WithAlpha(1), 31);
  auto* icon = UiFactory::Node(reward, "RewardIcon", {0, 70}).Add<eng::UISprite>();
  icon->depth = 32;
  panel->rewardIcon = icon;
  panel->rewardText = &UiFactory::Label(reward, "RewardText", "", {0, -40}, 40, 33);
  eng::UIButton& cont = UiFactory::Button(reward, "ContinueButton", UiText::Get(TextId::CalendarContinue), {0, -140},
                                          {260, 84}, eng::Palette::AccentYellow, 34);
  cont.onClick.Add([panel] { panel->OnContinueButton(); }, panel);
  panel->rewardPanel = &reward;
  reward.SetActive(false);
}

// Keeps `order` in checkOrder because ShowRewardPanel later uses it to decide which day's winnings
// to describe. The loop stops at the shorter of the tiles and the days, so neither list is read
// past its end.
void PanelDailyReward::Show(int order, bool todayClaimed) {
  checkOrder = order;
  const std::vector<DrSlotList>& days = DrSlotList::Days();
  for (size_t i = 0; i < drItemList.size() && i < days.size(); ++i) {
    if (DailyRewardItem* item = drItemList[i].Get()) item->SetItem(days[i], order, todayClaimed);
  }
  if (todayClaimed) {
    // With `claimed` set, both claim handlers return before reaching DayRewards::Claim.
    claimed = true;
    SetButtonsEnabled(false);
    // Nothing to claim: the claim buttons give way to the way out.
    for (eng::Ref<eng::UIButton>* b : {&claimButton, &claimX2Button})
      if (eng::UIButton* button = b->Get()) button->GetObject().SetActive(false);
    if (eng::UIButton* b = backButton.Get()) b->GetObject().SetActive(true);
  }
}

void PanelDailyReward::OnBackButton() {
  Sound::Play(Sound::SoundData::ButtonClick);
  if (UiController* ui = UiController::Find()) ui->GetPanel(UiController::PanelName::PanelMenu);
}

void PanelDailyReward::ShowToday() {
  if (const std::optional<int> due = DayRewards::DueToday()) {
    Show(*due);
    return;
  }
  // Nothing due: the last claim was today (or the clock went back past it).
  const auto last = SavedFormats::TryParseDailyReward(GameData::DailyReward());
  const int days = static_cast<int>(DrSlotList::Days().size());
  // A missing or negative saved position counts as 0. Larger ones wrap around the calendar: with
  // seven days, position 9 shows day 2. The test on `days` below avoids a remainder by zero.
  const int position = last && last->position >= 0 ? last->position : 0;
  Show(days > 0 ? position % days : 0, true);
}

void PanelDailyReward::SetButtonsEnabled(bool enabled) {
  if (eng::UIButton* b = claimButton.Get()) b->isEnabled = enabled;
  if (eng::UIButton* b = claimX2Button.Get()) b->isEnabled = enabled;
}

void PanelDailyReward::OnClaimButton() {
  Sound::Play(Sound::SoundData::ButtonClick);
  // A plain claim is refused while a video is pending; otherwise the day could be claimed singly
  // first and the video's answer would arrive with nothing left to double.
  if (claimed || videoPending) return;
  Claim(false);
}

// Pays only from the video's success callback. Until an answer comes, videoPending and the
// disabled buttons hold back both kinds of claim.
void PanelDailyReward::OnClaimX2Button() {
  Sound::Play(Sound::SoundData::ButtonClick);
  if (claimed || videoPending) return;
  TalvoBridge* bridge = TalvoBridge::Find();
  if (!bridge) return;
  videoPending = true;
  SetButtonsEnabled(false);
  // The answer can come after the panel is gone, so the callbacks hold a Ref and test it instead
  // of capturing `this`.
  eng::Ref<PanelDailyReward> self(this);
  // Shared by success, failure and a video that could not be shown: ends the wait, frees the
  // buttons unless the day is claimed, and hands back the panel or null. The cast on nullptr gives
  // both returns the same type, which the lambda's deduced return type requires.
  auto answered = [self] {
    PanelDailyReward* panel = self.Get();
    if (!panel) return static_cast<PanelDailyReward*>(nullptr);
    panel->videoPending = false;
    if (!panel->claimed) panel->SetButtonsEnabled(true);
    return panel;
  };
  const bool shown = bridge->ShowRewarded(
      [answered] {
        PanelDailyReward* panel = answered();
        if (!panel || panel->claimed) return;
        DailyMission::AddProgress(kWatchRewardedVideoMission, 1);
        panel->Claim(true);
      },
      [answered] { answered(); });
  // When no video starts, the wait is ended here, or the buttons would stay disabled.
  if (!shown) answered();
}

// DayRewards::Claim does the paying and reports what was granted; this method only locks the panel
// and shows the result. The lock is set even when nothing was paid.
void PanelDailyReward::Claim(bool doubled) {
  const DayRewards::ClaimResult result = DayRewards::Claim(doubled);
  claimed = true;
  SetButtonsEnabled(false);
  // Paid elsewhere already (a second panel, a claim in another run): nothing more to show.
  if (!result.paid) {
    OnContinueButton();
    return;
  }
  ShowRewardPanel(result, doubled);
}

// Describes the reward from checkOrder. The talent and random days take text and picture from the
// claim result, since their content is settled by the claim; other days are read from their slots.
void PanelDailyReward::ShowRewardPanel(const DayRewards::ClaimResult& result, bool doubled) {
  eng::Object* overlay = rewardPanel.Get();
  if (!overlay) return;
  overlay->SetActive(true);
  std::string text;
  // What was granted shows its own picture; the consolation pays gold.
  std::string picture = "gold";
  const std::vector<DrSlotList>& days = DrSlotList::Days();
  if (checkOrder == DrSlotList::kTalentDay) {
    text = result.talent.text;
    if (!result.talent.consolation && !result.talent.icon.empty()) picture = result.talent.icon;
  } else if (checkOrder == DrSlotList::kRandomDay) {
    text = result.item.text;
    if (!result.item.consolation && !result.item.icon.empty()) picture = result.item.icon;
  } else if (checkOrder >= 0 && checkOrder < static_cast<int>(days.size())) {
    const DrSlotList& day = days[static_cast<size_t>(checkOrder)];
    for (const DrSlot& slot : day.drSlots) {
      const bool currency = slot.drTypes == DrType::Gold || slot.drTypes == DrType::Diamond;
      text += '+';
      // Only gold and diamonds are doubled. A doubled day with 100 gold and 2 of another type
      // reads "+200 +2 ".
      text += std::to_string(currency && doubled ? slot.value * 2 : slot.value);
      text += ' ';
    }
    // One icon stands for the whole day, so a day with several slots shows the first slot's
    // picture.
    if (!day.drSlots.empty()) picture = DailyRewardItem::IconOf(day.drSlots[0].drTypes);
  }
  if (eng::UILabel* l = rewardText.Get()) l->SetText(text);
  if (eng::UISprite* s = rewardIcon.Get()) ItemIcon::Fit(*s, picture, 130);
  GameEventTrackerProRMK::OnPlayerGetDayReward(checkOrder);
}

// Also called by Claim when nothing was paid, so it has to work with the overlay still hidden.
void PanelDailyReward::OnContinueButton() {
  Sound::Play(Sound::SoundData::ButtonClick);
  if (eng::Object* overlay = rewardPanel.Get()) overlay->SetActive(false);
  if (UiController* ui = UiController::Find()) ui->GetPanel(UiController::PanelName::PanelMenu);
}

}  // namespace game
