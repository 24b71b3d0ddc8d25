// Screens of every shape: the view grows around the 1280x720 reference, the world camera keeps
// its scale (so the authored area is never cut), anchored widgets follow their corner and keep
// clear of the safe-area insets, centred ones stay put, sheets stretch, and touches map back.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

namespace eng {
namespace {

class ScreenShapeTest : public testing::Test {
 protected:
  void TearDown() override { Screen::Reset(); }
  World world;
  Object& root = world.CreateObject("UIRoot");
  UIRoot* uiRoot = root.Add<UIRoot>();
  UIWidget& Widget(const char* name, Vec3 pos, Vec2 size, Vec2 anchor = {}) {
    Object& o = world.CreateObject(name, &root.GetTransform());
    o.GetTransform().SetLocalPosition(pos);
    auto* w = o.Add<UIWidget>();
    w->SetSize(size);
    w->anchor = anchor;
    return *w;
  }
};

TEST_F(ScreenShapeTest, TheViewGrowsOnOneAxisWithinTheAspectRange) {
  const struct {
    float w, h;
    Vec2 view;
  } cases[] = {
      {1280, 720, {1280, 720}},  {2560, 1440, {1280, 720}},  // 16:9 at any size
      {2532, 1170, {1558, 720}}, {2340, 1080, {1560, 720}},  // phones, 19.5:9
      {2520, 1080, {1680, 720}},                             // 21:9
      {1024, 768, {1280, 960}},  {1920, 1200, {1280, 800}},  // 4:3, 16:10
      {3000, 1000, {1680, 720}}, {1000, 1000, {1280, 960}},  // beyond the range: clamped (bars)
      {0, 720, {1280, 720}},     {1280, -1, {1280, 720}},    // no area: the reference
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    EXPECT_EQ(Screen::ViewFor(c.w, c.h), c.view);
    Screen::FitTo(c.w, c.h);
    EXPECT_EQ(Screen::Size(), c.view);
    // Within the range the view fills the target; beyond it, bars on the long side only.
    const Letterbox lb = Letterbox::Fit(c.w, c.h);
    if (c.w > 0 && c.h > 0) {
      const float aspect = c.w / c.h;
      const bool inRange = aspect >= Screen::kNarrowestAspect - 1e-3f && aspect <= Screen::kWidestAspect + 1e-3f;
      if (inRange) {
        EXPECT_NEAR(lb.offsetX + lb.offsetY, 0, 1.f);
      }
      EXPECT_EQ(lb.offsetX > 1, aspect > Screen::kWidestAspect + 1e-3f);
      EXPECT_EQ(lb.offsetY > 1, aspect < Screen::kNarrowestAspect - 1e-3f);
    }
  }
}

TEST_F(ScreenShapeTest, TheCameraShowsTheWholeAuthoredAreaAtTheSameScale) {
  CameraView view;  // size 5: the reference shows 17.78 x 10 units
  for (Vec2 target : {Vec2{1280, 720}, Vec2{2532, 1170}, Vec2{2520, 1080}, Vec2{1024, 768}}) {
    SCOPED_TRACE(testing::Message() << target.x << "x" << target.y);
    Screen::FitTo(target.x, target.y);
    EXPECT_FLOAT_EQ(view.PixelsPerUnit(), 72);
    const Vec2 seen = view.ViewSizeWorld();
    EXPECT_GE(seen.x, 1280.f / 72 - 1e-3f);
    EXPECT_GE(seen.y, 10 - 1e-3f);
    // The authored area's corners land inside the view, the origin at its centre.
    const Vec3 corner = view.WorldToScreen({1280.f / 144, 5, 0});
    EXPECT_LE(corner.x, Screen::Width() + 1e-2f);
    EXPECT_LE(corner.y, Screen::Height() + 1e-2f);
    const Vec3 centre = view.WorldToScreen({0, 0, 0});
    EXPECT_FLOAT_EQ(centre.x, Screen::Width() * 0.5f);
    EXPECT_FLOAT_EQ(centre.y, Screen::Height() * 0.5f);
    const Vec3 back = view.ScreenToWorld({corner.x, corner.y, 0});
    EXPECT_NEAR(back.x, 1280.f / 144, 1e-4f);
    EXPECT_NEAR(back.y, 5, 1e-4f);
  }
}

TEST_F(ScreenShapeTest, AnchoredWidgetsFollowTheirCornerAndCentredOnesStay) {
  // Authored on 1280x720: a control 80 px in from the bottom-left corner, a counter 40 px below
  // the top edge, a panel in the middle.
  UIWidget& control = Widget("Control", {-560, -280, 0}, {100, 100}, {-1, -1});
  UIWidget& counter = Widget("Counter", {0, 320, 0}, {300, 40}, {0, 1});
  UIWidget& panel = Widget("Panel", {0, 0, 0}, {720, 520});
  Object& label = world.CreateObject("Label", &control.GetTransform());
  UIWidget* inside = label.Add<UIWidget>();  // moves with its anchored parent

  const struct {
    float w, h;
    Vec2 controlAt, counterAt;  // logical pixels, top-left origin, of the widgets' centres
  } cases[] = {
      {1280, 720, {80, 640}, {640, 40}},
      {2520, 1080, {80, 640}, {840, 40}},  // 21:9: 1680 wide, the same distances from the edges
      {1024, 768, {80, 880}, {640, 40}},   // 4:3: 1280x960
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    Screen::FitTo(c.w, c.h);
    EXPECT_EQ(control.WindowRect().Center(), c.controlAt);
    EXPECT_EQ(inside->WindowRect().Center(), c.controlAt);
    EXPECT_EQ(counter.WindowRect().Center(), c.counterAt);
    EXPECT_EQ(panel.WindowRect().Center(), Screen::Size() * 0.5f);
  }
}

TEST_F(ScreenShapeTest, SafeInsetsPushAnchoredWidgetsInAndSheetsStretch) {
  UIWidget& left = Widget("Left", {-560, 0, 0}, {100, 100}, {-1, 0});
  UIWidget& right = Widget("Right", {560, 0, 0}, {100, 100}, {1, 0});
  UIWidget& sheet = Widget("Sheet", {0, 0, 0}, {1300, 740});
  sheet.stretch = {1, 1};
  Screen::FitTo(2532, 1170);               // 1558 x 720
  Screen::SetSafeInsets({44, 0, 30, -5});  // a notch on the left; a negative inset counts as none
  EXPECT_EQ(Screen::SafeInsets(), (Insets{44, 0, 30, 0}));
  EXPECT_EQ(Screen::SafeRect(), (Rect{44, 0, 1558 - 74, 720}));
  EXPECT_EQ(left.WindowRect().Center().x, 44 + 80);
  EXPECT_EQ(right.WindowRect().Center().x, 1558 - 30 - 80);
  EXPECT_EQ(Screen::AnchorShift({0, 0}), Vec2(0, 0));  // the centre never moves
  // The sheet covers the whole view (the insets are only for what must be reached).
  const Rect r = sheet.WindowRect();
  EXPECT_LE(r.x, 0);
  EXPECT_GE(r.x + r.w, 1558);
  EXPECT_LE(r.y, 0);
  EXPECT_GE(r.y + r.h, 720);
  const unsigned before = Screen::Version();
  Screen::SetSafeInsets({44, 0, 30, 0});
  EXPECT_EQ(Screen::Version(), before) << "nothing changed";
  Screen::Reset();
  EXPECT_NE(Screen::Version(), before);
  EXPECT_EQ(left.WindowRect().Center().x, 80);
  EXPECT_EQ(sheet.WindowRect().w, 1300);
}

TEST_F(ScreenShapeTest, ReferenceSpaceStaysCentredOnAnyView) {
  Screen::FitTo(1024, 768);  // 1280 x 960
  EXPECT_EQ(UIRoot::ScreenToReference({640, 480}), Vec2(0, 0));
  EXPECT_EQ(UIRoot::ScreenToReference({0, 0}), Vec2(-640, 480));
  EXPECT_EQ(UIRoot::ReferenceToScreen({640, -480}), Vec2(1280, 960));
}

}  // namespace
}  // namespace eng
