#include "weapons/RemoveAfterSeconds.h"

#include <algorithm>

#include "common/TimeHandler.h"
#include "platform/core/Object.h"
#include "platform/core/Rng.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace game {

float RemoveAfterSeconds::Curve(float t) {
  t = std::clamp(t, 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

void RemoveAfterSeconds::Start() {
  startSeconds = seconds;
  startScale = GetTransform().LocalScale();
  // Drawn only when it is used, so plain shots leave the shared random stream alone.
  if (shrink) shrinkSpeed = eng::Rng::Global().Range(1.5f, 2.5f);
}

void RemoveAfterSeconds::Update() {
  if (GetObject().IsDestroyed()) return;
  if (seconds >= 0) {
    float f = 1;
    if (scaleWithScale) {
      const float s = GetTransform().LocalScale().x;
      // Nothing of a zero-sized object is left to see: it goes at once instead of dividing by zero.
      if (s <= 1e-6f) {
        seconds = -1;
        f = 0;
      } else {
        f = 1 / s;
      }
    }
    seconds -= TimeHandler::DeltaTime() * f;
    if (seconds >= 0) return;
  }
  if (!shrink) {
    GetWorld().Destroy(GetObject());
    return;
  }
  counter += eng::Time::deltaTime * shrinkSpeed;
  GetTransform().SetLocalScale(startScale * (1 - Curve(counter)));
  if (counter > 1) GetWorld().Destroy(GetObject());
}

}  // namespace game
