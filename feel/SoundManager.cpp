// The effects table and its one-shot source.
#include "feel/SoundManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"

namespace game {

void SoundManager::Awake() {
  DontDestroy<SoundManager>::Awake();
  if (IsDestroyed()) return;
  source = GetObject().GetOrAdd<eng::AudioSource>();
  if (soundList.empty()) soundList = DefaultSoundList();
}

void SoundManager::PlayOneShot(const eng::ClipRef& clip) {
  if (clip && source) source->PlayOneShot(clip);
}

std::vector<SoundManager::SoundSource> SoundManager::DefaultSoundList() {
  using D = Sound::SoundData;
  // Until each effect has a sound of its own, the nearest synthesised one stands in.
  return {
      {D::Jump, eng::Assets("sounds/jump")},
      {D::OffHandBlock, eng::Assets("sounds/hit")},
      {D::OffHandBombard, eng::Assets("sounds/explosion")},
      {D::OffHandIceStorm, eng::Assets("sounds/hit")},
      {D::OffHandRing, eng::Assets("sounds/shot")},
      {D::OffHandMedic, eng::Assets("sounds/coin")},
      {D::ButtonClick, eng::Assets("sounds/click")},
      {D::CardSelected, eng::Assets("sounds/coin")},
      {D::DiamondPurchase, eng::Assets("sounds/coin")},
      {D::GoldPurchase, eng::Assets("sounds/coin")},
      {D::Upgrade, eng::Assets("sounds/coin")},
  };
}

}  // namespace game
