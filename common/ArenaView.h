// The visible arena in world units, as the match measured it from the main camera when it woke.
// The figure lives on the camera it was measured from, so a new scene measures afresh and a world
// that measured nothing reads zero.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace game {

class ArenaView : public eng::Component {
 public:
  // Half the authored arena's width and height: the camera's view of the 1280x720 reference (a
  // screen of another shape shows more around it, and play does not change).
  eng::Vec2 halfSize;

  // Measures the main camera and keeps the figure on it; zero without a camera.
  static eng::Vec2 Measure();
  // The figure of the latest measurement still alive, or zero.
  static eng::Vec2 HalfSize() {
    const ArenaView* v = instance.Get();
    return v ? v->halfSize : eng::Vec2{};
  }

 protected:
  void Awake() override { instance = this; }

 private:
  static inline eng::Ref<ArenaView> instance;
};

}  // namespace game
