// A duel-sized physics step (30 arena pieces, 3 placed fighters with kinematic contacts, 200
// projectiles each sweeping one ray and one circle per step) through the engine, and the same
// work written directly against Box2D. The "ratio" counter is engine time over raw time.
#include <benchmark/benchmark.h>
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RigidBody2D.h"

namespace {
using namespace eng;

constexpr int kFighters = 3;
constexpr int kProjectiles = 200;
// Only the raw side passes this step length. The engine's `PhysicsStep` takes no argument.
constexpr float kDt = 0.02f;
constexpr float kSweep = 0.6f;  // each projectile's path per step
constexpr float kCastRadius = 0.1f;
constexpr float kDeg = 3.14159265f / 180.f;

struct Piece {
  Vec2 center, size;
  float angleDeg;
};

// Floor, ceiling, two walls and 26 platforms: 30 pieces.
std::vector<Piece> Arena() {
  std::vector<Piece> p{
      {{0, -5.5f}, {22, 1}, 0}, {{0, 5.5f}, {22, 1}, 0}, {{-11, 0}, {1, 12}, 0}, {{11, 0}, {1, 12}, 0}};
  for (int i = 0; i < 26; ++i) {
    // Seven columns 3 apart, rows 2.2 apart, the row coming from integer division. For i = 25,
    // column 4 gives x = 3, row 3 gives y = 3.6, the width is 1.7 and the piece lies flat; every
    // fourth piece is tilted by 20 degrees.
    float x = -9 + static_cast<float>(i % 7) * 3;
    float y = -3 + static_cast<float>(i / 7) * 2.2f;
    p.push_back({{x, y}, {1.6f + 0.1f * static_cast<float>(i % 3), 0.3f}, (i % 4 == 0) ? 20.f : 0.f});
  }
  return p;
}

// Depends only on the fighter and the step number, so both scenes place their fighters
// identically. Each one swings 2 units either side of x = -6, 0 or 6.
Vec2 FighterAt(int i, int step) {
  float x = -6 + 6 * static_cast<float>(i) + 2 * std::sin(static_cast<float>(step) * 0.05f + static_cast<float>(i));
  // The floor's top is at -5.5 + 0.5 = -5 and half a fighter is 0.9, so the last term sinks the
  // box by 0.005. That overlap is what yields a floor contact on each step.
  return {x, -5 + 0.9f - 0.005f};  // standing just into the floor
}

// Straight flights that wrap around the arena, the same whatever they hit.
struct Flight {
  Vec2 origin, direction;
};
std::vector<Flight> Flights() {
  std::vector<Flight> f;
  for (int i = 0; i < kProjectiles; ++i) {
    float a = static_cast<float>(i) * 2.39996f;
    // Fixed multipliers scatter the starts without a random source, so each run and each side gets
    // the same flights. For i = 3, 111 % 200 gives x = 1.1 and 159 % 90 gives y = 2.4. The
    // direction has unit length, which makes kSweep a true distance.
    f.push_back({{-10 + static_cast<float>((i * 37) % 200) / 10.f, -4.5f + static_cast<float>((i * 53) % 90) / 10.f},
                 {std::cos(a), std::sin(a)}});
  }
  return f;
}
Vec2 Wrap(Vec2 p) {
  // `fmod` keeps the sign of its first argument, hence the added span and the second `fmod`. With
  // x = -10.9 and a span of 20.8, -0.5 becomes 20.3 and the result is 9.9. The limits lie just
  // inside the inner faces of the walls and floor, so sweeps start within the room.
  auto w = [](float v, float lo, float hi) { return lo + std::fmod(std::fmod(v - lo, hi - lo) + (hi - lo), hi - lo); };
  return {w(p.x, -10.4f, 10.4f), w(p.y, -4.9f, 4.9f)};
}
Vec2 ProjectileAt(const Flight& f, int step) {
  // Computed from the step number rather than accumulated, so the two sides cannot drift apart.
  return Wrap(f.origin + f.direction * (kSweep * static_cast<float>(step)));
}

class ContactCounter : public Component {
 public:
  // Borrowed from the scene and must be set before the first contact callback, as both callbacks
  // dereference it.
  size_t* count = nullptr;
  void OnCollisionEnter(const Contact&) override { ++*count; }
  // Enter and stay both count, so a lasting contact adds to the total again on later steps, as the
  // raw side's fresh test does.
  void OnCollisionStay(const Contact&) override { ++*count; }
};

// The transforms in `fighters` belong to `world`, and the counters hold the address of `contacts`,
// so a scene has to stay where it was built.
struct EngineScene {
  World world;
  Physics2D physics{world};
  std::vector<Transform*> fighters;
  std::vector<Flight> flights = Flights();
  int step = 0;
  size_t hits = 0, contacts = 0;

