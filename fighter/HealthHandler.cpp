// The damage pipeline, deaths and revives of one fighter.
#include "fighter/HealthHandler.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "common/TimeHandler.h"
#include "feel/GamefeelManager.h"
#include "feel/Sound.h"
#include "fighter/BaseCharacter.h"
#include "fighter/Block.h"
#include "fighter/CharacterSkinHandler.h"
#include "fighter/CharacterStatModifiers.h"
#include "fighter/CharacterStats.h"
#include "fighter/DamageOverTime.h"
#include "fighter/DeathEffect.h"
#include "fighter/FighterTuning.h"
#include "fighter/Holding.h"
#include "fighter/Player.h"
#include "fighter/PlayerCollision.h"
#include "fighter/PlayerManager.h"
#include "fighter/PlayerMovement.h"
#include "fighter/PlayerVelocity.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Rng.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "platform/render/ParticleEffect.h"
#include "progression/DailyMission.h"
#include "progression/GameFollowData.h"
#include "weapons/ForceMultiplier.h"

namespace game {

namespace {

constexpr int kHumanID = 0;
// Pool positions of the missions counted here.
constexpr int kDealDamageMission = 6;
constexpr int kTakeDamageMission = 9;
constexpr int kMedicOffHand = 4;

int PlayerIdOf(const BaseCharacter* c) {
  const Player* p = c ? c->GetPlayer() : nullptr;
  return p ? p->playerID : -1;
}

// Shortest text that reads back as the same float ("12.5", "100").
std::string FloatText(float v) {
  char buf[32];
  auto res = eng::ToChars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

}  // namespace

void HealthHandler::Awake() { Resolve(); }

void HealthHandler::Resolve() {
  // Siblings may be added after this component when a fighter is put together by hand.
  if (!data) data = Get<BaseCharacter>();
  if (!stats) stats = Get<CharacterStatModifiers>();
  if (!dot) dot = Get<DamageOverTime>();
}

CharacterStats* HealthHandler::Stats() const { return BaseCharacter::Stats(); }

// --- damage ---------------------------------------------------------------------------------

void HealthHandler::CallTakeDamage(eng::Vec2 damage, float damageAmount, eng::Vec2, eng::Object*,
                                   BaseCharacter* damagingPlayer, bool) {
  TakeDamage(damage, damageAmount, damagingPlayer);
}

void HealthHandler::TakeDamage(eng::Vec2, float, eng::Vec2, eng::Object*, BaseCharacter*, bool, bool) {}

void HealthHandler::TakeDamage(eng::Vec2, float, eng::Vec2, eng::Color, eng::Object*, BaseCharacter*, bool, bool) {}

void HealthHandler::TakeDamage(eng::Vec2 damage, float dmg, BaseCharacter* damagingPlayer) {
  Resolve();
  if (!data || IsImmune()) return;
  // A hidden fighter (dead, or waiting for its respawn) is out of the fight.
  if (data->dead || isRespawning) return;

  const int victimID = PlayerIdOf(data);
  CharacterStats* characterStats = Stats();
  eng::Rng& rng = eng::Rng::Global();
  if (victimID == kHumanID && characterStats) {
    const float avoid = characterStats->TalentAvoid();
    if (avoid > 0 && rng.Value() <= avoid) return;
  }

  PlayEffect(impactEffect, damage, -1);

  float d = dmg;
  if (characterStats && damagingPlayer) {
    const float talentDefense = victimID == kHumanID ? characterStats->TalentDefense() : 0.f;
    d = characterStats->GetDamageTaken(dmg, talentDefense, 0, damagingPlayer->level, data->level);
  }
  // A negative amount (a defence talent above 1, a negative weapon damage) must never heal.
  d = std::max(0.f, d);

  bool critical = false;
  if (characterStats) {
    const float crit = characterStats->TalentCritical();
    if (crit > 0 && rng.Value() <= crit) {
      d *= FighterTuning::Shared().criticalMultiplier;
      critical = true;
    }
  }

  damageNumberAction.Invoke(d, GetTransform().Position(), critical, data);

  const float before = data->health;
  data->health -= d;
  onHealthChange.Invoke();
  if (before > 0) healthLostAction.Invoke(*data, damagingPlayer, std::min(d, before));

  if (damagingPlayer && damagingPlayer != data) {
    const int amount = static_cast<int>(d);
    if (!damagingPlayer->AI) {
      DailyMission::AddProgress(kDealDamageMission, amount);
    } else if (victimID == kHumanID) {
      // Only what the computer fighters deal to the player counts, not their hits on each other.
      DailyMission::AddProgress(kTakeDamageMission, amount);
    }
    if (damagingPlayer->stats) damagingPlayer->stats->DealtDamage(damage, false, data);
    if (HealthHandler* attacker = damagingPlayer->healthHandler; attacker && attacker->vampireMultiplier > 0) {
      attacker->Heal(d * attacker->vampireMultiplier);
    }
  }

  if (data->health <= 0) {
    if (stats && stats->remainingRespawns > 0 && victimID == kHumanID) {
      DiePhoenix(damage);
      return;
    }
    data->health = 0;
    Die(damage, damagingPlayer);
  }
}

// --- deaths ---------------------------------------------------------------------------------

bool HealthHandler::RosterHolds() const {
  PlayerManager* roster = PlayerManager::Instance();
  if (!roster || !data) return false;
  return std::any_of(roster->players.begin(), roster->players.end(),
                     [this](const eng::Ref<Player>& p) { return p.Get() == data; });
}

void HealthHandler::Die(eng::Vec2 deathDirection, BaseCharacter* damagingPlayer) {
  Resolve();
  if (!data || !data->isPlaying || data->dead || isRespawning) return;
  if (TimeHandler* clock = TimeHandler::Instance()) clock->DoSlowDown();
  data->dead = true;

  // The roster keeps every fighter for the whole match, so only a fighter it does not hold
  // may be destroyed; the outcome runs either way, or the round could never end.
  if (destroyOnDeath && !RosterHolds()) {
    eng::Object& root = data->GetObject();
    RunDeathOutcome(damagingPlayer);
    GetWorld().Destroy(root);
    return;
  }

  PlayEffect(deathEffect, deathDirection, -1);
  HideFighter();
  GamefeelManager::GameFeel(deathDirection.Normalized() * 3);
  Sound::Play(Sound::SoundData::Death);
  RunDeathOutcome(damagingPlayer);
}

void HealthHandler::RunDeathOutcome(BaseCharacter* damagingPlayer) { deathAction.Invoke(*data, damagingPlayer); }

void HealthHandler::DiePhoenix(eng::Vec2 deathDirection) {
  Resolve();
  if (!data || !data->isPlaying || data->dead || isRespawning) return;
  if (TimeHandler* clock = TimeHandler::Instance()) clock->DoSlowDown();
  if (stats) stats->remainingRespawns -= 1;
  isRespawning = true;
  if (destroyOnDeath && !RosterHolds()) {
    // Nothing would be left to respawn.
    GetWorld().Destroy(data->GetObject());
    return;
  }
  PlayEffect(deathEffectPhoenix, deathDirection, PlayerIdOf(data));
  HideFighter();
  GamefeelManager::GameFeel(deathDirection.Normalized() * 3);
  Sound::Play(Sound::SoundData::Death);
}

void HealthHandler::HideFighter() {
  if (data->holding) data->holding->SetActive(false);
  data->GetObject().SetActive(false);
}

void HealthHandler::PlayEffect(const std::string& templateName, eng::Vec2 direction, int playerIDToRevive) {
  if (templateName.empty() || !eng::Templates::Has(templateName)) return;
  eng::Transform& t = GetTransform();
  eng::Object& effect = GetWorld().Instantiate(templateName, t.Position(), t.Rotation());
  DeathEffect* burst = effect.Get<DeathEffect>();
  if (!burst) return;
  const eng::Color color = data && data->skinHandler ? data->skinHandler->ColorForSetup() : eng::Color::White();
  burst->PlayDeath(direction, color, playerIDToRevive);
}

bool HealthHandler::IsCharacterDead() const { return data && data->health <= 0; }

// --- revive ---------------------------------------------------------------------------------

void HealthHandler::Revive(bool isFullRevive) {
  Resolve();
  if (!data) return;
  SetImmunity(ImmunitySource::Revive, true);
  reviveAction.Invoke();

  flyingFor = 0;
  if (isFullRevive && stats) stats->remainingRespawns = stats->respawns;
  isRespawning = false;

  data->health = data->maxHealth;
  onHealthChange.Invoke();

  if (data->playerVel) {
    data->playerVel->velocity = {};
    data->playerVel->angularVelocity = 0;
  }
  data->stunTime = 0;

  if (data->block) data->block->ResetCD(false);
  if (auto* collision = Get<PlayerCollision>()) collision->ignoreWallFor = 5;

  data->GetObject().SetActive(true);
  if (data->holding) data->holding->SetActive(true);

  // An ice storm's own sequence ends with the hidden fighter and would leave the slow behind.
  if (data->movement) data->movement->slowAmount = 1;

  // Restarted, so a second revive gives a full window of its own.
  StopTask(protectionTask);
  protectionTask = StartTask(ProtectionSequence());

  data->dead = false;
  if (stats) {
    stats->slow = 0;
    stats->slowSlow = 0;
    stats->fastSlow = 0;
  }
  if (data->block) data->block->sinceBlock = std::numeric_limits<float>::infinity();
}

eng::Task HealthHandler::ProtectionSequence() {
  // Real time: neither the death slow motion nor a pause stretches the window.
  co_await eng::RealSeconds{FighterTuning::Shared().reviveProtectionSeconds};
  delayedReviveAction.Invoke();
  SetImmunity(ImmunitySource::Revive, false);
}

void HealthHandler::CallRevive() {
  if (reviveEffect.empty() || !eng::Templates::Has(reviveEffect)) return;
  eng::Transform& t = GetTransform();
  eng::Object& effect = GetWorld().Instantiate(reviveEffect, t.Position(), t.Rotation());
  if (DeathEffect* delay = effect.Get<DeathEffect>()) delay->Revive();
}

// --- heal -----------------------------------------------------------------------------------

void HealthHandler::Heal(float healAmount) {
  eng::Log::Info("Call Heal");
  HealBy(healAmount, true);
}

void HealthHandler::HealBy(float healAmount, bool logHeal) {
  Resolve();
  if (!data || !(healAmount > 0) || data->health >= data->maxHealth) return;
  // Life steal from a shot still in flight must not lift a hidden fighter's health.
  if (data->dead || isRespawning) return;
  if (logHeal) eng::Log::Info("Character Heal: " + FloatText(healAmount));
  data->health = std::min(data->health + healAmount, data->maxHealth);
  if (healPart) healPart->Emit(static_cast<int>(std::clamp(healAmount * 0.2f, 1.f, 10.f)));
  onHealthChange.Invoke();
}

void HealthHandler::Update() {
  const float dt = TimeHandler::DeltaTime();
  flyingFor -= dt;
  // Quietly: two log lines every frame would flood the log for as long as the card lasts.
  if (regeneration > 0 && dt > 0) HealBy(regeneration * dt, false);
}

// --- pushes ---------------------------------------------------------------------------------

void HealthHandler::CallTakeForce(eng::Vec2 force, eng::ForceMode2D forceMode, bool forceIgnoreMass, bool ignoreBlock,
                                  float setFlying) {
  Resolve();
  if (!data || !data->isPlaying) return;
  if (data->block && data->block->IsBlocking() && !ignoreBlock) return;
  TakeForce(force, forceMode, forceIgnoreMass, ignoreBlock, setFlying);
}

void HealthHandler::TakeForce(eng::Vec2 force, eng::ForceMode2D forceMode, bool forceIgnoreMass, bool ignoreBlock,
                              float setFlying) {
  Resolve();
  if (!data || !data->isPlaying || !data->playerVel || !data->playerVel->simulated) return;
  const bool blocking = data->block && data->block->IsBlocking();
  if (blocking && !ignoreBlock) return;
  if (!blocking && setFlying > 0.25f && setFlying > flyingFor) flyingFor = setFlying;

  PlayerVelocity& body = *data->playerVel;
  // A bigger fighter (cards keep the factor at 1 / its size) is pushed less far.
  if (const ForceMultiplier* fm = data->GetObject().Get<ForceMultiplier>()) force = force * fm->multiplier;
  body.AddForce(force, forceMode);
  body.Reel(force, forceMode);

  // A strong upward push makes the air time negative, which the growing gravity turns into a
  // short upward float.
  float y = std::min(force.y, 500.f);
  if (forceIgnoreMass) y = y * body.mass / 100;
  if (y > 0) {
    if (!forceIgnoreMass) y /= body.mass / 100;
    if (forceMode == eng::ForceMode2D::Force) y *= 0.003f;
    data->sinceGrounded += y * -0.005f;
  }
  data->sinceGrounded = std::clamp(data->sinceGrounded, -0.5f, 100.f);
}

// --- off-hand effects -----------------------------------------------------------------------

void HealthHandler::Block() {
  if (statusBlockPart) statusBlockPart->Play();
  // A second use restarts the window rather than letting the first one's end cut it short.
  StopTask(blockTask);
  blockTask = StartTask(BlockProtectionSequence());
}

eng::Task HealthHandler::BlockProtectionSequence() {
  SetImmunity(ImmunitySource::Block, true);
  co_await eng::Seconds{FighterTuning::Shared().blockProtectionSeconds};
  SetImmunity(ImmunitySource::Block, false);
}

void HealthHandler::IceStorm() {
  Resolve();
  PlayerManager* roster = PlayerManager::Instance();
  if (!roster || !data) return;
  if (PlayerIdOf(data) != kHumanID) {
    if (Player* human = roster->GetPlayerWithID(kHumanID)) human->IceStorm();
    return;
  }
  for (Player* opponent : roster->GetPlayersNotInID(kHumanID, false)) opponent->IceStorm();
}

void HealthHandler::Medic() {
  Resolve();
  if (!data) return;
  if (healPart) healPart->Play();
  // The human's stored level of the medic decides the share, whoever casts it.
  int level = 1;
  if (GameFollowData* follow = GameFollowData::Instance();
      follow && static_cast<int>(follow->offHandList.size()) > kMedicOffHand) {
    level = follow->offHandList[kMedicOffHand].ItemLevel();
  }
  const FighterTuning& tuning = FighterTuning::Shared();
  const float share = tuning.medicBaseShare + static_cast<float>(level - 1) * tuning.medicSharePerLevel;
  const float before = data->health;
  data->health = std::min(data->health + data->maxHealth * share, data->maxHealth);
  // The number shows what was restored, "+0" at full health: the player sees the press land and
  // learns it was spent for nothing, rather than seeing no answer or a heal that did not happen.
  healNumberAction.Invoke(data->health - before, GetTransform().Position());
}

// --- immunity -------------------------------------------------------------------------------

void HealthHandler::SetImmunity(ImmunitySource source, bool on) {
  const uint8_t bit = static_cast<uint8_t>(1u << static_cast<unsigned>(source));
  immunity = on ? static_cast<uint8_t>(immunity | bit) : static_cast<uint8_t>(immunity & ~bit);
}

bool HealthHandler::HasImmunity(ImmunitySource source) const {
  return (immunity >> static_cast<unsigned>(source)) & 1u;
}

bool HealthHandler::IsImmune() const { return !canTakeDamage || immunity != 0; }

std::string HealthHandler::ImmunitySources() const {
  std::string out;
  auto add = [&out](const char* name) {
    if (!out.empty()) out += '+';
    out += name;
  };
  if (!canTakeDamage) add("roster");
  if (HasImmunity(ImmunitySource::Revive)) add("revive");
  if (HasImmunity(ImmunitySource::Block)) add("block");
  return out.empty() ? "none" : out;
}

void HealthHandler::OnDisable() {
  // Hiding the fighter ends the windows' sequences, so their ends would never come.
  SetImmunity(ImmunitySource::Revive, false);
  SetImmunity(ImmunitySource::Block, false);
}

}  // namespace game
