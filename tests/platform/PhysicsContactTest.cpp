// Contact and trigger reports: when they arrive, which way normals face for each receiver, the
// kinematic pass for colliders moved by placement, the collision matrix, and handlers that
// destroy or create bodies while reports are still being handed out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RigidBody2D.h"

namespace {
using namespace eng;

struct Report {
  std::string what;
  std::string other;
  Vec2 normal, point, relativeVelocity;
  uint64_t step = 0;
};

class Recorder : public Component {
 public:
  std::vector<Report> log;
  std::vector<std::string>* shared = nullptr;  // survives this component's destruction

  void FixedUpdate() override { log.push_back({"fixed", "", {}, {}, {}, Time::fixedStepCount}); }
  void OnCollisionEnter(const Contact& c) override { Note("enter", c); }
  void OnCollisionStay(const Contact& c) override { Note("stay", c); }
  void OnCollisionExit(const Contact& c) override { Note("exit", c); }
  void OnTriggerEnter(Collider2D& o) override { NoteTrigger("trigger-enter", o); }
  void OnTriggerStay(Collider2D& o) override { NoteTrigger("trigger-stay", o); }
  void OnTriggerExit(Collider2D& o) override { NoteTrigger("trigger-exit", o); }

  // The report kinds in order, repeated stays folded into one, steps left out.
  std::vector<std::string> Phases() const {
    std::vector<std::string> out;
    for (const Report& r : log) {
      if (r.what == "fixed" || (!out.empty() && out.back() == r.what)) continue;
      out.push_back(r.what);
    }
    return out;
  }
  const Report* First(const std::string& what) const {
    for (const Report& r : log) {
      if (r.what == what) return &r;
    }
    return nullptr;
  }

 private:
  void Note(const char* what, const Contact& c) {
    const RigidBody2D* body = c.collider->AttachedBody();
    EXPECT_TRUE(&c.collider->GetObject() == &GetObject() || (body && &body->GetObject() == &GetObject()))
        << "the receiver's own collider comes first";
    log.push_back({what, c.otherObject->name, c.normal, c.point, c.relativeVelocity, Time::fixedStepCount});
    if (shared) shared->push_back(GetObject().name + " " + what);
  }
  void NoteTrigger(const char* what, Collider2D& other) {
    log.push_back({what, other.GetObject().name, {}, {}, {}, Time::fixedStepCount});
    if (shared) shared->push_back(GetObject().name + " " + what);
  }
};

class PhysicsContactTest : public ::testing::Test {
 protected:
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.RunFrame(Time::fixedDeltaTime, t += Time::fixedDeltaTime);
  }
  Object& Place(const std::string& name, Vec2 at, int layer = 0) {
    Object& o = world.CreateObject(name);
    o.layer = layer;
    o.GetTransform().SetPosition({at.x, at.y, 0});
    return o;
  }
  // A wide slab whose top is at y = 0.
  Object& Ground(int layer = 0) {
    Object& g = Place("ground", {0, -0.5f}, layer);
    g.Add<BoxCollider2D>(Vec2{40, 1});
    return g;
  }
  Object& Crate(const std::string& name, Vec2 at, int layer = 0) {
    Object& c = Place(name, at, layer);
    c.Add<RigidBody2D>();
    c.Add<BoxCollider2D>(Vec2{1, 1});
    return c;
  }

  World world;
  Physics2D physics{world};
  double t = 0;
};