  EngineScene() {
    for (const Piece& p : Arena()) {
      Object& o = world.CreateObject("piece");
      o.GetTransform().SetPosition({p.center.x, p.center.y, 0});
      o.GetTransform().SetEulerAngles({0, 0, p.angleDeg});
      o.Add<BoxCollider2D>(p.size);
    }
    for (int i = 0; i < kFighters; ++i) {
      Object& o = world.CreateObject("fighter");
      Vec2 at = FighterAt(i, 0);
      o.GetTransform().SetPosition({at.x, at.y, 0});
      o.Add<RigidBody2D>(BodyType2D::Kinematic);
      o.Add<BoxCollider2D>(Vec2{0.8f, 1.8f})->kinematicContacts = true;
      o.Add<ContactCounter>()->count = &contacts;
      fighters.push_back(&o.GetTransform());
    }
  }

  void Step() {
    // Advanced first, so the first step uses positions for step 1; the constructor placed the
    // fighters for step 0. RawScene keeps the same order, which the comparison of totals relies
    // on.
    ++step;
    for (int i = 0; i < kFighters; ++i) {
      Vec2 at = FighterAt(i, step);
      fighters[i]->SetPosition({at.x, at.y, 0});
    }
    physics.PhysicsStep();
    for (const Flight& f : flights) {
      Vec2 p = ProjectileAt(f, step);
      hits += Physics2D::RaycastAll(p, f.direction, kSweep).size();
      hits += Physics2D::CircleCastAll(p, kCastRadius, f.direction, kSweep).size();
    }
  }
};

struct RawHit {
  float fraction;
  b2Fixture* fixture;
  b2Vec2 point, normal;
};

struct RayAll : b2RayCastCallback {
  std::vector<RawHit>* out;
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    out->push_back({fraction, f, point, normal});
    // Returning 1 leaves the ray at full length, so fixtures behind the first hit are reported
    // too. Returning `fraction` would clip it to the nearest.
    return 1;
  }
};

struct CircleSweep : b2QueryCallback {
  std::vector<RawHit>* out;
  b2CircleShape circle;
  b2Vec2 translation;
  bool ReportFixture(b2Fixture* f) override {
    // The circle's centre is already in world coordinates, so its own transform is the identity.
    b2Transform id;
    id.SetIdentity();
    const b2Transform& xf = f->GetBody()->GetTransform();
    if (b2TestOverlap(f->GetShape(), 0, &circle, 0, xf, id)) {
      // Starting overlaps get the nearest point of the shape, as the engine reports.
      b2DistanceInput din;
      din.proxyA.Set(f->GetShape(), 0);
      // The second proxy is the bare centre with no radius, so the distance query finds the
      // shape's point nearest to the centre rather than to the circle's rim.
      din.proxyB.m_buffer[0] = circle.m_p;
      din.proxyB.m_vertices = din.proxyB.m_buffer;
      din.proxyB.m_count = 1;
      din.proxyB.m_radius = 0;
      din.transformA = xf;
      din.transformB = id;
      din.useRadii = true;
      b2SimplexCache cache;
      // `b2Distance` reads the cache as a starting guess; a zero count makes it start afresh
      // instead of using uninitialised indices.
      cache.count = 0;
      b2DistanceOutput d;
      b2Distance(&d, &cache, &din);
      b2Vec2 n = circle.m_p - d.pointA;
      n.Normalize();
      out->push_back({0, f, d.pointA, n});
      // True keeps the query going to the next fixture. Leaving here also keeps an overlapping
      // fixture from being recorded a second time by the cast below.
      return true;
    }
    b2ShapeCastInput in;
    in.proxyA.Set(f->GetShape(), 0);
    in.proxyB.Set(&circle, 0);
    in.transformA = xf;
    in.transformB = id;
    in.translationB = translation;
    b2ShapeCastOutput o;
    // `lambda` is the fraction of the translation travelled at impact, on the same scale as a
    // ray's fraction, so `Sorted` can order either kind.
    if (b2ShapeCast(&o, &in)) out->push_back({o.lambda, f, o.point, o.normal});
    return true;
  }
};

// What the kinematic pass does, by hand: manifolds of one placed box against the static pieces.
struct Touching : b2QueryCallback {
  b2Fixture* self;
  size_t* count;
  bool ReportFixture(b2Fixture* f) override {
    // Static pieces and other kinematic bodies pass this filter. The casts below rely on each
    // fixture in RawScene being a box polygon.
    if (f->GetBody()->GetType() == b2_dynamicBody || f->GetBody() == self->GetBody()) return true;
    b2Manifold m;
    b2CollidePolygons(&m, static_cast<b2PolygonShape*>(self->GetShape()), self->GetBody()->GetTransform(),
                      static_cast<b2PolygonShape*>(f->GetShape()), f->GetBody()->GetTransform());
    // Counts one per touching pair, however many points the manifold has.
    if (m.pointCount > 0) ++*count;
    return true;
  }
};

struct RawScene {
  b2World world{b2Vec2(0, -9.81f)};
  std::vector<b2Body*> fighters;
  std::vector<Flight> flights = Flights();
  std::vector<RawHit> scratch;
  int step = 0;
  size_t hits = 0, contacts = 0;

