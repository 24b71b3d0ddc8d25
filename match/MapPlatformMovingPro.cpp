// Conveyor platforms.
#include "match/MapPlatformMovingPro.h"

#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Rng.h"
#include "platform/core/Time.h"

namespace game {

// Start draws the direction, and FixedUpdate shifts the platforms and passes each one that reaches
// xMaxPos on either side to Wrap. With side 1 and xMaxPos 20, a platform at 20.03 restarts at -20
// with its y kept.
void MapPlatformMovingPro::Wrap(eng::Object& platform) const {
  eng::Transform& t = platform.GetTransform();
  t.SetLocalPosition({-xMaxPos * static_cast<float>(side), t.LocalPosition().y, 0});
}

void MapPlatformMovingPro::Start() {
  side = eng::Rng::Global().Range(0, 2) == 0 ? 1 : -1;
  // The last platform starts on the entry edge, whatever x it was authored with.
  if (!platformtomove.empty() && platformtomove.back()) Wrap(*platformtomove.back());
}

void MapPlatformMovingPro::FixedUpdate() {
  const float step = static_cast<float>(side) * speed * eng::Time::fixedDeltaTime;
  for (auto& ref : platformtomove) {
    eng::Object* platform = ref.Get();
    if (!platform) continue;
    eng::Transform& t = platform->GetTransform();
    eng::Vec3 p = t.LocalPosition();
    p.x += step;
    t.SetLocalPosition(p);
    if (std::abs(p.x) >= xMaxPos) Wrap(*platform);
  }
}

}  // namespace game
