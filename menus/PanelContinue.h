// The revive offer after the human's first death in a match: the arena freezes and a count
// runs from 5; a watched rewarded video revives the human, declining or waiting loses.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace eng {
class UILabel;
}

namespace game {

class PanelContinue : public eng::Component {
 public:
  eng::Ref<eng::UILabel> counterText;
  float counter = 5;

  static void Build(eng::Object& root);
  void OnRevivalButton();
  void OnNoTksButton();

 protected:
  void OnEnable() override;

 private:
  eng::Task Countdown();
  void Revive();
  static void Freeze(bool frozen);

  bool offerOpened = false;
};

}  // namespace game
