// Lifecycle order of components inside template copies, scene loads and the first frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"

namespace {
using namespace eng;

// Shared by the component hooks and the fixture: it points at the running test's log between SetUp
// and TearDown and is null otherwise. The World is a fixture member and is destroyed after
// TearDown, so a hook that runs while it goes away finds null here and writes nothing.
std::vector<std::string>* gLog = nullptr;

// Overrides every hook the tests watch and turns each call into one "id.Hook" entry, so a whole
// frame can be compared as a list of strings.
class Recorder : public Component {
 public:
  explicit Recorder(std::string id) : id(std::move(id)) {}
  std::string id;
  void Note(const char* what) {
    if (gLog) gLog->push_back(id + "." + what);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gLog = &log;
    // The root gets its Recorder before the child object is made, so the root's entries are
    // expected ahead of the child's.
    Templates::Register("pair", [](Object& root) {
      root.Add<Recorder>("root");
      Object& child = root.GetWorld().CreateObject("child", &root.GetTransform());
      child.Add<Recorder>("child");
    });
  }
  void TearDown() override {
    gLog = nullptr;
    Templates::Clear();
    Scenes::Clear();
  }
  // The time passed in is the one after the increment, so the first frame ends at 1/60 s, not at
  // 0.
  void Frame() { world.RunFrame(1.f / 60, t += 1.0 / 60); }
  // Hands over the entries and leaves the log empty, so each expectation covers only what happened
  // since the last Take.
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  // Declared before world, so it is destroyed after it.
  std::vector<std::string> log;
  World world;
  double t = 0;
};

TEST_F(LifecycleTest, CopyRunsAwakeAndEnableInsideTheCallAfterTheTreeExists) {
  Object& copy = world.Instantiate("pair", {1, 2, 0});
  // The order goes object by object, not hook by hook: the root is enabled before the child's
  // Awake. No Start appears, as that waits for a frame.
  EXPECT_EQ(Take(), (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
  EXPECT_EQ(copy.GetTransform().Position(), Vec3(1, 2, 0));
  // The template gives the child no offset of its own, so its world position equals the root's.
  EXPECT_EQ(copy.Find("child")->GetTransform().Position(), Vec3(1, 2, 0));
}

TEST_F(LifecycleTest, StartPrecedesFirstStepAndUpdateAndObjectsMadeMidFrameStartNextFrame) {
  world.Instantiate("pair", {});
  Take();
  // 1/60 s frames: the first frame runs no physics step (0.0167 < 0.02), the second runs one.
  Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"root.Start", "child.Start", "root.Update", "child.Update",
                                              "root.LateUpdate", "child.LateUpdate"}));
  // Two frames make 0.0333 s, enough for one 0.02 s step with 0.0133 s left over. The step comes
  // before Update, and Start does not run a second time.
  Frame();
  EXPECT_EQ(Take(), (std::vector<std::string>{"root.FixedUpdate", "child.FixedUpdate", "root.Update", "child.Update",
                                              "root.LateUpdate", "child.LateUpdate"}));

  // Makes an object from inside the Update pass; the flag keeps it to a single "late" however many
  // frames follow.
  class Spawner : public Component {
   public:
    void Update() override {
      if (!done) GetWorld().CreateObject("late").Add<Recorder>("late");
      done = true;
    }
    bool done = false;
  };
  world.CreateObject("spawner").Add<Spawner>();
  Frame();  // spawner starts and makes "late" during its Update
  auto frame = Take();
  // Only Start and Update are counted, because Awake and OnEnable of "late" may well run at once,
  // within the spawner's Update.
  EXPECT_EQ(std::count(frame.begin(), frame.end(), "late.Start"), 0);
  EXPECT_EQ(std::count(frame.begin(), frame.end(), "late.Update"), 0);
  Frame();
  frame = Take();
  auto start = std::find(frame.begin(), frame.end(), "late.Start");
  auto update = std::find(frame.begin(), frame.end(), "late.Update");
  ASSERT_NE(start, frame.end());
  EXPECT_LT(start, update);
}

TEST_F(LifecycleTest, SceneLoadCreatesAndEnablesEverythingBeforeAnyStart) {
  Scenes::Register("two", [](World& w) {
    w.CreateObject("a").Add<Recorder>("a");
    w.CreateObject("b").Add<Recorder>("b");
  });
  Object& old = world.CreateObject("old");
  old.Add<Recorder>("old");
  Object& kept = world.CreateObject("kept");
  kept.Add<Recorder>("kept");
  // This is why the log below holds no entry for "kept": it is neither disabled nor destroyed by
  // the load.
  kept.DontDestroyOnLoad();
  Take();
  world.LoadScene("two");
  // The full list is compared, so it also proves that the old scene is gone before the new one
  // wakes and that no Start runs inside LoadScene.
  EXPECT_EQ(Take(), (std::vector<std::string>{"old.OnDisable", "old.OnDestroy", "a.Awake", "a.OnEnable", "b.Awake",
                                              "b.OnEnable"}));
  EXPECT_EQ(world.FindByName("old"), nullptr);
  EXPECT_NE(world.FindByName("kept"), nullptr);
  EXPECT_EQ(world.ActiveScene(), "two");
}

