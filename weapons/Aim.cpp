#include "weapons/Aim.h"

#include "fighter/BaseCharacter.h"
#include "fighter/PlayerMovement.h"
#include "platform/core/Object.h"

namespace game {

void Aim::Awake() {
  if (!input) input = Get<PlayerMovement>();
  if (!data) data = Get<BaseCharacter>();
}

void Aim::Update() {
  PlayerMovement* in = input.Get();
  if (!in) return;
  if (in->aimDirection.Length() > 0.2f) aimDirection = in->aimDirection;
  if (in->moveDirection.Length() > 0.2f && in->aimDirection == eng::Vec3{}) aimDirection = in->moveDirection;
  eng::Object* holder = holdingObject.Get();
  if (!holder) return;
  // The play plane's depth axis is the up hint, so an aim straight up is as good as any other.
  if (aimDirection.SqrLength() > 0) holder->GetTransform().LookAlong(aimDirection, {0, 0, 1});
  if (BaseCharacter* d = data.Get(); d && d->movement) d->movement->aimDirection = aimDirection;
}

}  // namespace game
