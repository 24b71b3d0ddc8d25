// A short-lived sound object played where a projectile lands: one clip for walls, one for fighters.
#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class AudioSource;
}

namespace game {

class BulletHitSound : public eng::Component {
 public:
  eng::Ref<eng::AudioSource> audioSource;
  eng::ClipRef hitWall;
  eng::ClipRef hitCharacter;

  // Honours the player's sound setting; the object removes itself once the clip is over.
  void PlaySound(bool wall);
};

}  // namespace game
