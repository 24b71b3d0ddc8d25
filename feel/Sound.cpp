// Sound effects through the persistent sound manager, gated by the player's sound setting.
#include "feel/Sound.h"

#include "feel/SoundManager.h"
#include "progression/GameData.h"

namespace game {

void Sound::Play(SoundData data) {
  if (!GameData::Sound()) return;
  SoundManager::Instance()->PlayOneShot(Clip(data));
}

eng::ClipRef Sound::Clip(SoundData data) {
  for (const SoundManager::SoundSource& entry : SoundManager::Instance()->soundList) {
    if (entry.data == data) return entry.clip;
  }
  return nullptr;
}

}  // namespace game
