// Pointer side of Input: touches and their phases, the mouse as pointer -1, the screen flip,
// listeners for the interface layer, and how SDL mouse and finger events map onto pointers.
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/Input.h"
#include "platform/input/SdlTestEvent.h"

namespace eng {
namespace {

class InputPointerTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }

  static const Touch* Find(int fingerId) {
    static Touch found;
    for (int i = 0; i < Input::TouchCount(); ++i) {
      found = Input::GetTouch(i);
      if (found.fingerId == fingerId) return &found;
    }
    return nullptr;
  }
  static void Feed(
      const SdlTestEvent& e, const std::function<Vec2(Vec2)>& toLogical = [](Vec2 p) { return p; }) {
    Input::HandleSdlEvent(e.Get(), toLogical);
  }
};

struct Event {
  int id;
  Vec2 pos;
  int phase;
  bool operator==(const Event&) const = default;
};

TEST_F(InputPointerTest, TwoFingersAreTrackedIndependently) {
  Input::BeginFrame();
  Input::InjectPointer(0, {100, 100}, true);
  Input::InjectPointer(1, {500, 200}, true);
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Find(0)->phase, Touch::Began);
  EXPECT_EQ(Find(1)->phase, Touch::Began);

  Input::BeginFrame();
  Input::InjectPointerMove(1, {520, 210});
  EXPECT_EQ(Find(0)->phase, Touch::Stationary);
  EXPECT_EQ(Find(1)->phase, Touch::Moved);
  EXPECT_EQ(Find(1)->position, Vec2(520, 510));
  EXPECT_EQ(Find(0)->position, Vec2(100, 620));

  Input::BeginFrame();
  Input::InjectPointer(0, {110, 90}, false);
  ASSERT_EQ(Input::TouchCount(), 2);  // an ended touch is still readable in the frame it lifts
  EXPECT_EQ(Find(0)->phase, Touch::Ended);
  EXPECT_EQ(Find(0)->position, Vec2(110, 630));
  EXPECT_EQ(Find(1)->phase, Touch::Stationary);

  Input::BeginFrame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(5).fingerId, -2);
}

TEST_F(InputPointerTest, LiftAndLandWithinAFrameIsAFreshTouch) {
  Input::InjectPointer(3, {10, 10}, true);
  Input::BeginFrame();
  Input::InjectPointer(3, {10, 10}, false);
  Input::InjectPointer(3, {40, 20}, true);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Find(3)->phase, Touch::Began);
  EXPECT_EQ(Find(3)->position, Vec2(40, 700));
}

TEST_F(InputPointerTest, PositionsFlipToBottomLeftOrigin) {
  const struct {
    Vec2 topLeft, bottomLeft;
  } cases[] = {{{0, 0}, {0, 720}}, {{1280, 720}, {1280, 0}}, {{640, 360}, {640, 360}}, {{10, 700}, {10, 20}}};
  for (const auto& c : cases) {
    Input::Reset();
    Input::InjectPointer(Input::kMouseFinger, c.topLeft, true);
    EXPECT_EQ(Input::GetTouch(0).position, c.bottomLeft) << c.topLeft.x << "," << c.topLeft.y;
    EXPECT_EQ(Input::MousePosition(), c.bottomLeft);
  }
}

TEST_F(InputPointerTest, MouseIsPointerMinusOneAndButtonZero) {
  Input::BeginFrame();
  Input::InjectPointerMove(Input::kMouseFinger, {300, 20});  // hover: moves the mouse, no touch
  EXPECT_EQ(Input::MousePosition(), Vec2(300, 700));
  EXPECT_EQ(Input::TouchCount(), 0);
  Input::InjectPointer(Input::kMouseFinger, {300, 20}, true);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  Input::InjectPointer(Input::kMouseFinger, {300, 20}, false);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputPointerTest, ListenersGetDownMoveUpOfHeldPointersOnly) {
  std::vector<Event> first, second;
  const int a = Input::AddPointerListener([&](int id, Vec2 p, int phase) { first.push_back({id, p, phase}); });
  int b = 0;
  // The second one removes itself mid-dispatch, on its first up.
  b = Input::AddPointerListener([&](int id, Vec2 p, int phase) {
    second.push_back({id, p, phase});
    if (phase == Input::PointerUp) Input::RemovePointerListener(b);
  });
  Input::InjectPointerMove(0, {5, 5});  // finger 0 is not down: nothing to report
  Input::InjectPointer(0, {10, 20}, true);
  Input::InjectPointer(0, {10, 20}, true);  // so is a second landing of a finger already down
  Input::InjectPointerMove(0, {15, 25});
  Input::InjectPointer(0, {15, 25}, false);
  Input::InjectPointer(0, {15, 25}, false);  // a second lift of the same finger is noise
  Input::InjectPointer(1, {1, 2}, true);
  const std::vector<Event> expected = {{0, {10, 20}, 0}, {0, {15, 25}, 1}, {0, {15, 25}, 2}, {1, {1, 2}, 0}};
  EXPECT_EQ(first, expected);
  EXPECT_EQ(second, std::vector<Event>(expected.begin(), expected.begin() + 3));
  Input::RemovePointerListener(a);
  Input::InjectPointer(1, {1, 2}, false);
  EXPECT_EQ(first.size(), expected.size());
}

TEST_F(InputPointerTest, SdlFingersGetSmallIdsLowestFreeFirst) {
  // No window in tests: normalised finger positions scale by the logical screen size.
  Feed(SdlTestEvent::Finger(987654321, {0.5f, 0.25f}, SdlTestEvent::FingerDown));
  Feed(SdlTestEvent::Finger(42, {0.1f, 0.9f}, SdlTestEvent::FingerDown));
  ASSERT_NE(Find(0), nullptr);
  ASSERT_NE(Find(1), nullptr);
  EXPECT_EQ(Find(0)->position, Vec2(640, 540));
  EXPECT_EQ(Find(1)->position, Vec2(128, 72));
  Feed(SdlTestEvent::Finger(987654321, {0.5f, 0.25f}, SdlTestEvent::FingerUp));
  Input::BeginFrame();
  Feed(SdlTestEvent::Finger(7, {0.25f, 0.5f}, SdlTestEvent::FingerDown));
  Feed(SdlTestEvent::Finger(42, {0.2f, 0.9f}, SdlTestEvent::FingerMove));
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Find(0)->position, Vec2(320, 360));
  EXPECT_EQ(Find(0)->phase, Touch::Began);
  EXPECT_EQ(Find(1)->position, Vec2(256, 72));
  EXPECT_EQ(Find(1)->phase, Touch::Moved);
}

TEST_F(InputPointerTest, SdlMouseGoesThroughTheConverterAndCopiesAreDropped) {
  // A window twice the logical size, so the converter's work is visible.
  auto halve = [](Vec2 p) { return p * 0.5f; };
  Feed(SdlTestEvent::MouseButton(0, {200, 100}, true, /*fromTouch=*/true), halve);
  Feed(SdlTestEvent::Finger(0, {0.5f, 0.5f}, SdlTestEvent::FingerDown, /*fromMouse=*/true), halve);
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));

  Feed(SdlTestEvent::MouseButton(0, {200, 100}, true), halve);
  Feed(SdlTestEvent::MouseMove({400, 300}), halve);
  Feed(SdlTestEvent::MouseButton(1, {400, 300}, true), halve);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, Input::kMouseFinger);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(200, 570));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_EQ(Input::TouchCount(), 1);  // only the left button is a touch
}

}  // namespace
}  // namespace eng
