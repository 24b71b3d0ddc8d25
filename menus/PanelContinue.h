// The revive offer after the human's first death in a match: the arena freezes and a count
// runs from 5; a watched rewarded video revives the human, declining or waiting loses.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace eng {
class UILabel;
class UIButton;
}  // namespace eng

namespace game {

class PanelContinue : public eng::Component {
 public:
  eng::Ref<eng::UILabel> counterText;
  eng::Ref<eng::UIButton> revivalButton;
  float counter = 5;
  // A video asked for and not yet answered: the count stands still and the button waits.
  bool videoPending = false;

  static void Build(eng::Object& root);
  void OnRevivalButton();
  void OnNoTksButton();

 protected:
  void OnEnable() override;

 private:
  eng::Task Countdown();
  eng::Task OneSecond();
  void VideoAnswered();
  void Revive();
  static void Freeze(bool frozen);

  bool offerOpened = false;
  bool spent = false;  // revived, declined or run out: a late video changes nothing
};

}  // namespace game
