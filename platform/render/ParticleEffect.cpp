// Particle emission and simulation. Sparks draw from the cosmetic stream: they are seen, never
// felt, so more or fewer of them leave the match as it was.
#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Rng.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteMesh.h"

namespace eng {

namespace {
// Emits, ages and draws particles from a fixed pool whose live entries are packed at the front.
// Play and Simulate decide how many particles are due, Emit fixes one origin and direction for the
// batch, and Spawn fills the next free slot. Simulate emits before it integrates, so new particles
// move in the same step. Submit only reads the pool and turns each visible particle into one quad.
constexpr float kDegToRad = 3.14159265358979f / 180.f;
float Draw(Rng& rng, FloatRange r) { return rng.Range(r.min, r.max); }
}  // namespace

void ParticleEffect::EnsurePool() {
  size_t want = static_cast<size_t>(std::max(maxParticles, 0));
  if (pool.size() != want) {
    pool.resize(want);
    // Shrinking drops the particles at the tail; without this clamp, alive would count entries
    // that no longer exist.
    alive = std::min(alive, static_cast<int>(want));
  }
}

void ParticleEffect::Awake() { EnsurePool(); }

void ParticleEffect::OnEnable() {
  Drawable::OnEnable();
  if (playOnEnable) Play();
}

void ParticleEffect::Play() {
  EnsurePool();
  emitting = true;
  cycleTime = 0;
  rateCarry = 0;
  // Bursts at time 0 fire with the play, not a frame later.
  for (const Burst& b : bursts)
    if (b.time <= 0) Emit(b.count);
}

void ParticleEffect::Stop(bool clearParticles) {
  emitting = false;
  if (clearParticles) Clear();
}

void ParticleEffect::Clear() { alive = 0; }

Vec2 ParticleEffect::EmitDirection() const {
  Vec2 f = GetTransform().Forward().xy();
  // The threshold is on the squared length, so a forward axis with less than about 0.1 in the x-y
  // plane falls back to up.
  if (f.SqrLength() > 0.01f) return f.Normalized();
  Vec2 up = GetTransform().Up().xy();
  return up.SqrLength() > 1e-6f ? up.Normalized() : Vec2{0, 1};
}

void ParticleEffect::Spawn(Vec2 origin, Vec2 dir) {
  // A full pool drops the spawn before any random number is drawn.
  if (alive >= static_cast<int>(pool.size())) return;
  Rng& rng = Random();
  Particle& p = pool[alive++];
  Vec2 offset{};
  if (shape == EmitShape::Circle && radius > 0) offset = rng.InsideUnitCircle() * radius;
  float half = std::clamp(spreadDegrees, 0.f, 360.f) * 0.5f * kDegToRad;
  float a = rng.Range(-half, half);
  float c = std::cos(a), s = std::sin(a);
  Vec2 d{dir.x * c - dir.y * s, dir.x * s + dir.y * c};
  p.pos = origin + offset;
  p.vel = d * (Draw(rng, startSpeed) * startSpeedMultiplier);
  p.age = 0;
  // The floor keeps age / lifetime in Submit from dividing by zero.
  p.lifetime = std::max(Draw(rng, startLifetime), 1e-3f);
  p.size = Draw(rng, startSize);
  p.color = Color::Lerp(startColor.a, startColor.b, rng.Value());
}

void ParticleEffect::Emit(int count) {
  EnsurePool();
  Vec2 origin = GetTransform().Position().xy();
  Vec2 dir = EmitDirection();
  for (int i = 0; i < count; ++i) Spawn(origin, dir);
}

void ParticleEffect::Update() { Simulate(Time::deltaTime); }

void ParticleEffect::Simulate(float rawDt) {
  float dt = rawDt * simulationSpeed;
  if (dt <= 0) return;
  if (emitting) {
    float prev = cycleTime;
    cycleTime += dt;
    // The window excludes prev and includes cycleTime, so a burst on a step boundary fires once;
    // bursts at time 0 are left to Play and the loop restart.
    for (const Burst& b : bursts)
      if (b.time > 0 && b.time > prev && b.time <= cycleTime) Emit(b.count);
    rateCarry += rateOverTime * dt;
    // The fraction carries over: 30 per second at dt 0.02 adds 0.6 a step, so the first step emits
    // none and the second reaches 1.2, emits one and keeps 0.2.
    int n = static_cast<int>(rateCarry);
    if (n > 0) {
      rateCarry -= n;
      Emit(n);
    }
    if (cycleTime >= duration) {
      if (looping && duration > 0) {
        // With duration 1, a step to 1.05 wraps to 0.05, and bursts due in those first 0.05
        // seconds fire now because the next step starts after them.
        cycleTime = std::fmod(cycleTime, duration);
        for (const Burst& b : bursts)
          if (b.time <= cycleTime) Emit(b.count);
      } else {
        emitting = false;
      }
    }
  }
  float keep = drag > 0 ? std::max(0.f, 1 - drag * dt) : 1;
  for (int i = 0; i < alive;) {
    Particle& p = pool[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The index does not advance, so the particle moved into this slot is still simulated in
      // this step.
      p = pool[--alive];  // swap-remove keeps the live ones packed
      continue;
    }
    p.vel = (p.vel + gravity * dt) * keep;
    p.pos += p.vel * dt;
    ++i;
  }
}

void ParticleEffect::Submit(DrawList& list, const CameraView&, const Affine2& toLogical) {
  if (alive == 0) return;
  SpriteFrame frame = sprite.Frame();
  if (frame.texture == texture_key::kNone) return;
  float ppu = toLogical.a;  // the camera never rotates, so a is pixels per unit
  Vec2 uv[4] = {{frame.uv0.x, frame.uv1.y}, frame.uv1, {frame.uv1.x, frame.uv0.y}, frame.uv0};
  list.Begin(WorldKey(GetTransform().World().m[2][3]), frame.texture);
  for (int i = 0; i < alive; ++i) {
    const Particle& p = pool[i];
    float t = p.age / p.lifetime;
    float size = p.size * (sizeOverLife.Empty() ? 1.f : sizeOverLife.Evaluate(t));
    Color c = p.color * Color::Lerp(colorOverLifeStart, colorOverLifeEnd, t);
    Vec2 centre = toLogical.Apply(p.pos);
    float h = size * 0.5f * ppu;
    if (h <= 0 || c.a <= 0) continue;
    Vec2 q[4] = {{centre.x - h, centre.y + h},
                 {centre.x + h, centre.y + h},
                 {centre.x + h, centre.y - h},
                 {centre.x - h, centre.y - h}};
    if (OutsideView(q)) continue;
    list.Quad(q, uv, Color8::From(c));
  }
}

}  // namespace eng