TEST_F(PhysicsContactTest, ABoxLandingOnGroundSeesUpAndTheGroundSeesDownAfterTheStep) {
  auto* ground = Ground().Add<Recorder>();
  Object& crate = Crate("crate", {0, 2});
  auto* box = crate.Add<Recorder>();
  Steps(100);

  const Report* enter = box->First("enter");
  ASSERT_NE(enter, nullptr);
  EXPECT_EQ(box->Phases(), (std::vector<std::string>{"enter", "stay"}));
  EXPECT_EQ(ground->Phases(), (std::vector<std::string>{"enter", "stay"}));
  EXPECT_EQ(enter->other, "ground");
  EXPECT_NEAR(enter->normal.x, 0, 1e-4f);
  EXPECT_NEAR(enter->normal.y, 1, 1e-4f);
  EXPECT_NEAR(enter->point.y, 0, 0.02f);
  // The approach speed, before the solver stopped the fall: the ground comes up at the box.
  EXPECT_GT(enter->relativeVelocity.y, 3.f);
  const Report* groundEnter = ground->First("enter");
  EXPECT_NEAR(groundEnter->normal.y, -1, 1e-4f);
  EXPECT_LT(groundEnter->relativeVelocity.y, -3.f);
  EXPECT_EQ(groundEnter->step, enter->step);
  EXPECT_NEAR(box->log.back().normal.y, 1, 1e-4f);

  // Reported inside the physics step, after that step's FixedUpdate.
  auto at = std::find_if(box->log.begin(), box->log.end(), [](const Report& r) { return r.what == "enter"; });
  ASSERT_NE(at, box->log.begin());
  EXPECT_EQ(std::prev(at)->what, "fixed");
  EXPECT_EQ(std::prev(at)->step, at->step);
  EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsContactTest, ADynamicBoxFallsAndItsTransformFollows) {
  Object& crate = Crate("crate", {3, 10});
  crate.GetTransform().SetPosition({3, 10, 2});
  Object& child = world.CreateObject("marker", &crate.GetTransform());
  child.GetTransform().SetLocalPosition({0, 1, 0});
  Steps(50);
  // Box2D integrates velocity first: y = y0 - g dt^2 n(n+1)/2 after n steps.
  float expected = 10.f - 9.81f * 0.02f * 0.02f * 50 * 51 / 2;
  Vec3 p = crate.GetTransform().Position();
  EXPECT_NEAR(p.y, expected, 0.02f);
  EXPECT_FLOAT_EQ(p.x, 3);
  EXPECT_FLOAT_EQ(p.z, 2);
  EXPECT_NEAR(child.GetTransform().Position().y, expected + 1, 0.02f);
  EXPECT_NEAR(crate.Get<RigidBody2D>()->Velocity().y, -9.81f, 0.05f);

  // Placing the transform moves the body; the fall carries on from there.
  crate.GetTransform().SetPosition({-4, 20, 2});
  Steps(1);
  EXPECT_NEAR(crate.GetTransform().Position().x, -4, 1e-4f);
  EXPECT_LT(crate.GetTransform().Position().y, 20.f);
  EXPECT_GT(crate.GetTransform().Position().y, 19.7f);
}

