// Charges after its fighter's own block (not after echoes or replays) and spends the charge on
// the next shot: double damage, double speed, its colour, and an extra object riding on it. A
// revive clears the charge.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace eng {
class Object;
class ParticleEffect;
class Transform;
}  // namespace eng

namespace game {

class BaseCharacter;
class Block;
class Gun;
class HealthHandler;

class Empower : public eng::Component {
 public:
  std::string addObjectToBullet;  // template
  float dmgMultiplier = 2;
  float speedMultiplier = 2;
  eng::Color empowerColor{1, 0.8f, 0.2f, 1};
  eng::Ref<BaseCharacter> data;
  std::vector<eng::Ref<eng::ParticleEffect>> parts;
  eng::Transform* particleTransform = nullptr;  // its first child
  bool empowered = false;
  bool isOn = false;
  eng::Ref<HealthHandler> healthHandler;
  eng::Ref<Gun> gun;
  eng::Ref<game::Block> componentInParent;

  void Block(int triggerType);
  void Attack(eng::Object& projectile);
  void ResetEmpower() { empowered = false; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // A new gun between rounds (a computer fighter's re-arming) takes the charge over.
  void FollowHeldGun();

  eng::Ref<Gun> lastHeld;  // the fighter's gun when last looked at
  eng::Subscription reviveSub = 0, shotSub = 0, blockSub = 0;
};

}  // namespace game
