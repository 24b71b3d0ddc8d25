// The one notice of a run whose save cannot be written (a read-only save, or one another program
// holds locked): shown over everything for a few seconds at the start, then gone for the run.
#pragma once
#include "platform/core/Component.h"

namespace game {

class ProgressNotice : public eng::Component {
 public:
  // Under `ui` when progress is not being saved; nothing otherwise.
  static void BuildIfUnsaved(eng::Object& ui);

  // Long enough to read twice, short enough not to sit over the menu.
  static constexpr float kShowSeconds = 6;

 protected:
  void Awake() override;
};

}  // namespace game
