// The card pick before each round. For now it offers the continue button only: the cards on
// offer come with the card catalogue.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class PanelSelectCard : public eng::Component {
 public:
  bool oneCardPicked = false;

  static void Build(eng::Object& root);
  void OnContinueButton();

 protected:
  void Awake() override;
};

}  // namespace game
