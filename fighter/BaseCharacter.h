// The hub of one fighter: the ground, wall and jump state every sibling component shares,
// the health and stun record, and the cached references through which the siblings meet.
#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Curve.h"
#include "platform/math/Vector.h"

namespace eng {
class Collider2D;
class ParticleEffect;
class RigidBody2D;
class Transform;
class Object;
class TweenPosition;
}  // namespace eng

namespace game {

class PlayerVelocity;
class HealthHandler;
class PlayerMovement;
class PlayerJump;
class Block;
class CharacterStatModifiers;
class StunHandler;
class Holding;
class CharacterSkinHandler;
class BlockTrigger;
class StatsAfterDealingDamage;
class DealDamageToPlayer;
class CharacterStats;
class Player;
class Gun;
class Holdable;

class BaseCharacter : public eng::Component {
 public:
  float sinceGroundedMultiplierWhenWallGrab = 0.2f;
  std::vector<eng::Ref<eng::ParticleEffect>> landParts;
  int jumps = 1;
  int currentJumps = 1;
  bool isPlaying = false;
  bool dead = false;
  bool isStunned = false;
  bool isSilenced = false;
  float stunTime = 0;
  float silenceTime = 0;
  float health = 100;
  float maxHealth = 100;
  eng::Curve slamCurve;
  eng::Vec3 wallPos;
  eng::Vec2 wallNormal;
  eng::Vec3 groundPos;
  eng::Transform* hand = nullptr;  // a node of this fighter's own tree (transforms take no handle)
  float sinceWallGrab = std::numeric_limits<float>::infinity();
  bool isWallGrab = false;
  float wallDistance = 1;
  bool wasWallGrabLastFrame = false;
  float sinceGrounded = 0;
  bool isGrounded = true;
  bool wasGroundedLastFrame = true;
  float sinceJump = 1;
  // The fighter's own parts, on this object: they go only when the hub goes.
  PlayerVelocity* playerVel = nullptr;
  HealthHandler* healthHandler = nullptr;
  PlayerMovement* movement = nullptr;
  PlayerJump* jump = nullptr;
  Block* block = nullptr;
  CharacterStatModifiers* stats = nullptr;
  StunHandler* stunHandler = nullptr;
  eng::Ref<BaseCharacter> lastDamagedPlayer;
  eng::Collider2D* mainCol = nullptr;
  eng::Transform* wobblePos = nullptr;  // a node of this fighter's own tree
  uint32_t groundMask = 0;
  eng::Ref<eng::RigidBody2D> standOnRig;
  // (sinceGrounded, contact point, ground normal, ground node or null)
  eng::Event<float, eng::Vec3, eng::Vec3, eng::Transform*> TouchGroundAction;
  // (sinceWallGrab, contact point, wall normal)
  eng::Event<float, eng::Vec3, eng::Vec3> TouchWallAction;
  // SetAI made this a computer fighter: the controller, which sits above the fighter, listens.
  eng::Event<> becomeAIAction;
  Holding* holding = nullptr;  // on this object
  bool AI = false;
  int ViewID = 0;
  // On this fighter's own tree: they go only when the hub goes.
  CharacterSkinHandler* skinHandler = nullptr;
  BlockTrigger* blockTrigger = nullptr;
  bool UI = false;
  bool fightingUI = false;
  // Weapon template names, indexed by weapon id.
  std::vector<std::string> weaponList;
  int level = 0;
  eng::Ref<StatsAfterDealingDamage> statsAfterDealingDamage;
  eng::Ref<DealDamageToPlayer> dealDamageToPlayer;
  eng::Ref<eng::Object> targetToShoot;

  // --- contact reports (from the leg spring, the engine contacts and the body collision)
  void TouchGround(eng::Vec3 pos, eng::Vec3 groundNormal, eng::RigidBody2D* groundRig, eng::Transform* groundTransform);
  void TouchWall(eng::Vec2 normal, eng::Vec3 pos);
  bool ThereIsGroundBelow(eng::Vec3 pos, float range) const;

  void SetAI(BaseCharacter* aiMaster = nullptr);
  void IceStorm();
  void Call_AllGameFeel(eng::Vec2 vector2);
  void MovePlayer(eng::Vec3 targetPosition);
  void SetTargetDistance(float value);
  void EnableCollider(bool flag);
  void SetLandPartColor();

  // --- derived lookups (the scene's singletons, this object's own parts)
  static CharacterStats* Stats();
  Player* GetPlayer() const;
  // The gun of the weapon in the main hand, or null.
  Gun* HeldGun() const;
  eng::TweenPosition* GetTweenPosition() const;
  bool IsMine() const { return !AI; }

  // --- dump accessors
  eng::Vec2 Velocity() const;
  bool IsGrounded() const { return isGrounded; }
  bool IsWallGrab() const { return isWallGrab; }
  float SinceGrounded() const { return sinceGrounded; }
  int CurrentJumps() const { return currentJumps; }

 protected:
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void PlayLandingEffects(eng::Vec3 pos, eng::Vec3 groundNormal);

 private:
  uint64_t stepsSeen = 0;  // physics steps counted at the last wall-latch pass
  // The held weapon's gun, found once per weapon: it is asked for many times a step.
  mutable eng::Ref<Holdable> gunOf;
  mutable eng::Ref<Gun> gun;
};

}  // namespace game
