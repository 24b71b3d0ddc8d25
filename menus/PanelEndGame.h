// The results screen at the end of a match: shows the gold and experience the match paid when it
// was decided, counts the experience bar up through the level-ups, shows the bar toward a free
// weapon, offers the multiplied-gold and weapon videos, counts toward the rate prompt and leads on
// (the next match, home, or the character screen).
#pragma once
#include <vector>

#include "match/MatchReward.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "progression/WeaponProgress.h"

namespace eng {
class UILabel;
class UIButton;
class UIFilledSprite;
class UISprite;
}  // namespace eng

namespace game {

class FighterPreview;

class PanelEndGame : public eng::Component {
 public:
  int killCount = 0;
  int matchLevel = 1;
  bool win = false;    // set by the match controller right after the copy, before the first frame
  MatchReward reward;  // what the match paid, set with `win`; the screen pays nothing itself
  eng::Ref<eng::Object> levelComplete, levelFail;
  float currentExp = 0;  // on the bar
  float targetExp = 0;   // the shown level's need
  float expReward = 0;
  float tmpExp = 0;  // where the count-up stops: old experience plus the reward, less each level-up
  int shownLevel = 1;
  eng::Ref<eng::UILabel> expRewardText, expProgress, levelText, goldReward, stage;
  eng::Ref<eng::UIFilledSprite> fillExp;
  bool updateExp = false;
  eng::Ref<eng::UIButton> watchButton;
  eng::Ref<eng::UILabel> x2Text;
  int tmp = 2;  // the video's gold multiplier, 2 to 5
  eng::Ref<FighterPreview> anim;
  eng::Ref<eng::Object> weaponBlock;
  eng::Ref<eng::UISprite> weaponIcon;
  eng::Ref<eng::UIFilledSprite> weaponFill;
  eng::Ref<eng::Object> weaponPicture;  // the weapon drawn over its bar
  eng::Ref<eng::UIButton> freeUpgradeButton, watchUpgradeButton;
  eng::Ref<eng::UILabel> weaponText, weaponPercent, labelPlayMore, weaponName;
  WeaponProgress progress;  // the candidates and the progress weapon
  eng::Ref<eng::Object> panelRate;
  bool unlockWeapon = false;

  // "RateGame": results screens counted toward the rate prompt.
  static int Rate();
  static void SetRate(int v);

  float GetExp() const;
  float GetGold() const;
  float GetTargetExp() const;

  static void Build(eng::Object& root);
  void OnWatchX2Button();
  void OnWatchFreeUpgradeWeaponButton();
  void OnFreeUpgradeWeaponButton();
  void OnUpgradeButton();
  void OnHomeButton();
  void OnContinueButton();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void ShowPayout();
  void SetUpWeaponProgress();
  void TakeWeaponReward(eng::UIButton* pressed);
  void ShowBar();
  void Leave(bool resetWeapon);

  int matchGold = 0;
  bool rateCounted = false;
  bool leaving = false;
  bool x2Pending = false, x2Taken = false;  // a video asked for, its reward paid
  bool weaponPending = false, weaponTaken = false;
};

}  // namespace game
