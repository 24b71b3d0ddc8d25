// The per-frame part of a fighter's card stats: attack speed product, time since it last dealt
// damage, and the two decaying slow components.
#include "fighter/CharacterStatModifiers.h"

#include <algorithm>

#include "common/TimeHandler.h"
#include "fighter/BaseCharacter.h"
#include "fighter/DealtDamageEffect.h"
#include "fighter/HealthHandler.h"
#include "fighter/PlayerVelocity.h"
#include "fighter/WasDealtDamageEffect.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/ParticleEffect.h"
#include "weapons/ForceMultiplier.h"

namespace game {

void CharacterStatModifiers::Start() { data = GetInParent<BaseCharacter>(); }

void CharacterStatModifiers::Update() {
  // A card's own record sits on no fighter and has nothing to decay.
  if (!data) return;
  const float dt = TimeHandler::DeltaTime();
  attackSpeedMultiplier = tasteOfBloodSpeed * rageSpeed;
  // Held at 100 outside play, so a fighter doesn't enter play looking as if it had just dealt
  // damage.
  sinceDealtDamage = data->isPlaying ? sinceDealtDamage + dt : 100.f;
  // The stronger of the two slows counts, not their sum. A full slow of 1 fades in about 3.3
  // seconds as slowSlow and in half a second as fastSlow.
  slow = std::max(slowSlow, fastSlow);
  if (slowSlow > 0) slowSlow = std::clamp(slowSlow - 0.3f * dt, 0.f, 1.f);
  if (fastSlow > 0) fastSlow = std::clamp(fastSlow - 2.f * dt, 0.f, 1.f);
}

// The length of the vector is the amount: damage (30, 40) with a life steal of 0.2 heals 10.
// Listeners of DealtDamageAction run before lastDamagedPlayer and sinceDealtDamage change, while
// the hooks in the list run after.
void CharacterStatModifiers::DealtDamage(eng::Vec2 damage, bool selfDamage, BaseCharacter* damagedPlayer) {
  if (!data) data = GetInParent<BaseCharacter>();
  if (lifeSteal != 0 && !selfDamage && data && data->healthHandler)
    data->healthHandler->Heal(damage.Length() * lifeSteal);
  DealtDamageAction.Invoke(damage, selfDamage);
  if (damagedPlayer && data) data->lastDamagedPlayer = damagedPlayer;
  if (!selfDamage) sinceDealtDamage = 0;
  for (const auto& e : dealtDamageEffects) {
    if (DealtDamageEffect* hook = e.Get()) hook->DealtDamage(damage, selfDamage, damagedPlayer);
  }
}

void CharacterStatModifiers::WasDealtDamage(eng::Vec2 damage, bool selfDamage) {
  WasDealtDamageAction.Invoke(damage, selfDamage);
  for (const auto& e : wasDealtDamageEffects) {
    if (WasDealtDamageEffect* hook = e.Get()) hook->WasDealtDamage(damage, selfDamage);
  }
}

void CharacterStatModifiers::RPCA_AddSlow(float slowToAdd, bool isFastSlow) {
  DoSlowDown(slowToAdd);
  float& component = isFastSlow ? fastSlow : slowSlow;
  // Raises the component to slowToAdd if it is lower and leaves a stronger slow alone. The inner
  // min keeps the lower bound from exceeding 1, which std::clamp requires.
  component = std::clamp(component, std::min(slowToAdd, 1.f), 1.f);
}

// With a slow of 0.3 in place, a new one of 0.5 gives d = 0.2: velocity and sinceGrounded drop to
// 80 % and 9 particles are emitted. A slow no stronger than the present one brakes nothing but
// still emits at least one particle.
void CharacterStatModifiers::DoSlowDown(float newSlow) {
  const float d = std::clamp(newSlow - slow, 0.f, 1.f);
  if (eng::ParticleEffect* fx = slowPart.Get())
    fx->Emit(static_cast<int>(std::clamp((newSlow * 0.1f + d * 0.7f) * 50.f, 1.f, 50.f)));
  if (!data) data = GetInParent<BaseCharacter>();
  if (!data) return;
  if (data->playerVel) data->playerVel->velocity *= 1 - d;
  data->sinceGrounded *= 1 - d;
}

// A root scale of 2 gives a push multiplier of 0.5, and a scale of 0 falls back to 1. Both hook
// lists are emptied first so that repeated calls add no duplicates. Don't call this from a damage
// hook: it would change the list being looped over.
void CharacterStatModifiers::WasUpdated() {
  if (!data) data = GetInParent<BaseCharacter>();
  if (data) {
    if (auto* force = data->GetObject().Root().Get<ForceMultiplier>()) {
      const float scale = data->GetObject().Root().GetTransform().LocalScale().x;
      force->multiplier = scale != 0 ? 1 / scale : 1;
    }
  }
  wasDealtDamageEffects.clear();
  dealtDamageEffects.clear();
  for (WasDealtDamageEffect* e : GetObject().GetAllInChildren<WasDealtDamageEffect>(true))
    wasDealtDamageEffects.emplace_back(e);
  for (DealtDamageEffect* e : GetObject().GetAllInChildren<DealtDamageEffect>(true)) dealtDamageEffects.emplace_back(e);
}

bool CharacterStatModifiers::SoundTransformScaleThresholdReached() const {
  return GetTransform().LocalScale().x > soundBigThreshold;
}

}  // namespace game
