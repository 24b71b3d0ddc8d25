// Button state to the human's move direction, and the button actions.
#include "fighter/InputMovement.h"

#include "fighter/BaseCharacter.h"
#include "fighter/BlockTrigger.h"
#include "fighter/Player.h"
#include "fighter/PlayerJump.h"
#include "fighter/PlayerManager.h"
#include "fighter/PlayerMovement.h"
#include "platform/input/Input.h"
#include "weapons/Gun.h"

namespace game {

BaseCharacter* InputMovement::Data() const {
  const PlayerManager* roster = PlayerManager::Instance();
  return roster ? roster->GetPlayerWithID(0) : nullptr;
}

PlayerMovement* InputMovement::Movement() const {
  const BaseCharacter* d = Data();
  return d ? d->movement : nullptr;
}

PlayerJump* InputMovement::Jump() const {
  const BaseCharacter* d = Data();
  return d ? d->jump : nullptr;
}

bool InputMovement::InputBlocked() const {
  const PlayerMovement* m = Movement();
  return m && m->stunnedInput;
}

void InputMovement::MoveLeft() {
  if (InputBlocked()) return;
  isLeftDown = true;
  isRightDown = false;
}

void InputMovement::MoveRight() {
  if (InputBlocked()) return;
  isLeftDown = false;
  isRightDown = true;
}

void InputMovement::StopMove() {
  if (InputBlocked()) return;
  isLeftDown = isRightDown = false;
}

void InputMovement::DoJump() {
  if (InputBlocked()) return;
  if (PlayerJump* j = Jump()) j->Jump(false, 1);
}

void InputMovement::Attack() {
  if (InputBlocked()) return;
  isAttackDown = true;
}

void InputMovement::UseOffHand() {
  if (InputBlocked()) return;
  if (BaseCharacter* d = Data(); d && d->blockTrigger) d->blockTrigger->DoBlock();
}

void InputMovement::Update() {
  // L is the off-hand button's key. Read here, on the controls, it goes through the button's own
  // checks and, like the button, does nothing while the controls are hidden (the card pick, the
  // pause, the results).
  if (eng::Input::GetKeyDown("L")) UseOffHand();
  PlayerMovement* m = Movement();
  if (!m) return;
  // The gun itself decides whether a held button fires this frame.
  if (isAttackDown) {
    if (BaseCharacter* d = Data()) {
      if (Gun* gun = d->HeldGun()) gun->Attack(gun->currentCharge, false, 1, 1, true);
    }
  }
  const bool held = isLeftDown || isRightDown;
  // With the keyboard enabled, its axis stands while no direction button is held.
  if (!held && m->editorMove) return;
  m->moveDirection = {isLeftDown ? -1.f : isRightDown ? 1.f : 0.f, 0, 0};
}

}  // namespace game
