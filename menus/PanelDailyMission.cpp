// Missions panel.
#include "menus/PanelDailyMission.h"

#include "feel/Sound.h"
#include "menus/DailyMissionItem.h"
#include "menus/UiController.h"
#include "menus/UiFactory.h"
#include "platform/core/World.h"
#include "platform/render/Palette.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "progression/DailyMission.h"
#include "progression/UiText.h"
#include "services/TalvoBridge.h"

namespace game {
namespace {
// Handed to AddProgress from the rewarded callback alone, so a video that is refused or ends
// without its reward adds nothing.
constexpr int kWatchRewardedVideoMission = 4;
}  // namespace

void PanelDailyMission::Build(eng::Object& root) {
  auto* panel = root.Add<PanelDailyMission>();
  UiFactory::Panel(root, "Frame", {0, -25}, {1100, 600}, eng::Palette::UIPanel, 1);
  eng::UILabel& title = UiFactory::Label(root, "Title", UiText::Get(TextId::MissionsTitle), {0, 244}, 50);
  title.color = eng::Palette::AccentYellow;
  title.SetOutlineWidth(5);
  panel->parent = &UiFactory::Node(root, "Missions", {0, 8});
  eng::UIButton& renew = UiFactory::Button(root, "WatchRenewButton", UiText::Get(TextId::MissionsRenew), {170, -274},
                                           {260, 70}, eng::Palette::HealthGreen);
  renew.onClick.Add([panel] { panel->OnWatchRenewButton(); }, panel);
  panel->watchRenewButton = &renew.GetObject();
  eng::UIButton& back = UiFactory::Button(root, "BackButton", UiText::Get(TextId::MissionsBack), {-170, -274},
                                          {220, 70}, eng::Palette::UITextDim);
  back.onClick.Add([panel] { panel->OnBackButton(); }, panel);
}

// Rebuilds the list from scratch: Start calls it for the first set, and the rewarded callback
// calls it again after a renewal. Without a container it returns with the old rows untouched.
void PanelDailyMission::ShowMissions() {
  DailyMission* keeper = DailyMission::Instance();
  eng::Object* container = parent.Get();
  if (!container) return;
  // The old row objects go while rows still holds the references that find them; clearing the
  // vector alone would leave them under the new ones.
  for (auto& row : rows)
    if (DailyMissionItem* r = row.Get()) GetWorld().Destroy(r->GetObject());
  rows.clear();
  for (size_t i = 0; i < keeper->todayMissions.size(); ++i) {
    // Rows step down by 76 from 175: the first sits at 175, the second at 99, a sixth at -205.
    DailyMissionItem& row = DailyMissionItem::Build(*container, static_cast<int>(i), {0, 175.f - 76.f * i});
    row.SetItem(keeper->todayMissions[i]);
    rows.emplace_back(&row);
  }
}

void PanelDailyMission::Update() {
  // Shown once every mission of today's set is claimed, including by a row's claim just now.
  DailyMission* keeper = DailyMission::Find();
  // Without the empty check, 0 claimed out of 0 missions would pass the comparison and offer a
  // renewal.
  const bool allClaimed = keeper && !keeper->todayMissions.empty() &&
                          keeper->ClaimedCount() >= static_cast<int>(keeper->todayMissions.size());
  if (eng::Object* b = watchRenewButton.Get()) {
    b->SetActive(allClaimed);
    if (auto* button = b->Get<eng::UIButton>()) button->isEnabled = !videoPending;
  }
}

void PanelDailyMission::OnWatchRenewButton() {
  Sound::Play(Sound::SoundData::ButtonClick);
  TalvoBridge* bridge = TalvoBridge::Find();
  if (videoPending || !bridge) return;
  videoPending = true;
  // The answer can come after the panel is gone, so the callbacks hold a Ref and check it instead
  // of capturing this.
  eng::Ref<PanelDailyMission> self(this);
  const bool shown = bridge->ShowRewarded(
      [self] {
        PanelDailyMission* panel = self.Get();
        if (!panel) return;
        panel->videoPending = false;
        DailyMission* keeper = DailyMission::Instance();
        keeper->RenewDailyMission();
        keeper->GetTodayMissions();
        // Runs after the renewal and before ShowMissions, so the new rows are built from the state
        // that all these calls leave.
        DailyMission::AddProgress(kWatchRewardedVideoMission, 1);
        panel->ShowMissions();
      },
      [self] {
        if (PanelDailyMission* panel = self.Get()) panel->videoPending = false;
      });
  // With no video started the flag is dropped here; left set, it would block later presses and
  // keep the button disabled.
  if (!shown) videoPending = false;
}

void PanelDailyMission::OnBackButton() {
  Sound::Play(Sound::SoundData::ButtonClick);
  if (UiController* ui = UiController::Find()) ui->GetPanel(UiController::PanelName::PanelMenu);
}

}  // namespace game
