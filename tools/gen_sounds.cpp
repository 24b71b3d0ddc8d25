// Synthesises the game's sound effects and its music loop as 16-bit mono 44.1 kHz WAVs.
// Deterministic (fixed noise seeds), so rerunning it reproduces the committed files bit for bit.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

// xorshift32: tiny and the same on every platform, unlike std::rand.
struct Noise {
  uint32_t state;
  explicit Noise(uint32_t seed) : state(seed ? seed : 1) {}
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return float(state) / 2147483648.f - 1.f;
  }
};

// One-pole low-pass; the cheapest filter that turns white noise into rumble or hiss.
struct LowPass {
  float y = 0;
  float Run(float x, float cutoffHz) {
    const float a = 1.f - std::exp(float(-2 * kPi * cutoffHz / kRate));
    y += a * (x - y);
    return y;
  }
};

int SampleCount(double seconds) { return int(std::lround(seconds * kRate)); }
float Decay(double t, double tau) { return float(std::exp(-t / tau)); }
float Attack(double t, double seconds) { return t < seconds ? float(t / seconds) : 1.f; }
// Exponential glide between two pitches, the usual shape of a blip or a drop.
double Glide(double t, double length, double from, double to) {
  return from * std::pow(to / from, std::min(t / length, 1.0));
}
float SoftSquare(double phase, float drive) { return std::tanh(drive * float(std::sin(2 * kPi * phase))); }
float Pulse(double phase, double duty) {
  const double f = phase - std::floor(phase);
  return float((f < duty ? 1.0 : -1.0) - (2 * duty - 1));  // minus the DC a narrow pulse carries
}
float Triangle(double phase) {
  const double f = phase - std::floor(phase);
  return float(4 * std::abs(f - 0.5) - 1);
}

// Renders length seconds of fn(t); voices keep their own running phase where pitch glides.
Samples Render(double length, const std::function<float(double t)>& fn) {
  Samples out(size_t(SampleCount(length)));
  for (size_t i = 0; i < out.size(); ++i) out[i] = fn(double(i) / kRate);
  return out;
}

