// The tween's play style (there and back, or one run) is authored; the game scene sets it.
#include "feel/CameraShake.h"

#include "platform/core/Object.h"
#include "platform/ui/TweenPosition.h"

namespace game {

void CameraShake::Awake() {
  SingletonBehavior<CameraShake>::Awake();
  if (IsDestroyed()) return;
  rest = GetTransform().LocalPosition();
  tween = GetObject().GetOrAdd<eng::TweenPosition>();
  // At rest until the first shake: a tween plays as soon as it is enabled.
  tween->from = tween->to = rest;
  tween->SetEnabled(false);
}

void CameraShake::Shake(eng::Vec2 shakeDirection) {
  if (!tween) return;
  const eng::Vec2 d = shakeDirection.Normalized();
  tween->from = rest;
  tween->to = {rest.x + d.x * mag, rest.y + d.y * mag, rest.z};
  tween->duration = time;
  tween->ResetToBeginning();
  tween->PlayForward();
}

}  // namespace game
