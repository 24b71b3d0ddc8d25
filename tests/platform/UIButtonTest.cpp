// Buttons and pointer routing: the click rule, the disabled state, press feedback,
// multi-touch, and which of several overlapping widgets a press reaches.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/core/World.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UIRoot.h"

namespace {
using namespace eng;

// Drives buttons with simulated pointers and checks which press, release and click events come
// out. MakeButton builds a widget with a button on it and hooks up handlers that add to the Counts
// stored under its name; a test then sends UIInput a pointer down, perhaps moves, and an up, and
// compares the totals. Pointer calls act at once, so Frame is needed just where a colour has to be
// refreshed. UIInput keeps pointer state outside the fixture, which is why TearDown cancels it.
// The handlers write into counts by reference, so an entry may be cleared once its button is
// destroyed.
struct Counts {
  int press = 0, release = 0, click = 0;
  bool operator==(const Counts&) const = default;
};

class UIButtonTest : public ::testing::Test {
 protected:
  // Root() finds this object by path and MakeButton parents to it, so it has to exist before the
  // first button is made.
  void SetUp() override { world.CreateObject("UIRoot").Add<UIRoot>(); }
  // Runs while world and counts are both alive. Afterwards counts is destroyed before world, in
  // reverse order of declaration, so no pointer may still hold a button whose handlers count into
  // it.
  void TearDown() override { UIInput::CancelAll(); }

  // A 100x60 button centred at a reference point, counting its events.
  UIButton& MakeButton(const std::string& name, Vec2 centre, int depth = 0, Object* parent = nullptr) {
    Object& o = world.CreateObject(name, &(parent ? *parent : Root()).GetTransform());
    o.GetTransform().SetLocalPosition({centre, 0});
    auto* w = o.Add<UIWidget>();
    w->SetSize({100, 60});
    w->depth = depth;
    auto* b = o.Add<UIButton>();
    // A std::map reference stays valid while other names are inserted, so the three handlers can
    // keep it until counts.clear().
    Counts& c = counts[name];
    b->onPress.Add([&c] { ++c.press; });
    b->onRelease.Add([&c] { ++c.release; });
    b->onClick.Add([&c] { ++c.click; });
    return *b;
  }
  Object& Root() { return *world.FindByPath("UIRoot"); }
  // Reference point (origin centre, y up) -> the logical window pixels pointers use.
  static Vec2 At(float x, float y) { return UIRoot::ReferenceToScreen({x, y}); }
  // Adds the step to t and passes the new total with it, so the world sees a steadily rising
  // clock.
  void Frame() { world.RunFrame(1.f / 60, t += 1.0 / 60); }

