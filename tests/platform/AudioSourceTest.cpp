// Audio sources on engine time in a silent run (what tests and CI see), and on the dummy
// device, where each voice must hold a mixer channel of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace eng {
namespace {

// A quiet 440 Hz tone of an exact length, as 16-bit mono 44.1 kHz PCM.
std::string WriteTone(const std::string& name, double seconds) {
  const std::string path =
      (std::filesystem::path(::testing::TempDir()) / (std::to_string(::getpid()) + "-" + name)).string();
  const uint32_t frames = uint32_t(std::lround(seconds * 44100));
  std::vector<int16_t> pcm(frames);
  for (uint32_t i = 0; i < frames; ++i) pcm[i] = int16_t(2000 * std::sin(2 * 3.14159265 * 440 * i / 44100.0));
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + frames * 2);
  out.write("WAVEfmt ", 8);
  u32(16), u16(1), u16(1), u32(44100), u32(88200), u16(2), u16(16);
  out.write("data", 4);
  u32(frames * 2);
  out.write(reinterpret_cast<const char*>(pcm.data()), std::streamsize(pcm.size() * 2));
  return path;
}

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    audio.Init(true);
    halfSecond = AudioClip::Load(WriteTone("half_second.wav", 0.5));
    object = &world.CreateObject("speaker");
    source = object->Add<AudioSource>();
    source->clip = halfSecond;
  }
  void RunUntil(double seconds) {
    while (Time::unscaledTime + 1e-9 < seconds) world.RunFrame(1.f / 60, Time::unscaledTime);
  }

  AudioSystem audio;  // declared first so it outlives the world's sources
  World world;
  ClipRef halfSecond;
  Object* object = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayLastsTheClipLengthOnEngineTime) {
  ASSERT_NEAR(halfSecond->Length(), 0.5f, 1e-4f);
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  RunUntil(0.45);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->PlaybackTime(), 0.45f, 0.02f);
  RunUntil(0.55);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->VoiceCount(), 0);

  source->clip = nullptr;
  source->Play();  // nothing to play is not an error
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndWrapsUntilStopped) {
  source->loop = true;
  source->Play();
  RunUntil(1.3);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->PlaybackTime(), 0.3f, 0.02f);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->PlaybackTime(), 0);
}

TEST_F(AudioSourceTest, MutedTrackKeepsPlayingAndItsPosition) {
  source->loop = true;
  source->Play();
  RunUntil(0.2);
  source->SetMute(true);
  EXPECT_TRUE(source->Mute());
  RunUntil(1.1);
  EXPECT_TRUE(source->IsPlaying());
  const float position = source->PlaybackTime();
  EXPECT_NEAR(position, 0.1f, 0.02f);
  source->SetMute(false);
  EXPECT_EQ(source->PlaybackTime(), position);  // unmuting resumes, it does not restart
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEachEndsOnItsOwn) {
  source->PlayOneShot(halfSecond);
  RunUntil(0.2);
  source->PlayOneShot(halfSecond, 0.5f);
  RunUntil(0.3);
  source->PlayOneShot(halfSecond);
  EXPECT_EQ(source->VoiceCount(), 3);
  RunUntil(0.55);
  EXPECT_EQ(source->VoiceCount(), 2);
  RunUntil(0.75);
  EXPECT_EQ(source->VoiceCount(), 1);
  EXPECT_TRUE(source->IsPlaying());

  // Restarting the main track leaves one-shots alone; Stop cuts everything.
  source->Play();
  source->Play();
  EXPECT_EQ(source->VoiceCount(), 2);
  source->Stop();
  EXPECT_EQ(source->VoiceCount(), 0);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePosition) {
  source->Play();
  RunUntil(0.2);
  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(source->IsPaused());
  RunUntil(1.2);
  source->UnPause();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->PlaybackTime(), 0.2f, 0.02f);
  RunUntil(1.45);
  EXPECT_TRUE(source->IsPlaying());
  RunUntil(1.55);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStops) {
  source->loop = true;
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->IsPlaying());
  source->SetEnabled(true);
  EXPECT_FALSE(source->IsPlaying());  // not play-on-awake: stays stopped

  source->Play();
  world.Destroy(*object);
  EXPECT_FALSE(source->IsPlaying());  // still allocated until the frame ends
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsBeforeTheFirstFrameAndOnEveryEnable) {
  // Fields set after Add (OnEnable has already run): plays from Start.
  AudioSource* late = world.CreateObject("late").Add<AudioSource>();
  late->clip = halfSecond;
  late->playOnAwake = true;
  EXPECT_FALSE(late->IsPlaying());
  world.RunFrame(1.f / 60, 0);
  EXPECT_TRUE(late->IsPlaying());

  // Fields set inside a build scope are there when OnEnable runs.
  AudioSource* built = nullptr;
  {
    World::BuildScope scope(world);
    built = world.CreateObject("built").Add<AudioSource>();
    built->clip = halfSecond;
    built->playOnAwake = true;
  }
  EXPECT_TRUE(built->IsPlaying());

  RunUntil(0.3);
  late->SetEnabled(false);
  late->SetEnabled(true);
  EXPECT_TRUE(late->IsPlaying());
  EXPECT_NEAR(late->PlaybackTime(), 0, 1e-6f);
}

// The dummy driver opens a real mixer that discards its output, so channel handling runs.
class AudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    savedDriver = previous ? previous : "";
    hadDriver = previous != nullptr;
  }
  void TearDown() override {
    audio.Shutdown();
    if (hadDriver) {
      setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
  }
  std::string savedDriver;
  bool hadDriver = false;
  AudioSystem audio;
  World world;
};

TEST_F(AudioDeviceTest, EachVoiceHoldsItsOwnChannelAndStopReleasesOnlyItsOwn) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  audio.Init(false);
  if (!audio.HasDevice()) GTEST_SKIP() << "SDL's dummy audio driver is unavailable";
  // Long enough that the device cannot finish it while the test runs.
  ClipRef longClip = AudioClip::Load(WriteTone("five_seconds.wav", 5));
  auto* music = world.CreateObject("music").Add<AudioSource>();
  auto* effects = world.CreateObject("effects").Add<AudioSource>();
  music->clip = longClip;
  music->loop = true;
  music->Play();
  effects->PlayOneShot(longClip);
  effects->PlayOneShot(longClip);
  EXPECT_EQ(audio.BusyChannelCount(), 3);
  music->SetMute(true);
  EXPECT_EQ(audio.BusyChannelCount(), 3);  // muted is still playing
  effects->Stop();
  EXPECT_EQ(audio.BusyChannelCount(), 1);
  music->Stop();
  EXPECT_EQ(audio.BusyChannelCount(), 0);
}

TEST_F(AudioDeviceTest, NoDeviceLogsOneLineAndPlaysSilently) {
  setenv("SDL_AUDIODRIVER", "no_such_audio_driver", 1);
  std::vector<std::string> lines;
  Log::SetSink([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
  EXPECT_TRUE(audio.Init(false));
  Log::SetSink(nullptr);
  EXPECT_FALSE(audio.HasDevice());
  EXPECT_EQ(lines.size(), 1u);

  auto* source = world.CreateObject("speaker").Add<AudioSource>();
  source->clip = AudioClip::Load(WriteTone("half_second.wav", 0.5));
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(audio.BusyChannelCount(), 0);
}

}  // namespace
}  // namespace eng
