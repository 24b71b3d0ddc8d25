// Draws a line through a chain of nodes every frame (the sandbox's rope).
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace eng {
class LineRenderer;
class Object;
}  // namespace eng

namespace sandbox {

class RopeLine : public eng::Component {
 public:
  eng::Vec3 anchor;
  std::vector<eng::Ref<eng::Object>> links;

 protected:
  void LateUpdate() override;

 private:
  std::vector<eng::Vec3> points;
};

}  // namespace sandbox
