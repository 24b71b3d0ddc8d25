// Off-hand choice by player id, the per-off-hand cooldown, and the relays of the use chain.
#include "fighter/BlockTrigger.h"

#include "feel/Sound.h"
#include "fighter/BaseCharacter.h"
#include "fighter/Block.h"
#include "fighter/BlockEffect.h"
#include "fighter/CharacterStats.h"
#include "fighter/Player.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "progression/Catalogue.h"
#include "weapons/Gun.h"

namespace game {

namespace {
// Indexed by off-hand id, in the same order as the object array in ActiveBlock; both have to
// change together.
constexpr Sound::SoundData kOffHandSound[5] = {Sound::SoundData::OffHandBlock, Sound::SoundData::OffHandBombard,
                                               Sound::SoundData::OffHandIceStorm, Sound::SoundData::OffHandRing,
                                               Sound::SoundData::OffHandMedic};
}  // namespace

float BlockTrigger::BaseCooldown(int offHandId) {
  // The loadout screen shows the catalogue's cooldown: the one a match uses is the same number.
  const std::vector<ShopItemInfo>& offHands = Catalogue::Shared().offHandList;
  return offHandId >= 0 && offHandId < static_cast<int>(offHands.size())
             ? offHands[static_cast<size_t>(offHandId)].coolDown
             : 0.f;
}

// Can run more than once in the component's life, so it rebuilds the effect list and replaces the
// subscriptions. A BlockEffect added to the object later isn't called until the next enable.
void BlockTrigger::OnEnable() {
  effects.clear();
  for (BlockEffect* e : GetObject().GetAll<BlockEffect>()) effects.emplace_back(e);
  componentInParent = GetInParent<Block>();
  Block* b = componentInParent;
  if (!b) return;
  // Without this, a second enable would leave two sets of handlers on Block and each reaction
  // would be relayed twice.
  Unsubscribe();
  subs[0] = b->SuperFirstBlockAction.Add([this](Block::TriggerType t) { DoSuperFirstBlock(t); }, this);
  subs[1] =
      b->FirstBlockActionThatDelaysOthers.Add([this](Block::TriggerType t) { DoFirstBlockThatDelaysOthers(t); }, this);
  subs[2] = b->BlockAction.Add([this](Block::TriggerType t) { DoBlock(t); }, this);
  subs[3] = b->BlockActionEarly.Add([this](Block::TriggerType t) { DoBlockEarly(t); }, this);
  subs[4] = b->BlockProjectileAction.Add(
      [this](eng::Object* p, eng::Vec3 f, eng::Vec3 h) { DoBlockedProjectile(p, f, h); }, this);
  subs[5] = b->BlockRechargeAction.Add([this] { DoBlockRecharge(); }, this);
  // This only ever raises the flag on Block; neither disabling nor destroying the trigger lowers
  // it here.
  if (delayOtherActions) b->delayOtherActions = true;
}

void BlockTrigger::OnDestroy() { Unsubscribe(); }

void BlockTrigger::Unsubscribe() {
  Block* b = componentInParent;
  // A zero first handle means nothing is registered, so repeated calls do nothing. The indexes
  // below must match those used in OnEnable, as each handle belongs to one particular event.
  if (!b || !b->IsAlive() || subs[0] == 0) return;
  b->SuperFirstBlockAction.Remove(subs[0]);
  b->FirstBlockActionThatDelaysOthers.Remove(subs[1]);
  b->BlockAction.Remove(subs[2]);
  b->BlockActionEarly.Remove(subs[3]);
  b->BlockProjectileAction.Remove(subs[4]);
  b->BlockRechargeAction.Remove(subs[5]);
  for (auto& s : subs) s = 0;
}

void BlockTrigger::SetBlock() {
  if (!data) return;
  ActiveBlock(Player::OffHandOf(data));
}

// Switches every off-hand off before turning one on, so at most one of the five is active. An id
// outside 0 to 4 leaves none active, clears blockGun and keeps the cooldown as it was.
void BlockTrigger::ActiveBlock(int id) {
  eng::Object* objects[5] = {block.Get(), boomBard.Get(), iceStorm.Get(), ring.Get(), medic.Get()};
  for (eng::Object* o : objects) {
    if (o) o->SetActive(false);
  }
  blockGun = nullptr;
  if (id < 0 || id >= 5) return;
  if (componentInParent) {
    const CharacterStats* stats = BaseCharacter::Stats();
    const float talent = stats ? stats->TalentCooldown() : 0.f;
    // The talent divides the base, so a base of 5 with a talent of 0.25 gives 4, and a growing
    // talent never brings the cooldown to zero. With no stats in the scene the base is used
    // unchanged.
    componentInParent->cooldown = BaseCooldown(id) / (1 + talent);
  }
  if (objects[id]) {
    objects[id]->SetActive(true);
    if (id == 1 || id == 3) blockGun = objects[id]->GetInChildren<Gun>(true);
  }
}

// Starts a use, whereas the overload taking a trigger type answers one: Block raises BlockAction,
// that overload receives it and Relay invokes triggerEvent.
void BlockTrigger::DoBlock() {
  if (!componentInParent || !componentInParent->active) return;
  // The use chain relays the main reaction itself; invoking it here as well would heal, storm
  // and fire twice per press.
  componentInParent->RPCA_DoBlock(true, false, BlockTriggerType::Default, {}, false);
  const int id = Player::OffHandOf(data);
  if (id >= 0 && id < 5) Sound::Play(kOffHandSound[id]);
}

// The four use events share this gate and its timer. With a cooldown of 1 and a relay at 10.0, an
// event at 10.5 is dropped and one at 11.0 passes. With a cooldown of 0, several events raised at
// the same moment all pass.
void BlockTrigger::Relay(BlockTriggerType triggerType, eng::AuthoredEvent& reaction) {
  if (triggerType == blackListedType) return;
  const float now = static_cast<float>(eng::Time::time);
  if (now < lastTriggerTime + cooldown) return;
  // Stamped before the reaction runs, so a reaction that raises another use event is already
  // measured against the new time.
  lastTriggerTime = now;
  reaction.Invoke();
}

void BlockTrigger::DoSuperFirstBlock(BlockTriggerType t) { Relay(t, triggerSuperFirstBlock); }
void BlockTrigger::DoFirstBlockThatDelaysOthers(BlockTriggerType t) { Relay(t, triggerFirstBlockThatDelaysOthers); }
void BlockTrigger::DoBlockEarly(BlockTriggerType t) { Relay(t, triggerEventEarly); }
void BlockTrigger::DoBlock(BlockTriggerType t) { Relay(t, triggerEvent); }

// Has its own timer, so turning back a projectile neither uses up nor waits for the cooldown of
// the use events. Within cooldownSuccess of the last one, both the event and the effects are
// skipped.
void BlockTrigger::DoBlockedProjectile(eng::Object* projectile, eng::Vec3 forward, eng::Vec3 hitPos) {
  const float now = static_cast<float>(eng::Time::time);
  if (now < lastTriggerTimeSuccessful + cooldownSuccess) return;
  lastTriggerTimeSuccessful = now;
  successfulBlockEvent.Invoke();
  for (const eng::Ref<BlockEffect>& e : effects) {
    if (BlockEffect* effect = e.Get()) effect->DoBlockedProjectile(projectile, forward, hitPos);
  }
}

void BlockTrigger::DoBlockRecharge() { blockRechargeEvent.Invoke(); }

}  // namespace game
