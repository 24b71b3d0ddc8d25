// The camera nudge of shots and hits: each shake tweens the camera from its rest place a short
// way along the shake's direction and back. Only the direction counts, never the length.
#pragma once
#include "common/SingletonBehavior.h"
#include "platform/math/Vector.h"

namespace eng {
class TweenPosition;
}

namespace game {

class CameraShake : public SingletonBehavior<CameraShake> {
 public:
  float time = 0.2f;  // of the tween, seconds of engine time
  float mag = 0.01f;  // how far the camera goes, world units

  // A new shake restarts from the rest place, so quick shots never walk the camera away.
  void Shake(eng::Vec2 shakeDirection);
  // Shakes the scene's camera, if the scene has one (menus do not).
  static void ShakeScene(eng::Vec2 shakeDirection) {
    if (CameraShake* s = Instance()) s->Shake(shakeDirection);
  }
  eng::Vec3 RestPosition() const { return rest; }

 protected:
  void Awake() override;

 private:
  eng::Vec3 rest{0, 0, -10};
  eng::TweenPosition* tween = nullptr;  // on this object
};

}  // namespace game
