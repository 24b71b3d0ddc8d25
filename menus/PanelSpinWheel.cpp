// Lucky wheel panel.
#include "menus/PanelSpinWheel.h"

#include <cmath>
#include <iterator>
#include <string>

#include "common/IconArt.h"
#include "feel/Sound.h"
#include "menus/CoinUi.h"
#include "menus/ItemIcon.h"
#include "menus/KeepUpright.h"
#include "menus/RefusalShake.h"
#include "menus/UiController.h"
#include "menus/UiFactory.h"
#include "platform/core/Rng.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Palette.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/DailyMission.h"
#include "progression/GameData.h"
#include "progression/UiText.h"
#include "services/TalvoBridge.h"

namespace game {
namespace {
// Pays the prize first and plays the wheel afterwards. The free, gold and video buttons each
// settle their own cost and end in StartSpin, which draws the slot, holds the coin counters, pays
// and starts the Spin task. Spin turns the wheel until the drawn slot's marker is close to the
// pointer, then releases the counters and opens the reward overlay. The flags spinning and
// videoPending keep the spin buttons disabled in the meantime.
constexpr int kWatchRewardedVideoMission = 4;
// Degrees between neighbouring slots; ten steps fill the circle.
constexpr float kSlotStep = 36;
constexpr float kRadius = 190;
constexpr float kPi = 3.14159265f;

// A gun or skin slot pays one drawn at the spin, so the wheel shows a gift until then.
std::string_view SlotIcon(SlotInfo kind) {
  switch (kind) {
    case SlotInfo::Gold:
      return "gold";
    case SlotInfo::Diamond:
      return "diamond";
    case SlotInfo::Skin:
    case SlotInfo::Gun:
      return "gift";
  }
  // Reached only by a value outside the enum.
  return "gift";
}

// Counter-clockwise angle from `d` to `p` (degrees, 0 to 360).
float AngleTo(eng::Vec2 d, eng::Vec2 p) {
  // The cross and dot products give a signed angle from -180 to 180, and a negative one is moved
  // up by a full turn. From (1, 0) to (0, 1) is 90; from (0, 1) to (1, 0) comes out as -90 and
  // returns 270.
  float a = std::atan2(d.x * p.y - d.y * p.x, d.x * p.x + d.y * p.y) * 180.f / kPi;
  return a < 0 ? a + 360.f : a;
}
}  // namespace

void PanelSpinWheel::Build(eng::Object& root) {
  auto* panel = root.Add<PanelSpinWheel>();
  UiFactory::Panel(root, "Frame", {0, -25}, {1160, 600}, eng::Palette::UIPanel, 1);
  eng::UILabel& title = UiFactory::Label(root, "Title", UiText::Get(TextId::WheelTitle), {330, 200}, 56);
  title.color = eng::Palette::AccentYellow;
  title.SetOutlineWidth(5);

  eng::Object& hub = UiFactory::Node(root, "WheelHub", {-200, -20});
  UiFactory::Panel(hub, "Rim", {0, 0}, {520, 520}, eng::Palette::Outline, 2).sprite =
      eng::Sprite::Generated(eng::SpriteShape::Circle);
  // What hangs under this node turns with the wheel; the rim, cap and pointer belong to the hub
  // and stay still.
  eng::Object& wheel = UiFactory::Node(hub, "Wheel");
  panel->Wheel = &wheel;
  UiFactory::Panel(wheel, "Face", {0, 0}, {496, 496}, eng::Palette::UIPanelLight, 3).sprite =
      eng::Sprite::Generated(eng::SpriteShape::Circle);
  const std::vector<PrizeInfo>& prizes = PrizeInfo::Slots();
  for (int i = 0; i < PrizeInfo::kSlots; ++i) {
    eng::Object& slot = UiFactory::Node(wheel, "Slot" + std::to_string(i));
    // The minus sign lays the slots out clockwise: slot 1 at -36 degrees, slot 2 at -72.
    slot.GetTransform().SetLocalEulerAngles({0, 0, -kSlotStep * static_cast<float>(i)});
    // A spoke between this slot and the next.
    eng::UISprite& spoke = UiFactory::Panel(slot, "Spoke", {0, 0}, {6, 248}, eng::Palette::Outline, 4);
    spoke.sprite = eng::Sprite::Generated(eng::SpriteShape::Square);
    spoke.GetObject().GetTransform().SetLocalEulerAngles({0, 0, kSlotStep / 2});
    // The spoke is 248 long and leans 18 degrees. Moving its centre 124 along that lean, to about
    // (-38, 118), puts the inner end on the wheel's centre and the outer end on the edge of the
    // face.
    spoke.GetObject().GetTransform().SetLocalPosition(
        {-124.f * std::sin(kSlotStep / 2 * kPi / 180), 124.f * std::cos(kSlotStep / 2 * kPi / 180), 0});
    // Each slot on a plate of its own colour, so the slots read apart at a glance.
    static const eng::Color kPlates[] = {eng::Palette::AccentYellow, eng::Palette::PlayerBlue,
                                         eng::Palette::HealthGreen, eng::Palette::EnemyOrange,
                                         eng::Color{0.7f, 0.4f, 1.0f}};
    // The five colours repeat, so slot 5 looks like slot 0.
    eng::Color plate = kPlates[static_cast<size_t>(i) % std::size(kPlates)];
    plate.a = 0.55f;
    UiFactory::Panel(slot, "Plate", {0, kRadius - 14}, {100, 100}, plate, 4).sprite =
        eng::Sprite::Generated(eng::SpriteShape::Circle);
    // Spin and OffPointer look this node up by name and take its position as the slot's place on
    // the wheel, so the name has to match theirs.
    eng::Object& marker = UiFactory::Node(slot, "Marker", {0, kRadius});
    marker.Add<KeepUpright>();
    const PrizeInfo prize = i < static_cast<int>(prizes.size()) ? prizes[static_cast<size_t>(i)] : PrizeInfo{};
    auto* icon = UiFactory::Node(marker, "Icon", {0, 12}).Add<eng::UISprite>();
    ItemIcon::Fit(*icon, SlotIcon(prize.slotInfo), 58);
    icon->depth = 5;
    UiFactory::Label(marker, "Value", UiText::Format(TextId::WheelSlotValue, std::to_string(prize.prizeAmount)),
                     {0, -40}, 26, 6);
    // Added in slot order, because the drawn slot number indexes this list.
    panel->sList.emplace_back(&slot);
  }
  UiFactory::Panel(hub, "Cap", {0, 0}, {70, 70}, eng::Palette::AccentYellow, 7).sprite =
      eng::Sprite::Generated(eng::SpriteShape::Circle);
  eng::UISprite& pointer = UiFactory::Panel(hub, "Pointer", {0, 262}, {34, 60}, eng::Palette::EnemyRed, 8);
  pointer.sprite = eng::Sprite::Generated(eng::SpriteShape::Capsule);
  pointer.GetObject().GetTransform().SetLocalEulerAngles({0, 0, 90});

  auto button = [&](const char* name, std::string text, eng::Vec2 pos, eng::Color color, void (PanelSpinWheel::*fn)()) {
    eng::UIButton& b = UiFactory::Button(root, name, std::move(text), pos, {300, 90}, color);
    // The handler outlives Build, so it copies panel and fn instead of relying on the outer
    // lambda's references.
    b.onClick.Add([panel, fn] { (panel->*fn)(); }, panel);
    return &b.GetObject();
  };
  panel->freeSpinButton = button("FreeSpinButton", UiText::Get(TextId::WheelFree), {330, 60}, eng::Palette::HealthGreen,
                                 &PanelSpinWheel::OnButtonFreeSpin);
  // Sits exactly where the free spin button does; ShowButtons activates one of the two at a time.
  panel->spinButton = button("SpinButton", UiText::Format(TextId::WheelSpin, std::to_string(kSpinPrice)), {330, 60},
                             eng::Palette::AccentYellow, &PanelSpinWheel::OnButtonSpin);
  panel->watchToSpinButton = button("WatchToSpinButton", UiText::Get(TextId::WheelWatch), {330, -60},
                                    eng::Palette::HealthGreen, &PanelSpinWheel::OnButtonWatchToSpin);
  button("BackButton", UiText::Get(TextId::WheelBack), {330, -220}, eng::Palette::UITextDim,
         &PanelSpinWheel::OnBackButton);

  eng::UISprite& overlay = UiFactory::Panel(root, "RewardPanel", {0, 0}, {1300, 740}, eng::Color(0, 0, 0, 0.7f), 30);
  overlay.sprite = eng::Sprite::Generated(eng::SpriteShape::Square);
  eng::Object& reward = overlay.GetObject();
  // Has no click handler of its own. Press scaling is off so that a touch does not shrink the
  // whole overlay with the reward on it.
  reward.Add<eng::UIButton>()->scaleOnPress = false;
  UiFactory::Panel(reward, "Frame", {0, 0}, {560, 380}, eng::Palette::UIPanelLight.WithAlpha(1), 31);
  auto* icon = UiFactory::Node(reward, "RewardIcon", {0, 60}).Add<eng::UISprite>();
  icon->depth = 32;
  panel->rewardIcon = icon;
  panel->rewardText = &UiFactory::Label(reward, "RewardText", "", {0, -40}, 40, 33);
  eng::UIButton& cont = UiFactory::Button(reward, "ContinueButton", UiText::Get(TextId::WheelContinue), {0, -125},
                                          {240, 80}, eng::Palette::AccentYellow, 34);
  cont.onClick.Add([panel] { panel->OnContinueButton(); }, panel);
  panel->rewardPanel = &reward;
  reward.SetActive(false);
}

void PanelSpinWheel::Start() { ShowButtons(); }

void PanelSpinWheel::ShowButtons() {
  const bool free = GameData::FreeSpin();
  if (eng::Object* o = freeSpinButton.Get()) o->SetActive(free);
  if (eng::Object* o = spinButton.Get()) o->SetActive(!free);
  if (eng::Object* o = watchToSpinButton.Get()) o->SetActive(!free);
}

void PanelSpinWheel::Update() { RefreshEnabled(); }

void PanelSpinWheel::RefreshEnabled() {
  // No second spin, paid or watched, while the wheel turns or a video plays.
  for (eng::Object* o : {spinButton.Get(), watchToSpinButton.Get(), freeSpinButton.Get()}) {
    // Worked out again each frame from the two flags, and also right after they change, so the
    // buttons need not wait for the next Update.
    if (auto* b = o ? o->Get<eng::UIButton>() : nullptr) b->isEnabled = !spinning && !videoPending;
  }
}

void PanelSpinWheel::OnButtonFreeSpin() {
  if (spinning) return;
  Sound::Play(Sound::SoundData::ButtonClick);
  // The stored flag decides, not the button being visible, so one free spin cannot be used twice.
  if (!GameData::FreeSpin()) return;
  // Spent at the press: closing the app during the spin does not give it back.
  GameData::SetFreeSpin(false);
  StartSpin();
  ShowButtons();
}

void PanelSpinWheel::OnButtonSpin() {
  if (spinning) return;
  Sound::Play(Sound::SoundData::ButtonClick);
  // A balance of exactly kSpinPrice is enough. The alert's true picks the gold counter, as in the
  // shop.
  if (GameData::Gold() < kSpinPrice) {
    if (CoinUi* coins = CoinUi::Find()) coins->Alert(true);
    if (eng::Object* b = spinButton.Get()) RefusalShake::Play(*b);
    return;
  }
  // The price comes off before StartSpin holds the counters; the prize is paid after the hold.
  GameData::SetGold(GameData::Gold() - kSpinPrice);
  StartSpin();
}

void PanelSpinWheel::OnButtonWatchToSpin() {
  if (spinning || videoPending) return;
  Sound::Play(Sound::SoundData::ButtonClick);
  TalvoBridge* bridge = TalvoBridge::Find();
  if (!bridge) return;
  // Set before the request, so that an answer arriving during the call itself still has the last
  // word on the flag.
  videoPending = true;
  RefreshEnabled();
  // A handle instead of the bare pointer: the panel may be closed before the video answers, and
  // both callbacks then do nothing.
  eng::Ref<PanelSpinWheel> self(this);
  const bool shown = bridge->ShowRewarded(
      [self] {
        PanelSpinWheel* panel = self.Get();
        if (!panel) return;
        panel->videoPending = false;
        DailyMission::AddProgress(kWatchRewardedVideoMission, 1);
        panel->StartSpin();
      },
      [self] {
        if (PanelSpinWheel* panel = self.Get()) panel->videoPending = false;
      });
  // No video was started, so the flag is cleared here; left set, it would keep the spin buttons
  // disabled.
  if (!shown) videoPending = false;
}

void PanelSpinWheel::OnContinueButton() {
  Sound::Play(Sound::SoundData::ButtonClick);
  if (eng::Object* o = rewardPanel.Get()) o->SetActive(false);
}

void PanelSpinWheel::OnBackButton() {
  Sound::Play(Sound::SoundData::ButtonClick);
  if (UiController* ui = UiController::Find()) ui->GetPanel(UiController::PanelName::PanelMenu);
}

void PanelSpinWheel::StartSpin() {
  if (spinning) return;
  const std::vector<PrizeInfo>& prizes = PrizeInfo::Slots();
  const int slot = PrizeInfo::DrawSlot();
  if (slot >= static_cast<int>(prizes.size()) || slot >= static_cast<int>(sList.size())) return;
  // Kept for ShowRewardPanel, which falls back on this slot's icon.
  lastSlot = slot;
  // Paid now; the turning wheel only shows it, so leaving the panel mid-spin loses nothing. The
  // counters keep the balance the player had until the wheel stops.
  if (CoinUi* coins = CoinUi::Find(); coins && !heldCounters) {
    // Held once at most: heldCounters remembers the hold, so that a single Release balances it.
    coins->Hold();
    heldCounters = coins;
  }
  // The result is stored because the reward overlay reads its text, icon and size only after the
  // wheel has stopped.
  lastPaid = PrizeInfo::Pay(prizes[static_cast<size_t>(slot)], prizes);
  StartTask(Spin(slot));
  RefreshEnabled();
}

float PanelSpinWheel::OffPointer(int slot) const {
  eng::Transform* marker = slot >= 0 && slot < static_cast<int>(sList.size()) && sList[static_cast<size_t>(slot)]
                               ? sList[static_cast<size_t>(slot)]->GetTransform().Find("Marker")
                               : nullptr;
  eng::Object* wheel = Wheel.Get();
  // No real offset can be 360, since the result below lies between 0 and 180.
  if (!marker || !wheel) return 360;
  const eng::Vec3 d = marker->Position() - wheel->GetTransform().Position();
  const float a = AngleTo({d.x, d.y}, {toPointerDirection.x, toPointerDirection.y});
  // Takes the shorter way round: 350 degrees counter-clockwise is 10 degrees off. Slots are 36
  // wide, so under 18 means the pointer stands within this slot.
  return std::min(a, 360.f - a);
}

eng::Task PanelSpinWheel::Spin(int slot) {
  eng::Rng& rng = eng::Rng::Global();
  spinning = true;
  if (eng::Transform* m = sList[static_cast<size_t>(slot)]->GetTransform().Find("Marker"))
    PrizePosition = &m->GetObject();
  spinSpeed = baseSpeed = rng.Range(700.f, 1000.f);
  // Six or seven full turns at constant speed (the upper bound is excluded), 2160 or 2520 degrees,
  // before the wheel starts to slow.
  float remaining = 360.f * static_cast<float>(rng.Range(6, 8));
  float aim = 1;
  phase = 0;
  eng::Object* wheel = Wheel.Get();
  while (true) {
    // A missing wheel also ends here and goes on to the reward, which has been paid already.
    if (phase == 2 || !spinning || !wheel) break;
    // The physics step's length, whatever the game clock's scale.
    const float turn = spinSpeed * eng::Time::fixedDeltaTime;
    wheel->GetTransform().Rotate({0, 0, turn});
    remaining -= turn;
    if (phase == 0 && remaining <= 0) {
      phase = 1;
      eng::Object* marker = PrizePosition.Get();
      const eng::Vec3 d = marker ? marker->GetTransform().Position() - wheel->GetTransform().Position() : eng::Vec3{};
      float a = AngleTo({d.x, d.y}, {toPointerDirection.x, toPointerDirection.y});
      // Leaves at least half a turn for slowing down: a marker 90 degrees before the pointer gets
      // 450, one at 200 keeps 200.
      if (a < 180) a += 360;
      // The few degrees of scatter vary where the wheel stops, yet stay well inside the 18 degrees
      // on either side of the marker.
      remaining = aim = a + static_cast<float>(rng.Range(-5, 5));
    } else if (phase == 1) {
      // Speed falls in proportion to the distance left: with a base of 800 and an aim of 400, 100
      // degrees to go means 200 degrees per second.
      spinSpeed = remaining * baseSpeed / aim;
      // Slowing like this would creep towards the target without arriving, so the wheel stops
      // below 2 degrees per second. In the example above that is 1 degree short.
      if (spinSpeed < 2 || remaining <= 0) phase = 2;
    }
    // One turn of the loop per physics step, to match the step length used for the rotation.
    co_await eng::NextFixedStep{};
  }
  spinning = false;
  ReleaseCounters();
  ShowRewardPanel();
}

void PanelSpinWheel::ReleaseCounters() {
  CoinUi* coins = heldCounters.Get();
  // Forgotten before the release, so a later call, such as the one from OnDestroy after a finished
  // spin, does not release twice.
  heldCounters = nullptr;
  if (coins) coins->Release();
}

// Leaving mid-spin: the counters show the balance at once.
void PanelSpinWheel::OnDestroy() { ReleaseCounters(); }

void PanelSpinWheel::ShowRewardPanel() {
  eng::Object* overlay = rewardPanel.Get();
  if (!overlay) return;
  overlay->SetActive(true);
  if (eng::UILabel* l = rewardText.Get()) l->SetText(lastPaid.text);
  if (eng::UISprite* s = rewardIcon.Get()) {
    const std::vector<PrizeInfo>& prizes = PrizeInfo::Slots();
    // The drawn gun or skin shows itself; gold and diamonds their coin and gem.
    std::string_view picture = lastSlot >= 0 && lastSlot < static_cast<int>(prizes.size())
                                   ? SlotIcon(prizes[static_cast<size_t>(lastSlot)].slotInfo)
                                   : "gold";
    // The paid prize's own picture wins when there is art for it; otherwise the slot's icon stays.
    if (IconArt::Has(lastPaid.icon)) picture = lastPaid.icon;
    ItemIcon::Fit(*s, picture, 110);
    const float scale = lastPaid.doubleSize ? 2.f : 1.f;
    s->GetObject().GetTransform().SetLocalScale({scale, scale, 1});
  }
}

}  // namespace game