  RawScene() {
    for (const Piece& p : Arena()) {
      b2BodyDef def;
      def.position.Set(p.center.x, p.center.y);
      def.angle = p.angleDeg * kDeg;
      b2PolygonShape box;
      // Box2D takes half extents, while the engine's collider is given the full size.
      box.SetAsBox(p.size.x / 2, p.size.y / 2);
      world.CreateBody(&def)->CreateFixture(&box, 1);
    }
    for (int i = 0; i < kFighters; ++i) {
      b2BodyDef def;
      def.type = b2_kinematicBody;
      Vec2 at = FighterAt(i, 0);
      def.position.Set(at.x, at.y);
      b2PolygonShape box;
      box.SetAsBox(0.4f, 0.9f);
      b2Body* b = world.CreateBody(&def);
      b->CreateFixture(&box, 1);
      fighters.push_back(b);
    }
  }

  // Box2D reports fixtures in no distance order. Sorting does not alter the count, but its cost is
  // part of the raw time.
  void Sorted() {
    std::sort(scratch.begin(), scratch.end(), [](const RawHit& a, const RawHit& b) { return a.fraction < b.fraction; });
    hits += scratch.size();
  }

  void Step() {
    ++step;
    for (int i = 0; i < kFighters; ++i) {
      Vec2 at = FighterAt(i, step);
      fighters[i]->SetTransform(b2Vec2(at.x, at.y), 0);
      // Setting the transform gives the body no velocity, so Box2D could otherwise let it fall
      // asleep.
      fighters[i]->SetAwake(true);
    }
    world.Step(kDt, 8, 3);
    // Box2D creates no contacts between pairs without a dynamic body, so the step above finds none
    // for the fighters and they are tested here.
    for (b2Body* f : fighters) {
      Touching t;
      t.self = f->GetFixtureList();
      t.count = &contacts;
      b2AABB box;
      t.self->GetShape()->ComputeAABB(&box, f->GetTransform(), 0);
      world.QueryAABB(&t, box);
    }
    for (const Flight& f : flights) {
      Vec2 p = ProjectileAt(f, step);
      b2Vec2 p1(p.x, p.y), d(f.direction.x, f.direction.y), p2 = p1 + kSweep * d;
      scratch.clear();
      RayAll ray;
      ray.out = &scratch;
      world.RayCast(&ray, p1, p2);
      Sorted();
      // Without this clear, the ray's hits would be counted again with the circle's.
      scratch.clear();
      CircleSweep sweep;
      sweep.out = &scratch;
      sweep.circle.m_p = p1;
      sweep.circle.m_radius = kCastRadius;
      sweep.translation = p2 - p1;
      b2AABB box;
      // Bounds the whole swept circle: from (0, 0) heading right, the box runs from (-0.1, -0.1)
      // to (0.7, 0.1). The query only selects candidates by bounding box; `CircleSweep` does the
      // exact test.
      box.lowerBound = b2Min(p1, p2) - b2Vec2(kCastRadius, kCastRadius);
      box.upperBound = b2Max(p1, p2) + b2Vec2(kCastRadius, kCastRadius);
      world.QueryAABB(&sweep, box);
      Sorted();
    }
  }
};

template <class Scene>
void BM_Step(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.Step();
  // Averages over the steps actually run; the number of iterations is left to the library, so the
  // stretch of flight covered can vary.
  state.counters["hits/step"] = static_cast<double>(scene.hits) / static_cast<double>(scene.step);
  state.counters["contacts/step"] = static_cast<double>(scene.contacts) / static_cast<double>(scene.step);
}

void BM_EngineStep(benchmark::State& state) { BM_Step<EngineScene>(state); }
void BM_RawBox2DStep(benchmark::State& state) { BM_Step<RawScene>(state); }

// Both sides in turn on the same sequence of steps; the ratio is the overhead being watched.
void BM_EngineOverRawRatio(benchmark::State& state) {
  EngineScene engine;
  RawScene raw;
  using Clock = std::chrono::steady_clock;
  Clock::duration engineTime{}, rawTime{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    // Batches of 25 spread the cost of reading the clock, and alternating the sides exposes both
    // to the same changes in machine speed.
    for (int i = 0; i < 25; ++i) raw.Step();
    auto t1 = Clock::now();
    for (int i = 0; i < 25; ++i) engine.Step();
    auto t2 = Clock::now();
    rawTime += t1 - t0;
    engineTime += t2 - t1;
  }
  // Both scenes have run the same number of steps here, so the totals are directly comparable. A
  // mismatch means the two times measure unequal work and the ratio says nothing.
  if (engine.hits != raw.hits || engine.contacts != raw.contacts)
    state.SkipWithError("the two sides did different work");
  state.counters["ratio"] =
      std::chrono::duration<double>(engineTime).count() / std::chrono::duration<double>(rawTime).count();
}

}  // namespace

BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2DStep)->Unit(benchmark::kMicrosecond);
// Reported in milliseconds because one iteration is 50 steps, 25 on each side.
BENCHMARK(BM_EngineOverRawRatio)->Unit(benchmark::kMillisecond);
