// Leaves the object it rides on at once (keeping its place), optionally following it, and goes
// a while after it is gone: trails and smoke outlive the shot that carried them.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Object;
}

namespace game {

class Unparent : public eng::Component {
 public:
  eng::Ref<eng::Object> parent;
  bool follow = false;
  float destroyDelay = 0;
  bool done = false;

 protected:
  void Start() override;
  void FixedUpdate() override;
};

}  // namespace game
