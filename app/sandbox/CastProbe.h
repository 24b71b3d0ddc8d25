// Sweeps a circle across the sandbox every frame and marks what it hits.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace eng {
class Object;
}

namespace sandbox {

class CastProbe : public eng::Component {
 public:
  eng::Vec2 from{-8, 3.5f};
  eng::Vec2 direction{1, -0.35f};
  float distance = 16;
  float radius = 0.35f;
  int lastHitCount = 0;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  std::vector<eng::Ref<eng::Object>> markers;
};

}  // namespace sandbox
