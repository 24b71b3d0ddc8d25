// Keeps a helper object (the fighter's weapon holder) near its holder: one left far behind, as
// after a teleport across the arena, is brought back at once.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class Holding;

class HoldingObject : public eng::Component {
 public:
  static constexpr float kMaxDistance = 100;
  eng::Ref<Holding> holder;

 protected:
  void Update() override;
};

}  // namespace game
