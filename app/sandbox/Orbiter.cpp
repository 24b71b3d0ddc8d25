// Circular motion on engine time.
#include "app/sandbox/Orbiter.h"

#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Time.h"

namespace sandbox {

void Orbiter::Update() {
  const float a = static_cast<float>(eng::Time::time) * speed;
  GetTransform().SetPosition({centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius * 0.6f, 0});
}

}  // namespace sandbox
