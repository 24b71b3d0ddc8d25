#include "weapons/DegreaseSizeByTime.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/core/Time.h"

namespace game {

void DegreaseSizeByTime::Update() {
  eng::Transform& tr = GetTransform();
  const float d = sizeMultiplier * eng::Time::deltaTime;
  const eng::Vec3 s = tr.LocalScale();
  // Past zero the scale would turn negative and the shot would grow again, mirrored.
  tr.SetLocalScale({std::max(s.x - d, 0.f), std::max(s.y - d, 0.f), std::max(s.z - d, 0.f)});
}

}  // namespace game
