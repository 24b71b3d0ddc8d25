// Turns the fighter's move direction into a run force, applies its drag, reads the keyboard on
// desktop and keeps the human's aim on the nearest opponent.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace eng {
class Object;
class ParticleEffect;
class Transform;
}  // namespace eng

namespace game {

class BaseCharacter;
class CharacterStatModifiers;
class Gun;
class Player;

class PlayerMovement : public eng::Component {
 public:
  float force = 0;  // run force; raised once at start by the speed talent
  float airControl = 0.3f;
  float extraDrag = 0;
  float extraAngularDrag = 0;
  float wallGrabDrag = 0;  // not read
  // Parts of this same fighter (this object or an ancestor): they go only when this component goes.
  BaseCharacter* data = nullptr;
  CharacterStatModifiers* stats = nullptr;
  float multiplier = 1;
  eng::Vec3 aimDirection;
  eng::Vec3 moveDirection;  // x: -1 left, +1 right; y: only the AI sets it
  bool jumpWasPressed = false, jumpIsPressed = false, shootWasPressed = false, shootIsPressed = false;
  bool shieldWasPressed = false;  // the AI's block request
  bool editorMove = false;        // read the keyboard's horizontal axis
  bool controlledElseWhere = false;
  bool stunnedInput = false;
  bool isInitPhakeShootPos = false;  // the first frame has passed (it only sets this)
  eng::Ref<eng::Object> target;      // what the fighter aims at
  eng::Ref<Player> targetPlayer;
  eng::Ref<eng::ParticleEffect> slowPart;
  float slowAmount = 1;  // 0.5 during an ice storm

  void Move(eng::Vec2 direction);
  void UpdateMultiplier();
  void IceStorm();
  // Aims at `targetPos` with the lob, of ten launch angles, that passes nearest to it.
  void AimAtTarget(const Gun& gun, eng::Vec3 targetPos);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void AimByShootType();
  eng::Task IceStormSequence();
};

}  // namespace game
