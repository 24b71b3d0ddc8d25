// Geometry and visibility shared by every UI widget.
#include "platform/ui/UIWidget.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/render/Screen.h"
#include "platform/ui/UIRoot.h"

namespace eng {

// Works out where a widget lies and whether it shows. LocalRect gives the rect around the pivot,
// ReferenceMatrix carries it into the root's space with the anchor shifts, ReferenceRectOf boxes
// the result, and WindowRectOf flips that to screen pixels. Nothing is cached: each call walks the
// parents again, so changes to transforms, anchors or alpha count at once.
bool Rect::Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }

bool Rect::Overlaps(const Rect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }

Rect Rect::Intersect(const Rect& o) const {
  float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
  // Rects that only share an edge give an empty result, though Contains accepts points on that
  // edge.
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

float UIWidget::FinalAlpha() const {
  float a = alpha;
  for (Object* o = GetObject().Parent(); o; o = o->Parent()) {
    if (auto* w = o->Get<UIWidget>()) a *= w->alpha;
  }
  return a;
}

Color UIWidget::FinalColor() const {
  Color c = color;
  c.a *= FinalAlpha();
  return c;
}

Rect UIWidget::LocalRect() const {
  float w = width, h = height;
  // With stretch.x 1, a 1280 wide widget in a 1600 wide view becomes 1600, and a centred pivot
  // puts its left edge at -800.
  if (stretch.x != 0) w += stretch.x * static_cast<float>(Screen::Width() - Screen::kReferenceWidth);
  if (stretch.y != 0) h += stretch.y * static_cast<float>(Screen::Height() - Screen::kReferenceHeight);
  return {-pivot.x * w, -pivot.y * h, w, h};
}

UIRoot* UIWidget::Root() const { return GetObject().GetInParent<UIRoot>(); }

Matrix34 UIWidget::ReferenceMatrix() const {
  // One walk up to the root: the root itself and the anchors on the way.
  UIRoot* root = nullptr;
  Vec2 shift{0, 0};
  for (const Object* o = &GetObject(); o && !root; o = o->Parent()) {
    const UIWidget* w = o->Get<UIWidget>();
    // Shifts add up along the chain, the root's own object included, so an anchored child of an
    // anchored parent moves by both.
    if (w && (w->anchor.x != 0 || w->anchor.y != 0)) shift = shift + Screen::AnchorShift(w->anchor);
    root = o->Get<UIRoot>();
  }
  Matrix34 m = GetTransform().World();
  if (!root) return m;
  // Most roots sit at the origin unscaled; skip the inverse for them.
  const Matrix34& rootWorld = root->GetTransform().World();
  Matrix34 identity;
  bool isIdentity = true;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) isIdentity = isIdentity && rootWorld.m[r][c] == identity.m[r][c];
  if (!isIdentity) m = rootWorld.Inverse() * m;
  // Added after the root's inverse, so the shift stays in reference pixels whatever the scale or
  // rotation of the widget or root.
  m.m[0][3] += shift.x;
  m.m[1][3] += shift.y;
  return m;
}

Rect UIWidget::ReferenceRect() const { return ReferenceRectOf(LocalRect()); }

Rect UIWidget::ReferenceRectOf(Rect local) const {
  Matrix34 m = ReferenceMatrix();
  Vec3 corners[4] = {{local.x, local.y, 0},
                     {local.x + local.w, local.y, 0},
                     {local.x, local.y + local.h, 0},
                     {local.x + local.w, local.y + local.h, 0}};
  // All four corners are needed because rotation can make any of them the extreme: 100x40 turned
  // by 90 degrees gives a 40x100 box.
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (Vec3 c : corners) {
    Vec3 p = m.MultiplyPoint(c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect UIWidget::WindowRect() const { return WindowRectOf(LocalRect()); }

Rect UIWidget::WindowRectOf(Rect local) const {
  Rect r = ReferenceRectOf(local);
  // The top edge is the largest y in reference space: at 1280x720, {-50, -20, 100, 40} becomes
  // {590, 340, 100, 40}.
  Vec2 topLeft = UIRoot::ReferenceToScreen({r.x, r.y + r.h});
  return {topLeft.x, topLeft.y, r.w, r.h};
}

bool UIWidget::IsVisible() const {
  if (!IsActiveAndEnabled()) return false;
  if (FinalAlpha() <= 0.001f) return false;
  UIRoot* root = Root();
  return root && root->IsActiveAndEnabled();
}

}  // namespace eng
