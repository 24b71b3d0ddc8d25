// Synthesises the game's sound effects as 16-bit mono 22.05 kHz WAVs and its music loops as mono
// Ogg Vorbis (a minute of music as WAV would weigh megabytes). Deterministic: fixed noise seeds,
// and the encoder's stream serial is fixed too, so rerunning it reproduces the committed files.
#include <vorbis/vorbisenc.h>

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

constexpr int kRate = 22050;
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

// A bullet off a wall: a dry crack and a ricochet whine that falls away.
Samples HitWall() {
  Noise noise(0x3A11);
  LowPass lp;
  double phase = 0;
  return Render(0.3, [&](double t) {
    const float n = noise.Next();
    const float crack = (n - lp.Run(n, 1500)) * Decay(t, 0.008);
    phase += Glide(t, 0.25, 3400, 1700) / kRate;
    const float whine = float(std::sin(2 * kPi * phase)) * Decay(t, 0.07) * Attack(t, 0.01);
    return crack * 1.6f + whine * 0.5f;
  });
}

// Feet meeting the ground: a soft low thud with a puff of dust.
Samples Land() {
  Noise noise(0x1A4D);
  LowPass lp;
  double phase = 0;
  return Render(0.18, [&](double t) {
    phase += Glide(t, 0.1, 95, 40) / kRate;
    const float thud = float(std::sin(2 * kPi * phase)) * Decay(t, 0.045);
    const float dust = lp.Run(noise.Next(), 700) * Decay(t, 0.03);
    return Attack(t, 0.002) * (thud + dust * 2.f);
  });
}

// A fighter going down: a falling buzz over a burst.
Samples Death() {
  Noise noise(0xDEAD);
  LowPass lp;
  double phase = 0;
  return Render(0.75, [&](double t) {
    phase += Glide(t, 0.6, 620, 70) / kRate;
    const float wah = SoftSquare(phase, 4) * float(std::clamp((0.75 - t) / 0.3, 0.0, 1.0));
    const float burst = lp.Run(noise.Next(), 2500) * Decay(t, 0.06);
    return Attack(t, 0.003) * (wah * 0.55f + burst * 1.5f);
  });
}

// The shield going up: a metal clang of inharmonic partials.
Samples OffHandBlock() {
  Noise noise(0xB10C);
  const double partials[] = {520, 1377, 2213, 3150};
  const double decays[] = {0.25, 0.15, 0.09, 0.06};
  return Render(0.6, [&](double t) {
    float ring = 0;
    for (int i = 0; i < 4; ++i) ring += float(std::sin(2 * kPi * partials[i] * t)) * Decay(t, decays[i]);
    return Attack(t, 0.001) * (ring * 0.35f + noise.Next() * Decay(t, 0.005));
  });
}

// A shell called in: a falling whistle, then the blast.
Samples OffHandBombard() {
  Noise noise(0xB0B);
  LowPass lp1, lp2;
  double phase = 0;
  return Render(1.0, [&](double t) {
    if (t < 0.45) {
      phase += Glide(t, 0.45, 1900, 600) / kRate;
      return float(std::sin(2 * kPi * phase)) * Attack(t, 0.05) * 0.35f;
    }
    const double u = t - 0.45;
    const float cutoff = float(Glide(u, 0.5, 3000, 200));
    return lp2.Run(lp1.Run(noise.Next(), cutoff), cutoff) * Decay(u, 0.16) * 3.f;
  });
}

// Frost: glassy grains scattered over a cold hiss.
Samples OffHandIceStorm() {
  Noise noise(0x1CE);
  LowPass lp;
  struct Grain {
    double at, freq;
  };
  std::vector<Grain> grains;
  Noise pick(0x1CE5);
  for (int i = 0; i < 18; ++i) grains.push_back({(pick.Next() + 1) * 0.35, 2200 + (pick.Next() + 1) * 1800});
  return Render(0.9, [&](double t) {
    float sum = 0;
    for (const Grain& g : grains) {
      if (t >= g.at) sum += float(std::sin(2 * kPi * g.freq * (t - g.at))) * Decay(t - g.at, 0.05);
    }
    const float n = noise.Next();
    const float hiss = (n - lp.Run(n, 4000)) * Attack(t, 0.2) * Decay(t, 0.35);
    return sum * 0.25f + hiss * 0.5f;
  });
}

