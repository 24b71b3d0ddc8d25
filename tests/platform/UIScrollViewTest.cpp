// Scroll views: pinning, dragging within bounds, handing a press over from a list item,
// momentum, clipping of input to the viewport, and the mouse wheel.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIScrollView.h"

namespace {
using namespace eng;

// GoogleTest builds a new fixture for each test, so the world, counters and clock start fresh.
// UIInput is called through static functions, so its pointers are cancelled in TearDown, while the
// widgets they may refer to still exist.
class UIScrollViewTest : public ::testing::Test {
 protected:
  void TearDown() override { UIInput::CancelAll(); }

  // A 400x300 viewport at the centre of the screen holding `items` buttons laid out by a
  // grid: vertical lists stack 400x100 rows, horizontal ones put 100x300 columns side by side.
  UIScrollView& MakeList(int items, UIScrollView::Axis axis = UIScrollView::Axis::Vertical) {
    Object& root = world.CreateObject("UIRoot");
    root.Add<UIRoot>();
    Object& list = world.CreateObject("List", &root.GetTransform());
    list.Add<UIWidget>()->SetSize({400, 300});
    auto* sv = list.Add<UIScrollView>();
    sv->axis = axis;
    Object& content = world.CreateObject("Content", &list.GetTransform());
    auto* grid = content.Add<UIGrid>();
    bool vertical = axis == UIScrollView::Axis::Vertical;
    grid->cellWidth = vertical ? 400 : 100;
    grid->cellHeight = vertical ? 100 : 300;
    // One item per line gives a column. The 0 sets no limit, so the horizontal items form one
    // unbroken row.
    grid->maxPerLine = vertical ? 1 : 0;
    for (int i = 0; i < items; ++i) {
      Object& item = world.CreateObject("Item" + std::to_string(i), &content.GetTransform());
      item.Add<UIWidget>()->SetSize(vertical ? Vec2{400, 100} : Vec2{100, 300});
      auto* b = item.Add<UIButton>();
      // The counters belong to the fixture and are shared by all items, so they tell that some
      // button fired, not which one.
      b->onClick.Add([this] { ++clicks; });
      b->onRelease.Add([this] { ++releases; });
    }
    // The grid has to place the items before ResetPosition pins the first one to the viewport's
    // edge.
    grid->Reposition();
    sv->ResetPosition();
    return *sv;
  }
  // Needs a list from MakeList with more than `i` items, because the lookup result is dereferenced
  // directly.
  UIButton& Item(int i) { return *world.FindByPath("UIRoot/List/Content/Item" + std::to_string(i))->Get<UIButton>(); }
  // Reference points have their origin at the centre and y up, screen points have theirs at the
  // top left and y down. On a 1280x720 view, At(0, 100) is (640, 260).
  static Vec2 At(float x, float y) { return UIRoot::ReferenceToScreen({x, y}); }
  // The clock advances by the same 1/60 s that is passed as the step, and it keeps rising across
  // the cases of one test.
  void Frame() { world.RunFrame(1.f / 60, t += 1.0 / 60); }

