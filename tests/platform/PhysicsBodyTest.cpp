// Rigid bodies and joints: mass and forces, spin written back to transforms, MovePosition,
// colliders changing bodies as bodies come and go, hinges, ropes and distance joints.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RigidBody2D.h"

namespace {
using namespace eng;

// Owns a world with its physics and builds bodies in it; the numbers in the tests count in whole
// fixed steps.
class PhysicsBodyTest : public ::testing::Test {
 protected:
  void Steps(int n) {
    // Each frame lasts one fixed step, so n frames stand for n physics steps: at 0.02 s, Steps(50)
    // is one second.
    for (int i = 0; i < n; ++i) world.RunFrame(Time::fixedDeltaTime, t += Time::fixedDeltaTime);
  }
  Object& Place(const std::string& name, Vec2 at) {
    Object& o = world.CreateObject(name);
    o.GetTransform().SetPosition({at.x, at.y, 0});
    return o;
  }
  // Adds the body before the collider, so the collider finds its body at once; the opposite order
  // has a test of its own below.
  RigidBody2D& Body(const std::string& name, Vec2 at, Vec2 size = {1, 1}) {
    Object& o = Place(name, at);
    auto* rb = o.Add<RigidBody2D>();
    o.Add<BoxCollider2D>(size);
    return *rb;
  }

  World world;
  // Built from world, so it must be declared after it; it is then also destroyed first.
  Physics2D physics{world};
  double t = 0;
};

TEST_F(PhysicsBodyTest, ForcesAndImpulsesUseTheChosenOrTheShapesMass) {
  physics.SetGravity({0, 0});
  struct Case {
    const char* what;
    bool autoMass;
    ForceMode2D mode;
    float expectedSpeed;  // after one step
  };
  // A 2x1 box of density 1 weighs 2 with auto mass; the chosen mass is 4.
  const Case cases[] = {
      {"impulse, chosen mass", false, ForceMode2D::Impulse, 8.f / 4},
      {"force, chosen mass", false, ForceMode2D::Force, 8.f / 4 * 0.02f},
      {"impulse, auto mass", true, ForceMode2D::Impulse, 8.f / 2},
  };
  // The boxes sit at heights 5, 10 and 15, so those of earlier cases, which go on moving, never
  // touch the next one.
  float y = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RigidBody2D& rb = Body(c.what, {0, y += 5}, {2, 1});
    // The mass is chosen in every case, so the auto case also shows that the shape's mass (2 x 1 x
    // density 1 = 2) wins over the 4.
    rb.SetMass(4);
    rb.SetUseAutoMass(c.autoMass);
    EXPECT_FLOAT_EQ(rb.Mass(), c.autoMass ? 2.f : 4.f);
    rb.AddForce({8, 0}, c.mode);
    Steps(1);
    // An impulse of 8 changes speed by 8 / mass: 2 for mass 4, and 4 for mass 2. A force acts for
    // one step only, so it gives 2 x 0.02 = 0.04.
    EXPECT_NEAR(rb.Velocity().x, c.expectedSpeed, 1e-4f);
    EXPECT_NEAR(rb.Velocity().y, 0, 1e-6f);
  }
}

TEST_F(PhysicsBodyTest, SpinIsWrittenBackAsATurnAboutTheWorldZAxis) {
  physics.SetGravity({0, 0});
  RigidBody2D& plain = Body("plain", {0, 0});
  RigidBody2D& mirrored = Body("mirrored", {5, 0});
  // Its own z axis now points against the world's, so a turn written about the local axis would go
  // clockwise and leave Up at +x.
  mirrored.GetTransform().SetRotation(Quat::Euler(0, 180, 0));  // a fighter facing left
  for (RigidBody2D* rb : {&plain, &mirrored}) {
    // Without drag the spin stays at 90 degrees per second, and 50 steps make exactly a quarter
    // turn.
    rb->SetAngularDrag(0);
    rb->SetAngularVelocity(90);
  }
  Steps(50);
  EXPECT_NEAR(plain.Rotation(), 90, 0.1f);
  EXPECT_NEAR(plain.GetTransform().EulerAngles().z, 90, 0.1f);
  // Both turned a quarter counter-clockwise in the world; the mirrored one stays mirrored.
  for (RigidBody2D* rb : {&plain, &mirrored}) {
    Vec3 up = rb->GetTransform().Up();
    EXPECT_NEAR(up.x, -1, 1e-3f);
    EXPECT_NEAR(up.y, 0, 1e-3f);
  }
  EXPECT_NEAR(mirrored.GetTransform().Forward().z, -1, 1e-3f);
}