// The ring: a rising electric zap with a wobble.
Samples OffHandRing() {
  double phase = 0;
  return Render(0.5, [&](double t) {
    const double f = Glide(t, 0.4, 260, 1250) * (1 + 0.06 * std::sin(2 * kPi * 28 * t));
    phase += f / kRate;
    const float saw = float(2 * (phase - std::floor(phase)) - 1);
    return Attack(t, 0.01) * saw * Decay(t, 0.22) * 0.45f;
  });
}

// Healing: a rising major arpeggio with a shimmer on top.
Samples OffHandMedic() {
  const double notes[] = {523.25, 659.25, 783.99, 1046.5};
  return Render(0.65, [&](double t) {
    float sum = 0;
    for (int i = 0; i < 4; ++i) {
      const double at = i * 0.08;
      if (t >= at) sum += Triangle(notes[i] * (t - at)) * Decay(t - at, 0.18);
    }
    return Attack(t, 0.004) * (sum * 0.35f + float(std::sin(2 * kPi * 2093 * t)) * Decay(t, 0.3) * 0.1f);
  });
}

// A card taken: a quick upward swish into a bright two-note sparkle.
Samples CardSelected() {
  Noise noise(0xCA4D);
  LowPass lp;
  return Render(0.4, [&](double t) {
    const float n = noise.Next();
    const float swish =
        lp.Run(n, float(Glide(t, 0.12, 800, 6000))) * (t < 0.12 ? float(t / 0.12) : Decay(t - 0.12, 0.02));
    const float sparkle =
        t > 0.1 ? (SoftSquare(783.99 * t, 2) + SoftSquare(1174.66 * t, 2)) * Decay(t - 0.1, 0.1) : 0.f;
    return swish * 1.2f + sparkle * 0.3f;
  });
}

// Diamonds: two crystal bell strikes.
Samples DiamondPurchase() {
  auto bell = [](double t, double f) {
    if (t < 0) return 0.f;
    return float(std::sin(2 * kPi * f * t) + 0.5 * std::sin(2 * kPi * f * 2.76 * t) * std::exp(-t / 0.08) +
                 0.3 * std::sin(2 * kPi * f * 5.4 * t) * std::exp(-t / 0.03)) *
           Decay(t, 0.3);
  };
  return Render(0.8, [&](double t) { return Attack(t, 0.001) * (bell(t, 1568) + bell(t - 0.12, 2093)) * 0.4f; });
}

// Gold: a jingle of coins and the drawer's click.
Samples GoldPurchase() {
  Noise noise(0x601D);
  LowPass lp;
  const double notes[] = {1318.5, 1760, 1568, 2093};
  return Render(0.55, [&](double t) {
    float sum = 0;
    for (int i = 0; i < 4; ++i) {
      const double at = i * 0.05;
      if (t >= at) sum += Pulse(notes[i] * (t - at), 0.3) * Decay(t - at, 0.06);
    }
    return Attack(t, 0.002) * sum * 0.3f + 0.8f * MetalClick(t - 0.3, noise, lp, 2900);
  });
}

// An upgrade: a stepped sweep up that lands on a held note.
Samples Upgrade() {
  double phase = 0;
  return Render(0.7, [&](double t) {
    const double steps = std::floor(std::min(t, 0.4) / 0.05);
    phase += 261.63 * std::pow(2.0, steps / 4) / kRate;
    const float release = float(std::clamp((0.7 - t) / 0.25, 0.0, 1.0));
    return Attack(t, 0.004) * Pulse(phase, 0.25) * release * 0.4f;
  });
}

// Level up: a short fanfare, triad up to a held chord.
Samples LevelUp() {
  const double run[] = {523.25, 659.25, 783.99};
  const double chord[] = {1046.5, 1318.5, 1568.0};
  return Render(1.3, [&](double t) {
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
      const double at = i * 0.11;
      if (t >= at && t < at + 0.11) sum += Pulse(run[i] * t, 0.5) * 0.5f;
    }
    if (t >= 0.33) {
      for (double f : chord) sum += SoftSquare(f * t, 2) * Decay(t - 0.33, 0.45) * 0.3f;
    }
    return Attack(t, 0.003) * sum * float(std::clamp((1.3 - t) / 0.2, 0.0, 1.0));
  });
}

// A tap on what the player cannot afford: two low, buzzing steps down, short enough not to nag.
Samples Denied() {
  return Render(0.26, [&](double t) {
    const double split = 0.11;
    const float first = t < split ? SoftSquare(196 * t, 3) : 0.f;
    const float second = t >= split + 0.02 ? SoftSquare(147 * t, 3) * Decay(t - split - 0.02, 0.09) : 0.f;
    return Attack(t, 0.003) * (first + second) * 0.6f;
  });
}

