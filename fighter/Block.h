// The off-hand's shared mechanism: its cooldown, the short block window during which pushes
// are refused, and the chain of events a use raises for the shown off-hand to react to.
#pragma once
#include <string>
#include <vector>

#include "fighter/BlockTrigger.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace eng {
class ParticleEffect;
class Object;
}  // namespace eng

namespace game {

class BaseCharacter;
class HealthHandler;
class PlayerMovement;

class Block : public eng::Component {
 public:
  using TriggerType = BlockTrigger::BlockTriggerType;

  std::vector<std::string> objectsToSpawn;  // templates made at the fighter on every use
  float sinceBlock = 100;
  PlayerMovement* input = nullptr;  // on this fighter, like `data` and `health`
  eng::Ref<eng::ParticleEffect> particle, reloadParticle;
  eng::Ref<eng::ParticleEffect> blockedPart;
  float cooldown = 4;  // base seconds; the shown off-hand sets it
  float counter = 1000;
  float cdMultiplier = 1;
  float cdAdd = 0;
  float forceToAdd = 0;
  float forceToAddUp = 0;
  bool autoBlock = false;
  bool blockedThisFrame = false;
  int additionalBlocks = 0;
  float healing = 0;
  float timeBetweenBlocks = 0.2f;
  // Parts of this same fighter (this object or an ancestor): they go only when this component goes.
  BaseCharacter* data = nullptr;
  HealthHandler* health = nullptr;
  bool active = true;
  eng::Event<> BlockRechargeAction;
  bool blockedLastFrame = false;
  eng::Event<TriggerType> BlockAction, BlockActionEarly, FirstBlockActionThatDelaysOthers, SuperFirstBlockAction;
  eng::Vec3 blockedAtPos;
  bool delayOtherActions = false;
  eng::Ref<eng::ParticleEffect> statusBlockPart;
  float lastStatusBlock = 0;
  eng::Event<eng::Object*, eng::Vec3, eng::Vec3> BlockProjectileAction;

  float Cooldown() const { return (cooldown + cdAdd) * cdMultiplier; }
  bool IsOnCD() const { return counter < Cooldown(); }
  // The window is open for 0.3 s after a use; while it is, the indicator shows.
  bool IsBlocking();
  void TryBlock();
  void RPCA_DoBlock(bool firstBlock, bool dontSetCD, TriggerType triggerType, eng::Vec3 useBlockPos,
                    bool onlyBlockEffects);
  void DoBlockAtPosition(bool firstBlock, bool dontSetCD, TriggerType triggerType, eng::Vec3 blockPos,
                         bool onlyBlockEffects);
  // Turns a projectile that reached this fighter during the window back at its shooter.
  void DoBlock(eng::Object* toBlock, eng::Vec3 forward, eng::Vec3 hitPos);
  bool TryBlockMe(eng::Object* toBlock, eng::Vec3 forward, eng::Vec3 hitPos);
  void ResetCD(bool soundPlay);
  void ShowStatusEffectBlock();
  void RPCA_ShowStatusEffectBlock();
  void Spawn();

 protected:
  void Awake() override;
  void Update() override;

 private:
  eng::Task UseChain(bool firstBlock, bool dontSetCD, TriggerType triggerType, eng::Vec3 useBlockPos,
                     bool onlyBlockEffects);
  eng::Task Echo(int index);
  void Reflect(eng::Object* toBlock, eng::Vec3 forward, eng::Vec3 hitPos);
};

}  // namespace game
