// Sampling keyframes: a linear blend between the two keys around the time.
#include <cmath>

#include "platform/anim/SkeletonData.h"

namespace eng {

// Apply starts the pose from the bones' set-up values and folds the sampled value of each timeline
// into it. Nothing carries over between calls, so the same time gives the same pose.
Vec2 Timeline::Sample(float time) const {
  if (keys.empty()) return property == Property::Scale ? Vec2{1, 1} : Vec2{};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The checks above leave time strictly between the first and last key, so the scan stops inside
  // the array.
  size_t i = 1;
  while (keys[i].time < time) ++i;
  const Key& a = keys[i - 1];
  const Key& b = keys[i];
  const float t = (time - a.time) / (b.time - a.time);
  return a.value + (b.value - a.value) * t;
}

void Animation::Apply(const std::vector<BoneData>& bones, float time, bool loop, std::vector<BonePose>& out) const {
  out.resize(bones.size());
  for (size_t i = 0; i < bones.size(); ++i) out[i] = bones[i].setup;
  // A NaN would pass through the blend into the pose.
  if (!std::isfinite(time)) time = 0;
  if (loop && duration > 0) {
    time = std::fmod(time, duration);
    // fmod keeps the sign: -0.25 in a 1 s loop stays -0.25, and adding the duration gives 0.75.
    if (time < 0) time += duration;
  } else {
    time = std::fmax(0.f, std::fmin(time, duration));
  }
  for (const Timeline& tl : timelines) {
    if (tl.bone < 0 || static_cast<size_t>(tl.bone) >= out.size()) continue;
    BonePose& p = out[static_cast<size_t>(tl.bone)];
    const Vec2 v = tl.Sample(time);
    switch (tl.property) {
      case Timeline::Property::Translate:
        p.position += v;
        break;
      case Timeline::Property::Rotate:
        p.rotation += v.x;
        break;
      case Timeline::Property::Scale:
        p.scale = {p.scale.x * v.x, p.scale.y * v.y};
        break;
    }
  }
}

}  // namespace eng
