// The burst of particles played at a hit or a death, and the respawn delay that brings the
// human back: it runs on the effect object, so it keeps going while the fighter is hidden.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace eng {
class ParticleEffect;
}

namespace game {

class DeathEffect : public eng::Component {
 public:
  std::vector<eng::ParticleEffect*> parts;                  // every effect below (own tree), filled when played
  std::vector<eng::Ref<eng::ParticleEffect>> partsToColor;  // take the fighter's colour
  float respawnTimeCurrent = 0;
  float respawnTime = 2.53f;
  // Seconds the effect object lives when it revives nobody (the burst has played out by then).
  float lifetime = 2;

  // `vel` points the bursts whose object name contains "ROT"; a `playerIDToRevive` of -1
  // means no respawn.
  void PlayDeath(eng::Vec2 vel, eng::Color color, int playerIDToRevive);
  // Begins the respawn delay for the human (the revive offer).
  void Revive();
  bool IsRespawnPending() const { return respawnPending; }

  // The four effect templates a fighter names by default: "ImpactEffect", "DeathEffect",
  // "DeathEffectPhoenix" and "ReviveEffect".
  static void RegisterTemplates();

 private:
  eng::Task RespawnSequence(int playerID);
  void BeginRespawn(int playerID);
  bool respawnPending = false;
};

}  // namespace game
