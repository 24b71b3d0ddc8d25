// The effects table and its one-shot source.
#include "feel/SoundManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"

namespace game {

// The base call comes first, and if it leaves this component destroyed, no source is added and no
// table is filled.
void SoundManager::Awake() {
  DontDestroy<SoundManager>::Awake();
  if (IsDestroyed()) return;
  source = GetObject().GetOrAdd<eng::AudioSource>();
  // A list filled before this point is kept whole, with no defaults merged in, so an effect it
  // lacks gets a null clip from Sound::Clip.
  if (soundList.empty()) soundList = DefaultSoundList();
}

// A null clip, which Sound::Clip returns for an effect with no entry, is ignored, as is a call
// made before Awake has set the source.
void SoundManager::PlayOneShot(const eng::ClipRef& clip) {
  if (clip && source) source->PlayOneShot(clip);
}

// Sound::Clip returns the first match, so the order of rows is free, but a second row for the same
// effect would not be reached.
std::vector<SoundManager::SoundSource> SoundManager::DefaultSoundList() {
  using D = Sound::SoundData;
  // Every effect has a synthesised sound of its own (tools/gen_sounds.cpp).
  return {
      {D::Jump, eng::Assets("sounds/jump")},
      {D::OffHandBlock, eng::Assets("sounds/offhand_block")},
      {D::OffHandBombard, eng::Assets("sounds/offhand_bombard")},
      {D::OffHandIceStorm, eng::Assets("sounds/offhand_icestorm")},
      {D::OffHandRing, eng::Assets("sounds/offhand_ring")},
      {D::OffHandMedic, eng::Assets("sounds/offhand_medic")},
      {D::ButtonClick, eng::Assets("sounds/click")},
      {D::CardSelected, eng::Assets("sounds/card_selected")},
      {D::DiamondPurchase, eng::Assets("sounds/diamond_purchase")},
      {D::GoldPurchase, eng::Assets("sounds/gold_purchase")},
      {D::Upgrade, eng::Assets("sounds/upgrade")},
      {D::Land, eng::Assets("sounds/land")},
      {D::Death, eng::Assets("sounds/death")},
      {D::Coin, eng::Assets("sounds/coin")},
      {D::WheelTick, eng::Assets("sounds/wheel_tick")},
      {D::LevelUp, eng::Assets("sounds/level_up")},
      {D::Denied, eng::Assets("sounds/denied")},
  };
}

}  // namespace game
