// The run's sound table (effect name to clip) and the audio source the effects play on; it
// survives scene loads.
#pragma once
#include <vector>

#include "common/DontDestroy.h"
#include "feel/Sound.h"

namespace eng {
class AudioSource;
}

namespace game {

class SoundManager : public DontDestroy<SoundManager> {
 public:
  struct SoundSource {
    Sound::SoundData data;
    eng::ClipRef clip;
  };
  std::vector<SoundSource> soundList;

  // Plays once over whatever is playing.
  void PlayOneShot(const eng::ClipRef& clip);
  // The table the game ships with: our synthesised sounds for the effects that have one.
  static std::vector<SoundSource> DefaultSoundList();

 protected:
  void Awake() override;

 private:
  eng::AudioSource* source = nullptr;  // on this object
};

}  // namespace game
