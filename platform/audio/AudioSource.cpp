// Voices of an audio source: their logical clock, their mixer channels and their levels.
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Time.h"

namespace eng {

double AudioSource::Now() const { return paused ? pausedAt : Time::unscaledTime; }

bool AudioSource::Sounding(const Voice& v) const { return v.loop || Now() - v.startedAt < double(v.clip->Length()); }

float AudioSource::LevelOf(const Voice& v) const {
  return mute ? 0.f : std::clamp(volume, 0.f, 1.f) * std::max(v.volumeScale, 0.f);
}

void AudioSource::Play() {
  playRequested = true;
  if (paused) UnPause();
  StopMain();
  if (clip) StartVoice(clip, 1, loop, true);
}

void AudioSource::Stop() {
  for (Voice& v : voices) EndVoice(v);
  voices.clear();
  paused = false;
}

void AudioSource::Pause() {
  if (paused) return;
  pausedAt = Time::unscaledTime;
  paused = true;
  if (AudioSystem* audio = AudioSystem::Current()) {
    for (Voice& v : voices) audio->PauseVoice(v.channel, v.id, true);
  }
}

void AudioSource::UnPause() {
  if (!paused) return;
  const double held = Time::unscaledTime - pausedAt;
  paused = false;
  AudioSystem* audio = AudioSystem::Current();
  for (Voice& v : voices) {
    v.startedAt += held;
    if (audio) audio->PauseVoice(v.channel, v.id, false);
  }
}

bool AudioSource::IsPlaying() const {
  if (paused) return false;
  return std::any_of(voices.begin(), voices.end(), [&](const Voice& v) { return Sounding(v); });
}

void AudioSource::PlayOneShot(ClipRef oneShot, float volumeScale) {
  if (oneShot) StartVoice(std::move(oneShot), volumeScale, false, false);
}

void AudioSource::SetMute(bool on) {
  mute = on;
  ApplyLevels();
}

float AudioSource::PlaybackTime() const {
  for (const Voice& v : voices) {
    if (!v.main || !Sounding(v)) continue;
    const double elapsed = Now() - v.startedAt;
    const double length = v.clip->Length();
    return float(v.loop && length > 0 ? std::fmod(elapsed, length) : elapsed);
  }
  return 0;
}

int AudioSource::VoiceCount() const {
  return int(std::count_if(voices.begin(), voices.end(), [&](const Voice& v) { return Sounding(v); }));
}

void AudioSource::OnEnable() {
  playRequested = false;
  if (playOnAwake && clip) Play();
}

// Fields are usually set after Add<AudioSource>() has already run OnEnable, so a source
// created that way starts its play-on-awake clip here instead, before its first frame.
void AudioSource::Start() {
  if (playOnAwake && clip && !playRequested) Play();
}

void AudioSource::Update() {
  Prune();
  ApplyLevels();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::StartVoice(ClipRef voiceClip, float volumeScale, bool voiceLoop, bool main) {
  Prune();
  Voice v;
  v.clip = std::move(voiceClip);
  v.startedAt = Now();
  v.volumeScale = volumeScale;
  v.loop = voiceLoop;
  v.main = main;
  v.appliedVolume = LevelOf(v);
  if (AudioSystem* audio = AudioSystem::Current()) {
    v.channel = audio->StartVoice(*v.clip, v.loop, v.appliedVolume, v.id);
    // Started during a pause: it waits with the rest and begins on UnPause.
    if (paused) audio->PauseVoice(v.channel, v.id, true);
  }
  voices.push_back(std::move(v));
}

void AudioSource::EndVoice(Voice& v) {
  if (AudioSystem* audio = AudioSystem::Current()) audio->StopVoice(v.channel, v.id);
  v.channel = -1;
}

void AudioSource::StopMain() {
  for (Voice& v : voices) {
    if (v.main) EndVoice(v);
  }
  std::erase_if(voices, [](const Voice& v) { return v.main; });
}

void AudioSource::Prune() {
  // An ended voice's channel has already fallen silent on its own (or been handed to
  // another source), so it is only forgotten here, not halted.
  std::erase_if(voices, [&](const Voice& v) { return !Sounding(v); });
}

void AudioSource::ApplyLevels() {
  AudioSystem* audio = AudioSystem::Current();
  if (!audio) return;
  for (Voice& v : voices) {
    const float level = LevelOf(v);
    if (level == v.appliedVolume) continue;
    v.appliedVolume = level;
    audio->SetVoiceVolume(v.channel, v.id, level);
  }
}

}  // namespace eng
