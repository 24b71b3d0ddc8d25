// Mission row.
#include "menus/DailyMissionItem.h"

#include <string>

#include "feel/Sound.h"
#include "menus/ItemIcon.h"
#include "menus/UiFactory.h"
#include "platform/render/Font.h"
#include "platform/render/Palette.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/GameData.h"
#include "progression/UiText.h"

namespace game {

// Draws one mission as a row and pays its reward. Build creates the widgets with empty texts;
// SetItem copies a mission into the row and derives plates, button and caption from its claimed
// and done state. A press on the button goes to OnClaimButton, which checks that state again,
// marks the mission claimed, adds the gold and calls SetItem to redraw the row.
DailyMissionItem& DailyMissionItem::Build(eng::Object& parent, int index, eng::Vec2 pos) {
  eng::UISprite& back =
      UiFactory::Panel(parent, "Mission" + std::to_string(index), pos, {1000, 66}, eng::Palette::UIPanelLight, 3);
  eng::Object& row = back.GetObject();
  auto* item = row.Add<DailyMissionItem>();
  item->icon = UiFactory::Node(row, "Icon", {-460, 0}).Add<eng::UISprite>();
  item->icon->depth = 4;
  eng::UILabel& name = UiFactory::Label(row, "Name", "", {-120, 0}, 30, 5);
  name.SetOverflow(eng::UILabel::Overflow::Overhang);
  name.SetSize({620, 50});
  name.SetAlignment(eng::TextAlign::Left);
  item->missionName = &name;
  eng::UILabel& reward = UiFactory::Label(row, "Reward", "", {250, 0}, 30, 5);
  reward.color = eng::Palette::AccentYellow;
  item->missionReward = &reward;
  eng::UIButton& claim = UiFactory::Button(row, "ClaimButton", "", {400, 0}, {170, 54}, eng::Palette::HealthGreen, 6);
  claim.onClick.Add([item] { item->OnClaimButton(); }, item);
  item->claimButton = &claim;
  item->buttonText = claim.Label();
  item->progressFx =
      &UiFactory::Panel(claim.GetObject(), "ProgressFx", {0, 0}, {170, 54}, eng::Palette::UIPanel, 6).GetObject();
  // Six pixels larger on each side than the 170 by 54 button and one depth below it, so it shows
  // as a rim.
  item->claimFx =
      &UiFactory::Panel(claim.GetObject(), "ClaimFx", {0, 0}, {182, 66}, eng::Palette::AccentYellow, 5).GetObject();
  eng::UISprite& claimed = UiFactory::Panel(row, "ClaimedFx", {0, 0}, {1000, 66}, eng::Color(0, 0, 0, 0.45f), 9);
  item->claimedFx = &claimed.GetObject();
  return *item;
}

void DailyMissionItem::SetItem(const DailyMissionInfo& mission) {
  // OnClaimButton passes info itself, in which case this assigns the record to itself.
  info = mission;
  if (eng::UILabel* l = missionName.Get()) l->SetText(info.ToString());
  if (eng::UISprite* s = icon.Get()) ItemIcon::Fit(*s, info.missionIcon, 56);
  if (eng::UILabel* l = missionReward.Get())
    l->SetText(UiText::Format(TextId::MissionsReward, std::to_string(info.MissionReward())));
  // Claimed takes precedence over done, so exactly one of the three plates below is active, and
  // the button works just in the done but unclaimed state.
  const bool claimed = info.MissionClaimed(), done = info.MissionDone();
  if (eng::Object* o = claimedFx.Get()) o->SetActive(claimed);
  if (eng::Object* o = progressFx.Get()) o->SetActive(!claimed && !done);
  if (eng::Object* o = claimFx.Get()) o->SetActive(!claimed && done);
  if (eng::UIButton* b = claimButton.Get()) b->isEnabled = !claimed && done;
  std::string text;
  if (claimed) {
    text = UiText::Get(TextId::MissionsClaimed);
  } else if (done) {
    text = UiText::Get(TextId::MissionsClaim);
  } else {
    text = UiText::Format(TextId::MissionsProgress, std::to_string(info.MissionProgress()));
    // Format gets one argument here, so a "{1}" left in the text is filled by hand; the 3 skips
    // its three characters. With a target of 5, "of {1} wins" becomes "of 5 wins". A text without
    // the mark stays as it is.
    if (size_t at = text.find("{1}"); at != std::string::npos)
      text = text.substr(0, at) + std::to_string(info.TargetProgress()) + text.substr(at + 3);
  }
  if (eng::UILabel* l = buttonText.Get()) {
    l->SetText(text);
    // Dark on the bright claim button only; light on the dark progress plate and on the claimed
    // row's dimmed button (dark there read as nothing on dark green).
    l->color = done && !claimed ? eng::Palette::Outline : eng::Palette::UIText;
  }
}

void DailyMissionItem::OnClaimButton() {
  Sound::Play(Sound::SoundData::ButtonClick);
  if (info.MissionClaimed() || !info.MissionDone()) return;
  // Marked before the gold is added, so a further press stops at the check above.
  info.SetMissionClaimed(true);
  GameData::SetGold(GameData::Gold() + info.MissionReward());
  SetItem(info);
}

}  // namespace game
