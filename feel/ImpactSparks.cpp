// Bursts are emitted, not played: particles live in world space, so the next hit can move the
// emitter while the last sparks are still flying.
#include "feel/ImpactSparks.h"

#include "feel/EffectLook.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/math/Curve.h"
#include "platform/render/ParticleEffect.h"

namespace game {

namespace {
constexpr int kSparkSortingLayer = 11;  // with the shots, over fighters and guns
}

eng::ParticleEffect& ImpactSparks::MakeBurst(eng::Object& parent, const char* name, const BurstLook& look,
                                             int sortingLayer) {
  eng::Object& o = parent.GetWorld().CreateObject(name, &parent.GetTransform());
  auto* p = o.Add<eng::ParticleEffect>();
  p->playOnEnable = false;
  p->duration = 0.3f;
  p->bursts = {{0, look.count}};
  // Room for a few bursts at once: a shotgun's pellets land together.
  p->maxParticles = look.count * 4;
  p->startColor = {look.first, look.second};
  p->startSpeed = {look.speed.x, look.speed.y};
  p->startSize = {look.size.x, look.size.y};
  p->startLifetime = {look.seconds.x, look.seconds.y};
  p->spreadDegrees = look.spread;
  p->gravity = {0, look.gravity};
  p->drag = look.drag;
  // Crisp to the end: a spark shrinks away rather than fading, which on the pale sky turned
  // bright sparks into brown smudges.
  p->colorOverLifeEnd = eng::Color::White().WithAlpha(0.7f);
  p->sizeOverLife = eng::Curve({{0, 1, 0, 0}, {1, 0.2f, 0, 0}});
  p->sortingLayer = sortingLayer;
  return *p;
}

void ImpactSparks::Awake() {
  SingletonBehavior::Awake();
  if (IsDuplicate()) return;
  const EffectLook& look = EffectLook::Shared();
  wall = &MakeBurst(GetObject(), "WallSparks", look.wallSparks, kSparkSortingLayer);
  fighter = &MakeBurst(GetObject(), "FighterSparks", look.fighterSparks, kSparkSortingLayer);
}

void ImpactSparks::Play(eng::Vec2 point, eng::Vec2 normal, bool onFighter) {
  ImpactSparks* self = Instance();
  if (!self) return;
  eng::ParticleEffect* fx = onFighter ? self->fighter.Get() : self->wall.Get();
  if (!fx) return;
  eng::Transform& t = fx->GetTransform();
  t.SetPosition({point, 0});
  t.PointUpAlong({normal.SqrLength() > 1e-6f ? normal : eng::Vec2{0, 1}, 0});
  fx->Emit(onFighter ? EffectLook::Shared().fighterSparks.count : EffectLook::Shared().wallSparks.count);
}

}  // namespace game