  World world;
  std::map<std::string, Counts> counts;
  double t = 0;
};

// The button spans x -50 to 50 and y -30 to 30, so its corner (50, 30) counts as over it and (300,
// 0) does not. Where the pointer went in between is irrelevant: the third row strays to x 300,
// lifts at (-40, 20) and still clicks.
TEST_F(UIButtonTest, ClickNeedsPressAndReleaseOverAnEnabledButton) {
  struct Case {
    const char* name;
    bool enabled;
    Vec2 moveTo;     // where the pointer goes while held
    Vec2 releaseAt;  // reference point of the release
    Counts expected;
  };
  const Case cases[] = {
      {"release over", true, {10, 5}, {10, 5}, {1, 1, 1}},
      {"release outside", true, {300, 0}, {300, 0}, {1, 1, 0}},
      {"leave and come back", true, {300, 0}, {-40, 20}, {1, 1, 1}},
      {"release on the edge", true, {50, 30}, {50, 30}, {1, 1, 1}},
      {"disabled", false, {0, 0}, {0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    counts.clear();
    UIButton& b = MakeButton(c.name, {0, 0});
    b.isEnabled = c.enabled;
    UIInput::PointerDown(0, At(0, 0));
    EXPECT_TRUE(UIInput::IsPointerCaptured(0));  // even a disabled button keeps the finger off the game
    UIInput::PointerMove(0, At(c.moveTo.x, c.moveTo.y));
    // The lift carries its own position. In the third row no move to (-40, 20) comes before it.
    UIInput::PointerUp(0, At(c.releaseAt.x, c.releaseAt.y));
    EXPECT_FALSE(UIInput::IsPointerCaptured(0));
    EXPECT_EQ(counts[c.name], c.expected);
    EXPECT_FALSE(b.IsPressed());
    // The next row puts its button at the same spot, and with this one left in place two would
    // compete for the press.
    world.Destroy(b.GetObject());
  }
}

// A press scales the button by 0.95, here from 2 to 1.9. Starting at 2 shows that release restores
// the button's own scale and not 1; lifting at x 500 shows that this does not depend on a click.
TEST_F(UIButtonTest, HeldButtonSquashesAndRestoresItsScale) {
  UIButton& b = MakeButton("B", {0, 0});
  b.GetTransform().SetLocalScale({2, 2, 1});
  UIInput::PointerDown(0, At(0, 0));
  EXPECT_TRUE(b.IsPressed());
  EXPECT_NEAR(b.GetTransform().LocalScale().x, 1.9f, 1e-5f);
  UIInput::PointerUp(0, At(500, 0));
  EXPECT_EQ(b.GetTransform().LocalScale(), Vec3(2, 2, 1));
}

// Dimming halves red, green and blue and leaves alpha alone: (1, 0.8, 0.6, 0.9) becomes (0.5, 0.4,
// 0.3, 0.9). If the second frame dimmed the already dimmed colour, red would read 0.25.
TEST_F(UIButtonTest, DisabledButtonDrawsDimmedUntilEnabledAgain) {
  UIButton& b = MakeButton("B", {0, 0});
  UIWidget* w = b.HitWidget();
  w->color = {1, 0.8f, 0.6f, 0.9f};
  b.isEnabled = false;
  Frame();
  Frame();  // stays dimmed once, not darker every frame
  EXPECT_EQ(w->color, Color(0.5f, 0.4f, 0.3f, 0.9f));
  b.isEnabled = true;
  Frame();
  EXPECT_EQ(w->color, Color(1, 0.8f, 0.6f, 0.9f));
}

TEST_F(UIButtonTest, TwoPointersHoldTwoButtonsIndependently) {
  MakeButton("Attack", {-200, 0});
  MakeButton("Jump", {200, 0});
  UIInput::PointerDown(0, At(-200, 0));
  UIInput::PointerDown(1, At(200, 0));
  EXPECT_TRUE(UIInput::IsPointerCaptured(0));
  EXPECT_TRUE(UIInput::IsPointerCaptured(1));
  UIInput::PointerMove(1, At(210, 10));  // the other finger moving must not disturb the first
  UIInput::PointerUp(0, At(-200, 0));
  EXPECT_EQ(counts["Attack"], (Counts{1, 1, 1}));
  EXPECT_EQ(counts["Jump"], (Counts{1, 0, 0}));
  // Pointer 1 pressed Jump, so Jump gets the release, but the lift is not over it and gives no
  // click. Attack gains nothing because this pointer did not press it.
  UIInput::PointerUp(1, At(-200, 0));  // lifted over the other button: neither clicks
  EXPECT_EQ(counts["Attack"], (Counts{1, 1, 1}));
  EXPECT_EQ(counts["Jump"], (Counts{1, 1, 0}));
  EXPECT_FALSE(UIInput::IsPointerCaptured(1));
}

// Press and release belong to the button as a whole, clicks to the single pointer. The first
// finger's lift clicks while the button stays down, giving {1, 0, 1}; the second lift adds the
// release and another click, giving {1, 1, 2}.
TEST_F(UIButtonTest, OneButtonHeldByTwoPointersReleasesWithTheLast) {
  UIButton& b = MakeButton("B", {0, 0});
  UIInput::PointerDown(0, At(-20, 0));
  UIInput::PointerDown(1, At(20, 0));
  UIInput::PointerUp(0, At(-20, 0));
  EXPECT_TRUE(b.IsPressed());
  EXPECT_EQ(counts["B"], (Counts{1, 0, 1}));
  UIInput::PointerUp(1, At(20, 0));
  EXPECT_EQ(counts["B"], (Counts{1, 1, 2}));
}

TEST_F(UIButtonTest, PressGoesToTheTopmostButton) {
  struct Case {
    const char* name;
    int lowerDepth, upperDepth;
    bool upperEnabled;
    float upperAlpha;
    const char* pressed;  // which one receives the press, "" for none
  };
  // "Upper" is created after "Lower", so it is later in hierarchy order.
  const Case cases[] = {
      {"higher depth wins", 0, 1, true, 1, "Upper"},
      {"depth beats hierarchy order", 2, 1, true, 1, "Lower"},
      {"same depth: later in hierarchy", 0, 0, true, 1, "Upper"},
      {"disabled on top still covers", 0, 1, false, 1, ""},
      {"invisible on top does not", 0, 1, true, 0, "Lower"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    counts.clear();
    UIButton& lower = MakeButton("Lower", {0, 0}, c.lowerDepth);
    UIButton& upper = MakeButton("Upper", {30, 0}, c.upperDepth);
    upper.isEnabled = c.upperEnabled;
    upper.HitWidget()->alpha = c.upperAlpha;
    // Lower spans x -50 to 50 and Upper -20 to 80, so x 10 lies on both and the rows differ just
    // in who takes it.
    UIInput::PointerDown(0, At(10, 0));
    UIInput::PointerUp(0, At(10, 0));
    // The std::string makes this a comparison of text; two const char pointers would be compared
    // by address.
    EXPECT_EQ(counts["Lower"].click, std::string(c.pressed) == "Lower" ? 1 : 0);
    EXPECT_EQ(counts["Upper"].click, std::string(c.pressed) == "Upper" ? 1 : 0);
    world.Destroy(lower.GetObject());
    world.Destroy(upper.GetObject());
  }
}

TEST_F(UIButtonTest, NonInteractiveWidgetsDoNotBlock) {
  UIButton& b = MakeButton("B", {0, 0});
  Object& caption = world.CreateObject("Caption", &b.GetTransform());
  caption.Add<UIWidget>()->depth = 5;  // drawn over the button, but only decoration
  UIInput::PointerDown(0, At(0, 0));
  UIInput::PointerUp(0, At(0, 0));
  EXPECT_EQ(counts["B"].click, 1);
}

// The button takes its hit area from the widget on Art, centred at (100, 100). A press there
// reaches the button on the parent, while one at (0, 0) misses it and leaves clicks at 1.
TEST_F(UIButtonTest, ButtonWithoutItsOwnWidgetIsHitThroughItsChild) {
  Object& holder = world.CreateObject("Holder", &Root().GetTransform());
  auto* b = holder.Add<UIButton>();
  int clicks = 0;
  b->onClick.Add([&] { ++clicks; });
  Object& art = world.CreateObject("Art", &holder.GetTransform());
  art.GetTransform().SetLocalPosition({100, 100, 0});
  art.Add<UIWidget>();
  UIInput::PointerDown(0, At(100, 100));
  UIInput::PointerUp(0, At(100, 100));
  EXPECT_EQ(clicks, 1);
  UIInput::PointerDown(0, At(0, 0));  // the holder's own origin is not part of it
  UIInput::PointerUp(0, At(0, 0));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIButtonTest, SwitchingOffAHeldButtonReleasesItWithoutAClick) {
  struct Case {
    const char* name;
    bool destroy;
  };
  for (Case c : {Case{"deactivated", false}, Case{"destroyed", true}}) {
    SCOPED_TRACE(c.name);
    counts.clear();
    UIButton& b = MakeButton("B", {0, 0});
    UIInput::PointerDown(0, At(0, 0));
    if (c.destroy) {
      world.Destroy(b.GetObject());
    } else {
      b.GetObject().SetActive(false);
    }
    // The release is already counted before the pointer lifts, so it comes from the deactivation
    // or destruction itself.
    EXPECT_EQ(counts["B"], (Counts{1, 1, 0}));
    // Back on before the lift, so the pointer goes up over an active button. The count must still
    // hold, because the earlier hold has ended.
    if (!c.destroy) b.GetObject().SetActive(true);
    UIInput::PointerUp(0, At(0, 0));
    EXPECT_EQ(counts["B"], (Counts{1, 1, 0}));
    // After the destroy row b refers to an object that is gone, so it may be used here just in the
    // other row.
    if (!c.destroy) world.Destroy(b.GetObject());
  }
}

TEST_F(UIButtonTest, ButtonDisabledInItsOwnClickHandlerTakesNoSecondPress) {
  UIButton& b = MakeButton("B", {0, 0});
  // Turns the button off from inside PointerUp, while the first click is being delivered. The
  // second round then finds it disabled and adds nothing to {1, 1, 1}.
  b.onClick.Add([&b] { b.isEnabled = false; });
  for (int i = 0; i < 2; ++i) {
    UIInput::PointerDown(0, At(0, 0));
    UIInput::PointerUp(0, At(0, 0));
  }
  EXPECT_EQ(counts["B"], (Counts{1, 1, 1}));
}

}  // namespace
