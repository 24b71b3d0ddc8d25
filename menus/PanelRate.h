// The rate prompt inside the results screen: rate now (never asked again) or later.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class PanelRate : public eng::Component {
 public:
  // Builds the prompt, hidden, under the results screen.
  static PanelRate& Build(eng::Object& parent);
  void OnRateButton();
  void OnRateLaterButton();
};

}  // namespace game
