// The track is drawn from the cosmetic random stream: which song plays never shifts the game.
#include "feel/MenuMusic.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Rng.h"
#include "progression/GameData.h"

namespace game {

// Awake secures an audio source, Start picks a clip, sets it looping and subscribes to the music
// setting, and OnDestroy drops that subscription. SetAudio touches only the mute flag, so the
// choice of track is never redone.
void MenuMusic::Awake() {
  if (!audioSource) audioSource = GetObject().GetOrAdd<eng::AudioSource>();
}

void MenuMusic::Start() {
  eng::AudioSource* source = audioSource.Get();
  if (source && !clips.empty()) {
    source->clip = clips[static_cast<size_t>(eng::Rng::Cosmetic().Range(0, static_cast<int>(clips.size())))];
    source->loop = true;
    source->Play();
  }
  SetAudio();
  musicSubscription = GameData::onMusicChanged.Add([this] { SetAudio(); }, this);
}

void MenuMusic::SetAudio() {
  if (eng::AudioSource* source = audioSource.Get()) source->SetMute(!GameData::Music());
}

void MenuMusic::OnDestroy() {
  // Zero means no subscription, so an object destroyed before Start ran removes nothing.
  if (musicSubscription != 0) GameData::onMusicChanged.Remove(musicSubscription);
  musicSubscription = 0;
}

}  // namespace game
