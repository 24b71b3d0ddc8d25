// Hit and death bursts, and the respawn delay of the human's fighter.
#include "fighter/DeathEffect.h"

#include "feel/EffectLook.h"
#include "feel/ImpactSparks.h"
#include "fighter/HealthHandler.h"
#include "fighter/Player.h"
#include "fighter/PlayerManager.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "platform/math/Curve.h"
#include "platform/render/Palette.h"
#include "platform/render/ParticleEffect.h"

namespace game {

void DeathEffect::PlayDeath(eng::Vec2 vel, eng::Color color, int playerIDToRevive) {
  // Slow hits still throw the burst clear of the body.
  if (vel.Length() < 30) vel = vel.Normalized() * 30;
  parts = GetObject().GetAllInChildren<eng::ParticleEffect>(true);
  for (eng::ParticleEffect* part : parts) {
    if (part->GetObject().name.find("ROT") != std::string::npos) part->GetTransform().LookAlong(eng::Vec3(vel));
  }
  for (const eng::Ref<eng::ParticleEffect>& part : partsToColor) {
    if (!part) continue;
    part->startColor = color;
  }
  // Played only now, so the first burst already flies the right way in the right colour.
  for (eng::ParticleEffect* part : parts) part->Play();
  if (playerIDToRevive != -1) {
    BeginRespawn(playerIDToRevive);
  } else {
    GetWorld().Destroy(GetObject(), lifetime);
  }
}

void DeathEffect::Revive() { BeginRespawn(0); }

void DeathEffect::BeginRespawn(int playerID) {
  respawnPending = true;
  StartTask(RespawnSequence(playerID));
}

eng::Task DeathEffect::RespawnSequence(int playerID) {
  eng::Log::Info("ID: " + std::to_string(playerID));
  while (respawnTimeCurrent < respawnTime) {
    respawnTimeCurrent += 0.1f;
    co_await eng::Seconds{0.1f};
  }
  respawnPending = false;
  if (PlayerManager* roster = PlayerManager::Instance();
      roster && playerID >= 0 && playerID < static_cast<int>(roster->players.size())) {
    Player* fighter = roster->players[static_cast<size_t>(playerID)].Get();
    // A fighter revived some other way meanwhile is back in the fight: no second revive
    // (it would refill a health bar mid-fight).
    if (fighter && fighter->healthHandler && (fighter->dead || fighter->healthHandler->isRespawning)) {
      fighter->healthHandler->Revive(false);
    }
  }
  GetWorld().Destroy(GetObject(), lifetime);
}

namespace {

constexpr int kDeathSortingLayer = 11;  // with the shots, over every fighter

// One burst of `count` dots; "ROT" in the name points it along the hit.
eng::ParticleEffect& Burst(eng::Object& root, const char* name, int count, float speed, float spread,
                           eng::FloatRange size) {
  eng::Object& child = root.GetWorld().CreateObject(name, &root.GetTransform());
  auto* fx = child.Add<eng::ParticleEffect>();
  fx->playOnEnable = false;
  fx->duration = 0.5f;
  fx->bursts = {{0, count}};
  fx->startSpeed = {speed * 0.5f, speed};
  fx->startLifetime = {0.35f, 0.7f};
  fx->startSize = size;
  fx->spreadDegrees = spread;
  fx->drag = 3;
  fx->gravity = {0, -6};
  fx->maxParticles = count;
  return *fx;
}

}  // namespace

void DeathEffect::RegisterTemplates() {
  eng::Templates::Register("ImpactEffect", [](eng::Object& root) {
    auto* effect = root.Add<DeathEffect>();
    effect->lifetime = 1;
    effect->partsToColor.emplace_back(&Burst(root, "SparksROT", 8, 7, 70, {0.08f, 0.16f}));
  });
  auto death = [](eng::Color ring) {
    return [ring](eng::Object& root) {
      auto* effect = root.Add<DeathEffect>();
      // Sizes and counts are authored with the other effects; the chunks take the fighter's colour.
      const EffectLook& look = EffectLook::Shared();
      eng::ParticleEffect& chunks = ImpactSparks::MakeBurst(root, "ChunksROT", look.deathChunks, kDeathSortingLayer);
      effect->partsToColor.emplace_back(&chunks);
      eng::ParticleEffect& puff = ImpactSparks::MakeBurst(root, "Puff", look.deathPuff, kDeathSortingLayer);
      puff.startColor = {ring, ring.WithAlpha(0.6f)};
      // Smoke swells as it fades, where the chunks stay crisp and shrink.
      puff.colorOverLifeEnd = eng::Color::White().WithAlpha(0);
      puff.sizeOverLife = eng::Curve({{0, 0.6f}, {1, 1.3f}});
      ImpactSparks::MakeBurst(root, "Flash", look.deathFlash, kDeathSortingLayer);
    };
  };
  eng::Templates::Register("DeathEffect", death(eng::Palette::UIText));
  eng::Templates::Register("DeathEffectPhoenix", death(eng::Palette::AccentYellow));
  eng::Templates::Register("ReviveEffect", [](eng::Object& root) { root.Add<DeathEffect>(); });
}

}  // namespace game