// A few milliseconds of fade so a clip never ends on a click.
void FadeTail(Samples& s, double seconds = 0.005) {
  const size_t n = std::min(s.size(), size_t(SampleCount(seconds)));
  for (size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= float(i) / float(n);
}

Samples Shot() {
  Noise noise(0x5107);
  LowPass lp;
  double phase = 0;
  return Render(0.28, [&](double t) {
    const float burst = lp.Run(noise.Next(), float(Glide(t, 0.2, 9000, 900))) * Decay(t, 0.045);
    phase += Glide(t, 0.12, 1200, 170) / kRate;
    const float body = SoftSquare(phase, 3) * Decay(t, 0.05);
    return Attack(t, 0.001) * (burst * 1.4f + body * 0.6f);
  });
}

// The shot's recipe with its knobs exposed, so each weapon family sounds its own: how long, how
// bright the noise burst starts and ends, the falling tone's range, and how fast both die.
struct ShotVoice {
  double length, noiseFrom, noiseTo, toneFrom, toneTo, decay;
  float noise, tone;
  uint32_t seed;
};

Samples ShotOf(const ShotVoice& v) {
  Noise noise(v.seed);
  LowPass lp;
  double phase = 0;
  return Render(v.length, [&](double t) {
    const float burst =
        lp.Run(noise.Next(), float(Glide(t, v.length * 0.7, v.noiseFrom, v.noiseTo))) * Decay(t, v.decay);
    phase += Glide(t, v.length * 0.45, v.toneFrom, v.toneTo) / kRate;
    const float body = SoftSquare(phase, 3) * Decay(t, v.decay * 1.1);
    return Attack(t, 0.001) * (burst * v.noise + body * v.tone);
  });
}

// Rapid fire: short and bright.
Samples ShotLight() { return ShotOf({0.14, 11000, 2000, 1800, 400, 0.022, 1.3f, 0.4f, 0x11}); }
// Revolver and rifle: a long low boom.
Samples ShotHeavy() { return ShotOf({0.5, 6000, 300, 600, 60, 0.11, 1.5f, 0.8f, 0x22}); }
// Bouncing and frost shots: a soft tonal pop with little noise.
Samples ShotPop() { return ShotOf({0.2, 3000, 800, 900, 300, 0.04, 0.3f, 1.0f, 0x33}); }
// The mortar's launch: a deep thump.
Samples ShotThump() { return ShotOf({0.4, 1500, 200, 220, 50, 0.09, 0.8f, 1.2f, 0x44}); }

Samples Hit() {
  Noise noise(0x417);
  LowPass lp;
  double phase = 0;
  return Render(0.22, [&](double t) {
    phase += Glide(t, 0.15, 140, 45) / kRate;
    const float thump = float(std::sin(2 * kPi * phase)) * Decay(t, 0.06);
    const float smack = lp.Run(noise.Next(), 900) * Decay(t, 0.015);
    return Attack(t, 0.001) * (thump + smack * 2.5f);
  });
}

Samples Jump() {
  double phase = 0;
  const double length = 0.2;
  return Render(length, [&](double t) {
    phase += Glide(t, length, 280, 760) / kRate;
    return Attack(t, 0.005) * float(1 - t / length) * Pulse(phase, 0.5) * 0.5f;
  });
}

Samples Click() {
  return Render(0.05, [&](double t) {
    const float tone = float(std::sin(2 * kPi * 2400 * t) + 0.5 * std::sin(2 * kPi * 1200 * t));
    return Attack(t, 0.0005) * tone * Decay(t, 0.006);
  });
}

Samples Explosion() {
  Noise noise(0xB00);
  LowPass lp1, lp2;
  double phase = 0;
  return Render(1.8, [&](double t) {
    // Two poles so the tail is a muffled rumble rather than hiss.
    const float cutoff = float(Glide(t, 1.2, 4000, 180));
    const float roar = lp2.Run(lp1.Run(noise.Next(), cutoff), cutoff) * Decay(t, 0.45);
    phase += Glide(t, 1.0, 55, 30) / kRate;
    const float sub = float(std::sin(2 * kPi * phase)) * Decay(t, 0.5);
    return Attack(t, 0.004) * (roar * 3.f + sub * 0.6f);
  });
}

// A metallic tick: a hiss spike plus two short rings.
float MetalClick(double t, Noise& noise, LowPass& lp, double ring) {
  if (t < 0) return 0;
  const float n = noise.Next();
  const float hiss = (n - lp.Run(n, 2000)) * Decay(t, 0.004);
  const float rings = float(std::sin(2 * kPi * ring * t) + 0.6 * std::sin(2 * kPi * ring * 0.56 * t)) * Decay(t, 0.015);
  return hiss + rings * 0.5f;
}

Samples Reload() {
  Noise noise(0x2E10);
  LowPass lp;
  return Render(0.5, [&](double t) {
    // Magazine out, then the slide home a little lower and heavier.
    return MetalClick(t - 0.02, noise, lp, 3200) + 1.2f * MetalClick(t - 0.30, noise, lp, 2600);
  });
}

Samples Countdown() {
  const double length = 0.35;
  return Render(length, [&](double t) {
    const float release = float(std::clamp((length - t) / 0.08, 0.0, 1.0));
    return Attack(t, 0.005) * release * SoftSquare(880 * t, 2);
  });
}

Samples Fight() {
  const double chord[] = {1046.5, 1318.5, 1568.0, 2093.0};
  return Render(0.7, [&](double t) {
    float sum = 0;
    for (double f : chord) sum += SoftSquare(f * t, 2);
    return Attack(t, 0.005) * Decay(t, 0.35) * sum * 0.25f;
  });
}

Samples Coin() {
  return Render(0.4, [&](double t) {
    const double split = 0.08;
    const float first = t < split ? Pulse(988 * t, 0.5) : 0.f;
    const float second = t >= split ? Pulse(1318.5 * t, 0.5) * Decay(t - split, 0.12) : 0.f;
    return Attack(t, 0.002) * (first + second) * 0.5f;
  });
}

}  // namespace

