// The on-screen controls' link to the human's fighter (player id 0): left, right, jump,
// attack and off-hand, each bound to a button.
#pragma once
#include "platform/core/Component.h"

namespace game {

class BaseCharacter;
class PlayerJump;
class PlayerMovement;

class InputMovement : public eng::Component {
 public:
  bool isLeftDown = false;
  bool isRightDown = false;
  bool isAttackDown = false;

  // Each does nothing while the human's fighter is stunned, except EndAttack.
  void MoveLeft();
  void MoveRight();
  void StopMove();
  void DoJump();
  void Attack();
  void EndAttack() { isAttackDown = false; }
  void UseOffHand();

  BaseCharacter* Data() const;
  PlayerMovement* Movement() const;
  PlayerJump* Jump() const;

  // After the fighter's own per-frame step, so a held button wins over the keyboard.
  int ExecutionOrder() const override { return 10; }

 protected:
  void Update() override;

 private:
  bool InputBlocked() const;
};

}  // namespace game
