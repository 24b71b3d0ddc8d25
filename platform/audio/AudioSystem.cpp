// The mixer's lifetime and the channel table behind every audio source.
#include "platform/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/MutedStderr.h"

namespace eng {
namespace {

// Opens and closes the SDL mixer and hands its channels out to voices, stamping each channel with
// the id of the voice it got. Init sets deviceOpen last, once channelOwner is sized, and the voice
// calls depend on that flag, so without a device they leave the mixer alone while StartVoice still
// issues ids. The most recently constructed system is the one Current returns.
AudioSystem* current = nullptr;

// Adding 0.5 rounds to the nearest step: 0.7 of 128 is 89.6, which becomes 90 rather than 89.
int ToMixVolume(float volume) { return int(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

AudioSystem::AudioSystem() { current = this; }

AudioSystem::~AudioSystem() {
  Shutdown();
  // A newer system may have registered itself since; clearing the pointer then would hide it.
  if (current == this) current = nullptr;
}

AudioSystem* AudioSystem::Current() { return current; }

bool AudioSystem::Init(bool silent) {
  if (initialised) Shutdown();
  initialised = true;
  if (silent) return true;
  // The drivers SDL tries in turn print their own failures (eight ALSA lines on a machine with no
  // sound card); one line of ours says what it means for the run.
  bool opened = false;
  {
    MutedStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      Mix_Init(MIX_INIT_OGG);
      opened = Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
      if (!opened) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
      }
    }
  }
  if (!opened) {
    Log::Warn("no audio device; running silent");
    return true;
  }
  Mix_AllocateChannels(kChannels);
  Mix_MasterVolume(ToMixVolume(masterVolume));
  channelOwner.assign(kChannels, 0);
  deviceOpen = true;
  return true;
}

void AudioSystem::Shutdown() {
  if (deviceOpen) {
    // Playback halts before the clips' chunks are released, and both happen while the mixer is
    // still open.
    Mix_HaltChannel(-1);
    AudioClip::ReleaseAllChunks();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  deviceOpen = false;
  initialised = false;
  channelOwner.clear();
}

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume = std::clamp(volume, 0.f, 1.f);
  if (deviceOpen) Mix_MasterVolume(ToMixVolume(masterVolume));
}

int AudioSystem::BusyChannelCount() const { return deviceOpen ? Mix_Playing(-1) : 0; }

int AudioSystem::StartVoice(AudioClip& clip, bool loop, float volume, uint64_t& voiceId) {
  // Ids start at 1, so 0 in channelOwner can mean that no voice holds the channel.
  voiceId = nextVoiceId++;
  if (!deviceOpen) return -1;
  Mix_Chunk* chunk = clip.Chunk();
  if (!chunk) return -1;
  // Pick the channel ourselves so its volume is set before the first sample is mixed.
  for (int ch = 0; ch < kChannels; ++ch) {
    // A paused channel still counts as playing, so a paused voice keeps its channel.
    if (Mix_Playing(ch)) continue;
    Mix_Volume(ch, ToMixVolume(volume));
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) != ch) return -1;
    channelOwner[ch] = voiceId;
    return ch;
  }
  // Every channel is busy: this sound stays logical only; rare enough not to need stealing.
  return -1;
}

bool AudioSystem::OwnsChannel(int channel, uint64_t voiceId) const {
  // A clip that ends by itself leaves its stamp until the channel is reused. If voice 9 then takes
  // channel 3 from voice 7, StopVoice(3, 7) does nothing.
  return deviceOpen && channel >= 0 && channel < int(channelOwner.size()) && channelOwner[channel] == voiceId;
}

void AudioSystem::StopVoice(int channel, uint64_t voiceId) {
  if (!OwnsChannel(channel, voiceId)) return;
  Mix_HaltChannel(channel);
  channelOwner[channel] = 0;
}

void AudioSystem::PauseVoice(int channel, uint64_t voiceId, bool paused) {
  if (!OwnsChannel(channel, voiceId)) return;
  if (paused) {
    Mix_Pause(channel);
  } else {
    Mix_Resume(channel);
  }
}

void AudioSystem::SetVoiceVolume(int channel, uint64_t voiceId, float volume) {
  if (OwnsChannel(channel, voiceId)) Mix_Volume(channel, ToMixVolume(volume));
}

}  // namespace eng
