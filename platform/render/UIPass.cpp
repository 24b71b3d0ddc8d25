// The UI draw pass: after the world, sorted by depth then hierarchy order.
#include "platform/render/detail/UIPass.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/render/Screen.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

namespace eng::detail {

// Draws the UI in two steps: a depth-first walk collects the visible widgets found under an
// enabled UIRoot, then the sorted list is drawn. The walk hands folded alpha, clip and the
// under-a-root flag down by value, so siblings don't affect each other.
void UIPass::Visit(const Object& o, float alphaAbove, int clip, const Rect* clipRect, bool underRoot, DrawList& list) {
  if (!o.ActiveInHierarchy() || o.IsDestroyed()) return;
  float childAlpha = alphaAbove;
  bool alphaTaken = false;
  int childClip = clip;
  Rect childRect = clipRect ? *clipRect : Rect{};
  const Rect* childRectPtr = clipRect;
  for (const auto& c : o.Components()) {
    if (c->IsDestroyed()) continue;
    // Takes effect from this component on: a widget listed before the root on the same object is
    // still skipped.
    if (auto* root = dynamic_cast<UIRoot*>(c.get()); root && root->Enabled()) underRoot = true;
    auto* w = dynamic_cast<UIWidget*>(c.get());
    if (!w) continue;
    // Like FinalAlpha: the first widget of an object dims the subtree, enabled or not.
    if (!alphaTaken) {
      childAlpha = alphaAbove * w->alpha;
      alphaTaken = true;
    }
    if (!underRoot || !w->Enabled()) continue;
    // Starts from alphaAbove, so a second widget on this object isn't dimmed by the first.
    float a = alphaAbove * w->alpha;
    // Stores the inherited clip, so a clipping widget isn't cut by its own rect.
    if (a > 0.001f) entries.push_back({w, a, clip, w->depth, static_cast<int>(entries.size())});
    if (w->ClipsChildren()) {
      Rect r = w->WindowRect();
      // Nested clips can only shrink.
      childRect = childRectPtr ? childRect.Intersect(r) : r;
      childRectPtr = &childRect;
      childClip = list.AddClip(childRect);
    }
  }
  for (Transform* child : o.GetTransform().Children())
    Visit(child->GetObject(), childAlpha, childClip, childRectPtr, underRoot, list);
}

void UIPass::Draw(World& world, DrawList& list, TextSource* text) {
  entries.clear();
  for (Object* root : world.Roots()) Visit(*root, 1, -1, nullptr, false, list);
  // std::sort isn't stable, so order settles equal depths.
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.depth != b.depth ? a.depth < b.depth : a.order < b.order; });
  UIDrawContext ctx(list, text);
  // Moves the origin to the centre and flips y: on an 800 by 600 screen, (10, 20) lands at (410,
  // 280).
  const Affine2 referenceToLogical = Affine2::ScaleTranslate(1, -1, Screen::Width() * 0.5f, Screen::Height() * 0.5f);
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    ctx.toLogical = referenceToLogical * Affine2::FromMatrixXY(e.widget->ReferenceMatrix());
    ctx.alpha = e.alpha;
    ctx.clip = e.clip;
    ctx.key = {1, 0, 0, 0, i};
    e.widget->Draw(ctx);
  }
}

}  // namespace eng::detail