  World world;
  int clicks = 0, releases = 0;
  double t = 0;
};

TEST_F(UIScrollViewTest, ResetPositionPinsTheContentAtTheStartOfItsAxis) {
  struct Case {
    const char* name;
    UIScrollView::Axis axis;
    Vec3 pinned;  // content local position with its first item's edge on the viewport's
    float maxOffset;
  };
  // The content's origin is the first item's centre. Vertically that is the viewport's top at 150
  // less half a row, 100; horizontally it is the left edge at -200 plus half a column, -150. The
  // largest offset is the content's length less the viewport's: 600 - 300 = 300 and 600 - 400 =
  // 200.
  const Case cases[] = {
      {"vertical: top", UIScrollView::Axis::Vertical, {0, 100, 0}, 300},
      {"horizontal: left", UIScrollView::Axis::Horizontal, {-150, 0, 0}, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIScrollView& sv = MakeList(6, c.axis);
    EXPECT_EQ(sv.Content()->LocalPosition(), c.pinned);
    EXPECT_FLOAT_EQ(sv.MaxScrollOffset(), c.maxOffset);
    // Both axes are displaced, but ResetPosition may rewrite only the scrolling one. The other
    // must keep its -500.
    sv.Content()->SetLocalPosition({-500, -500, 0});
    sv.ResetPosition();
    EXPECT_EQ(sv.Content()->LocalPosition().x, c.axis == UIScrollView::Axis::Vertical ? -500 : c.pinned.x);
    EXPECT_EQ(sv.Content()->LocalPosition().y, c.axis == UIScrollView::Axis::Vertical ? c.pinned.y : -500);
    EXPECT_FLOAT_EQ(sv.ScrollOffset(), 0);
    // The next case builds another UIRoot with the same name, and paths are looked up by that
    // name.
    world.Destroy(*world.FindByPath("UIRoot"));
  }
}

TEST_F(UIScrollViewTest, DragFromAnItemScrollsWithinBoundsAndCancelsThePress) {
  struct Case {
    const char* name;
    float startOffset;
    float fingerDy;  // logical pixels, down positive
    float offset;
  };
  // The expected offset is the start less the finger's movement, clamped to 0..300. Pulling up by
  // 1000 from 0 stops at 300, and pulling down by 100 from 300 gives 200.
  const Case cases[] = {
      {"pull up", 0, -120, 120},
      {"pull far up stops at the end", 0, -1000, 300},
      {"pull down from the top stays", 0, 200, 0},
      {"pull down from the end", 300, 100, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = releases = 0;
    UIScrollView& sv = MakeList(6);
    sv.Scroll(c.startOffset);
    // A point on whichever item sits at the viewport's centre.
    Vec2 from = At(0, 0);
    UIInput::PointerDown(0, from);
    for (int step = 1; step <= 4; ++step) UIInput::PointerMove(0, from + Vec2{0, c.fingerDy * step / 4});
    // Holds for the pull down from the top as well: the list takes over the press even when the
    // bound leaves it nowhere to go.
    EXPECT_TRUE(sv.IsDragging());
    UIInput::PointerUp(0, from + Vec2{0, c.fingerDy});
    EXPECT_FLOAT_EQ(sv.ScrollOffset(), c.offset);
    EXPECT_EQ(clicks, 0);
    // The pressed button gets its release once, when the drag takes the press away, and PointerUp
    // must not send a second one.
    EXPECT_EQ(releases, 1);
    world.Destroy(*world.FindByPath("UIRoot"));
  }
}

// Only movement along the axis counts towards a drag. The finger ends at y 108, still on Item0 (50
// to 150), so lifting it there is a click.
TEST_F(UIScrollViewTest, MovesUnderTheThresholdOrAcrossTheAxisStillClick) {
  UIScrollView& sv = MakeList(6);
  UIInput::PointerDown(0, At(0, 100));
  UIInput::PointerMove(0, At(40, 108));  // 8 px along the list, 40 across it
  UIInput::PointerUp(0, At(40, 108));
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(sv.ScrollOffset(), 0);
}

TEST_F(UIScrollViewTest, DisabledItemsStillLetTheListBeDragged) {
  UIScrollView& sv = MakeList(6);
  Item(1).isEnabled = false;  // the row at the centre of the viewport
  UIInput::PointerDown(0, At(0, 0));
  UIInput::PointerMove(0, At(0, 50));
  UIInput::PointerUp(0, At(0, 50));
  EXPECT_FLOAT_EQ(sv.ScrollOffset(), 50);
}

TEST_F(UIScrollViewTest, ReleaseLeavesMomentumThatDecaysAndStopsAtTheBounds) {
  struct Case {
    const char* name;
    int dragFrames;  // 20 px up per frame
    bool reachesEnd;
  };
  // The drags end at offsets 100 and 200, leaving 200 and 100 px to the end. The glide must cover
  // the shorter distance but not the longer.
  for (Case c : {Case{"glides and stops", 5, false}, Case{"glides into the end", 10, true}}) {
    SCOPED_TRACE(c.name);
    UIScrollView& sv = MakeList(6);
    Vec2 p = At(0, 0);
    UIInput::PointerDown(0, p);
    for (int i = 0; i < c.dragFrames; ++i) {
      p.y -= 20;
      // The move comes before the frame, so each frame sees 20 px of travel in 1/60 s, a finger
      // speed of 1200 px/s.
      UIInput::PointerMove(0, p);
      Frame();
    }
    UIInput::PointerUp(0, p);
    float released = sv.ScrollOffset();
    EXPECT_FLOAT_EQ(released, 20.f * c.dragFrames);
    EXPECT_GT(sv.Speed(), 500);
    Frame();
    float firstStep = sv.ScrollOffset() - released;
    for (int i = 0; i < 10; ++i) Frame();
    // Holds an offset at first. After the next frame it becomes that single frame's travel,
    // comparable with firstStep.
    float laterStep = sv.ScrollOffset();
    Frame();
    laterStep = sv.ScrollOffset() - laterStep;
    // In the run into the end, a short step could come from the bound instead of the damping, so
    // it proves nothing there.
    if (!c.reachesEnd) {
      EXPECT_LT(laterStep, firstStep);  // damped
    }
    for (int i = 0; i < 300; ++i) Frame();
    EXPECT_EQ(sv.Speed(), 0);
    EXPECT_GT(sv.ScrollOffset(), released);
    if (c.reachesEnd) {
      EXPECT_FLOAT_EQ(sv.ScrollOffset(), 300);
    } else {
      EXPECT_LT(sv.ScrollOffset(), 300);
    }
    world.Destroy(*world.FindByPath("UIRoot"));
  }
}

TEST_F(UIScrollViewTest, AFingerLandingOnAGlidingListStopsIt) {
  UIScrollView& sv = MakeList(6);
  Vec2 p = At(0, 0);
  UIInput::PointerDown(0, p);
  for (int i = 0; i < 5; ++i) {
    p.y -= 20;
    UIInput::PointerMove(0, p);
    Frame();
  }
  UIInput::PointerUp(0, p);
  Frame();
  ASSERT_GT(sv.Speed(), 0);
  UIInput::PointerDown(1, At(0, 0));
  // Read after the touch but before the frame, so any glide left over would show as a change.
  // Finger 1 stays down until TearDown cancels it.
  float held = sv.ScrollOffset();
  Frame();
  EXPECT_EQ(sv.Speed(), 0);
  EXPECT_FLOAT_EQ(sv.ScrollOffset(), held);
}

TEST_F(UIScrollViewTest, ItemsScrolledOutOfTheViewportCannotBePressed) {
  UIScrollView& sv = MakeList(6);
  EXPECT_EQ(UIInput::HitTest(world, At(0, 100)), &Item(0));
  // Item3's centre is at 100 - 3 * 100 = -200, so the point is right on it, but the viewport ends
  // at -150.
  EXPECT_EQ(UIInput::HitTest(world, At(0, -200)), nullptr);  // Item3, below the viewport
  sv.Scroll(50);  // Item0 now spans 100..200, half above the viewport's top at 150
  Rect r = UIInput::ReachableRect(*Item(0).HitWidget());
  EXPECT_FLOAT_EQ(r.h, 50);
  EXPECT_EQ(UIInput::HitTest(world, At(0, 175)), nullptr);
  EXPECT_EQ(UIInput::HitTest(world, At(0, 125)), &Item(0));
  UIInput::PointerDown(0, At(0, 175));
  UIInput::PointerUp(0, At(0, 175));
  EXPECT_EQ(clicks, 0);
}

TEST_F(UIScrollViewTest, ContentShorterThanTheViewportDoesNotMove) {
  UIScrollView& sv = MakeList(2);
  // Two rows take 200 of the 300 px. The range is held at 0 instead of going to -100, and the
  // content stays pinned to the top through drags in both directions.
  EXPECT_FLOAT_EQ(sv.MaxScrollOffset(), 0);
  UIInput::PointerDown(0, At(0, 100));
  UIInput::PointerMove(0, At(0, 300));
  UIInput::PointerMove(0, At(0, 0));
  UIInput::PointerUp(0, At(0, 0));
  EXPECT_FLOAT_EQ(sv.ScrollOffset(), 0);
  EXPECT_EQ(sv.Content()->LocalPosition(), Vec3(0, 100, 0));
}

}  // namespace

namespace {

// The wheel scrolls the list the mouse is over, one step a notch, within bounds; not a list the
// mouse is beside or one something else covers.
TEST_F(UIScrollViewTest, TheMouseWheelScrollsTheListUnderTheMouseWithinBounds) {
  struct Case {
    const char* name;
    Vec2 mouse;  // reference pixels
    bool covered;
    float startOffset;
    float notches;  // up positive
    float offset;
  };
  // A notch moves the list 90 px and turning down raises the offset: -2 gives 180, -10 would give
  // 900 and stops at 300, and 1 from 200 gives 110. The mouse at x 300 is outside the viewport,
  // whose right edge is at 200.
  const Case cases[] = {
      {"two notches down", {0, 0}, false, 0, -2, 180},
      {"down past the end stops there", {0, 0}, false, 0, -10, 300},
      {"up from the middle", {0, 0}, false, 200, 1, 110},
      {"up at the top stays", {0, 0}, false, 0, 3, 0},
      {"mouse beside the list", {300, 0}, false, 0, -2, 0},
      {"a button over the list", {0, 0}, true, 0, -2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Input::Reset();
    UIScrollView& sv = MakeList(6);
    sv.Scroll(c.startOffset);
    if (c.covered) {
      // Parented to the root and not to the list, so it is neither scrolled nor part of the list's
      // content.
      Object& cover = world.CreateObject("Cover", &world.FindByPath("UIRoot")->GetTransform());
      auto* w = cover.Add<UIWidget>();
      w->SetSize({200, 200});
      w->depth = 50;
      cover.Add<UIButton>();
    }
    Input::BeginFrame();
    Input::InjectPointerMove(Input::kMouseFinger, At(c.mouse.x, c.mouse.y));
    Input::InjectWheel(c.notches);
    Frame();
    EXPECT_FLOAT_EQ(sv.ScrollOffset(), c.offset);
    // Begins a frame with no new wheel input, so any further movement would come from a turn
    // counted twice or from momentum.
    Input::BeginFrame();
    Frame();
    EXPECT_FLOAT_EQ(sv.ScrollOffset(), c.offset) << "a turn scrolls once, with no glide after it";
    world.Destroy(*world.FindByPath("UIRoot"));
    Frame();
  }
  // TearDown cancels only UIInput's pointers, so the injected mouse position and wheel are cleared
  // here for the tests that follow.
  Input::Reset();
}

}  // namespace
