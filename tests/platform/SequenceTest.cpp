// Timed sequences: first step inside the start call, waits on each clock, nesting, and
// ending with the owner.
#include <gtest/gtest.h>

#include "platform/core/World.h"

namespace {
using namespace eng;

// Each coroutine logs to steps around its waits, so a test can tell from the log how far a
// sequence has come.
struct Seq : Component {
  std::vector<std::string> steps;
  Task Wait(float s) {
    steps.push_back("begin");
    co_await Seconds{s};
    // to_string prints six decimals, so four characters turn 0.500000 into "0.50".
    steps.push_back("after " + std::to_string(Time::time).substr(0, 4));
  }
  Task Real(float s) {
    co_await RealSeconds{s};
    steps.push_back("real");
  }
  Task Inner() {
    steps.push_back("inner");
    co_await NextFrame{};
    steps.push_back("inner done");
  }
  Task Outer() {
    co_await Inner();
    steps.push_back("outer done");
  }
  Task Forever() {
    for (;;) {
      co_await NextFrame{};
      steps.push_back("tick");
    }
  }
  Task EndThenStep() {
    co_await EndOfFrame{};
    steps.push_back("eof");
    co_await NextFixedStep{};
    steps.push_back("step");
  }
};

class SequenceTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    // RunFrame takes the frame's length but an absolute real time, hence the running total in
    // real.
    for (int i = 0; i < n; ++i) world.RunFrame(1.f / 60, real += realStep);
  }
  // Declaration order matters: obj is created from world and seq from obj, so world has to be
  // initialised first.
  World world;
  double real = 0, realStep = 1.0 / 60;
  Object& obj = world.CreateObject("o");
  Seq* seq = obj.Add<Seq>();
};

TEST_F(SequenceTest, FirstStepRunsInsideStartAndWaitFollowsEngineTimeAndScale) {
  seq->StartTask(seq->Wait(0.5f));
  ASSERT_EQ(seq->steps, std::vector<std::string>{"begin"});
  // 0.5 s is 30 frames of 1/60 s, so after 29 frames "begin" is still the only entry.
  Frames(29);
  EXPECT_EQ(seq->steps.size(), 1u);
  Frames(1);
  EXPECT_EQ(seq->steps.size(), 2u) << "resumes on the frame that reaches 0.5 s";

  // With the engine time scale halved, a 0.5 s wait takes 60 frames of 1/60 s.
  Time::timeScale = 0.5f;
  seq->StartTask(seq->Wait(0.5f));
  Frames(59);
  // The second sequence logged its own "begin" at once, giving three entries before its wait ends.
  EXPECT_EQ(seq->steps.size(), 3u);
  Frames(1);
  EXPECT_EQ(seq->steps.size(), 4u);
}

TEST_F(SequenceTest, RealSecondsIgnoresTheTimeScale) {
  Time::timeScale = 0;
  seq->StartTask(seq->Real(0.25f));
  // 0.25 s is 15 real frames. Checking after 14 and again after 16 leaves a frame of slack for
  // rounding in the summed clock.
  Frames(14);
  EXPECT_TRUE(seq->steps.empty());
  Frames(2);
  EXPECT_EQ(seq->steps, std::vector<std::string>{"real"});
}

TEST_F(SequenceTest, NestedSequenceRunsToItsEndBeforeTheOuterContinues) {
  auto h = seq->StartTask(seq->Outer());
  EXPECT_EQ(seq->steps, std::vector<std::string>{"inner"});
  EXPECT_TRUE(seq->IsTaskRunning(h));
  Frames(1);
  // One frame is enough for both entries: the outer sequence resumes in the same frame in which
  // the inner one ends.
  EXPECT_EQ(seq->steps, (std::vector<std::string>{"inner", "inner done", "outer done"}));
  EXPECT_FALSE(seq->IsTaskRunning(h));
}

TEST_F(SequenceTest, EndOfFrameAndNextFixedStep) {
  seq->StartTask(seq->EndThenStep());
  Frames(1);  // end of this frame; the first frame has no physics step
  EXPECT_EQ(seq->steps, std::vector<std::string>{"eof"});
  Frames(1);
  EXPECT_EQ(seq->steps, (std::vector<std::string>{"eof", "step"}));
}

TEST_F(SequenceTest, DeactivationAndDestructionEndSequencesButDisablingDoesNot) {
  auto h = seq->StartTask(seq->Forever());
  Frames(2);
  EXPECT_EQ(seq->steps.size(), 2u);
  seq->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(seq->steps.size(), 3u) << "disabling a component leaves its sequences running";
  seq->SetEnabled(true);
  obj.SetActive(false);
  EXPECT_FALSE(seq->IsTaskRunning(h));
  obj.SetActive(true);
  Frames(2);
  // Reactivating the object does not revive the ended sequence, so the count stays at 3.
  EXPECT_EQ(seq->steps.size(), 3u);

  h = seq->StartTask(seq->Forever());
  world.Destroy(obj);
  EXPECT_FALSE(world.IsTaskRunning(h));
  // Running on after the destruction shows that nothing tries to resume the dead sequence.
  Frames(2);
}

TEST_F(SequenceTest, ASequenceThatDestroysItsOwnObjectStopsAtItsNextWait) {
  // Counted outside the component: it is freed at the end of the frame that destroys it.
  static int after;
  // A static keeps its value if the test is repeated in one process, so it is reset here.
  after = 0;
  struct Suicide : Component {
    Task Run() {
      co_await NextFrame{};
      GetWorld().Destroy(GetObject());
      ++after;  // runs: the step continues until its next wait
      co_await NextFrame{};
      ++after;  // never runs
    }
  };
  Object& o = world.CreateObject("s");
  auto* s = o.Add<Suicide>();
  s->StartTask(s->Run());
  Frames(1);
  EXPECT_EQ(after, 1);
  Frames(3);
  EXPECT_EQ(after, 1);
}

TEST_F(SequenceTest, InvokeRunsOnceAfterItsDelayAndEndsWithItsOwner) {
  int calls = 0;
  seq->Invoke([&] { ++calls; }, 0.5f);
  Frames(29);
  EXPECT_EQ(calls, 0);
  // Five frames pass the due time with some to spare, so a callback that repeated each frame would
  // be counted more than once.
  Frames(5);
  EXPECT_EQ(calls, 1);
  seq->Invoke([&] { ++calls; }, 0.1f);
  world.Destroy(obj);
  // 0.1 s is 6 frames, so the second call would have come due within these 10.
  Frames(10);
  EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, UntilWaitsForItsCondition) {
  bool flag = false;
  struct U : Component {
    bool done = false;
    Task Run(bool* f) {
      // The lambda copies the pointer, not the flag, so it sees the later change; the flag must
      // outlive the wait.
      co_await Until{[f] { return *f; }};
      done = true;
    }
  };
  auto* u = obj.Add<U>();
  u->StartTask(u->Run(&flag));
  Frames(3);
  EXPECT_FALSE(u->done);
  flag = true;
  Frames(1);
  EXPECT_TRUE(u->done);
}

}  // namespace
