// Polyline drawing.
#include "platform/render/LineRenderer.h"

#include "platform/core/Transform.h"

namespace eng {

// Stores a polyline and turns it into a strip whose width and colour run from the start values to
// the end values, reusing one scratch buffer between frames.
void LineRenderer::SetPositions(std::span<const Vec3> points) { positions.assign(points.begin(), points.end()); }
void LineRenderer::SetPositionCount(int count) { positions.resize(count > 0 ? count : 0); }
void LineRenderer::SetPosition(int i, Vec3 p) {
  if (i >= 0 && i < PositionCount()) positions[i] = p;
}
Vec3 LineRenderer::GetPosition(int i) const { return i >= 0 && i < PositionCount() ? positions[i] : Vec3{}; }

void LineRenderer::Submit(DrawList& list, const CameraView&, const Affine2& toLogical) {
  int n = PositionCount();
  if (n < 2) return;
  scratch.resize(n);
  const Matrix34 world = GetTransform().DrawWorld();
  // World-space points come from the simulated rig, so they take the same shift as the node.
  const Vec3 shift = useWorldSpace ? GetTransform().DrawOffset() : Vec3{};
  for (int i = 0; i < n; ++i) {
    // The early return for fewer than two points keeps n - 1 above zero; three points get t = 0,
    // 0.5 and 1.
    float t = static_cast<float>(i) / (n - 1);
    Vec3 p = useWorldSpace ? positions[i] + shift : world.MultiplyPoint(positions[i]);
    scratch[i] = {p.xy(), startWidth + (endWidth - startWidth) * t, Color8::From(Color::Lerp(startColor, endColor, t))};
  }
  // The whole line sorts at the node's depth, whatever z its points have.
  AppendStrip(list, WorldKey(world.m[2][3]), scratch.data(), n, toLogical);
}

}  // namespace eng
