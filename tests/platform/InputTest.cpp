// Keyboard side of Input: per-frame edges, key names, axes and what SDL key events turn into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/SdlTestEvent.h"

namespace eng {
namespace {

// Checks what game code reads from Input after keys go down and up, either injected by name or fed
// as SDL events. Input is static state shared by the whole process, so the fixture resets it
// before and after each test. BeginFrame marks the frame boundary: the down and up edges recorded
// since the last call are dropped there, while held keys stay held. Read gathers the three answers
// for one key so that they can be compared together.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
  static void Feed(const SdlTestEvent& e) {
    Input::HandleSdlEvent(e.Get(), [](Vec2 p) { return p; });
  }
};

struct KeyReading {
  bool held, down, up;
  bool operator==(const KeyReading&) const = default;
};
// The order must match KeyReading's fields: held, down, up.
KeyReading Read(std::string_view name) { return {Input::GetKey(name), Input::GetKeyDown(name), Input::GetKeyUp(name)}; }

TEST_F(InputTest, PressAndReleaseEdgesLastOneFrameHeldLastsUntilRelease) {
  Input::BeginFrame();
  Input::InjectKey("Space", true);
  EXPECT_EQ(Read("Space"), (KeyReading{true, true, false}));
  // Names are SDL's, compared without case.
  EXPECT_EQ(Read("space"), (KeyReading{true, true, false}));
  EXPECT_EQ(Read("SPACE"), (KeyReading{true, true, false}));
  Input::BeginFrame();
  EXPECT_EQ(Read("Space"), (KeyReading{true, false, false}));
  // Released under another spelling than it was pressed with; both names must reach the same key.
  Input::InjectKey("space", false);
  EXPECT_EQ(Read("Space"), (KeyReading{false, false, true}));
  Input::BeginFrame();
  EXPECT_EQ(Read("Space"), (KeyReading{false, false, false}));
  EXPECT_EQ(Read("J"), (KeyReading{false, false, false}));
}

TEST_F(InputTest, TapInsideOneFrameStillReadsAsPressed) {
  Input::BeginFrame();
  Input::InjectKey("K", true);
  Input::InjectKey("K", false);
  // Held is already false here, so code that polls once per frame learns of the tap only from the
  // edges.
  EXPECT_EQ(Read("K"), (KeyReading{false, true, true}));
}

TEST_F(InputTest, RepeatsAndDuplicateDownsAreNotNewPresses) {
  Input::BeginFrame();
  Feed(SdlTestEvent::Key("J", true));
  EXPECT_TRUE(Input::GetKeyDown("J"));
  Input::BeginFrame();
  Feed(SdlTestEvent::Key("J", true, /*repeat=*/true));
  // The key is still held, so neither the repeat nor this second down may raise a new down edge.
  Input::InjectKey("J", true);
  EXPECT_EQ(Read("J"), (KeyReading{true, false, false}));
  Input::BeginFrame();
  Feed(SdlTestEvent::Key("J", false));
  EXPECT_EQ(Read("J"), (KeyReading{false, false, true}));
  Input::BeginFrame();
  // Counts as a press again only because the release came in between.
  Feed(SdlTestEvent::Key("J", true));
  EXPECT_EQ(Read("J"), (KeyReading{true, true, false}));
}

TEST_F(InputTest, AxesFromHeldKeys) {
  struct Case {
    std::vector<const char*> held;
    const char* axis;
    float expected;
  };
  // Opposite keys cancel to 0, while two keys for the same direction do not add up: A with Left
  // gives -1, not -2. The last row shows that axis names ignore case too.
  const Case cases[] = {
      {{}, "Horizontal", 0},
      {{"A"}, "Horizontal", -1},
      {{"Left"}, "Horizontal", -1},
      {{"D"}, "Horizontal", 1},
      {{"Right"}, "Horizontal", 1},
      {{"A", "D"}, "Horizontal", 0},
      {{"Left", "D"}, "Horizontal", 0},
      {{"A", "Left"}, "Horizontal", -1},
      {{"W"}, "Vertical", 1},
      {{"Up"}, "Vertical", 1},
      {{"S"}, "Vertical", -1},
      {{"Down"}, "Vertical", -1},
      {{"W", "Down"}, "Vertical", 0},
      {{"A"}, "Vertical", 0},
      {{"D"}, "horizontal", 1},
  };
  for (const Case& c : cases) {
    // Without this, keys held by earlier rows would leak into the sum.
    Input::Reset();
    std::string label;
    for (const char* key : c.held) {
      Input::InjectKey(key, true);
      label += std::string(key) + " ";
    }
    EXPECT_EQ(Input::GetAxisRaw(c.axis), c.expected) << c.axis << " with " << label;
  }
}

TEST_F(InputTest, KnownKeyNames) {
  for (const char* name : {"Space", "j", "K", "Left", "Return", "Escape", "left shift", "F1"}) {
    EXPECT_TRUE(Input::IsKnownKey(name)) << name;
  }
  // Near misses: an axis name is not a key, and SDL calls the arrow key just Left.
  for (const char* name : {"", "Spacebar", "NotAKey", "Horizontal", "Left Arrow"}) {
    EXPECT_FALSE(Input::IsKnownKey(name)) << name;
  }
}

TEST_F(InputTest, UnknownKeyReadsUnpressedAndWarnsOnce) {
  std::vector<std::string> warnings;
  Log::SetSink([&](std::string_view level, std::string_view line) {
    if (level == "warn") warnings.emplace_back(line);
  });
  // Space is held so that a loose match of Spacebar to it would show up as a press.
  Input::InjectKey("Space", true);
  EXPECT_FALSE(Input::GetKey("Spacebar"));
  EXPECT_FALSE(Input::GetKeyDown("Spacebar"));
  // The sink refers to the local list, so it must be removed before the test returns.
  Log::SetSink(nullptr);
  // An assertion that stops the test, as the next line indexes the first warning.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Spacebar"), std::string::npos);
}

TEST_F(InputTest, FocusLossReleasesEverythingHeld) {
  Feed(SdlTestEvent::Key("A", true));
  Input::InjectPointer(0, {100, 100}, true);
  // Ends the frame of the press, so that the reading below holds the release edge alone.
  Input::BeginFrame();
  Feed(SdlTestEvent::FocusLost());
  EXPECT_EQ(Read("A"), (KeyReading{false, false, true}));
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
  // The lifted touch stays listed for the rest of this frame, with its phase set to Ended.
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, Touch::Ended);
  // The key is still physically down when focus returns; its auto-repeat must not press it.
  Input::BeginFrame();
  Feed(SdlTestEvent::Key("A", true, /*repeat=*/true));
  EXPECT_EQ(Read("A"), (KeyReading{false, false, false}));
}

}  // namespace
}  // namespace eng
