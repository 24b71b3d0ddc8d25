// Keeps an object upright on screen whatever its parents turn: the wheel's prize labels read the
// right way up in every slot, spinning or at rest.
#pragma once
#include "platform/core/Component.h"

namespace game {

class KeepUpright : public eng::Component {
 protected:
  void Start() override { Straighten(); }
  void LateUpdate() override { Straighten(); }

 private:
  void Straighten();
};

}  // namespace game
