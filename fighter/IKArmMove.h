// Moves one arm's hand target every physics step: the arm on the weapon's side takes the
// weapon's grip, the other arm the off-hand grip, and with no weapon in hand an arm hangs on a
// spring that trails the body's motion. The limb solver bends the arm to the target.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace eng {
class Object;
}

namespace game {

class ArmRenderer;
class Holdable;
class Holding;
class PlayerVelocity;
struct WeaponGrip;

class IKArmMove : public eng::Component {
 public:
  eng::Ref<PlayerVelocity> rig;
  eng::Ref<eng::Object> target;  // the hand's target node
  eng::Vec3 startPos;            // the target's local rest position, measured at start
  eng::Ref<Holding> holding;
  eng::Ref<ArmRenderer> renderer;  // drawn over the body while it holds the weapon
  bool isActive = false;           // this arm holds the weapon this step
  eng::Vec3 velolcity;             // the target's spring velocity
  float sinceRaise = 10;
  eng::Vec2 offHandGrip{-0.06f, 0.07f};  // (along the barrel, below it) from the main grip
  // The share of the arm's full length the off hand reaches along the gun: a little short of
  // straight, so the elbow still shows.
  float offHandReach = 0.95f;
  float armLength = 0;  // shoulder to hand when straight; read from the limb solver at start

  // A short upward swing of the arm that does not hold the weapon.
  void RaiseHands();

 protected:
  void Start() override;
  void FixedUpdate() override;
  // Before the limb solver, which runs after the frame's motion.
  int ExecutionOrder() const override { return 90; }
  void LateUpdate() override;

 private:
  // The spring step toward `rest` (world), on the step's game time.
  void Spring(eng::Vec3 rest, float dt);
  // The off hand's place on the gun for this shoulder.
  eng::Vec3 OffHandOn(const WeaponGrip& grip) const;

  bool holdsOffGrip = false;    // this arm holds the off-hand grip this step
  eng::Ref<Holdable> lastHeld;  // the weapon seen in hand at the last step
  bool wasOnGrip = false;
  eng::Vec3 gripOffset;  // the off hand's place from the off-hand grip, sprung
};

}  // namespace game
