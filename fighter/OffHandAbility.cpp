#include "fighter/OffHandAbility.h"

#include <vector>

#include "fighter/BaseCharacter.h"
#include "fighter/HealthHandler.h"
#include "platform/core/Object.h"
#include "platform/render/SpriteRenderer.h"
#include "weapons/Aim.h"
#include "weapons/DestroyEvent.h"
#include "weapons/FollowScale.h"
#include "weapons/FollowTransform.h"
#include "weapons/Gun.h"
#include "weapons/RotatingShooter.h"
#include "weapons/SpawnObjects.h"

namespace game {

void OffHandAbility::Awake() {
  if (!data) data = GetInParent<BaseCharacter>();
}

void OffHandAbility::Deploy(eng::Object& made) {
  if (!data) return;
  eng::Object& fighter = data->GetObject();
  made.GetTransform().SetPosition(fighter.GetTransform().TransformPoint(deployAt));
  if (auto* follow = made.Get<FollowTransform>()) follow->target = &fighter;
  if (auto* scale = made.Get<FollowScale>()) scale->target = &fighter;
  auto* gone = made.Get<DestroyEvent>();
  if (!gone) return;
  std::vector<eng::Ref<eng::SpriteRenderer>> picture;
  for (eng::SpriteRenderer* sr : GetObject().GetAllInChildren<eng::SpriteRenderer>(true)) {
    if (!sr->Enabled()) continue;
    sr->SetEnabled(false);
    picture.emplace_back(sr);
  }
  gone->deathEvent.Add(
      [picture] {
        for (const eng::Ref<eng::SpriteRenderer>& r : picture)
          if (eng::SpriteRenderer* sr = r.Get()) sr->SetEnabled(true);
      },
      this);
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
      // Then it throws out a turret that fires a second ring a moment later.
      if (SpawnObjects* spawn = GetInChildren<SpawnObjects>()) {
        const eng::Subscription placing = spawn->SpawnedAction.Add([this](eng::Object& made) { Deploy(made); });
        spawn->Spawn();
        spawn->SpawnedAction.Remove(placing);
      }
      break;
  }
}

}  // namespace game
