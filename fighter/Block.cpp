// Off-hand cooldown, block window and the use chain with its delayed echo uses.
#include "fighter/Block.h"

#include <cmath>

#include "common/TimeHandler.h"
#include "feel/GamefeelManager.h"
#include "fighter/BaseCharacter.h"
#include "fighter/HealthHandler.h"
#include "fighter/PlayerMovement.h"
#include "fighter/PlayerVelocity.h"
#include "platform/core/Object.h"
#include "platform/core/Rng.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/math/MathUtil.h"
#include "platform/render/ParticleEffect.h"
#include "weapons/MoveTransform.h"
#include "weapons/ProjectileHit.h"
#include "weapons/RayCastTrail.h"
#include "weapons/SpawnedAttack.h"

namespace game {

void Block::Awake() {
  input = Get<PlayerMovement>();
  data = Get<BaseCharacter>();
  health = Get<HealthHandler>();
}

void Block::Update() {
  if (!input) return;
  if (data && data->playerVel && !data->playerVel->simulated) {
    input->shieldWasPressed = false;
    return;
  }
  if (!blockedLastFrame) blockedThisFrame = false;
  blockedLastFrame = false;
  sinceBlock += TimeHandler::DeltaTime();
  counter += TimeHandler::DeltaTime();
  if (counter > Cooldown() && !active) {
    active = true;
    BlockRechargeAction.Invoke();
  }
  // A computer fighter asks for its off-hand one frame at a time, and only a fighter in play on
  // a running clock may use it: a request left standing would fire the moment a revive made the
  // off-hand ready, in the middle of the change of map.
  const bool inPlay = data && data->isPlaying && TimeHandler::DeltaTime() > 0;
  if (input->shieldWasPressed && inPlay) TryBlock();
  input->shieldWasPressed = false;
}

bool Block::IsBlocking() {
  bool open = sinceBlock < 0.3f;
  if (open) ShowStatusEffectBlock();
  return open;
}

void Block::TryBlock() {
  // With the defaults the limit is (4 + 0) * 1 = 4 seconds since the last use.
  if (counter < Cooldown()) return;
  RPCA_DoBlock(true, false, TriggerType::Default, {}, false);
  // UseChain resets the counter too, but only after its optional 0.2 s wait. Zeroing it here keeps
  // a held flag from starting another use in the meantime.
  counter = 0;
}

void Block::RPCA_DoBlock(bool firstBlock, bool dontSetCD, TriggerType triggerType, eng::Vec3 useBlockPos,
                         bool onlyBlockEffects) {
  // Echoes come back through this method with firstBlock false and the Echo type, so they fail
  // this test and cannot breed further echoes. With two additional blocks 0.2 s apart, they follow
  // at about 0.2 and 0.4 s.
  if (triggerType == TriggerType::Default && firstBlock) {
    for (int i = 0; i < additionalBlocks; ++i) StartTask(Echo(i));
  }
  StartTask(UseChain(firstBlock, dontSetCD, triggerType, useBlockPos, onlyBlockEffects));
}

void Block::DoBlockAtPosition(bool firstBlock, bool dontSetCD, TriggerType triggerType, eng::Vec3 blockPos,
                              bool onlyBlockEffects) {
  blockedAtPos = blockPos;
  RPCA_DoBlock(firstBlock, dontSetCD, triggerType, blockPos, onlyBlockEffects);
}

eng::Task Block::Echo(int index) {
  co_await eng::Seconds{static_cast<float>(index + 1) * timeBetweenBlocks};
  co_await eng::EndOfFrame{};
  // An echo opens the block window again but leaves the running cooldown alone.
  RPCA_DoBlock(false, true, TriggerType::Echo, {}, false);
}

eng::Task Block::UseChain(bool firstBlock, bool dontSetCD, TriggerType triggerType, eng::Vec3 useBlockPos,
                          bool onlyBlockEffects) {
  active = false;
  eng::Transform& root = GetTransform();
  const bool atPos = !(useBlockPos == eng::Vec3{});
  // The reactions and spawns appear at the given point; the fighter is back before anything
  // draws, so it never visibly jumps.
  eng::Vec3 home = root.Position();
  if (atPos) root.SetPosition(useBlockPos);
  SuperFirstBlockAction.Invoke(triggerType);
  FirstBlockActionThatDelaysOthers.Invoke(triggerType);
  if (atPos) root.SetPosition(home);
  if (!onlyBlockEffects) sinceBlock = 0;
  if (delayOtherActions) co_await eng::Seconds{0.2f};
  home = root.Position();
  if (atPos) root.SetPosition(useBlockPos);
  BlockActionEarly.Invoke(triggerType);
  BlockAction.Invoke(triggerType);
  if (firstBlock && forceToAdd != 0 && health && data && data->hand && data->playerVel) {
    eng::Vec2 push = data->hand->Forward().xy() * forceToAdd * data->playerVel->mass * 0.01f;
    // The use has just opened its own block window; its push must not be refused by it.
    health->TakeForce(push, eng::ForceMode2D::Impulse, false, true, 0);
  }
  blockedLastFrame = true;
  if (!dontSetCD) counter = 0;
  float a = eng::Rng::Cosmetic().Range(0.f, 2 * eng::kPi);
  GamefeelManager::GameFeel({std::cos(a), std::sin(a)});
  if (!onlyBlockEffects) sinceBlock = 0;
  Spawn();
  if (atPos) root.SetPosition(home);
}

void Block::DoBlock(eng::Object* toBlock, eng::Vec3 forward, eng::Vec3 hitPos) {
  sinceBlock = 0;
  Reflect(toBlock, forward, hitPos);
}

bool Block::TryBlockMe(eng::Object* toBlock, eng::Vec3 forward, eng::Vec3 hitPos) {
  // The time is compared directly because IsBlocking would also show the indicator. Unlike
  // DoBlock, this neither opens nor extends the window.
  if (sinceBlock >= 0.3f) return false;
  Reflect(toBlock, forward, hitPos);
  return true;
}

void Block::Reflect(eng::Object* toBlock, eng::Vec3 forward, eng::Vec3 hitPos) {
  if (!toBlock || toBlock->IsDestroyed()) return;
  // The shot may now hit the one who fired it, and not the blocker straight away again.
  if (auto* hit = toBlock->Get<ProjectileHit>()) {
    hit->RemoveOwnPlayerFromPlayersHit();
    hit->AddPlayerToHeld(health);
  }
  if (auto* move = toBlock->Get<MoveTransform>()) move->velocity = -move->velocity;
  if (auto* trail = toBlock->Get<RayCastTrail>()) trail->WasBlocked();
  if (eng::ParticleEffect* part = blockedPart.Get()) {
    eng::Transform& t = part->GetTransform();
    t.SetPosition(hitPos + GetTransform().Forward() * 5);
    t.LookAlong(-forward * 1.5f, {0, 0, 1});
    part->Play();
  }
  GamefeelManager::GameFeel(forward.xy());
  const SpawnedAttack* attack = toBlock->Get<SpawnedAttack>();
  // A spawned attack of this fighter's own is still turned round, but it does not count as a
  // blocked projectile for the listeners.
  if (attack && attack->spawner.Get() == data) return;
  BlockProjectileAction.Invoke(toBlock, forward, hitPos);
}

void Block::ResetCD(bool) {
  // Setting the flag by hand means Update finds nothing to recharge, so a reset raises no recharge
  // event.
  active = true;
  counter = Cooldown() + 1;
}

void Block::ShowStatusEffectBlock() {
  if (!data || data->AI) return;
  const float now = static_cast<float>(eng::Time::unscaledTime);
  // IsBlocking can be asked many times in a row, so the effect restarts at most once per 0.25 s of
  // unscaled time.
  if (now < lastStatusBlock + 0.25f) return;
  lastStatusBlock = now;
  RPCA_ShowStatusEffectBlock();
}

void Block::RPCA_ShowStatusEffectBlock() {
  if (statusBlockPart) statusBlockPart->Play();
}

void Block::Spawn() {
  const eng::Vec3 at = GetTransform().Position();
  for (const std::string& name : objectsToSpawn) GetWorld().Instantiate(name, at);
}

}  // namespace game
