// The kick bus, the camera nudge, the authored kick and the frame-rate-independent smoothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "common/TimeHandler.h"
#include "feel/AddShake.h"
#include "feel/CameraShake.h"
#include "feel/FRILerp.h"
#include "feel/GameFeeler.h"
#include "feel/GamefeelManager.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/TweenPosition.h"

namespace game::testing {
namespace {

// Stands in for a real receiver and keeps its two channels apart: world kicks go to a vector the
// test owns, which can still be read after the receiver is destroyed, and interface kicks to a
// member that goes with it.
class Recorder : public GameFeeler {
 public:
  // Not owned. Null drops the world kicks, for tests that look only at ui.
  std::vector<eng::Vec2>* log = nullptr;
  std::vector<eng::Vec2> ui;
  void OnGameFeel(eng::Vec2 d) override {
    if (log) log->push_back(d);
  }
  void OnUIGameFeel(eng::Vec2 d) override { ui.push_back(d); }
};

class GameFeelTest : public ::testing::Test {
 protected:
  void SetUp() override { world = std::make_unique<eng::World>(); }
  // Time carries on from the previous call, so several runs in one test form one continuous clock
  // of 60 frames a second.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      now += 1.0 / 60;
      world->RunFrame(1.f / 60, now);
    }
  }
  // The receiver is on the bus as soon as it is added; the tests count it there without running a
  // frame.
  Recorder& Receiver(std::vector<eng::Vec2>* log) {
    auto* r = world->CreateObject("Receiver").Add<Recorder>();
    r->log = log;
    return *r;
  }
  // A camera at rest where the game scene puts it, nudged once out and back per shake.
  CameraShake& Camera() {
    eng::Object& cam = world->CreateObject("Main Camera");
    cam.GetTransform().SetPosition({0, 0, -10});
    auto* shake = cam.Add<CameraShake>();
    shake->mag = 0.1f;
    shake->time = 0.2f;
    // The tween is not added here: it has to be on the object once CameraShake is.
    auto* tween = cam.Get<eng::TweenPosition>();
    // The peak at a quarter of 0.2 s is 0.05 s, or three frames, which is why the shake test looks
    // after Frames(3).
    tween->curve = eng::Curve({{0, 0}, {0.25f, 1}, {1, 0}});
    return *shake;
  }

  std::unique_ptr<eng::World> world;
  double now = 0;
};

TEST_F(GameFeelTest, FRILerpFollowsItsClosedFormAndStandsStillWithTheClock) {
  struct Case {
    float from, target, speed, dt, want;
  } cases[] = {
      {0, 10, 5, 0.1f, 10 * (1 - std::exp(-0.5f))},  // ≈ 3.93
      {0, 10, 5, 0, 0},                              // game time stopped
      {-4, 4, 2, 0.25f, -4 + 8 * (1 - std::exp(-0.5f))},
      {3, 3, 9, 0.1f, 3},
  };
  // Lerp takes no time step and reads it from this clock. No frame is run in this test, so the
  // values set by hand stay in force.
  TimeHandler& clock = *world->CreateObject("TimeHandler").Add<TimeHandler>();
  for (const Case& c : cases) {
    clock.deltaTime = c.dt;
    EXPECT_NEAR(FRILerp::Lerp(c.from, c.target, c.speed), c.want, 1e-4f) << c.from << "->" << c.target;
    EXPECT_NEAR(FRILerp::Lerp(eng::Vec3{c.from, 0, 0}, {c.target, 0, 0}, c.speed).x, c.want, 1e-4f);
  }
  // Two frames of 0.05 s land where one of 0.1 s does: the rate does not hang on the frame rate.
  clock.deltaTime = 0.05f;
  // The first half step reaches 10 × (1 - e^-0.25) = 2.212 and the second adds 7.788 × 0.2212 =
  // 1.723, giving 3.935, the same as one step of 0.1 s.
  const float twice = FRILerp::Lerp(FRILerp::Lerp(0.f, 10.f, 5), 10.f, 5);
  clock.deltaTime = 0.1f;
  EXPECT_NEAR(twice, FRILerp::Lerp(0.f, 10.f, 5), 1e-4f);
  // Rotations and directions turn by the same share of the arc.
  const float f = 1 - std::exp(-0.5f);
  const eng::Quat q = FRILerp::Lerp(eng::Quat::Identity(), eng::Quat::Euler(0, 0, 90), 5);
  EXPECT_NEAR(q.EulerAngles().z, 90 * f, 0.01f);
  const eng::Vec3 v = FRILerp::Slerp({1, 0, 0}, {0, 1, 0}, 5);
  EXPECT_NEAR(std::atan2(v.y, v.x) * 180 / 3.14159265f, 90 * f, 0.01f);
  // The direction keeps its length along the arc; a straight blend by the same share would shrink
  // it to about 0.72.
  EXPECT_NEAR(v.Length(), 1, 1e-4f);
}