// The music loop lives in its own section: a sequencer over sixteenth-note steps.
namespace music {

constexpr int kStep = 4410;  // one sixteenth at 150 BPM is exactly 0.1 s, so steps stay whole
constexpr int kStepsPerBar = 16;
constexpr int kBars = 12;
constexpr size_t kLength = size_t(kStep) * kStepsPerBar * kBars;

// Adds a note into the loop, wrapping past the end so tails ring into the start seamlessly.
void Add(Samples& loop, size_t start, double seconds, const std::function<float(double t)>& voice) {
  const size_t n = size_t(SampleCount(seconds));
  for (size_t i = 0; i < n; ++i) loop[(start + i) % kLength] += voice(double(i) / kRate);
}

double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// Scale degree in C major counted from C5 (0 = C5, 7 = C6), as semitones from A4.
int Degree(int d) {
  constexpr int scale[] = {0, 2, 4, 5, 7, 9, 11};
  return 3 + 12 * (d / 7) + scale[d % 7];
}

struct Bar {
  int bassRoot;        // semitones from A4 (C2 = -33)
  const char* melody;  // per sixteenth: a degree digit, '-' hold, '.' rest
};

constexpr int C2 = -33, E2 = -29, F2 = -28, G2 = -26, A2 = -24;
const Bar kSong[kBars] = {
    {C2, "0-2-4-2-7---4-2-"}, {G2, "1-4-6-4-8---6-4-"}, {A2, "2-5-7-5-9---7-5-"}, {F2, "3-5-7-5-6-5-4-2-"},
    {C2, "7-.-7-6-7---4---"}, {G2, "8-.-8-7-6---4---"}, {A2, "9-.-9-8-7---5---"}, {F2, "7-6-5-4-3-2-1---"},
    {F2, "5---3---5-7-5-3-"}, {G2, "6---4---6-8-6-4-"}, {E2, "4---2---4-6-7-6-"}, {G2, "4-6-8-6-4-1-4-6-"},
};

Samples Render() {
  Samples loop(kLength, 0.f);
  Noise noise(0x4D55);
  for (int bar = 0; bar < kBars; ++bar) {
    const Bar& b = kSong[bar];
    const size_t barStart = size_t(bar) * kStepsPerBar * kStep;
    for (int step = 0; step < kStepsPerBar; ++step) {
      const size_t at = barStart + size_t(step) * kStep;
      // Drums: kick on 1 and 3 (plus a push before 3 every other bar), snare on 2 and 4, eighth hats.
      if (step == 0 || step == 8 || (step == 6 && bar % 2 == 1)) {
        Add(loop, at, 0.25, [phase = 0.0](double t) mutable {
          phase += Glide(t, 0.08, 150, 45) / kRate;
          return float(std::sin(2 * kPi * phase)) * Decay(t, 0.12) * 0.9f;
        });
      }
      if (step == 4 || step == 12) {
        Add(loop, at, 0.2, [&noise](double t) {
          return (noise.Next() * Decay(t, 0.07) + float(std::sin(2 * kPi * 190 * t)) * Decay(t, 0.04)) * 0.45f;
        });
      }
      if (step % 2 == 0) {
        Add(loop, at, 0.05, [&noise, lp = LowPass{}](double t) mutable {
          const float n = noise.Next();
          return (n - lp.Run(n, 6000)) * Decay(t, 0.012) * 0.25f;
        });
      }
      // Octave-jumping bass on eighths.
      if (step % 2 == 0) {
        const double f = Note(b.bassRoot + ((step / 2) % 2 ? 12 : 0));
        Add(loop, at, 0.19, [f](double t) {
          const float gate = float(std::clamp((0.19 - t) / 0.02, 0.0, 1.0));
          return Triangle(f * t) * Attack(t, 0.003) * gate * 0.4f;
        });
      }
      // Lead: a pulse voice, held through '-' steps.
      const char c = b.melody[step];
      if (c >= '0' && c <= '9') {
        int hold = 1;
        while (step + hold < kStepsPerBar && b.melody[step + hold] == '-') ++hold;
        const double gateSeconds = hold * double(kStep) / kRate - 0.01;
        const double f = Note(Degree(c - '0'));
        Add(loop, at, gateSeconds + 0.03, [f, gateSeconds](double t) {
          const float env = Attack(t, 0.003) * (0.7f + 0.3f * Decay(t, 0.05));
          const float release = t > gateSeconds ? Decay(t - gateSeconds, 0.008) : 1.f;
          return Pulse(f * t, 0.25) * env * release * 0.22f;
        });
      }
    }
  }
  return loop;
}

}  // namespace music

