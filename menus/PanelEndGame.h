// The results panel at the end of a match. For now it shows the outcome and the way on (the
// next match or home); the payout and weapon progress come with the results screen.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace eng {
class UILabel;
}

namespace game {

class PanelEndGame : public eng::Component {
 public:
  bool win = false;
  eng::Ref<eng::UILabel> titleText;

  static void Build(eng::Object& root);
  void OnContinueButton();
  void OnHomeButton();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace game