TEST_F(GameFeelTest, KicksReachLiveReceiversInOrderAndADestroyedOneLeaves) {
  // No manager, no receivers: nothing happens and nothing fails.
  GamefeelManager::GameFeel({1, 0});
  auto& bus = *world->CreateObject("GamefeelManager").Add<GamefeelManager>();
  GamefeelManager::GameFeel({1, 0});
  std::vector<eng::Vec2> first, second;
  Recorder& a = Receiver(&first);
  Recorder& b = Receiver(&second);
  ASSERT_EQ(bus.m_GameFeelers.size(), 2u);
  GamefeelManager::GameFeel({0, -2});
  // Interface kicks travel separately, so the world logs below must still hold one entry each.
  bus.AddUIGameFeel({3, 0});
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].y, -2);
  EXPECT_EQ(second.size(), 1u);
  EXPECT_EQ(a.ui.size(), 1u);
  EXPECT_EQ(b.ui.size(), 1u);

  // The receiver leaves the bus within this call, with no frame in between. From here on the
  // reference a is dead, and only the vector first may be read.
  world->Destroy(a.GetObject());
  EXPECT_EQ(bus.m_GameFeelers.size(), 1u);
  GamefeelManager::GameFeel({1, 1});
  EXPECT_EQ(first.size(), 1u);
  EXPECT_EQ(second.size(), 2u);
}

TEST_F(GameFeelTest, InterfaceKicksOverTimeFadeOut) {
  auto& bus = *world->CreateObject("GamefeelManager").Add<GamefeelManager>();
  Recorder& r = Receiver(nullptr);
  bus.AddUIGameFeelOverTime(10, 0.5f);
  Frames(60);
  // About 0.5 s of frames, each weaker than the one before on average.
  ASSERT_GE(r.ui.size(), 29u);
  EXPECT_LE(r.ui.size(), 32u);
  // Single kicks may vary, so the first two together are compared with the last two.
  EXPECT_GT(r.ui.front().Length() + r.ui[1].Length(), r.ui[r.ui.size() - 2].Length() + r.ui.back().Length());
  // The strength is per second: one frame of 1/60 s carries at most 10 / 60 ≈ 0.167.
  for (eng::Vec2 k : r.ui) EXPECT_LE(k.Length(), 10.f / 60 + 1e-4f);
}

TEST_F(GameFeelTest, CameraShakeUsesOnlyTheDirectionRestartsFromRestAndSettles) {
  CameraShake& shake = Camera();
  eng::Transform& cam = shake.GetTransform();
  Frames(5);
  EXPECT_EQ(cam.LocalPosition(), (eng::Vec3{0, 0, -10})) << "still until shaken";
  shake.Shake({0, 50});
  Frames(3);
  const eng::Vec3 afterLong = cam.LocalPosition();
  EXPECT_GT(afterLong.y, 0.02f);
  EXPECT_NEAR(afterLong.x, 0, 1e-5f);
  EXPECT_EQ(afterLong.z, -10);
  // With the three frames before, 23 frames or 0.38 s have passed, well beyond the 0.2 s of the
  // shake.
  Frames(20);
  EXPECT_NEAR((cam.LocalPosition() - eng::Vec3{0, 0, -10}).Length(), 0, 1e-5f);

  // A kick 50,000 times weaker in the same direction must give the same offset, as the camera's
  // own mag sets the distance.
  shake.Shake({0, 0.001f});
  Frames(3);
  EXPECT_NEAR((cam.LocalPosition() - afterLong).Length(), 0, 1e-5f);
  // A second shake mid-way starts again from rest, not from where the first one had got to.
  shake.Shake({-1, 0});
  // Read before any frame runs, so the return to rest has to happen inside Shake.
  EXPECT_NEAR((cam.LocalPosition() - eng::Vec3{0, 0, -10}).Length(), 0, 1e-5f);
  Frames(3);
  EXPECT_LT(cam.LocalPosition().x, -0.02f);
  EXPECT_NEAR(cam.LocalPosition().y, 0, 1e-5f);
  EXPECT_LE(cam.LocalPosition().Length() - 10, shake.mag);
}

// The factor is 1 unless the scale is inherited; then it is the scale, held between 0 and max.
// Scale 3 with max 2 gives 2, so the kick of 2 arrives as 4, and scale -1 gives 0.
TEST_F(GameFeelTest, AuthoredKickScalesWithTheObjectWithinItsMax) {
  world->CreateObject("GamefeelManager").Add<GamefeelManager>();
  std::vector<eng::Vec2> log;
  Receiver(&log);
  struct Case {
    bool inheritScale;
    float scale, max, want;
  } cases[] = {{false, 3, 100, 1}, {true, 3, 100, 3}, {true, 3, 2, 2}, {true, -1, 100, 0}};
  for (const Case& c : cases) {
    eng::Object& o = world->CreateObject("Explosion");
    o.GetTransform().SetLocalScale({c.scale, c.scale, 1});
    auto* s = o.Add<AddShake>();
    // Leaves DoShake as the only source of a kick, both here and when a frame runs at the end.
    s->autoShake = false;
    s->shake = {0, 2};
    s->inheritScale = c.inheritScale;
    s->max = c.max;
    s->DoShake();
    ASSERT_FALSE(log.empty());
    // A factor of 0 still sends a kick, of zero length; otherwise the last entry would be the 4
    // from the case before.
    EXPECT_NEAR(log.back().y, 2 * c.want, 1e-5f) << c.inheritScale << " " << c.scale << " " << c.max;
  }
  // By default it kicks once by itself when it starts.
  log.clear();
  // The shake is set after Add and still counts, because the automatic kick waits for the first
  // frame.
  world->CreateObject("Auto").Add<AddShake>()->shake = {1, 0};
  Frames(1);
  EXPECT_EQ(log.size(), 1u);
}

}  // namespace
}  // namespace game::testing
