/*
 * Plays the clip for what was hit and schedules its object's removal.
 */
#include "weapons/BulletHitSound.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "progression/GameData.h"

namespace game {

void BulletHitSound::PlaySound(bool wall) {
  const eng::ClipRef& clip = wall ? hitWall : hitCharacter;
  eng::AudioSource* source = audioSource.Get();
  if (source && clip && GameData::Sound()) source->PlayOneShot(clip);
  // Runs even when muted; a missing clip counts as 0, giving 0.1 seconds.
  GetWorld().Destroy(GetObject(), std::max(clip ? clip->Length() : 0.f, 0.1f));
}

}  // namespace game