TEST_F(LifecycleTest, ActivationAwakesLateAndDisablingOneComponentLeavesTheRest) {
  Object& parent = world.CreateObject("parent");
  // The parent is switched off before the child exists, so the child is inactive only through its
  // parent; its own flag is never touched.
  parent.SetActive(false);
  Object& child = world.CreateObject("child", &parent.GetTransform());
  auto* r = child.Add<Recorder>("c");
  EXPECT_TRUE(Take().empty()) << "an inactive object is not awoken";
  EXPECT_FALSE(child.ActiveInHierarchy());
  // The postponed Awake runs inside this call, with no frame needed.
  parent.SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  // Disabled before any frame has run, so its Start is still owed. It must then come after the
  // second OnEnable, and Awake must not repeat.
  r->SetEnabled(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnDisable"}));
  Frame();
  EXPECT_TRUE(Take().empty()) << "a disabled component gets no Start or Update";
  r->SetEnabled(true);
  Frame();
  auto f = Take();
  std::erase(f, "c.FixedUpdate");  // whether this frame runs a step depends on the accumulator
  EXPECT_EQ(f, (std::vector<std::string>{"c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, ExecutionOrderRunsEarlierTypesFirst) {
  // Created second, so creation order alone would put it last; only the order value of -100 can
  // bring it to the front.
  class Early : public Recorder {
   public:
    Early() : Recorder("early") {}
    int ExecutionOrder() const override { return -100; }
  };
  world.CreateObject("late").Add<Recorder>("late");
  world.CreateObject("early").Add<Early>();
  Frame();
  Take();
  // The second frame is the first one with a physics step. Its entries begin early.FixedUpdate,
  // late.FixedUpdate, early.Update, which is where the indices 0 and 2 come from.
  Frame();
  auto f = Take();
  EXPECT_EQ(f[0], "early.FixedUpdate");
  EXPECT_EQ(f[2], "early.Update");
}

// The frame loop leaves a component out of the passes its type has no hook for; what stays
// keeps its order, and a component out of the passes for a while (disabled, inactive) is not
// taken for one with nothing to do.
TEST_F(LifecycleTest, EachPassRunsTheHooksTypesWriteInOrderAndOnlyThose) {
  // Derives from Component directly, since a Recorder overrides every hook and could not show a
  // type being left out of a pass.
  class UpdateOnly : public Component {
   public:
    explicit UpdateOnly(std::string id) : id(std::move(id)) {}
    std::string id;
    void Update() override { gLog->push_back(id + ".Update"); }
  };
  class LateOnly : public Component {
   public:
    explicit LateOnly(std::string id) : id(std::move(id)) {}
    std::string id;
    void LateUpdate() override { gLog->push_back(id + ".LateUpdate"); }
  };
  world.CreateObject("a").Add<UpdateOnly>("a");
  Object& b = world.CreateObject("b");
  auto* late = b.Add<LateOnly>("b");
  Object& c = world.CreateObject("c");
  c.Add<Recorder>("c");
  world.CreateObject("d").Add<UpdateOnly>("d");
  Frame();
  Take();
  // Two ways of dropping out are covered: one component disabled, and a whole object made
  // inactive.
  late->SetEnabled(false);
  c.SetActive(false);
  for (int i = 0; i < 3; ++i) Frame();
  auto f = Take();
  // Only "c" logs this, as LateOnly has no OnDisable hook.
  std::erase(f, "c.OnDisable");
  EXPECT_EQ(f, (std::vector<std::string>{"a.Update", "d.Update", "a.Update", "d.Update", "a.Update", "d.Update"}));
  late->SetEnabled(true);
  c.SetActive(true);
  world.CreateObject("e").Add<LateOnly>("e");
  Frame();
  Take();  // e starts
  Frame();
  f = Take();
  // Six frames add up to 0.1 s, exactly five steps of 0.02 s, so rounding decides whether the last
  // step falls in this frame.
  std::erase(f, "c.FixedUpdate");
  // "b" and "c" come back to their old places by creation order instead of going behind "e".
  EXPECT_EQ(f, (std::vector<std::string>{"a.Update", "c.Update", "d.Update", "b.LateUpdate", "c.LateUpdate",
                                         "e.LateUpdate"}));
}

TEST_F(LifecycleTest, FindObjectOfTypeSeesObjectsBeforeTheirAwakeButNotDestroyedOnes) {
  // Searches in its own Awake and keeps the result. The scene makes the seeker first, so a hit
  // means Awake waited until the scene function had made the target too.
  class Seeker : public Component {
   public:
    void Awake() override { found = GetWorld().FindObjectOfType<Recorder>(); }
    Recorder* found = nullptr;
  };
  Scenes::Register("s", [](World& w) {
    w.CreateObject("seeker").Add<Seeker>();
    w.CreateObject("target").Add<Recorder>("target");
  });
  world.LoadScene("s");
  auto* seeker = world.FindObjectOfType<Seeker>();
  ASSERT_NE(seeker, nullptr);
  EXPECT_NE(seeker->found, nullptr) << "found although the target's Awake had not run yet";
  // No frame runs between this and the next search, so a destroyed object must drop out of lookups
  // at once.
  world.Destroy(*world.FindByName("target"));
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
}

}  // namespace
