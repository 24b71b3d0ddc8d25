// Hit testing and per-pointer dispatch. Each pointer id keeps its own pressed widget, so one
// finger can hold a button while another presses a second one or drags a list.
#include "platform/ui/UIInput.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIScrollView.h"

namespace eng {

struct UIInput::PointerSlot {
  int id = 0;
  Ref<UIInteractive> target;  // what receives up/cancel; empty when the press hit nothing live
  Ref<UIScrollView> scroll;   // the list that may take the pointer over
  Vec2 downPos, lastPos;
  // Where the target could be reached when pressed: the release is judged against it, so a
  // button's squash while held does not shrink the area a click may end in.
  Rect pressRect;
  bool dragging = false;
};

std::vector<UIInput::PointerSlot>& UIInput::Slots() {
  static std::vector<PointerSlot> slots;
  return slots;
}

UIInput::PointerSlot* UIInput::FindSlot(int id) {
  for (PointerSlot& s : Slots()) {
    if (s.id == id) return &s;
  }
  return nullptr;
}

void UIInput::RemoveSlot(int id) {
  std::erase_if(Slots(), [id](const PointerSlot& s) { return s.id == id; });
}

namespace {

// The nearest scroll view strictly above `o` that would take a drag.
UIScrollView* ScrollViewAbove(const Object& o) {
  for (Object* p = o.Parent(); p; p = p->Parent()) {
    if (auto* sv = p->Get<UIScrollView>(); sv && sv->IsActiveAndEnabled() && sv->AcceptsInput()) return sv;
  }
  return nullptr;
}

float AlongAxis(const UIScrollView& sv, Vec2 d) { return sv.axis == UIScrollView::Axis::Vertical ? d.y : d.x; }

}  // namespace

// Ends a held press without a click.
void UIInput::Cancel(PointerSlot& s) {
  if (UIInteractive* t = s.target.Get(); t && !s.dragging) t->OnPointerCancel(s.id);
  if (UIScrollView* sv = s.scroll.Get(); sv && s.dragging) sv->EndDrag();
}

UIWidget* UIInteractive::HitWidget() const {
  if (auto* w = Get<UIWidget>()) return w;
  return GetInChildren<UIWidget>();
}

void UIInput::CollectDrawOrder(World& world, std::vector<UIWidget*>& out) {
  out.clear();
  for (Object* root : world.Roots()) {
    root->VisitSubtree(false, [&](const Object& o) {
      for (auto& c : o.Components()) {
        if (auto* w = dynamic_cast<UIWidget*>(c.get()); w && w->IsVisible()) out.push_back(w);
      }
      return true;
    });
  }
  std::stable_sort(out.begin(), out.end(), [](const UIWidget* a, const UIWidget* b) { return a->depth < b->depth; });
}

Rect UIInput::ReachableRect(const UIWidget& widget) {
  Rect r = widget.WindowRect();
  for (Object* p = widget.GetObject().Parent(); p; p = p->Parent()) {
    if (p->Get<UIRoot>()) break;
    if (auto* sv = p->Get<UIScrollView>(); sv && sv->IsActiveAndEnabled()) {
      if (UIWidget* vw = sv->HitWidget()) r = r.Intersect(vw->WindowRect());
    }
    if (auto* mask = p->Get<UIWidget>(); mask && mask->ClipsChildren()) r = r.Intersect(mask->WindowRect());
    if (r.w <= 0 || r.h <= 0) return {r.x, r.y, 0, 0};
  }
  return r;
}

UIInteractive* UIInput::HitTest(World& world, Vec2 p) {
  static std::vector<UIWidget*> order;  // reused: pointer events should not allocate
  CollectDrawOrder(world, order);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    UIWidget* w = *it;
    Rect r = ReachableRect(*w);
    if (r.w <= 0 || r.h <= 0 || !r.Contains(p)) continue;
    // The widget may be the hit rect of an interactive on its own object or on an ancestor
    // that has no widget of its own.
    for (Object* o = &w->GetObject(); o; o = o->Parent()) {
      for (auto& c : o->Components()) {
        auto* ic = dynamic_cast<UIInteractive*>(c.get());
        if (ic && ic->IsActiveAndEnabled() && ic->HitWidget() == w) return ic;
      }
      if (o->Get<UIRoot>()) break;
    }
  }
  return nullptr;
}

void UIInput::PointerDown(int pointerId, Vec2 pos) {
  if (PointerSlot* old = FindSlot(pointerId)) {
    // A second down without an up (a lost event): the old press must not stay stuck.
    Cancel(*old);
    RemoveSlot(pointerId);
  }
  if (!World::HasCurrent()) return;
  PointerSlot slot;
  slot.id = pointerId;
  slot.downPos = slot.lastPos = pos;
  if (UIInteractive* hit = HitTest(World::Current(), pos)) {
    auto* asList = dynamic_cast<UIScrollView*>(hit);
    UIScrollView* list = asList && hit->AcceptsInput() ? asList : ScrollViewAbove(hit->GetObject());
    slot.scroll = list;
    if (list) list->OnPointerDown(pointerId);  // a finger landing on a gliding list stops it
    if (hit->AcceptsInput()) {
      slot.target = hit;
      slot.pressRect = ReachableRect(*hit->HitWidget());
      if (hit != list) hit->OnPointerDown(pointerId);
    }
    // Held even when nothing reacts (a disabled button): the finger is still on the UI.
    Slots().push_back(slot);
  }
}

void UIInput::PointerMove(int pointerId, Vec2 pos) {
  PointerSlot* s = FindSlot(pointerId);
  if (!s) return;
  UIScrollView* list = s->scroll.Get();
  if (list && !s->dragging && std::fabs(AlongAxis(*list, pos - s->downPos)) > kDragThreshold) {
    if (UIInteractive* t = s->target.Get(); t && t != list) t->OnPointerCancel(pointerId);
    s->target = list;
    s->dragging = true;
    list->BeginDrag();
    list->Drag(pos - s->downPos);  // the list catches up with the finger, threshold included
  } else if (list && s->dragging) {
    list->Drag(pos - s->lastPos);
  }
  s->lastPos = pos;
}

void UIInput::PointerUp(int pointerId, Vec2 pos) {
  PointerSlot* s = FindSlot(pointerId);
  if (!s) return;
  PointerSlot slot = *s;
  RemoveSlot(pointerId);  // before the handlers, which may press or destroy anything
  if (slot.dragging) {
    if (UIScrollView* list = slot.scroll.Get()) list->EndDrag();
    return;
  }
  UIInteractive* t = slot.target.Get();
  if (!t) return;
  UIWidget* w = t->HitWidget();
  bool over = w && w->IsVisible() && t->IsActiveAndEnabled() && slot.pressRect.Contains(pos);
  t->OnPointerUp(pointerId, over);
}

void UIInput::CancelAll() {
  std::vector<PointerSlot> held;
  held.swap(Slots());
  for (PointerSlot& s : held) Cancel(s);
}

bool UIInput::IsPointerCaptured(int pointerId) { return FindSlot(pointerId) != nullptr; }

}  // namespace eng