TEST_F(PhysicsBodyTest, MovePositionArrivesInOneStepAndLeavesTheVelocityAlone) {
  physics.SetGravity({0, 0});
  RigidBody2D& mover = Body("mover", {0, 0});
  mover.SetBodyType(BodyType2D::Kinematic);
  mover.SetVelocity({0, 1});
  // Covering 2 units in one 0.02 s step means a speed of 100; the checks below make sure that it
  // does not show up in Velocity.
  mover.MovePosition({2, 0});
  Steps(1);
  EXPECT_NEAR(mover.Position().x, 2, 1e-4f);
  EXPECT_NEAR(mover.GetTransform().Position().x, 2, 1e-4f);
  EXPECT_NEAR(mover.Velocity().y, 1, 1e-6f);
  EXPECT_NEAR(mover.Velocity().x, 0, 1e-6f);
  Steps(1);
  EXPECT_NEAR(mover.Position().x, 2, 1e-4f);
  // The second step moves by the body's own velocity again, 1 x 0.02. That y is only 0.02 shows
  // that the first step went to the target alone and did not add the velocity.
  EXPECT_NEAR(mover.Position().y, 0.02f, 1e-4f);
}

TEST_F(PhysicsBodyTest, CollidersFollowTheirNearestBodyAsBodiesComeAndGo) {
  // Collider first, body second, on the same object: the collider moves onto the body.
  Object& crate = Place("crate", {0, 5});
  auto* box = crate.Add<BoxCollider2D>(Vec2{1, 1});
  auto* rb = crate.Add<RigidBody2D>();
  Steps(10);
  EXPECT_EQ(box->AttachedBody(), rb);
  EXPECT_LT(crate.GetTransform().Position().y, 5.f);

  // Without its body it stays where it is, as a static collider that queries still see.
  rb->SetEnabled(false);
  // Read after the body is switched off, so any fall from here on would be seen.
  float y = crate.GetTransform().Position().y;
  Steps(10);
  EXPECT_EQ(box->AttachedBody(), nullptr);
  EXPECT_FLOAT_EQ(crate.GetTransform().Position().y, y);
  EXPECT_EQ(Physics2D::OverlapPoint({0, y}), box);

  // Switching the body on again must take the collider back and let it fall, with nothing added
  // anew.
  rb->SetEnabled(true);
  Steps(10);
  EXPECT_EQ(box->AttachedBody(), rb);
  EXPECT_LT(crate.GetTransform().Position().y, y);
}

// A step writes the falling body's placement back and notes its colliders as seen; a node
// between the body and a collider, moved before anything reads it again, still moves the
// collider.
TEST_F(PhysicsBodyTest, AColliderMovedWithinItsBodyRightAfterAStepIsFoundWhereItNowIs) {
  Object& root = Place("root", {0, 0});
  auto* rb = root.Add<RigidBody2D>();
  // Only the root has a body. The arm has neither body nor collider, so moving it changes the
  // collider's place without touching either component's own object.
  Object& arm = world.CreateObject("arm", &root.GetTransform());
  Object& hand = world.CreateObject("hand", &arm.GetTransform());
  hand.GetTransform().SetLocalPosition({2, 0, 0});
  auto* box = hand.Add<BoxCollider2D>(Vec2{0.5f, 0.5f});
  Steps(3);
  ASSERT_EQ(box->AttachedBody(), rb);
  // No step follows, so the query itself has to notice the move. The box goes from (2, 0) to (2,
  // 3) relative to the root; with half a side of 0.25 it cannot cover both points.
  arm.GetTransform().SetLocalPosition({0, 3, 0});
  const Vec3 at = root.GetTransform().Position();
  EXPECT_LT(at.y, 0) << "the body fell, so each step wrote it back";
  EXPECT_EQ(Physics2D::OverlapPoint({at.x + 2, at.y + 3}), box);
  EXPECT_EQ(Physics2D::OverlapPoint({at.x + 2, at.y}), nullptr);
}

TEST_F(PhysicsBodyTest, AHingedPendulumSwingsAboutItsWorldAnchor) {
  RigidBody2D& bob = Body("bob", {2, 0}, {0.2f, 0.2f});
  auto* hinge = bob.GetObject().Add<HingeJoint2D>();
  // The anchor is local to the bob: (2, 0) + (-2, 0) = (0, 0). With no connected body, the other
  // side of the hinge is a fixed point in the world.
  hinge->SetAnchor({-2, 0});  // the world origin
  ASSERT_TRUE(hinge->IsBuilt());
  EXPECT_NEAR(hinge->ConnectedAnchorWorld().x, 0, 1e-5f);
  EXPECT_NEAR(hinge->ConnectedAnchorWorld().y, 0, 1e-5f);
  float lowest = 0;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    Vec2 p = bob.Position();
    EXPECT_NEAR(p.Length(), 2, 0.02f);
    // The lowest point is kept over the whole swing, as the bob may be on its way up again when
    // the loop ends.
    lowest = std::min(lowest, p.y);
  }
  // Straight below the anchor the bob is at y = -2, so this asks for a nearly full swing down.
  EXPECT_LT(lowest, -1.9f);
  EXPECT_NEAR(hinge->AnchorWorld().Length(), 0, 0.02f);
  EXPECT_NE(hinge->JointAngle(), 0.f);
}

