// The logical view's shape, the safe-area insets, anchoring and letterbox fitting.
#include "platform/render/Screen.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace eng {
namespace {

// One process-wide view that every Screen function reads or writes, so all callers see the same
// shape and insets.
struct ViewState {
  std::atomic<int> width{Screen::kReferenceWidth}, height{Screen::kReferenceHeight};
  Insets insets;
  std::atomic<unsigned> version{0};
};

// Built on first call, so it is ready even for code that runs during static initialisation.
ViewState& State() {
  static ViewState s;
  return s;
}

}  // namespace

int Screen::Width() { return State().width.load(std::memory_order_relaxed); }
int Screen::Height() { return State().height.load(std::memory_order_relaxed); }

Vec2 Screen::ViewFor(float targetWidth, float targetHeight) {
  const Vec2 reference{static_cast<float>(kReferenceWidth), static_cast<float>(kReferenceHeight)};
  // Written as negations so that NaN also falls back to the reference; a plain <= 0 test would let
  // it through.
  if (!(targetWidth > 0) || !(targetHeight > 0)) return reference;
  const float aspect = std::clamp(targetWidth / targetHeight, kNarrowestAspect, kWidestAspect);
  // A 2000x1000 target has aspect 2, so the view is 1440x720; a square one is clamped to 4:3 and
  // gets 1280x960.
  if (aspect >= reference.x / reference.y) return {std::round(reference.y * aspect), reference.y};
  return {reference.x, std::round(reference.x / aspect)};
}

void Screen::FitTo(float targetWidth, float targetHeight) {
  const Vec2 v = ViewFor(targetWidth, targetHeight);
  ViewState& s = State();
  // An unchanged size leaves the version alone, so callers comparing versions see no false change.
  if (static_cast<int>(v.x) == s.width && static_cast<int>(v.y) == s.height) return;
  s.width = static_cast<int>(v.x);
  s.height = static_cast<int>(v.y);
  ++s.version;
}

void Screen::Reset() {
  FitTo(kReferenceWidth, kReferenceHeight);
  SetSafeInsets({});
}

void Screen::SetSafeInsets(Insets in) {
  in = {std::max(0.f, in.left), std::max(0.f, in.top), std::max(0.f, in.right), std::max(0.f, in.bottom)};
  ViewState& s = State();
  // Compared after clamping, so negative insets equal zero ones and don't raise the version.
  if (in == s.insets) return;
  s.insets = in;
  ++s.version;
}

Insets Screen::SafeInsets() { return State().insets; }

Rect Screen::SafeRect() {
  const Insets in = SafeInsets();
  // Insets that together exceed the view give a zero size, never a negative one.
  return {in.left, in.top, std::max(0.f, Width() - in.left - in.right), std::max(0.f, Height() - in.top - in.bottom)};
}

// In a 1560x720 view with a left inset of 60, the safe left edge is at -720 against the
// reference's -640, so anchor x -1 shifts by -80 and -0.5 by -40.
Vec2 Screen::AnchorShift(Vec2 anchor) {
  // The safe rect's edges in reference space (origin at the view's centre, y up), against the
  // reference's own edges.
  const Rect safe = SafeRect();
  const float halfW = Width() * 0.5f, halfH = Height() * 0.5f;
  const float left = safe.x - halfW, right = safe.x + safe.w - halfW;
  const float top = halfH - safe.y, bottom = halfH - (safe.y + safe.h);
  const float refX = kReferenceWidth * 0.5f, refY = kReferenceHeight * 0.5f;
  // Negating a keeps the sign of the low edge's movement.
  const auto along = [](float a, float low, float high) { return a < 0 ? -a * low : a * high; };
  return {along(std::clamp(anchor.x, -1.f, 1.f), left + refX, right - refX),
          along(std::clamp(anchor.y, -1.f, 1.f), bottom + refY, top - refY)};
}

unsigned Screen::Version() { return State().version.load(std::memory_order_relaxed); }

Letterbox Letterbox::Fit(float targetWidth, float targetHeight) {
  Letterbox lb;
  // The default scale of 1 keeps TargetToLogical from dividing by zero.
  if (targetWidth <= 0 || targetHeight <= 0) return lb;
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  // The tighter axis decides: a 1280x720 view in 2560x1600 gets scale 2 and bars of 80 above and
  // below.
  lb.scale = std::min(targetWidth / w, targetHeight / h);
  lb.offsetX = (targetWidth - w * lb.scale) * 0.5f;
  lb.offsetY = (targetHeight - h * lb.scale) * 0.5f;
  return lb;
}

}  // namespace eng
