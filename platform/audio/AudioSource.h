// A component that plays clips: one main track (Play/Stop, looping music or a sound bound to
// an object) plus any number of overlapping one-shots, each on its own mixer channel.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace eng {

// Whether a sound is still playing is decided by engine time (unscaled, since a device does
// not slow down with the time scale) and the clip's length, never by asking the device, so a
// silent headless run and a run with speakers answer IsPlaying() identically.
class AudioSource : public Component {
 public:
  ClipRef clip;
  float volume = 1;  // 0..1, read every frame so fades can write it directly
  bool loop = false;
  bool playOnAwake = false;

  // Restarts the main track from the beginning (and resumes a paused source).
  void Play();
  // Ends the main track and every one-shot.
  void Stop();
  // Holds every voice at its position; UnPause continues from there.
  void Pause();
  void UnPause();
  bool IsPaused() const { return paused; }
  // True while the main track or any one-shot is sounding (false while paused).
  bool IsPlaying() const;
  // Plays a clip once over whatever is playing; it ignores `loop` and is cut by Stop.
  void PlayOneShot(ClipRef oneShot, float volumeScale = 1);
  // A muted source keeps playing at volume 0, so unmuting resumes at the current point.
  void SetMute(bool on);
  bool Mute() const { return mute; }
  // Seconds into the main track (wrapped for a loop); 0 when it is not playing.
  float PlaybackTime() const;
  // Voices currently sounding: the main track plus overlapping one-shots.
  int VoiceCount() const;

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Voice {
    ClipRef clip;
    double startedAt = 0;  // engine seconds, shifted forward by pauses
    float volumeScale = 1;
    float appliedVolume = -1;  // last level sent to the channel
    bool loop = false;
    bool main = false;
    int channel = -1;  // -1: logical only (silent run, no free channel, silent clip)
    uint64_t id = 0;
  };

  double Now() const;
  bool Sounding(const Voice& v) const;
  float LevelOf(const Voice& v) const;
  void StartVoice(ClipRef voiceClip, float volumeScale, bool voiceLoop, bool main);
  void EndVoice(Voice& v);
  void StopMain();
  void Prune();
  void ApplyLevels();

  PooledVector<Voice> voices;  // a hit makes a sound object and a voice
  double pausedAt = 0;
  bool paused = false;
  bool mute = false;
  bool playRequested = false;  // Play ran since enable, so Start must not play-on-awake again
};

}  // namespace eng
