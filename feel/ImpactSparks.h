// Sparks where a shot strikes: one pooled burst for walls and one for fighters, moved to the hit
// and fired there, so a hit costs no object and no allocation. Lives on the match object.
#pragma once
#include "common/SingletonBehavior.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace eng {
class ParticleEffect;
}

namespace game {

struct BurstLook;

class ImpactSparks : public SingletonBehavior<ImpactSparks> {
 public:
  eng::Ref<eng::ParticleEffect> wall, fighter;

  // Throws sparks out of the surface at `point`; nothing without sparks in the scene.
  static void Play(eng::Vec2 point, eng::Vec2 normal, bool onFighter);
  // A pooled one-shot burst as authored, waiting to be fired (the landing puffs use it too).
  static eng::ParticleEffect& MakeBurst(eng::Object& parent, const char* name, const BurstLook& look, int sortingLayer);

 protected:
  void Awake() override;
};

}  // namespace game