TEST_F(PhysicsBodyTest, ARopeOfHingedLinksHangsFromItsFirstLink) {
  constexpr int kLinks = 6;
  constexpr float kLink = 0.5f;
  const Vec2 top{0, 5};
  std::vector<RigidBody2D*> links;
  for (int i = 0; i < kLinks; ++i) {
    // Laid out sideways; each link is pinned at its left end to the one before (the first to the world).
    RigidBody2D& link = Body("link" + std::to_string(i), top + Vec2{kLink * (i + 0.5f), 0}, {kLink, 0.1f});
    link.SetLinearDrag(1);  // so it settles instead of swinging for ever
    link.SetAngularDrag(1);
    auto* hinge = link.GetObject().Add<HingeJoint2D>();
    hinge->SetAnchor({-kLink / 2, 0});
    // Only the left anchor is given; the matching point on the previous link is left to the joint,
    // and the distance check below shows that the two meet.
    if (i > 0) hinge->SetConnectedBody(links.back());
    links.push_back(&link);
  }
  Steps(400);
  auto* first = links.front()->GetObject().Get<HingeJoint2D>();
  EXPECT_NEAR(first->ConnectedAnchorWorld().x, top.x, 1e-4f);
  EXPECT_NEAR(first->ConnectedAnchorWorld().y, top.y, 1e-4f);
  EXPECT_NEAR(Vec2::Distance(first->AnchorWorld(), top), 0, 0.02f);
  for (int i = 1; i < kLinks; ++i) {
    auto* hinge = links[i]->GetObject().Get<HingeJoint2D>();
    EXPECT_NEAR(Vec2::Distance(hinge->AnchorWorld(), hinge->ConnectedAnchorWorld()), 0, 0.02f);
  }
  Vec2 end = links.back()->Position();
  // Hanging straight, the last link's centre is 5.5 half-unit lengths down, at 5 - 2.75 = 2.25.
  // The limit here is 5 - 2.4 = 2.6, which allows for a little remaining bend.
  EXPECT_LT(end.y, top.y - 0.8f * kLink * kLinks);
  EXPECT_LT(std::fabs(end.x), 0.6f);
}

TEST_F(PhysicsBodyTest, ADistanceJointIsARodOrWithMaxDistanceOnlyARope) {
  physics.SetGravity({0, 0});
  for (bool rope : {false, true}) {
    SCOPED_TRACE(rope ? "rope" : "rod");
    // The rope case is 10 units higher, clear of the ball left over from the rod case.
    RigidBody2D& ball = Body(rope ? "rope" : "rod", {2, rope ? 10.f : 0.f});
    auto* joint = ball.GetObject().Add<DistanceJoint2D>();
    joint->SetConnectedAnchor({0, rope ? 10.f : 0.f});
    joint->SetMaxDistanceOnly(rope);
    // No length is set anywhere: the joint takes it from where the ball and the anchor are, 2
    // units apart.
    EXPECT_NEAR(joint->Distance(), 2, 1e-5f);
    // One second at speed 1 towards the anchor. A rope goes slack and lets the ball come to
    // distance 1, while a rod holds it at 2.
    ball.SetVelocity({-1, 0});
    Steps(50);
    float d = Vec2::Distance(ball.Position(), {0, rope ? 10.f : 0.f});
    EXPECT_NEAR(d, rope ? 1.f : 2.f, 0.02f);
  }
}

// Runs the same scene twice, changing only which of the world and the physics service is destroyed
// first.
TEST(PhysicsLifetimeTest, ComponentsMadeBeforeTheServiceJoinItAndEitherSideMayGoFirst) {
  for (bool worldFirst : {false, true}) {
    SCOPED_TRACE(worldFirst ? "world destroyed first" : "physics destroyed first");
    auto world = std::make_unique<World>();
    Object& crate = world->CreateObject("crate");
    crate.GetTransform().SetPosition({0, 5, 0});
    crate.Add<RigidBody2D>();
    crate.Add<CircleCollider2D>(0.5f);
    // Made after the body and the collider, so it has to take in components that already exist.
    auto physics = std::make_unique<Physics2D>(*world);
    EXPECT_EQ(&Physics2D::Current(), physics.get());
    // Asked before any frame, so the collider must be known without a step having run.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 5}), crate.Get<Collider2D>());
    world->RunFrame(0.1f, 0.1);
    EXPECT_LT(crate.GetTransform().Position().y, 5.f);
    if (worldFirst) world.reset();
    physics.reset();
    // Does nothing if the world is already gone, since resetting an empty unique_ptr has no
    // effect.
    world.reset();
    // The current service is static, so it must be cleared in either order before the next pass
    // makes another.
    EXPECT_FALSE(Physics2D::HasCurrent());
  }
}

}  // namespace
