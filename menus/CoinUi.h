// The always-visible currency counters: gold and diamonds, counting towards a new balance.
#pragma once
#include "common/DontDestroy.h"
#include "platform/core/Event.h"

namespace eng {
class UILabel;
class TweenScale;
}  // namespace eng

namespace game {

class CoinUi : public DontDestroy<CoinUi> {
 public:
  eng::Ref<eng::UILabel> goldText, diamondText;
  eng::Ref<eng::TweenScale> goldTs, diamondTs;
  eng::Ref<eng::Object> currencyParent;
  // Double precision: past 2^24 a float shows a neighbour of the balance, not the balance.
  double currentGold = 0, currentDiamond = 0;
  double totalGold = 0, totalDiamond = 0;
  bool updateGold = false, updateDiamond = false;
  bool addGold = false, addDiamond = false;

  // Builds the counters under a UI parent (top-right corner).
  static CoinUi& Build(eng::Object& parent);
  void ShowCurrency(bool show);
  void UpdateGold(int goldAmount, bool add);
  void UpdateDiamond(int diamondAmount, bool add);
  void Alert(bool gold);
  // While held, the counters finish the count they are on and the balances written meanwhile
  // wait; the last hold released counts to them. A prize saved at once (leaving early loses
  // nothing) reaches the counters when its animation lands.
  void Hold();
  void Release();
  bool Held() const { return holds > 0; }
  // Touching a counter opens the shop (in the menu scene).
  void OnGoldButton();
  void OnGemButton();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  eng::Task AlertSequence(bool gold);
  void OpenShop();
  eng::Subscription goldSub = 0, diamondSub = 0;
  int holds = 0;
  bool goldWaiting = false, diamondWaiting = false;
  int waitingGold = 0, waitingDiamond = 0;
  // The balance that sets the counting speed, fixed when the count begins.
  double goldStepBase = 0, diamondStepBase = 0;
};

}  // namespace game
