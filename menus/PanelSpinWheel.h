// The lucky wheel: a free spin a day, a spin for 500 gold, or one after a rewarded video. The
// prize is drawn and paid when the spin starts; the wheel then turns six or seven full turns and
// slows so the drawn slot stops under the pointer, and only then do the currency counters and
// the overlay show what was paid.
#pragma once
#include <vector>

#include "menus/CoinUi.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "progression/PrizeInfo.h"

namespace eng {
class UILabel;
class UISprite;
class UIButton;
}  // namespace eng

namespace game {

class PanelSpinWheel : public eng::Component {
 public:
  static constexpr int kSpinPrice = 500;

  eng::Ref<eng::Object> Wheel;
  eng::Ref<eng::Object> PrizePosition;       // the marker of the slot being won
  std::vector<eng::Ref<eng::Object>> sList;  // the slots, each with its marker child "Marker"
  float spinSpeed = 0;
  float baseSpeed = 600;
  int phase = 2;
  bool spinning = false;
  eng::Vec3 toPointerDirection{0, 1, 0};
  int lastSlot = -1;
  PrizeInfo::Paid lastPaid;
  eng::Ref<eng::Object> spinButton, watchToSpinButton, freeSpinButton;
  eng::Ref<eng::Object> rewardPanel;
  eng::Ref<eng::UISprite> rewardIcon;
  eng::Ref<eng::UILabel> rewardText;
  bool videoPending = false;

  static void Build(eng::Object& root);
  void OnButtonFreeSpin();
  void OnButtonSpin();
  void OnButtonWatchToSpin();
  void OnContinueButton();
  void OnBackButton();
  // Draws and pays a slot, then turns the wheel onto it; nothing while a spin runs.
  void StartSpin();
  // The angle (degrees) from the slot's marker to the pointer, 0 when it is right under it.
  float OffPointer(int slot) const;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ReleaseCounters();
  eng::Ref<CoinUi> heldCounters;  // the currency counters waiting for the wheel to stop
  eng::Task Spin(int slot);
  void ShowButtons();
  void RefreshEnabled();
  void ShowRewardPanel();
};

}  // namespace game
