// Scroll view dragging, momentum and clamping, all measured in UI reference pixels.
#include "platform/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/UIRoot.h"

namespace eng {
namespace {
constexpr float kStopSpeed = 1;  // px/s under which a glide is over

// A node's matrix relative to its UIRoot, so deltas in reference pixels can be taken down to
// the node's local units whatever the root's own placement.
Matrix34 ReferenceMatrixOf(const Transform& t) {
  const UIRoot* root = t.GetObject().GetInParent<UIRoot>();
  return root ? root->GetTransform().World().Inverse() * t.World() : t.World();
}
}  // namespace

UIWidget* UIScrollView::HitWidget() const { return Get<UIWidget>(); }

Transform* UIScrollView::Content() const { return GetTransform().Child(0); }

Rect UIScrollView::Viewport() const {
  UIWidget* w = HitWidget();
  return w ? w->ReferenceRect() : Rect{};
}

Rect UIScrollView::ContentBounds() const {
  Transform* content = Content();
  if (!content) return {};
  bool any = false;
  Vec2 lo, hi;
  content->GetObject().VisitSubtree(false, [&](const Object& o) {
    for (auto& c : o.Components()) {
      auto* w = dynamic_cast<UIWidget*>(c.get());
      if (!w || !w->IsActiveAndEnabled()) continue;
      Rect r = w->ReferenceRect();
      lo = any ? Vec2{std::min(lo.x, r.x), std::min(lo.y, r.y)} : r.Min();
      hi = any ? Vec2{std::max(hi.x, r.x + r.w), std::max(hi.y, r.y + r.h)} : r.Max();
      any = true;
    }
    return true;
  });
  if (!any) {
    // Nothing to show: an empty extent at the content's origin, so it still pins to the top.
    Vec3 p = ReferenceMatrixOf(*content).Translation();
    return {p.x, p.y, 0, 0};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

float UIScrollView::ScrollOffset() const {
  Rect v = Viewport(), c = ContentBounds();
  return axis == Axis::Vertical ? (c.y + c.h) - (v.y + v.h) : v.x - c.x;
}

float UIScrollView::MaxScrollOffset() const {
  Rect v = Viewport(), c = ContentBounds();
  return axis == Axis::Vertical ? std::max(0.f, c.h - v.h) : std::max(0.f, c.w - v.w);
}

void UIScrollView::MoveContent(Vec2 referenceDelta) {
  Transform* content = Content();
  if (!content || !content->Parent()) return;
  Transform& parent = *content->Parent();
  Vec3 local = ReferenceMatrixOf(parent).Inverse().MultiplyVector({referenceDelta, 0});
  content->SetLocalPosition(content->LocalPosition() + local);
}

float UIScrollView::Scroll(float offset) {
  float now = ScrollOffset();
  float target = std::clamp(now + offset, 0.f, MaxScrollOffset());
  float moved = target - now;
  if (moved != 0) MoveContent(axis == Axis::Vertical ? Vec2{0, moved} : Vec2{-moved, 0});
  return moved;
}

void UIScrollView::ResetPosition() {
  speed = 0;
  pendingDrag = 0;
  float now = ScrollOffset();
  if (now != 0) MoveContent(axis == Axis::Vertical ? Vec2{0, -now} : Vec2{now, 0});
}

void UIScrollView::OnPointerDown(int) { speed = 0; }

void UIScrollView::BeginDrag() {
  dragging = true;
  speed = 0;
  pendingDrag = 0;
}

void UIScrollView::Drag(Vec2 logicalDelta) {
  // Window y grows downwards: pulling the finger up reveals what lies below.
  float offset = -(axis == Axis::Vertical ? logicalDelta.y : logicalDelta.x);
  pendingDrag += offset;
  Scroll(offset);
}

void UIScrollView::EndDrag() {
  dragging = false;
  // Movement since the last frame still counts towards the release speed.
  float dt = Time::unscaledDeltaTime;
  if (pendingDrag != 0 && dt > 0) speed = 0.5f * speed + 0.5f * pendingDrag / dt;
  pendingDrag = 0;
}

void UIScrollView::ApplyWheel() {
  const float notches = Input::MouseScrollDelta();
  if (notches == 0 || dragging) return;
  const Vec2 at = Input::ToBottomLeft(Input::MousePosition());  // the same flip takes it back to top-left
  const UIInteractive* hit = UIInput::HitTest(GetWorld(), at);
  // The list itself, or a tile or button of its content: the nearest list above it scrolls.
  for (const Object* o = hit ? &hit->GetObject() : nullptr; o; o = o->Parent()) {
    const UIScrollView* list = o->Get<UIScrollView>();
    if (!list || !list->IsActiveAndEnabled()) continue;
    if (list != this) return;
    speed = 0;
    // Turning the wheel up shows what lies above (or to the left).
    Scroll(-notches * wheelStep);
    return;
  }
}

void UIScrollView::Update() {
  ApplyWheel();
  // Unscaled: lists keep gliding while the game is slowed or paused.
  float dt = Time::unscaledDeltaTime;
  if (dt <= 0) return;
  if (dragging) {
    speed = 0.5f * speed + 0.5f * pendingDrag / dt;
    pendingDrag = 0;
    return;
  }
  if (speed == 0) return;
  float want = speed * dt;
  float moved = Scroll(want);
  speed *= std::exp(-damping * dt);
  if (std::fabs(moved) < std::fabs(want) * 0.999f || std::fabs(speed) < kStopSpeed) speed = 0;
}

void UIScrollView::OnDisable() {
  dragging = false;
  speed = 0;
  pendingDrag = 0;
}

}  // namespace eng
