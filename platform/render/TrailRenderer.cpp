// Trail recording on engine time (so slow motion slows the fade) and drawing.
#include "platform/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace eng {

void TrailRenderer::Awake() {
  points.reserve(64);
  scratch.reserve(65);
}

void TrailRenderer::OnEnable() {
  Drawable::OnEnable();
  // A reused object starts a new ribbon instead of joining its old position to the new one.
  points.clear();
}

void TrailRenderer::DropExpired(double now) {
  auto firstLive = std::find_if(points.begin(), points.end(), [&](const TrailPoint& p) { return now - p.born < time; });
  points.erase(points.begin(), firstLive);
}

void TrailRenderer::LateUpdate() {
  DropExpired(Time::time);
  if (!emitting) return;
  Vec3 pos = GetTransform().DrawPosition();
  if (points.empty() || Vec3::Distance(points.back().pos, pos) >= minVertexDistance)
    points.push_back({pos, Time::time});
}

void TrailRenderer::Submit(DrawList& list, const CameraView&, const Affine2& toLogical) {
  double now = Time::time;
  DropExpired(now);
  if (points.empty() || time <= 0) return;
  scratch.clear();
  auto add = [&](Vec3 pos, double born) {
    float age = std::clamp(static_cast<float>((now - born) / time), 0.f, 1.f);
    float w = widthMultiplier * (startWidth + (endWidth - startWidth) * age);
    scratch.push_back({pos.xy(), w, Color8::From(Color::Lerp(startColor, endColor, age))});
  };
  // Tail first, then the recorded points, then the object itself as the live head.
  for (const TrailPoint& p : points) add(p.pos, p.born);
  Vec3 head = GetTransform().DrawPosition();
  if (emitting && Vec3::Distance(head, points.back().pos) > 1e-4f) add(head, now);
  int count = static_cast<int>(scratch.size());
  if (simplifyPixels > 0 && toLogical.a != 0)  // the camera never rotates: a is pixels per unit
    count = SimplifyStrip(scratch.data(), count, simplifyPixels / std::fabs(toLogical.a));
  AppendStrip(list, WorldKey(GetTransform().World().m[2][3]), scratch.data(), count, toLogical);
}

}  // namespace eng
