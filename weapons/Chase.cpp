/*
 * Each frame Update takes the opponent the roster returns, drops it if it lies off the owner's
 * heading, and fires events only when isOn or currentTarget changes. Without an owner there is no
 * target.
 */
#include "weapons/Chase.h"

#include <cmath>

#include "fighter/Player.h"
#include "fighter/PlayerManager.h"
#include "fighter/PlayerMovement.h"
#include "platform/core/Object.h"
#include "platform/math/MathUtil.h"
#include "weapons/SpawnedAttack.h"

namespace game {

void Chase::Start() {
  if (player) return;
  player = GetInParent<Player>();
  if (!player) {
    // A homing object dropped in the arena belongs to whoever spawned it.
    if (const SpawnedAttack* sa = GetInParent<SpawnedAttack>(); sa && sa->spawner)
      player = sa->spawner.Get()->GetPlayer();
  }
}

void Chase::Update() {
  Player* owner = player.Get();
  PlayerManager* roster = PlayerManager::Instance();
  Player* target = nullptr;
  if (owner && roster) {
    const eng::Vec3 at = GetTransform().Position();
    target = roster->GetClosestPlayerToAim(at, owner->playerID, false);
    const eng::Vec2 move = owner->movement ? owner->movement->moveDirection.xy() : eng::Vec2{};
    if (target) {
      const eng::Vec2 to = (target->GetTransform().Position() - at).xy();
      const float cos =
          move.SqrLength() > 0 && to.SqrLength() > 0 ? eng::Vec2::Dot(move.Normalized(), to.Normalized()) : -1.f;
      // Standing still gives -1, below cos 70° (about 0.34), so the target is dropped; one 60° off
      // the heading gives 0.5 and stays.
      if (cos < std::cos(70 * eng::kDeg2Rad)) target = nullptr;
    }
  }
  if (target) {
    // On a first target, switchTargetEvent fires before turnOnEvent, with currentTarget already
    // set.
    if (currentTarget.Get() != target) {
      currentTarget = target;
      switchTargetEvent.Invoke();
    }
    if (!isOn) {
      isOn = true;
      turnOnEvent.Invoke();
    }
  } else {
    if (isOn) {
      isOn = false;
      turnOffEvent.Invoke();
    }
    // Clearing this makes finding the same opponent again count as a switch.
    currentTarget = nullptr;
  }
}

}  // namespace game
