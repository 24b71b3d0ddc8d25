// The ground body's displacement since the last step is added to the fighter's position.
#include "fighter/PlayerFollowGround.h"

#include "fighter/BaseCharacter.h"
#include "platform/core/Object.h"
#include "platform/physics/RigidBody2D.h"

namespace game {

void PlayerFollowGround::Awake() { data = Get<BaseCharacter>(); }

void PlayerFollowGround::FixedUpdate() {
  if (!data) return;
  eng::RigidBody2D* rig = data->standOnRig.Get();
  if (!rig || !data->isGrounded) {
    lastPos = {};
    return;
  }
  const eng::Vec2 now = rig->Position();
  if (!(lastPos == eng::Vec2{}) && lastRig.Is(rig)) GetTransform().Translate(eng::Vec3{now - lastPos, 0});
  lastPos = now;
  lastRig = rig;
}

}  // namespace game
