// Currency counters.
#include "menus/CoinUi.h"

#include <cmath>

#include "feel/Sound.h"
#include "menus/ItemIcon.h"
#include "menus/UiController.h"
#include "menus/UiFactory.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Palette.h"
#include "platform/render/Sprite.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/GameData.h"

namespace game {

// Shows the gold and diamond balances and moves the shown numbers towards a new balance over time.
// Build lays out the counters and keeps references to their labels and tweens; Start copies the
// current balances and subscribes to their change events. A change event sets a target, a
// direction and a speed, and Update walks the shown value there frame by frame. While a hold is
// open the new balances are parked instead, and the last Release starts the count to them.
CoinUi& CoinUi::Build(eng::Object& parent) {
  eng::Object& root = UiFactory::Node(parent, "CoinUi");
  auto* coins = root.Add<CoinUi>();
  eng::Object& group = UiFactory::Node(root, "Currency", {430, 320});
  coins->currencyParent = &group;
  auto counter = [&](const char* name, float x) {
    eng::UISprite& back =
        UiFactory::Panel(group, std::string(name) + "Back", {x, 0}, {190, 52}, eng::Palette::UIPanel, 30);
    auto* button = back.GetObject().Add<eng::UIButton>();
    button->scaleOnPress = false;
    const bool gold = std::string(name) == "Gold";
    // Takes coins and gold by value: a press comes long after this call of counter has returned
    // and its locals are gone.
    button->onClick.Add([coins, gold] { gold ? coins->OnGoldButton() : coins->OnGemButton(); }, coins);
    eng::Object& icon = UiFactory::Node(group, std::string(name) + "Icon", {x - 70, 0});
    auto* s = icon.Add<eng::UISprite>();
    ItemIcon::Fit(*s, gold ? "gold" : "diamond", 44);
    s->depth = 31;
    eng::UILabel& label = UiFactory::Label(group, std::string(name) + "Text", "0", {x + 15, 0}, 30, 32);
    // The top levels pay balances of ten digits: they shrink to fit between the icon and the edge.
    label.SetOverflow(eng::UILabel::Overflow::ShrinkContent);
    label.SetSize({122, 44});
    auto* ts = label.GetObject().Add<eng::TweenScale>();
    ts->from = {1, 1, 1};
    ts->to = {1.3f, 1.3f, 1};
    ts->duration = 0.15f;
    ts->SetEnabled(false);
    return std::make_pair(&label, ts);
  };
  auto [gold, goldTween] = counter("Gold", -110);
  auto [diamond, diamondTween] = counter("Diamond", 100);
  coins->goldText = gold;
  coins->diamondText = diamond;
  coins->goldTs = goldTween;
  coins->diamondTs = diamondTween;
  UiFactory::Anchor(group, {1, 1});  // the top-right corner on any screen shape
  return *coins;
}

void CoinUi::ShowCurrency(bool show) {
  // Hides the child group, not the object that carries this component, so hidden counters still
  // follow the balance.
  if (eng::Object* p = currencyParent.Get()) p->SetActive(show);
}

void CoinUi::Start() {
  // Shown value and target start equal, so there is nothing to count until a balance changes.
  currentGold = totalGold = static_cast<double>(GameData::Gold());
  currentDiamond = totalDiamond = static_cast<double>(GameData::Diamond());
  goldSub = GameData::OnGoldChanged.Add([this](int v, bool add) { UpdateGold(v, add); }, this);
  diamondSub = GameData::OnDiamondChanged.Add([this](int v, bool add) { UpdateDiamond(v, add); }, this);
}

void CoinUi::OnDestroy() {
  GameData::OnGoldChanged.Remove(goldSub);
  GameData::OnDiamondChanged.Remove(diamondSub);
}

void CoinUi::UpdateGold(int goldAmount, bool add) {
  if (holds > 0) {
    // A later write replaces an earlier one: the amounts are whole balances, not differences, so
    // the newest is enough.
    waitingGold = goldAmount;
    goldWaiting = true;
    return;
  }
  totalGold = static_cast<double>(goldAmount);
  // Spending down to nothing would give a zero step and freeze the display: count at the old
  // balance's speed then, taken now so the step does not shrink as the display falls.
  goldStepBase = totalGold > 0 ? totalGold : currentGold;
  addGold = add;
  updateGold = true;
}

void CoinUi::UpdateDiamond(int diamondAmount, bool add) {
  if (holds > 0) {
    waitingDiamond = diamondAmount;
    diamondWaiting = true;
    return;
  }
  totalDiamond = static_cast<double>(diamondAmount);
  diamondStepBase = totalDiamond > 0 ? totalDiamond : currentDiamond;
  addDiamond = add;
  updateDiamond = true;
}

void CoinUi::Update() {
  const double dt = eng::Time::deltaTime;
  if (updateGold) {
    // Half the base per second: from 800 up to 1000 the speed is 500 a second and the count takes
    // 0.4 s.
    const double step = goldStepBase * 0.5 * dt;
    currentGold += addGold ? step : -step;
    // Passing the target ends the count on the exact balance. A target on the other side of the
    // direction also ends it at once: showing 800 with a target of 900 and addGold false, the next
    // update jumps to 900.
    if ((addGold && currentGold >= totalGold) || (!addGold && currentGold <= totalGold)) {
      currentGold = totalGold;
      updateGold = false;
    }
  }
  if (updateDiamond) {
    // Spending runs at four times the gaining rate: from 100 down to 50 the base is 50, the speed
    // 100 a second, the count half a second.
    const double step = diamondStepBase * (addDiamond ? 0.5 : 2.0) * dt;
    currentDiamond += addDiamond ? step : -step;
    if ((addDiamond && currentDiamond >= totalDiamond) || (!addDiamond && currentDiamond <= totalDiamond)) {
      currentDiamond = totalDiamond;
      updateDiamond = false;
    }
  }
  auto show = [](eng::UILabel* label, double value) {
    std::string text = std::to_string(std::lround(value));
    if (label && label->Text() != text) label->SetText(std::move(text));
  };
  show(goldText.Get(), currentGold);
  show(diamondText.Get(), currentDiamond);
}

void CoinUi::Hold() { ++holds; }

void CoinUi::Release() {
  // With two holds open the first Release stops here. After the last one holds is 0, so UpdateGold
  // below starts a count and does not park the value again.
  if (holds <= 0 || --holds > 0) return;
  // Counted from what the counters show now toward what was written while held.
  if (goldWaiting) {
    goldWaiting = false;
    // The parked event's own direction was not kept; comparing with the shown value gives one that
    // leads to the target.
    UpdateGold(waitingGold, waitingGold >= currentGold);
  }
  if (diamondWaiting) {
    diamondWaiting = false;
    UpdateDiamond(waitingDiamond, waitingDiamond >= currentDiamond);
  }
}

void CoinUi::OnGoldButton() { OpenShop(); }
void CoinUi::OnGemButton() { OpenShop(); }

void CoinUi::OpenShop() {
  // Not during a match: the shop belongs to the menu scene.
  if (GetWorld().ActiveScene() != "menu") return;
  Sound::Play(Sound::SoundData::ButtonClick);
  if (UiController* ui = UiController::Find()) ui->GetPanel(UiController::PanelName::PanelShop);
}

void CoinUi::Alert(bool gold) { StartTask(AlertSequence(gold)); }

eng::Task CoinUi::AlertSequence(bool gold) {
  eng::TweenScale* ts = gold ? goldTs.Get() : diamondTs.Get();
  if (!ts) co_return;
  ts->PlayForward();
  co_await eng::Seconds{ts->duration};
  // Looked up again because the counter may have been destroyed during the wait.
  if ((ts = gold ? goldTs.Get() : diamondTs.Get())) ts->PlayReverse();
}

}  // namespace game
