// The free hand's spring, and the two-handed grip: the hand that does not hold the weapon holds
// its off-hand grip, so both arms reach the gun; raising it swings it off the gun and back.
#include "fighter/IKArmMove.h"

#include <cmath>

#include "common/TimeHandler.h"
#include "fighter/ArmRenderer.h"
#include "fighter/Holdable.h"
#include "fighter/Holding.h"
#include "fighter/PlayerVelocity.h"
#include "fighter/WeaponGrip.h"
#include "platform/anim/LimbIK.h"
#include "platform/core/Object.h"
#include "platform/math/MathUtil.h"

namespace game {

namespace {
constexpr float kSpring = 15;
constexpr float kRaiseTime = 0.3f;
const eng::Vec3 kRaise{0, 1, 0};
}  // namespace

void IKArmMove::Start() {
  if (!rig) rig = GetInParent<PlayerVelocity>();
  if (!holding) holding = GetInParent<Holding>();
  if (eng::Object* t = target.Get()) startPos = t->GetTransform().LocalPosition();
  if (armLength <= 0) {
    if (const eng::LimbIK* ik = Get<eng::LimbIK>()) armLength = ik->upperLength + ik->lowerLength;
  }
}

eng::Vec3 IKArmMove::OffHandOn(const WeaponGrip& grip) const {
  if (armLength <= 0) return grip.offHand;
  return grip.OffHandWithin(GetTransform().Position().xy(), armLength * offHandReach);
}

void IKArmMove::RaiseHands() {
  if (isActive) return;
  sinceRaise = 0;
  velolcity += eng::Vec3{0, 20, 0};
}

void IKArmMove::Spring(eng::Vec3 rest, float dt) {
  eng::Transform& t = target->GetTransform();
  // The approach of the frame-rate-independent lerp, over one physics step.
  const float k = 1 - std::exp(-kSpring * dt);
  velolcity = eng::LerpUnclamped(velolcity, (rest - t.Position()) * kSpring, k);
  t.SetPosition(t.Position() + velolcity * dt);
}

void IKArmMove::FixedUpdate() {
  // The step's share of game time: nothing moves while the match stands still.
  const float dt = TimeHandler::FixedDeltaTime();
  isActive = false;
  holdsOffGrip = false;
  sinceRaise += dt;
  eng::Object* targetObj = target.Get();
  if (!targetObj) return;
  eng::Transform& t = targetObj->GetTransform();

  const Holding* h = holding.Get();
  Holdable* held = h ? h->holdable.Get() : nullptr;
  const bool newWeapon = held != lastHeld.Get();
  lastHeld = held;
  WeaponGrip grip;
  if (h && WeaponGrip::Of(*h, offHandGrip, grip)) {
    const float fighterX = h->GetTransform().Position().x;
    // A weapon exactly on the fighter's line counts as left of it.
    const bool weaponRight = grip.weapon.x > fighterX;
    // The arm's side is where it sits on the body: the lagging body can trail the fighter by
    // more than the shoulders' spread, which would put both arms on one side for a moment.
    const bool armRight = GetTransform().LocalPosition().x > 0;
    if (weaponRight == armRight) {
      velolcity = {};
      gripOffset = {};
      isActive = true;
    } else {
      // The off hand springs in the grip's own frame, so it stays on the gun however fast the
      // fighter moves, and a raise swings it up and back.
      // A weapon just put in hand comes with both hands on it: the hand's swing onto the gun
      // runs on game time, which stands still through the countdown when weapons are handed out.
      if (newWeapon) {
        gripOffset = {};
        velolcity = {};
      } else if (!wasOnGrip) {
        gripOffset = t.Position() - OffHandOn(grip);
      }
      const eng::Vec3 rest = sinceRaise < kRaiseTime ? kRaise : eng::Vec3{};
      const float k = 1 - std::exp(-kSpring * dt);
      velolcity = eng::LerpUnclamped(velolcity, (rest - gripOffset) * kSpring, k);
      gripOffset += velolcity * dt;
      gripOffset.z = 0;
      holdsOffGrip = true;
    }
  } else {
    eng::Vec3 rest = t.Parent() ? t.Parent()->TransformPoint(startPos) : startPos;
    if (sinceRaise < kRaiseTime) rest += kRaise;
    Spring(rest, dt);
    // The hand trails the body's motion.
    if (const PlayerVelocity* v = rig.Get()) {
      t.SetPosition(t.Position() + eng::Vec3{v->velocity.x * 0.3f, v->velocity.y, 0} * (-0.3f * dt));
    }
  }
  wasOnGrip = isActive || holdsOffGrip;
  if (ArmRenderer* r = renderer.Get()) r->SetInFront(isActive);
}

void IKArmMove::LateUpdate() {
  // The weapon moved in the physics step after this arm's; the hands go where it is now.
  if (!isActive && !holdsOffGrip) return;
  eng::Object* targetObj = target.Get();
  const Holding* h = holding.Get();
  WeaponGrip grip;
  if (!targetObj || !h || !WeaponGrip::Of(*h, offHandGrip, grip)) return;
  eng::Transform& t = targetObj->GetTransform();
  const eng::Vec3 at = isActive ? grip.mainHand : OffHandOn(grip) + gripOffset;
  t.SetPosition({at.xy(), t.Position().z});
}

}  // namespace game
