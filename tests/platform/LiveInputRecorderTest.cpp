// A windowed run being recorded: the input it plays is the input its replay will play, frame by frame.
#include <gtest/gtest.h>

#include <vector>

#include "platform/app/LiveInputRecorder.h"
#include "platform/app/ReplaySession.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/SdlTestEvent.h"

namespace eng {
namespace {

struct Reading {
  bool space, j, mouse;
  Vec2 mousePos;
  bool operator==(const Reading&) const = default;
};
Reading Read() {
  return {Input::GetKey("Space"), Input::GetKey("J"), Input::GetMouseButton(0), Input::MousePosition()};
}

TEST(LiveInputRecorderTest, WhatIsPlayedIsWhatTheReplayWillPlay) {
  Input::Reset();
  World world;
  ReplaySession recorder(world, ReplaySession::Mode::Record, {}, {});
  // The window shows the logical screen at half size.
  auto toLogical = [](Vec2 px) { return px * 2.f; };
  auto feed = [&](const SdlTestEvent& e) { return LiveInputRecorder::Handle(e.Get(), world, toLogical, recorder); };

  // Each step: the events of one frame, then what the game reads in it.
  const std::vector<std::vector<SdlTestEvent>> frames = {
      {SdlTestEvent::Key("Space", true), SdlTestEvent::Key("J", true)},
      // Auto-repeat is not a press; the other mouse buttons and touches cannot be replayed, so they
      // are not played either. A key name with a blank is recorded as it is spelt.
      {SdlTestEvent::Key("Space", true, true), SdlTestEvent::MouseButton(1, {5, 5}, true),
       SdlTestEvent::Finger(3, {0.5f, 0.5f}, SdlTestEvent::FingerDown), SdlTestEvent::Key("Left Shift", true)},
      {SdlTestEvent::MouseButton(0, {100, 50}, true), SdlTestEvent::Key("Space", false)},
      {SdlTestEvent::MouseMove({120, 60})},
      {SdlTestEvent::FocusLost()},
  };
  std::vector<Reading> live;
  for (size_t f = 0; f < frames.size(); ++f) {
    Time::frameCount = 10 + f;
    Input::BeginFrame();
    for (const SdlTestEvent& e : frames[f]) EXPECT_TRUE(feed(e)) << "frame " << f;
    live.push_back(Read());
  }
  EXPECT_EQ(live[0], (Reading{true, true, false, {0, 720.f}}));
  EXPECT_EQ(live[1], live[0]) << "nothing in the second frame counts";
  EXPECT_EQ(live[2].mousePos, Vec2(200, 720.f - 100)) << "logical pixels, origin bottom-left";
  EXPECT_TRUE(live[2].mouse && !live[2].space);
  EXPECT_EQ(live[3].mousePos, Vec2(240, 720.f - 120));
  EXPECT_FALSE(live[4].j || live[4].mouse) << "focus loss lets go of everything";

  const std::vector<ReplayEvent>& noted = recorder.File().events;
  ASSERT_EQ(noted.size(), 7u);
  EXPECT_EQ(noted[0].frame, 10);
  EXPECT_EQ(noted[2].frame, 11);
  EXPECT_EQ(noted[2].name, "Left Shift");
  EXPECT_EQ(noted[3].frame, 12);
  EXPECT_EQ(noted[3].kind, ReplayEvent::Kind::PointerDown);
  EXPECT_EQ(noted[6].kind, ReplayEvent::Kind::Release);

  // Played back from the notes alone, frame by frame, the game reads the same.
  Input::Reset();
  size_t next = 0;
  for (size_t f = 0; f < frames.size(); ++f) {
    Input::BeginFrame();
    while (next < noted.size() && noted[next].frame == static_cast<long>(10 + f))
      ReplaySession::Apply(world, noted[next++]);
    EXPECT_EQ(Read(), live[f]) << "frame " << f;
  }
  Input::Reset();
  Time::Reset();
}

}  // namespace
}  // namespace eng
