// Destruction from inside callbacks and during event dispatch, and weak handles going empty.
#include <gtest/gtest.h>

#include "platform/core/Event.h"
#include "platform/core/World.h"

namespace {
using namespace eng;

// Drives a real World by hand and checks object lifetime, Event dispatch and Transform writes from
// outside. Each test owns its World, and Frames steps it, so updates and the freeing of destroyed
// objects happen only where a test asks for them. Small components count their callbacks or
// destroy objects from inside them. Ref handles stand in for raw references once a frame may have
// freed the target.
struct Counter : Component {
  int updates = 0, destroys = 0;
  void Update() override { ++updates; }
  void OnDestroy() override { ++destroys; }
};

struct SelfDestroyer : Component {
  bool ranAfter = false;
  void Update() override {
    GetWorld().Destroy(GetObject());
    // Still safe to touch ourselves: memory is only freed at the end of the frame.
    ranAfter = GetObject().IsDestroyed();
  }
};

// Stamps each frame 1/60 s past the current clock reading, not from zero, so it works from
// whatever time the static clock already shows.
void Frames(World& w, int n) {
  for (int i = 0; i < n; ++i) w.RunFrame(1.f / 60, Time::realtimeSinceStartup + 1.0 / 60);
}

TEST(DestroyTest, DestroyingOneselfInUpdateUnlinksAtOnceAndFreesLater) {
  World world;
  Object& a = world.CreateObject("a");
  auto* self = a.Add<SelfDestroyer>();
  Object& child = world.CreateObject("child", &a.GetTransform());
  auto* childCounter = child.Add<Counter>();
  // Both handles are taken before the frame, since a and childCounter must not be touched after
  // it.
  Ref<Object> handle(&a);
  Ref<Counter> childHandle(childCounter);
  Frames(world, 1);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(childHandle);
  EXPECT_EQ(world.FindByName("a"), nullptr);
  EXPECT_EQ(world.FindByName("child"), nullptr);
  // Zero rather than one: destroying the parent took its child along.
  EXPECT_EQ(world.LiveObjectCount(), 0u);
  (void)self;
  Frames(world, 2);  // nothing dangling is touched afterwards
}

TEST(DestroyTest, AnObjectDestroyedEarlierInThePassGetsNoFurtherCalls) {
  World world;
  // A local class cannot use its function's automatic variables, so the counters are static, and
  // need resetting when the test is repeated in one process.
  static int victimUpdates, victimDestroys;
  victimUpdates = victimDestroys = 0;
  struct Victim : Component {
    void Update() override { ++victimUpdates; }
    void OnDestroy() override { ++victimDestroys; }
  };
  struct Killer : Component {
    // A weak handle, because the killer keeps updating after the victim is freed; once empty, it
    // stops a second Destroy.
    Ref<Object> victim;
    int ExecutionOrder() const override { return -1; }  // runs before the victim
    void Update() override {
      if (victim) GetWorld().Destroy(*victim);
    }
  };
  Object& victim = world.CreateObject("victim");
  victim.Add<Victim>();
  Frames(world, 1);
  EXPECT_EQ(victimUpdates, 1);
  world.CreateObject("killer").Add<Killer>()->victim = &victim;
  Frames(world, 1);  // the killer starts this frame and destroys the victim before its Update
  EXPECT_EQ(victimUpdates, 1);
  EXPECT_EQ(victimDestroys, 1);
  EXPECT_EQ(world.FindByName("victim"), nullptr);
  // Runs past the freeing of the victim, which must not call OnDestroy again.
  Frames(world, 2);
  EXPECT_EQ(victimDestroys, 1);
}

TEST(DestroyTest, DelayedDestroyWaitsEngineTime) {
  World world;
  Object& o = world.CreateObject("o");
  Ref<Object> h(&o);
  // Half a second is 30 frames: 29 give about 0.483 s and 31 about 0.517 s. Frame 30 is not
  // checked, as rounding could put it on either side.
  world.Destroy(o, 0.5f);
  Frames(world, 29);
  EXPECT_TRUE(h);
  Frames(world, 2);
  EXPECT_FALSE(h);
}

TEST(EventTest, HandlersMayRemoveThemselvesAndAddOthersDuringDispatch) {
  Event<int> ev;
  std::vector<std::string> calls;
  // Declared ahead of Add because the handler captures it by reference and needs the id that Add
  // returns.
  Subscription first = 0;
  first = ev.Add([&](int v) {
    calls.push_back("first" + std::to_string(v));
    ev.Remove(first);
    ev.Add([&](int w) { calls.push_back("added" + std::to_string(w)); });
  });
  ev.Add([&](int v) { calls.push_back("second" + std::to_string(v)); });
  ev.Invoke(1);
  ev.Invoke(2);
  // The handler added during the first Invoke waits for the second one, where it runs after the
  // older handler.
  EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1", "second2", "added2"}));
}

TEST(EventTest, HandlersOfDestroyedOwnersAreSkipped) {
  World world;
  Event<> ev;
  int calls = 0;
  Object& listener = world.CreateObject("listener");
  auto* c = listener.Add<Counter>();
  ev.Add([&] { ++calls; }, c);
  ev.Add([&] {
    ++calls;
    world.Destroy(listener);  // the next handler's owner dies mid-dispatch
  });
  ev.Add([&] { calls += 100; }, &listener);
  ev.Invoke();
  EXPECT_EQ(calls, 2);
  // Only the ownerless handler still runs. It destroys the listener again, whose memory is still
  // there because no frame has ended.
  ev.Invoke();
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(ev.Count(), 1u);
}

TEST(TransformTest, WritesPropagateAndSetParentKeepsWorldPlacement) {
  World world;
  Object& parent = world.CreateObject("parent");
  Object& child = world.CreateObject("child", &parent.GetTransform());
  // The point (1,0,0) turned 90 degrees about z lands on (0,1,0), and the parent's scale of 2 then
  // moves it to (0,2,0).
  child.GetTransform().SetLocalPosition({1, 0, 0});
  parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
  Vec3 p = child.GetTransform().Position();
  EXPECT_NEAR(p.x, 0, 1e-5);
  EXPECT_NEAR(p.y, 1, 1e-5);
  parent.GetTransform().SetLocalScale({2, 2, 2});
  EXPECT_NEAR(child.GetTransform().Position().y, 2, 1e-5);

  Object& other = world.CreateObject("other");
  other.GetTransform().SetPosition({5, 5, 0});
  child.GetTransform().SetParent(&other.GetTransform());
  EXPECT_NEAR(child.GetTransform().Position().x, 0, 1e-4);
  EXPECT_NEAR(child.GetTransform().Position().y, 2, 1e-4);
  // World x stays 0 under a parent at x 5, so local x becomes 0 - 5 = -5.
  EXPECT_NEAR(child.GetTransform().LocalPosition().x, -5, 1e-4);
  EXPECT_FALSE(other.GetTransform().SetParent(&child.GetTransform())) << "no cycles";
  Object& doomed = world.CreateObject("doomed");
  world.Destroy(doomed);
  EXPECT_FALSE(other.GetTransform().SetParent(&doomed.GetTransform())) << "never under a destroyed object";
  // Both refused calls must leave the old parent, here none, in place.
  EXPECT_EQ(other.GetTransform().Parent(), nullptr);

  Quat before = child.GetTransform().Rotation();
  child.GetTransform().LookAlong({0, 0, 0});
  EXPECT_EQ(child.GetTransform().Rotation(), before) << "a zero direction keeps the rotation";
  child.GetTransform().SetPosition({NAN, 0, 0});
  EXPECT_FALSE(std::isnan(child.GetTransform().Position().x));
}

TEST(TransformTest, LocalEulerAnglesRoundTripAndYTurnMirrorsX) {
  World world;
  Object& o = world.CreateObject("o");
  for (Vec3 e : {Vec3{0, 180, 0}, Vec3{0, 0, 45}, Vec3{30, 60, 90}}) {
    o.GetTransform().SetLocalEulerAngles(e);
    Vec3 back = o.GetTransform().LocalEulerAngles();
    // Different angles can describe one rotation, as (0,180,0) and (180,0,180) do, so the
    // rotations are compared and not the numbers.
    Quat q1 = Quat::Euler(e), q2 = Quat::Euler(back);
    EXPECT_LT(Quat::Angle(q1, q2), 0.01f) << e.x << "," << e.y << "," << e.z;
  }
  o.GetTransform().SetLocalEulerAngles({0, 180, 0});
  EXPECT_NEAR(o.GetTransform().TransformPoint({1, 0, 0}).x, -1, 1e-5);
}

}  // namespace
