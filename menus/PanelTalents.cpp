// Talents panel.
#include "menus/PanelTalents.h"

#include <algorithm>
#include <string>

#include "feel/Sound.h"
#include "menus/CoinUi.h"
#include "menus/ItemIcon.h"
#include "menus/PanelCharacter.h"
#include "menus/RefusalShake.h"
#include "menus/TalentItem.h"
#include "menus/UiController.h"
#include "menus/UiFactory.h"
#include "platform/core/Rng.h"
#include "platform/core/World.h"
#include "platform/render/Palette.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/DailyMission.h"
#include "progression/GameData.h"
#include "progression/GameFollowData.h"
#include "progression/UiText.h"
#include "services/GameEventTrackerProRMK.h"
#include "services/TalvoBridge.h"

namespace game {
namespace {
// Runs the talents panel: which of two buttons is offered, what an upgrade costs and how its
// result is shown. Diamonds and rewarded videos both end in Upgrade, which picks a talent, saves
// its new level, spends one of the allowance and starts Hops; on success the caller raises the
// upgrade count, then the price. CheckButton derives the buttons from the saved count and
// allowance plus isUpgrading and videoPending, so a change to either flag has to be followed by a
// call to it. The tiles, their records and TilePosition share one index.
constexpr int kWatchRewardedVideoMission = 4;
constexpr int kColumns = 5;

// Two rows of five around the grid's centre: index 7 is column 2 of the lower row, so {0, -85}.
// There is no third row; index 10 would land on index 5's place.
eng::Vec2 TilePosition(int index) {
  return {-420.f + 210.f * static_cast<float>(index % kColumns), index < kColumns ? 85.f : -85.f};
}
}  // namespace

void PanelTalents::Build(eng::Object& root) {
  auto* panel = root.Add<PanelTalents>();
  UiFactory::Panel(root, "Frame", {0, -25}, {1160, 600}, eng::Palette::UIPanel, 1);
  eng::UILabel& title = UiFactory::Label(root, "Title", UiText::Get(TextId::TalentsTitle), {0, 238}, 52);
  title.color = eng::Palette::AccentYellow;
  title.SetOutlineWidth(5);
  eng::Object& grid = UiFactory::Node(root, "Grid", {0, 30});
  panel->gridParent = &grid;
  // Child of the grid, like the tiles, so Hops can place it with TilePosition. At 212 by 172
  // behind a 190 by 150 tile it shows as a rim 11 wide.
  eng::UISprite& select = UiFactory::Panel(grid, "TalentSelect", {0, 0}, {212, 172}, eng::Palette::AccentYellow, 3);
  panel->talentSelect = &select.GetObject();
  select.GetObject().SetActive(false);

  panel->upgradeLeft = &UiFactory::Label(root, "UpgradeLeft", "", {0, -168}, 32);
  eng::UIButton& upgrade = UiFactory::Button(root, "UpgradeButton", UiText::Get(TextId::TalentsUpgrade), {150, -250},
                                             {280, 84}, eng::Palette::HealthGreen, 22);
  upgrade.onClick.Add([panel] { panel->OnUpgradeButton(); }, panel);
  panel->upgradeButton = &upgrade;
  // The button's look with upgrades left, and without.
  panel->fxOn =
      &UiFactory::Panel(upgrade.GetObject(), "FxOn", {0, 0}, {294, 98}, eng::Palette::AccentYellow, 21).GetObject();
  panel->fxOff =
      &UiFactory::Panel(upgrade.GetObject(), "FxOff", {0, 0}, {280, 84}, eng::Color(0, 0, 0, 0.5f), 24).GetObject();
  eng::UISprite& diamond = *UiFactory::Node(upgrade.GetObject(), "Diamond", {-105, 0}).Add<eng::UISprite>();
  ItemIcon::Fit(diamond, "diamond", 40);
  diamond.depth = 23;
  eng::UILabel& price = UiFactory::Label(upgrade.GetObject(), "Price", "1", {-70, 0}, 30, 23);
  panel->priceToUpgradeText = &price;
  upgrade.Label()->GetObject().GetTransform().SetLocalPosition({30, 2, 0});
  // Sits on the same spot as the upgrade button; CheckButton activates one of the two and hides
  // the other.
  eng::UIButton& watch = UiFactory::Button(root, "WatchButton", UiText::Get(TextId::TalentsWatch), {150, -250},
                                           {280, 84}, eng::Palette::AccentYellow, 22);
  watch.onClick.Add([panel] { panel->OnWatchFreeUpgradeButton(); }, panel);
  panel->watchButton = &watch;
  eng::UIButton& back = UiFactory::Button(root, "BackButton", UiText::Get(TextId::TalentsBack), {-200, -250}, {220, 76},
                                          eng::Palette::UITextDim);
  back.onClick.Add([panel] { panel->OnBackButton(); }, panel);
}

// The tiles are built on the first opening and kept. The explicit CheckButton catches up with
// whatever changed before the listener existed; a zero listenerId means not yet subscribed, which
// stops a reopening from adding a second listener. The subscription lasts until OnDestroy, not
// until the panel is hidden.
void PanelTalents::OnEnable() {
  if (tList.empty()) ShowTalents();
  CheckButton(GameData::TalentUpgradedCount());
  if (!listenerId) listenerId = GameData::OnTalentUpgradeCountChanged.Add([this](int n) { CheckButton(n); }, this);
}

void PanelTalents::OnDestroy() {
  if (listenerId) GameData::OnTalentUpgradeCountChanged.Remove(listenerId);
}

// Appends without clearing tList, hence the empty check in OnEnable: a second run would stack a
// second set of tiles over the first.
void PanelTalents::ShowTalents() {
  GameFollowData* data = GameFollowData::Instance();
  eng::Object* grid = gridParent.Get();
  if (!grid) return;
  for (size_t n = 0; n < data->talentItemList.size(); ++n) {
    TalentItem& tile = TalentItem::Build(*grid, static_cast<int>(n), TilePosition(static_cast<int>(n)));
    tile.SetItem(data->talentItemList[n], false);
    tList.emplace_back(&tile);
  }
  SetPriceToUpgrade();
}

void PanelTalents::SetPriceToUpgrade() {
  // Video upgrades raise the count too, so they push the price up: with 5 made the price is 6, and
  // after the free one it is 7. The cast below keeps the float's decimals out of the label.
  priceToUpgrade = static_cast<float>(GameData::TalentUpgradedCount()) + 1;
  if (eng::UILabel* l = priceToUpgradeText.Get()) l->SetText(std::to_string(static_cast<long long>(priceToUpgrade)));
}

// True at 5, 10, 15 upgrades made, so the sixth upgrade is the first one taken by a video. Zero is
// shut out because 0 % 5 is also 0. With no allowance left it is false, and the dimmed upgrade
// button shows instead of an offer that could not be used.
bool PanelTalents::VideoTurn(int totalTalentUpgrade) {
  return totalTalentUpgrade > 0 && totalTalentUpgrade % kVideoEvery == 0 && GameData::FreeUpgradeTalent() > 0;
}

void PanelTalents::CheckButton(int totalTalentUpgrade) {
  const bool video = VideoTurn(totalTalentUpgrade);
  const int left = GameData::FreeUpgradeTalent();
  // Neither button can act while a video plays or the highlight hops: they look it.
  if (eng::UIButton* b = watchButton.Get()) {
    b->GetObject().SetActive(video);
    b->isEnabled = !videoPending && !isUpgrading;
  }
  if (eng::UIButton* b = upgradeButton.Get()) {
    b->GetObject().SetActive(!video);
    // Allowance and diamonds are left out on purpose of this flag's rule: a tap without enough
    // diamonds still reaches OnUpgradeButton, which answers with the refusal shake.
    b->isEnabled = !isUpgrading;
  }
  // Both looks are children of the upgrade button, so they can stay as they are while it is
  // hidden.
  if (!video) {
    if (eng::Object* o = fxOn.Get()) o->SetActive(left > 0);
    if (eng::Object* o = fxOff.Get()) o->SetActive(left <= 0);
  }
  if (eng::UILabel* l = upgradeLeft.Get()) {
    l->SetText(left <= 0 ? UiText::Format(TextId::TalentsReachLevel, std::to_string(GameData::PlayerLevel() + 1))
                         : UiText::Format(TextId::TalentsLeft, std::to_string(left)));
  }
}

// Changes nothing when it returns false, which lets the callers undo or skip their own part. The
// upgrade count is left to them.
bool PanelTalents::Upgrade() {
  std::vector<int> candidates;
  for (size_t n = 0; n < tList.size(); ++n) {
    if (TalentItem* tile = tList[n].Get(); tile && !tile->itemInfo.IsLevelMax())
      candidates.push_back(static_cast<int>(n));
  }
  if (candidates.empty()) return false;
  const int landing = candidates[static_cast<size_t>(eng::Rng::Global().Range(0, static_cast<int>(candidates.size())))];
  TalentItem& tile = *tList[static_cast<size_t>(landing)];
  // Saved now: leaving the panel during the hops keeps what was paid for.
  tile.itemInfo.SetLevel(tile.itemInfo.Level() + 1);
  GameData::SetFreeUpgradeTalent(GameData::FreeUpgradeTalent() - 1);
  GameEventTrackerProRMK::OnPlayerUpgradeTalent();
  StartTask(Hops(landing));
  return true;
}

// Holds isUpgrading for the whole show: 20 hops of 0.1 s, then 2 s on the winner, about 4 s in
// all. The level is already saved, so this changes no progress.
eng::Task PanelTalents::Hops(int landing) {
  isUpgrading = true;
  CheckButton(GameData::TalentUpgradedCount());
  i = t;
  eng::Object* select = talentSelect.Get();
  if (select) select->SetActive(true);
  const int tiles = static_cast<int>(tList.size());
  while (i > 0) {
    // A new tile on every hop, the last one the talent that was upgraded (so the one before
    // it avoids that tile too). Every draw has a tile left to take, whatever the list's size.
    // The hops only show the pick made above, so they draw from the cosmetic stream.
    int next = landing;
    if (i > 1) {
      // The size checks keep the draw below from looping forever. With one tile, barring the
      // previous one would leave none; with two, barring both the previous one and the landing
      // could do the same. With ten tiles, previous 7 and landing 3, the hop before last still has
      // eight to choose from.
      auto allowed = [&](int n) {
        if (tiles > 1 && n == previousValue) return false;
        return !(i == 2 && tiles > 2 && n == landing);
      };
      do {
        next = eng::Rng::Cosmetic().Range(0, tiles);
      } while (!allowed(next));
    }
    // previousValue outlives the run, so the next upgrade's first hop leaves the tile this one
    // stopped on.
    value = previousValue = next;
    if (select) {
      const eng::Vec2 at = TilePosition(next);
      select->GetTransform().SetLocalPosition({at.x, at.y, 0});
    }
    i -= 1;
    co_await eng::Seconds{kHopSeconds};
  }
  // The last pass ran with i at 1 and took the landing, so value is now the upgraded talent.
  if (TalentItem* tile = tList[static_cast<size_t>(value)].Get()) tile->ShowUpgraded();
  Sound::Play(Sound::SoundData::Upgrade);
  co_await eng::Seconds{kShowSeconds};
  if (select) select->SetActive(false);
  // Cleared before CheckButton, which reads it to enable the buttons again.
  isUpgrading = false;
  CheckButton(GameData::TalentUpgradedCount());
}

void PanelTalents::OnUpgradeButton() {
  if (isUpgrading) return;
  Sound::Play(Sound::SoundData::ButtonClick);
  if (GameData::FreeUpgradeTalent() <= 0 || VideoTurn(GameData::TalentUpgradedCount())) return;
  const int price = static_cast<int>(priceToUpgrade);
  // An exact balance is enough: 3 diamonds pay a price of 3 and leave 0.
  if (price > GameData::Diamond()) {
    if (CoinUi* coins = CoinUi::Find()) coins->Alert(false);
    if (eng::UIButton* b = upgradeButton.Get()) RefusalShake::Play(b->GetObject());
    return;
  }
  // Candidates first: with every talent at its maximum nothing is charged.
  const int diamonds = GameData::Diamond();
  GameData::SetDiamond(diamonds - price);
  if (!Upgrade()) {
    // Writes back the balance read before the charge; returning here also leaves the count and the
    // price alone.
    GameData::SetDiamond(diamonds);
    return;
  }
  // Must come before SetPriceToUpgrade, which reads the count: after paying 3 with a count of 2,
  // the count is 3 and the label says 4.
  GameData::SetTalentUpgradedCount(GameData::TalentUpgradedCount() + 1);
  SetPriceToUpgrade();
}

void PanelTalents::OnWatchFreeUpgradeButton() {
  if (isUpgrading || videoPending) return;
  Sound::Play(Sound::SoundData::ButtonClick);
  TalvoBridge* bridge = TalvoBridge::Find();
  if (!bridge || !VideoTurn(GameData::TalentUpgradedCount())) return;
  // Set before the bridge is called, so a second tap cannot ask for another video.
  videoPending = true;
  CheckButton(GameData::TalentUpgradedCount());
  // The panel may be gone by the time the video answers, so the callbacks hold a Ref and test it
  // instead of keeping a bare pointer.
  eng::Ref<PanelTalents> self(this);
  // Shared by the reward, the other callback and a video that was not shown: each must lift
  // videoPending, or the watch button would stay disabled.
  auto answered = [self] {
    PanelTalents* panel = self.Get();
    if (panel) {
      panel->videoPending = false;
      panel->CheckButton(GameData::TalentUpgradedCount());
    }
    return panel;
  };
  const bool shown = bridge->ShowRewarded(
      [answered] {
        PanelTalents* panel = answered();
        // The offer must still stand: this panel, idle, on a video turn.
        if (!panel || panel->isUpgrading || !VideoTurn(GameData::TalentUpgradedCount())) return;
        DailyMission::AddProgress(kWatchRewardedVideoMission, 1);
        if (!panel->Upgrade()) return;
        // Moves the count off the multiple of five, 5 to 6, which ends the video turn and brings
        // the paid button back.
        GameData::SetTalentUpgradedCount(GameData::TalentUpgradedCount() + 1);
        panel->SetPriceToUpgrade();
      },
      [answered] { answered(); });
  if (!shown) answered();
}

void PanelTalents::OnBackButton() {
  Sound::Play(Sound::SoundData::ButtonClick);
  UiController* ui = UiController::Find();
  eng::Object* panel = ui ? ui->GetPanel(UiController::PanelName::PanelCharacter) : nullptr;
  // A missing controller or panel leaves just the click sound.
  if (auto* character = panel ? panel->Get<PanelCharacter>() : nullptr) {
    character->SetTitleType(PanelCharacter::IsPanelCharacter() ? PanelCharacter::TitleType::Character
                                                               : PanelCharacter::TitleType::LoadOut);
  }
}

}  // namespace game
