#include "fighter/OffHandAbility.h"

#include "fighter/BaseCharacter.h"
#include "fighter/HealthHandler.h"
#include "platform/core/Object.h"
#include "weapons/Aim.h"
#include "weapons/Gun.h"
#include "weapons/RotatingShooter.h"

namespace game {

void OffHandAbility::Awake() {
  if (!data) data = GetInParent<BaseCharacter>();
}

void OffHandAbility::Use() {
  if (!data || !GetObject().ActiveInHierarchy()) return;
  HealthHandler* health = data->healthHandler;
  switch (kind) {
    case Kind::Block:
      if (health) health->Block();
      break;
    case Kind::IceStorm:
      if (health) health->IceStorm();
      break;
    case Kind::Medic:
      if (health) health->Medic();
      break;
    case Kind::Bombard:
      if (Gun* gun = GetInChildren<Gun>()) {
        const Aim* aim = data->GetObject().Get<Aim>();
        eng::Vec2 dir =
            aim && aim->aimDirection.xy().SqrLength() > 0 ? aim->aimDirection.xy().Normalized() : eng::Vec2{1, 0};
        gun->GetTransform().PointUpAlong(eng::Vec3{(dir + eng::Vec2{0, lobUp}).Normalized(), 0});
        gun->Attack(gun->currentCharge, true, 1, 1, false);
      }
      break;
    case Kind::Ring:
      if (RotatingShooter* ring = GetInChildren<RotatingShooter>()) ring->Attack();
      break;
  }
}

}  // namespace game