// Fighters are placed, not simulated: only the kinematic pass gives them contacts.
TEST(PhysicsKinematicContactTest, PlacedCollidersReportBeginStayEndAgainstNonDynamicOnes) {
  enum class Mover { KinematicBody, NoBody };
  enum class Target { BodylessGround, KinematicGround, StaticBodyGround };
  struct Case {
    const char* what;
    Mover mover;
    Target target;
    bool flag;
    int moverLayer;
    std::vector<std::string> expected;
  };
  const std::vector<std::string> full{"enter", "stay", "exit"};
  const Case cases[] = {
      {"kinematic on body-less ground", Mover::KinematicBody, Target::BodylessGround, true, 0, full},
      {"body-less on body-less ground", Mover::NoBody, Target::BodylessGround, true, 0, full},
      {"kinematic on kinematic ground", Mover::KinematicBody, Target::KinematicGround, true, 0, full},
      {"body-less on a static body", Mover::NoBody, Target::StaticBodyGround, true, 0, full},
      {"without the flag", Mover::KinematicBody, Target::BodylessGround, false, 0, {}},
      {"on a layer that ignores the ground's", Mover::KinematicBody, Target::BodylessGround, true, 8, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    Physics2D physics(world);
    physics.SetLayerCollision(8, 0, false);
    Object& ground = world.CreateObject("ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    if (c.target == Target::KinematicGround) ground.Add<RigidBody2D>(BodyType2D::Kinematic);
    if (c.target == Target::StaticBodyGround) ground.Add<RigidBody2D>(BodyType2D::Static);
    ground.Add<BoxCollider2D>(Vec2{20, 1});
    auto* groundLog = ground.Add<Recorder>();

    Object& fighter = world.CreateObject("fighter");
    fighter.layer = c.moverLayer;
    fighter.GetTransform().SetPosition({0, 3, 0});
    if (c.mover == Mover::KinematicBody) fighter.Add<RigidBody2D>(BodyType2D::Kinematic);
    fighter.Add<BoxCollider2D>(Vec2{1, 2})->kinematicContacts = c.flag;
    auto* fighterLog = fighter.Add<Recorder>();

    double t = 0;
    auto steps = [&](int n) {
      for (int i = 0; i < n; ++i) world.RunFrame(Time::fixedDeltaTime, t += Time::fixedDeltaTime);
    };
    steps(2);
    fighter.GetTransform().SetPosition({0, 0.995f, 0});  // feet just into the ground
    steps(4);
    fighter.GetTransform().SetPosition({0.3f, 0.995f, 0});  // sliding along keeps touching
    steps(2);
    fighter.GetTransform().SetPosition({0.3f, 3, 0});
    steps(3);

    EXPECT_EQ(fighterLog->Phases(), c.expected);
    EXPECT_EQ(groundLog->Phases(), c.expected);
    if (c.expected.empty()) continue;
    int stays = 0;
    for (const Report& r : fighterLog->log) stays += r.what == "stay" ? 1 : 0;
    EXPECT_EQ(stays, 5);
    const Report* enter = fighterLog->First("enter");
    EXPECT_EQ(enter->other, "ground");
    EXPECT_NEAR(enter->normal.y, 1, 1e-4f);
    EXPECT_NEAR(enter->point.y, 0, 0.02f);
    EXPECT_NEAR(groundLog->First("enter")->normal.y, -1, 1e-4f);
  }
}

TEST_F(PhysicsContactTest, TriggersReportEnterAndExitToBothSides) {
  Object& zone = Place("zone", {0, 0});
  zone.Add<BoxCollider2D>(Vec2{2, 2})->SetIsTrigger(true);
  auto* zoneLog = zone.Add<Recorder>();

  // A placed fighter walking through the zone (kinematic pass).
  Object& fighter = Place("fighter", {-3, 0});
  fighter.Add<RigidBody2D>(BodyType2D::Kinematic);
  fighter.Add<BoxCollider2D>(Vec2{0.5f, 1})->kinematicContacts = true;
  auto* fighterLog = fighter.Add<Recorder>();
  for (int i = 0; i <= 12; ++i) {
    fighter.GetTransform().SetPosition({-3 + 0.5f * i, 0, 0});
    Steps(1);
  }
  EXPECT_EQ(fighterLog->Phases(), (std::vector<std::string>{"trigger-enter", "trigger-stay", "trigger-exit"}));
  EXPECT_EQ(zoneLog->Phases(), (std::vector<std::string>{"trigger-enter", "trigger-stay", "trigger-exit"}));
  EXPECT_EQ(fighterLog->First("trigger-enter")->other, "zone");

  // A falling crate goes straight through it (Box2D's own sensor contact).
  zoneLog->log.clear();
  Object& crate = Crate("crate", {0, 3});
  auto* crateLog = crate.Add<Recorder>();
  Steps(60);
  EXPECT_EQ(crateLog->Phases(), (std::vector<std::string>{"trigger-enter", "trigger-stay", "trigger-exit"}));
  EXPECT_EQ(zoneLog->First("trigger-enter")->other, "crate");
  EXPECT_LT(crate.GetTransform().Position().y, -3.f);
}

// On landing it removes itself and drops a replacement from higher up.
class Respawner : public Component {
 public:
  int* count = nullptr;
  void OnCollisionEnter(const Contact&) override {
    GetWorld().Destroy(GetObject());
    Spawn(GetWorld(), count);
  }
  static void Spawn(World& w, int* count) {
    Object& o = w.CreateObject("fresh" + std::to_string((*count)++));
    o.GetTransform().SetPosition({10, 3, 0});
    o.Add<RigidBody2D>();
    o.Add<CircleCollider2D>(0.5f);
    o.Add<Respawner>()->count = count;
  }
};

// When it lands, destroys its partner (whose report of the same step is still queued).
class KillsPartner : public Component {
 public:
  Object* partner = nullptr;
  int* count = nullptr;
  void OnCollisionEnter(const Contact&) override {
    if (!partner) return;
    GetWorld().Destroy(*partner);
    partner = nullptr;
    Respawner::Spawn(GetWorld(), count);
  }
};

TEST_F(PhysicsContactTest, HandlersMayDestroyAndCreateBodiesWhileReportsAreHandedOut) {
  std::vector<std::string> log;
  int spawned = 0;
  Ground().Add<Recorder>()->shared = &log;
  Object& first = Crate("first", {-2, 1});
  Object& second = Crate("second", {2, 1});
  auto* killer = first.Add<KillsPartner>();
  killer->partner = &second;
  killer->count = &spawned;
  first.Add<Recorder>()->shared = &log;
  second.Add<Recorder>()->shared = &log;
  Ref<Object> secondRef(&second);

  auto enters = [&] {
    std::vector<std::string> out;
    for (const auto& line : log) {
      if (line.ends_with("enter")) out.push_back(line);
    }
    return out;
  };
  Steps(30);
  // Both crates land in the same step. The first pair is reported first and its handler
  // removes the second crate, so the second pair is skipped on both sides.
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(enters(), (std::vector<std::string>{"ground enter", "first enter"}));
  EXPECT_EQ(spawned, 1);

  // Each replacement lands, removes itself from inside its own report and drops the next.
  Steps(100);
  EXPECT_GE(spawned, 3);
  EXPECT_EQ(std::count(log.begin(), log.end(), "ground enter"), spawned);
  Object* latest = world.FindByName("fresh" + std::to_string(spawned - 1));
  ASSERT_NE(latest, nullptr);
  EXPECT_EQ(world.FindByName("fresh0"), nullptr);
  EXPECT_GT(latest->GetTransform().Position().y, 0.f);
}

TEST_F(PhysicsContactTest, TheCollisionMatrixLetsLayersPassThroughEachOther) {
  physics.SetLayerCollision(8, 9, false);
  EXPECT_FALSE(physics.GetLayerCollision(9, 8));
  EXPECT_TRUE(physics.GetLayerCollision(8, 8));
  EXPECT_TRUE(physics.GetLayerCollision(8, 0));
  Ground(9);
  Object& ghost = Crate("ghost", {-2, 1}, 8);
  Object& solid = Crate("solid", {2, 1}, 0);
  auto* ghostLog = ghost.Add<Recorder>();
  Steps(60);
  EXPECT_LT(ghost.GetTransform().Position().y, -2.f);
  EXPECT_NEAR(solid.GetTransform().Position().y, 0.5f, 0.02f);
  EXPECT_TRUE(ghostLog->Phases().empty());

  // Changing the matrix under a resting box drops it through.
  physics.SetLayerCollision(0, 9, false);
  Steps(60);
  EXPECT_LT(solid.GetTransform().Position().y, -2.f);
}

TEST_F(PhysicsContactTest, ReportsReachTheColliderObjectAndTheBodyObjectButNotDisabledComponents) {
  Ground();
  Object& body = Place("body", {0, 2});
  body.Add<RigidBody2D>();
  auto* bodyLog = body.Add<Recorder>();
  auto* asleep = body.Add<Recorder>();
  asleep->SetEnabled(false);
  Object& foot = world.CreateObject("foot", &body.GetTransform());
  foot.GetTransform().SetLocalPosition({0, -0.5f, 0});
  foot.Add<CircleCollider2D>(0.25f);
  auto* footLog = foot.Add<Recorder>();
  Steps(80);
  ASSERT_NE(footLog->First("enter"), nullptr);
  ASSERT_NE(bodyLog->First("enter"), nullptr);
  EXPECT_EQ(bodyLog->First("enter")->step, footLog->First("enter")->step);
  EXPECT_TRUE(asleep->log.empty());
  // The foot rests on the ground, the body above it.
  EXPECT_NEAR(body.GetTransform().Position().y, 0.75f, 0.02f);
}

}  // namespace
