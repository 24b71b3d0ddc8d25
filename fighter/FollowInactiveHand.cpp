// Re-parenting only when the side changes keeps the picture's place exact in between.
#include "fighter/FollowInactiveHand.h"

#include "fighter/BaseCharacter.h"
#include "fighter/PlayerMovement.h"
#include "platform/core/Object.h"

namespace game {

void FollowInactiveHand::Awake() {
  // Only an unset reference is filled, so an assigned one wins; the lookup expects the
  // BaseCharacter on the root of the hierarchy.
  if (!data) data = GetObject().GetTransform().Root().GetObject().Get<BaseCharacter>();
  if (!offHand) offHand = &GetObject();
}

void FollowInactiveHand::Update() {
  const BaseCharacter* d = data.Get();
  eng::Object* picture = offHand.Get();
  if (!d || d->UI || !picture || !d->movement) return;
  // An aim with x exactly 0 counts as right, so the picture sits in the left hand.
  const bool aimsLeft = d->movement->aimDirection.x < 0;
  eng::Object* hand = (aimsLeft ? rightHand : leftHand).Get();
  if (!hand) return;
  eng::Transform& t = picture->GetTransform();
  if (t.Parent() != &hand->GetTransform()) t.SetParent(&hand->GetTransform(), false);
  // Snapped to the hand's origin every frame, while the picture keeps its own local z.
  t.SetLocalPosition({0, 0, t.LocalPosition().z});
  t.SetLocalEulerAngles({0, 0, aimsLeft ? 0.f : 180.f});
}

}  // namespace game
