// A particle system simulated in world space from a fixed pool: bursts and a steady rate
// while playing, colour and size over each particle's life, drawn as atlas quads.
#pragma once
#include <span>
#include <vector>

#include "platform/core/Rng.h"
#include "platform/math/Color.h"
#include "platform/math/Curve.h"
#include "platform/render/Drawable.h"
#include "platform/render/Sprite.h"

namespace eng {

struct FloatRange {
  float min = 0, max = 0;
  constexpr FloatRange() = default;
  constexpr FloatRange(float v) : min(v), max(v) {}
  constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

// Each particle starts with a random blend of the two colours; one colour gives them all it.
struct ColorRange {
  Color a = Color::White(), b = Color::White();
  constexpr ColorRange() = default;
  constexpr ColorRange(Color c) : a(c), b(c) {}
  constexpr ColorRange(Color first, Color second) : a(first), b(second) {}
};

class ParticleEffect : public Drawable {
 public:
  struct Particle {
    Vec2 pos, vel;  // world units
    float age, lifetime, size;
    Color color;  // the start colour, before colour over life
  };
  struct Burst {
    float time = 0;  // seconds into the cycle
    int count = 10;
  };
  enum class EmitShape { Point, Circle };

  // --- main ---
  float duration = 1;  // one emission cycle
  bool looping = false;
  bool playOnEnable = true;
  FloatRange startLifetime{0.6f, 1.0f};
  FloatRange startSpeed{2, 4};        // world units per second
  float startSpeedMultiplier = 1;     // scales startSpeed; dust sets it from the runner's speed
  FloatRange startSize{0.15f, 0.3f};  // world units
  ColorRange startColor;
  Vec2 gravity{0, 0};  // world units per second squared
  float drag = 0;      // fraction of speed lost per second
  float simulationSpeed = 1;
  int maxParticles = 200;  // pool size, allocated when the effect wakes or the size changes
  // --- emission ---
  float rateOverTime = 0;  // particles per second while playing
  std::vector<Burst> bursts;
  // --- shape: particles start within `radius` and fly inside a cone of `spreadDegrees`
  // around the effect's direction (its forward axis when that lies in the x-y plane,
  // otherwise its up axis); 360 throws all round.
  EmitShape shape = EmitShape::Circle;
  float radius = 0;
  float spreadDegrees = 360;
  // --- over life (0 at birth, 1 at death) ---
  Color colorOverLifeStart = Color::White(), colorOverLifeEnd = Color::White().WithAlpha(0);
  Curve sizeOverLife;  // empty: constant 1
  // --- look ---
  Sprite sprite = Sprite::Generated(SpriteShape::SoftDot);
  // Where the particles' draws come from; none means the cosmetic stream. Ambient scenery gives
  // its own, so a sky full of snow keeps its own sequence whatever else is drawn.
  Rng* random = nullptr;

  void Play();                             // restarts the cycle (keeps living particles)
  void Stop(bool clearParticles = false);  // ends emission; living particles play out
  void Clear();
  void Emit(int count);  // immediately, playing or not
  // Emitting, or particles still alive.
  bool IsPlaying() const { return emitting || alive > 0; }
  bool IsEmitting() const { return emitting; }
  int AliveCount() const { return alive; }
  std::span<const Particle> Particles() const { return {pool.data(), static_cast<size_t>(alive)}; }
  // Advances by `dt` engine seconds (before simulationSpeed). Update calls it each frame.
  void Simulate(float dt);

  void Submit(DrawList& list, const CameraView& view, const Affine2& toLogical) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void EnsurePool();
  void Spawn(Vec2 origin, Vec2 dir);
  Vec2 EmitDirection() const;
  Rng& Random() const { return random ? *random : Rng::Cosmetic(); }

  std::vector<Particle> pool;  // the first `alive` entries are live
  int alive = 0;
  bool emitting = false;
  float cycleTime = 0;
  float rateCarry = 0;
};

}  // namespace eng