// The wheel passing a peg: a dry wooden tick.
Samples WheelTick() {
  Noise noise(0x71C);
  LowPass lp;
  return Render(0.04, [&](double t) {
    const float n = lp.Run(noise.Next(), 3000);
    return Attack(t, 0.0003) * (n * 2.f + float(std::sin(2 * kPi * 1700 * t))) * Decay(t, 0.006);
  });
}

}  // namespace

// The music lives in its own section: a sequencer over sixteenth-note steps that renders a song
// from bars (a bass root and a melody line each) arranged into sections.
namespace music {

constexpr int kStepsPerBar = 16;

double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

struct Bar {
  int bassRoot;        // semitones from A4 (C2 = -33)
  const char* melody;  // per sixteenth: a scale degree digit, '-' hold, '.' rest
};

enum class Drums { Drive, Bounce, HalfTime, Sparse };
enum class Lead { Pulse, Flute, Echo };

struct Section {
  std::vector<Bar> bars;
  Drums drums;
};

struct Song {
  int stepSamples;  // one sixteenth, in samples: whole, so steps never drift
  int root;         // degree 0 as semitones from A4
  int scale[7];     // semitones of the seven degrees above the root
  Lead lead;
  std::vector<Section> arrangement;
};

constexpr int C2 = -33, D2 = -31, E2 = -29, F2 = -28, G2 = -26, A2 = -24, A1 = -36, F1 = -40, G1 = -38;

// Adds a note into the loop, wrapping past the end so tails ring into the start seamlessly.
void Add(Samples& loop, size_t start, double seconds, const std::function<float(double t)>& voice) {
  const size_t n = size_t(SampleCount(seconds));
  for (size_t i = 0; i < n; ++i) loop[(start + i) % loop.size()] += voice(double(i) / kRate);
}

void Kick(Samples& loop, size_t at, float level) {
  Add(loop, at, 0.25, [phase = 0.0, level](double t) mutable {
    phase += Glide(t, 0.08, 150, 45) / kRate;
    return float(std::sin(2 * kPi * phase)) * Decay(t, 0.12) * level;
  });
}
void Snare(Samples& loop, size_t at, Noise& noise, float level) {
  Add(loop, at, 0.2, [&noise, level](double t) {
    return (noise.Next() * Decay(t, 0.07) + float(std::sin(2 * kPi * 190 * t)) * Decay(t, 0.04)) * level;
  });
}
void Hat(Samples& loop, size_t at, Noise& noise, float level, double tau = 0.012) {
  Add(loop, at, 0.06, [&noise, level, tau, lp = LowPass{}](double t) mutable {
    const float n = noise.Next();
    return (n - lp.Run(n, 6000)) * Decay(t, tau) * level;
  });
}

void DrumStep(Samples& loop, size_t at, int step, int bar, bool lastBar, Drums d, Noise& noise) {
  switch (d) {
    case Drums::Drive:  // kick on 1 and 3 (and a push before 3), snare on 2 and 4, eighth hats
      if (step == 0 || step == 8 || (step == 6 && bar % 2 == 1)) Kick(loop, at, 0.9f);
      if (step == 4 || step == 12) Snare(loop, at, noise, 0.45f);
      if (step % 2 == 0) Hat(loop, at, noise, 0.25f);
      break;
    case Drums::Bounce:  // four on the floor, soft claps, offbeat hats
      if (step % 4 == 0) Kick(loop, at, 0.7f);
      if (step == 4 || step == 12) Snare(loop, at, noise, 0.25f);
      if (step % 4 == 2) Hat(loop, at, noise, 0.3f, 0.03);
      break;
    case Drums::HalfTime:  // a slow backbeat over busy sixteenth hats
      if (step == 0 || step == 10) Kick(loop, at, 0.8f);
      if (step == 8) Snare(loop, at, noise, 0.4f);
      Hat(loop, at, noise, step % 2 ? 0.1f : 0.2f);
      break;
    case Drums::Sparse:  // the breakdown: a heartbeat kick only
      if (step == 0 || step == 3) Kick(loop, at, 0.6f);
      break;
  }
  // A fill leads out of each section.
  if (lastBar && d != Drums::Sparse && step >= 13) Snare(loop, at, noise, 0.3f);
}

void BassStep(Samples& loop, size_t at, int step, const Bar& b, Drums d, double stepSeconds) {
  double f = 0, len = 0;
  if (d == Drums::Drive && step % 2 == 0) {  // octave-jumping eighths
    f = Note(b.bassRoot + ((step / 2) % 2 ? 12 : 0));
    len = stepSeconds * 1.9;
  } else if (d == Drums::Bounce && step % 4 == 0) {  // root and fifth on the beat
    f = Note(b.bassRoot + (step % 8 ? 7 : 0));
    len = stepSeconds * 3.5;
  } else if ((d == Drums::HalfTime || d == Drums::Sparse) && (step == 0 || step == 6 || step == 10)) {
    f = Note(b.bassRoot + (step == 6 ? 12 : 0));  // syncopated
    len = stepSeconds * (step == 0 ? 5.5 : 3.5);
  }
  if (f == 0) return;
  Add(loop, at, len, [f, len](double t) {
    const float gate = float(std::clamp((len - t) / 0.02, 0.0, 1.0));
    return Triangle(f * t) * Attack(t, 0.003) * gate * 0.4f;
  });
}

void LeadNote(Samples& loop, size_t at, double f, double gateSeconds, Lead lead, double stepSeconds) {
  auto voice = [f, gateSeconds, lead](float level) {
    return [f, gateSeconds, lead, level](double t) {
      const float release = t > gateSeconds ? Decay(t - gateSeconds, 0.02) : 1.f;
      float v = 0;
      switch (lead) {
        case Lead::Pulse:
          v = Pulse(f * t, 0.25) * Attack(t, 0.003) * (0.7f + 0.3f * Decay(t, 0.05)) * 0.22f;
          break;
        case Lead::Flute:  // a soft triangle with a delayed vibrato
          v = Triangle(f * t + 0.004 * std::sin(2 * kPi * 5.5 * t) * std::min(t * 4, 1.0)) * Attack(t, 0.02) * 0.34f;
          break;
        case Lead::Echo:
          v = Pulse(f * t, 0.5) * Attack(t, 0.004) * Decay(t, 0.4) * 0.2f;
          break;
      }
      return v * release * level;
    };
  };
  Add(loop, at, gateSeconds + 0.1, voice(1));
  // The echo lead repeats itself three sixteenths later, quieter.
  if (lead == Lead::Echo) Add(loop, at + size_t(std::lround(3 * stepSeconds * kRate)), gateSeconds + 0.1, voice(0.35f));
}

Samples Render(const Song& song) {
  size_t bars = 0;
  for (const Section& s : song.arrangement) bars += s.bars.size();
  Samples loop(size_t(song.stepSamples) * kStepsPerBar * bars, 0.f);
  const double stepSeconds = double(song.stepSamples) / kRate;
  Noise noise(0x4D55);
  size_t bar = 0;
  for (const Section& section : song.arrangement) {
    for (size_t i = 0; i < section.bars.size(); ++i, ++bar) {
      const Bar& b = section.bars[i];
      const size_t barStart = bar * kStepsPerBar * size_t(song.stepSamples);
      for (int step = 0; step < kStepsPerBar; ++step) {
        const size_t at = barStart + size_t(step) * size_t(song.stepSamples);
        DrumStep(loop, at, step, int(bar), i + 1 == section.bars.size(), section.drums, noise);
        BassStep(loop, at, step, b, section.drums, stepSeconds);
        const char c = b.melody[step];
        if (c < '0' || c > '9') continue;
        int hold = 1;
        while (step + hold < kStepsPerBar && b.melody[step + hold] == '-') ++hold;
        const int d = c - '0';
        const double f = Note(song.root + 12 * (d / 7) + song.scale[d % 7]);
        LeadNote(loop, at, f, hold * stepSeconds - 0.01, song.lead, stepSeconds);
      }
    }
  }
  return loop;
}

// The match: driving, 150 BPM, in C.
Samples Battle() {
  const Section a{{{C2, "0-2-4-2-7---4-2-"},
                   {G2, "1-4-6-4-8---6-4-"},
                   {A2, "2-5-7-5-9---7-5-"},
                   {F2, "3-5-7-5-6-5-4-2-"},
                   {C2, "7-.-7-6-7---4---"},
                   {G2, "8-.-8-7-6---4---"},
                   {A2, "9-.-9-8-7---5---"},
                   {F2, "7-6-5-4-3-2-1---"},
                   {F2, "5---3---5-7-5-3-"},
                   {G2, "6---4---6-8-6-4-"},
                   {E2, "4---2---4-6-7-6-"},
                   {G2, "4-6-8-6-4-1-4-6-"}},
                  Drums::Drive};
  const Section b{{{A2, "9-7-9-7-5---7---"},
                   {F2, "8-7-8-7-5---3---"},
                   {C2, "7-4-7-4-2---4---"},
                   {G2, "6-4-6-8-6---4---"},
                   {A2, "9-7-9-7-5-7-9---"},
                   {F2, "8-7-5-7-8---9---"},
                   {C2, "7---9---7---4---"},
                   {G2, "6-5-4-3-2-1-4-6-"}},
                  Drums::Drive};
  const Section breakdown{
      {{A2, "9-------7-------"}, {F2, "8-------5-------"}, {C2, "7-------4-------"}, {G2, "6---4---8---9---"}},
      Drums::Sparse};
  return Render({2205, 3, {0, 2, 4, 5, 7, 9, 11}, Lead::Pulse, {a, b, breakdown, a, b}});
}

// The first menu track: sunny and bouncy, 120 BPM, in C.
Samples Sunny() {
  const Section a{{{C2, "4-5-4-2-0---2-4-"},
                   {G2, "3-4-3-1-6.--1-3-"},
                   {A2, "2-4-5-4-2---0---"},
                   {F2, "3---5---4-3-2-1-"},
                   {C2, "4-5-4-2-0---2-4-"},
                   {G2, "3-4-3-1-4---5---"},
                   {F2, "7---6-5-4---3-2-"},
                   {G2, "1---2---3---4---"}},
                  Drums::Bounce};
  const Section b{{{F2, "7-7-8-7-5---3---"},
                   {G2, "6-6-7-6-4---1---"},
                   {E2, "4-5-6-5-4---2---"},
                   {A2, "5-4-5-7-9---7---"},
                   {F2, "7-7-8-7-5---3-5-"},
                   {G2, "6-6-7-6-8---6---"},
                   {C2, "9-8-7-4-7-8-9---"},
                   {G2, "8-----7-----6-5-"}},
                  Drums::Bounce};
  return Render({2756, 3, {0, 2, 4, 5, 7, 9, 11}, Lead::Flute, {a, b, a, b}});
}

// The second menu track: cool and laid back, half time, in A minor.
Samples Cool() {
  const Section a{{{A1, "0-2-4---.-4-2-0-"},
                   {F1, "5-4-2---.-2-4-5-"},
                   {C2, "4---2-4-7---4---"},
                   {G1, "6-5-4-2-1---2---"},
                   {A1, "0-2-4---.-4-2-0-"},
                   {F1, "5-4-2---.-7-6-5-"},
                   {D2 - 12, "3-4-5-3-7---5---"},
                   {E2 - 12, "4---6---1-----4-"}},
                  Drums::HalfTime};
  const Section b{{{F1, "7---.-7-8-7-5---"},
                   {G1, "8---.-8-9-8-6---"},
                   {A1, "7-9-7-4-7---4---"},
                   {E2 - 12, "6-5-4-6-8-----6-"},
                   {F1, "7---.-7-8-7-5---"},
                   {G1, "8---.-9-8-6-8---"},
                   {C2, "9-8-7-9-7-4-2---"},
                   {E2 - 12, "4-----1-----4---"}},
                  Drums::HalfTime};
  return Render({2646, 0, {0, 2, 3, 5, 7, 8, 10}, Lead::Echo, {a, b, a, b}});
}

}  // namespace music

