// Picks which of the five off-hand objects a fighter shows, sets the off-hand cooldown for it,
// and relays the off-hand's use events to the reactions wired on the shown object.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace eng {
class Object;
}

namespace game {

class BaseCharacter;
class Block;
class BlockEffect;
class Gun;

class BlockTrigger : public eng::Component {
 public:
  enum class BlockTriggerType { Default = 0, None = 1, ShieldCharge = 2, Echo = 3, Empower = 4 };

  eng::AuthoredEvent triggerEvent;
  eng::AuthoredEvent triggerEventEarly;
  bool delayOtherActions = false;
  eng::AuthoredEvent triggerFirstBlockThatDelaysOthers;
  eng::AuthoredEvent triggerSuperFirstBlock;
  eng::AuthoredEvent successfulBlockEvent;
  eng::AuthoredEvent blockRechargeEvent;
  std::vector<eng::Ref<BlockEffect>> effects;
  float cooldown = 0;  // minimum seconds between two relayed reactions
  float lastTriggerTime = -5;
  BlockTriggerType blackListedType = BlockTriggerType::None;
  float cooldownSuccess = 0;
  float lastTriggerTimeSuccessful = -5;
  // Parts of this same fighter (this object or an ancestor): they go only when this component goes.
  Block* componentInParent = nullptr;
  BaseCharacter* data = nullptr;
  // The five off-hand objects, by off-hand id: block, bombard, ice storm, ring, medic.
  eng::Ref<eng::Object> block;
  eng::Ref<eng::Object> boomBard;
  eng::Ref<eng::Object> iceStorm;
  eng::Ref<eng::Object> ring;
  eng::Ref<eng::Object> medic;
  eng::Ref<Gun> blockGun;  // the bombard's or the ring's gun, once chosen

  // Base cooldown in seconds of each off-hand id.
  static float BaseCooldown(int offHandId);

  void SetBlock();
  void ActiveBlock(int id);
  // The human's off-hand use (button and key L).
  void DoBlock();
  void DoSuperFirstBlock(BlockTriggerType triggerType);
  void DoFirstBlockThatDelaysOthers(BlockTriggerType triggerType);
  void DoBlockEarly(BlockTriggerType triggerType);
  void DoBlock(BlockTriggerType triggerType);
  void DoBlockedProjectile(eng::Object* projectile, eng::Vec3 forward, eng::Vec3 hitPos);
  void DoBlockRecharge();

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Relay(BlockTriggerType triggerType, eng::AuthoredEvent& reaction);
  void Unsubscribe();
  eng::Subscription subs[6] = {};
};

}  // namespace game