namespace {

struct Result {
  double seconds;
  double peakDb;
  size_t bytes;
};

// Scales to the wanted peak (so the mix between effects is set here, not by chance) and
// writes a canonical 44-byte-header PCM WAV.
Result Write(const std::filesystem::path& path, Samples s, float targetPeak) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::abs(v));
  const float gain = peak > 0 ? targetPeak / peak : 0.f;
  std::vector<int16_t> pcm(s.size());
  for (size_t i = 0; i < s.size(); ++i) pcm[i] = int16_t(std::lround(std::clamp(s[i] * gain, -1.f, 1.f) * 32767));
  const uint32_t dataBytes = uint32_t(pcm.size() * 2);
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  out.write(reinterpret_cast<const char*>(pcm.data()), dataBytes);
  int maxSample = 1;
  for (int16_t v : pcm) maxSample = std::max(maxSample, std::abs(int(v)));
  return {double(s.size()) / kRate, 20 * std::log10(maxSample / 32767.0), size_t(44 + dataBytes)};
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path dir = argc > 1 ? argv[1] : "assets/sounds";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  struct Sound {
    const char* name;
    std::function<Samples()> make;
    float peak;  // effects sit above the music; UI sounds below the fight
  };
  const Sound sounds[] = {
      {"shot", Shot, 0.89f},       {"shot_light", ShotLight, 0.8f},  {"shot_heavy", ShotHeavy, 0.89f},
      {"shot_pop", ShotPop, 0.8f}, {"shot_thump", ShotThump, 0.89f}, {"hit", Hit, 0.89f},
      {"jump", Jump, 0.6f},        {"click", Click, 0.5f},           {"explosion", Explosion, 0.94f},
      {"reload", Reload, 0.7f},    {"countdown", Countdown, 0.6f},   {"fight", Fight, 0.75f},
      {"coin", Coin, 0.6f},        {"music", music::Render, 0.7f},
  };
  size_t total = 0;
  for (const Sound& s : sounds) {
    Samples samples = s.make();
    // The loop's end flows into its start; every other clip must end at silence.
    if (std::string(s.name) != "music") FadeTail(samples);
    const std::filesystem::path path = dir / (std::string(s.name) + ".wav");
    const Result r = Write(path, std::move(samples), s.peak);
    if (!std::filesystem::exists(path)) {
      std::fprintf(stderr, "gen_sounds: cannot write %s\n", path.string().c_str());
      return 1;
    }
    total += r.bytes;
    std::printf("%-10s %7.3f s  peak %6.2f dBFS  %8zu bytes\n", s.name, r.seconds, r.peakDb, r.bytes);
  }
  std::printf("total %zu bytes\n", total);
  return 0;
}
