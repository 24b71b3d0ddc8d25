// The computer fighter's controller. It sits on every fighter and is enabled only on computer
// fighters; for now it only knows its fighter and whether it may move. Targeting, paths,
// shielding and firing come with the AI.
#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace game {

class BaseCharacter;

class PlayerAI : public eng::Component {
 public:
  float range = 6;
  BaseCharacter* data = nullptr;  // the fighter this sits on
  eng::Vec3 moveDir;
  eng::Vec3 aimDir;
  eng::Vec3 targetPos;
  bool enableMovement = false;  // the controller acts only while true

 protected:
  void Awake() override;
};

}  // namespace game
