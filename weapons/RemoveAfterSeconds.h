// Ends its object after a lifetime of game time (bigger objects may live longer), optionally
// shrinking it to nothing first, so shots and blasts do not live on.
#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace game {

class RemoveAfterSeconds : public eng::Component {
 public:
  float seconds = 3;
  float startSeconds = 0;
  bool shrink = false;
  bool scaleWithScale = false;
  float shrinkSpeed = 1;  // drawn again at start
  eng::Vec3 startScale;
  float counter = 0;  // progress of the shrink, 0 to 1

  // The shrink's ease-in-out from (0, 0) to (1, 1).
  static float Curve(float t);
  void ResetCounter() { seconds = startSeconds; }

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