namespace {

struct Result {
  double seconds;
  double peakDb;
  size_t bytes;
};

// Scales to the wanted peak, so the mix between sounds is set here and not by chance.
std::vector<float> Normalised(Samples s, float targetPeak, double* peakDb) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::abs(v));
  const float gain = peak > 0 ? targetPeak / peak : 0.f;
  for (float& v : s) v = std::clamp(v * gain, -1.f, 1.f);
  *peakDb = peak > 0 ? 20 * std::log10(targetPeak) : -120;
  return s;
}

// A canonical 44-byte-header PCM WAV.
Result WriteWav(const std::filesystem::path& path, const Samples& s, float targetPeak) {
  double peakDb = 0;
  const std::vector<float> n = Normalised(s, targetPeak, &peakDb);
  std::vector<int16_t> pcm(n.size());
  for (size_t i = 0; i < n.size(); ++i) pcm[i] = int16_t(std::lround(n[i] * 32767));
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
  return {double(s.size()) / kRate, peakDb, size_t(44 + dataBytes)};
}

// Mono Ogg Vorbis at a modest quality: music needs no more on a phone speaker, and a minute of it
// stays a few hundred kilobytes. The decoded length is exact, so the loop stays seamless.
Result WriteOgg(const std::filesystem::path& path, const Samples& s, float targetPeak) {
  double peakDb = 0;
  const std::vector<float> n = Normalised(s, targetPeak, &peakDb);
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, kRate, 0.3f) != 0) return {0, 0, 0};
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "stickduel gen_sounds");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x5D0E1);  // a fixed serial keeps the file reproducible
  std::ofstream out(path, std::ios::binary);
  size_t bytes = 0;
  auto writePage = [&](const ogg_page& page) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    bytes += size_t(page.header_len + page.body_len);
  };
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&os, &page) != 0) writePage(page);
  constexpr size_t kChunk = 4096;
  bool eos = false;
  for (size_t i = 0; !eos;) {
    const size_t count = std::min(kChunk, n.size() - i);
    if (count == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&vd, int(count));
      std::copy(n.begin() + long(i), n.begin() + long(i + count), buffer[0]);
      vorbis_analysis_wrote(&vd, int(count));
      i += count;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet) != 0) {
        ogg_stream_packetin(&os, &packet);
        while (!eos && ogg_stream_pageout(&os, &page) != 0) {
          writePage(page);
          eos = ogg_page_eos(&page) != 0;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return {double(s.size()) / kRate, peakDb, bytes};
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
    bool music;  // a seamless loop, written as Ogg; every other clip ends at silence
  };
  const Sound sounds[] = {
      {"shot", Shot, 0.89f, false},
      {"shot_light", ShotLight, 0.8f, false},
      {"shot_heavy", ShotHeavy, 0.89f, false},
      {"shot_pop", ShotPop, 0.8f, false},
      {"shot_thump", ShotThump, 0.89f, false},
      {"hit", Hit, 0.89f, false},
      {"hit_wall", HitWall, 0.75f, false},
      {"jump", Jump, 0.6f, false},
      {"land", Land, 0.6f, false},
      {"death", Death, 0.85f, false},
      {"click", Click, 0.5f, false},
      {"explosion", Explosion, 0.94f, false},
      {"reload", Reload, 0.7f, false},
      {"countdown", Countdown, 0.6f, false},
      {"fight", Fight, 0.75f, false},
      {"coin", Coin, 0.6f, false},
      {"offhand_block", OffHandBlock, 0.8f, false},
      {"offhand_bombard", OffHandBombard, 0.9f, false},
      {"offhand_icestorm", OffHandIceStorm, 0.75f, false},
      {"offhand_ring", OffHandRing, 0.75f, false},
      {"offhand_medic", OffHandMedic, 0.7f, false},
      {"card_selected", CardSelected, 0.6f, false},
      {"diamond_purchase", DiamondPurchase, 0.6f, false},
      {"gold_purchase", GoldPurchase, 0.6f, false},
      {"upgrade", Upgrade, 0.6f, false},
      {"level_up", LevelUp, 0.7f, false},
      {"wheel_tick", WheelTick, 0.5f, false},
      {"denied", Denied, 0.6f, false},
      {"music_match", music::Battle, 0.7f, true},
      {"music_menu_sunny", music::Sunny, 0.6f, true},
      {"music_menu_cool", music::Cool, 0.6f, true},
  };
  size_t total = 0;
  for (const Sound& s : sounds) {
    Samples samples = s.make();
    if (!s.music) FadeTail(samples);
    const std::filesystem::path path = dir / (std::string(s.name) + (s.music ? ".ogg" : ".wav"));
    const Result r = s.music ? WriteOgg(path, samples, s.peak) : WriteWav(path, samples, s.peak);
    if (!std::filesystem::exists(path) || r.bytes == 0) {
      std::fprintf(stderr, "gen_sounds: cannot write %s\n", path.string().c_str());
      return 1;
    }
    total += r.bytes;
    std::printf("%-17s %7.3f s  peak %6.2f dBFS  %8zu bytes\n", s.name, r.seconds, r.peakDb, r.bytes);
  }
  std::printf("total %zu bytes\n", total);
  return 0;
}
