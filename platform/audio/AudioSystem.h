// The sound device of the run: opens the mixer (or runs without one), owns the channel table
// that audio sources play on, and the master volume.
#pragma once
#include <cstdint>
#include <vector>

namespace eng {

class AudioClip;

class AudioSystem {
 public:
  // Enough for a burst of overlapping shots, hits and UI ticks on top of the music.
  static constexpr int kChannels = 32;
  static constexpr int kFrequency = 44100;

  AudioSystem();
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The audio system of this run, or null before one exists; sources without one play
  // silently (logically) so headless worlds need no set-up.
  static AudioSystem* Current();

  // silent: no device at all (headless runs, tests, CI). Without silent, a machine whose device
  // cannot be opened logs one line and continues silently; Init never fails the run.
  bool Init(bool silent);
  void Shutdown();
  // True while a real mixer is open; false when silent or after a failed open.
  bool HasDevice() const { return deviceOpen; }

  void SetMasterVolume(float volume);  // 0..1
  float MasterVolume() const { return masterVolume; }

  // Channels actually sounding on the device (always 0 without one); for diagnostics.
  int BusyChannelCount() const;

 private:
  friend class AudioSource;

  // Channel operations for sources. A voice id is stamped on the channel it got, so a source
  // whose clip ended long ago never halts or re-levels a channel that another source now uses.
  // Returns the channel, or -1 when nothing sounds (silent, no free channel, no data).
  int StartVoice(AudioClip& clip, bool loop, float volume, uint64_t& voiceId);
  void StopVoice(int channel, uint64_t voiceId);
  void PauseVoice(int channel, uint64_t voiceId, bool paused);
  void SetVoiceVolume(int channel, uint64_t voiceId, float volume);
  bool OwnsChannel(int channel, uint64_t voiceId) const;

  bool deviceOpen = false;
  bool initialised = false;
  float masterVolume = 1;
  uint64_t nextVoiceId = 1;
  std::vector<uint64_t> channelOwner;
};

}  // namespace eng
