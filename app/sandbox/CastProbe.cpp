// Circle cast visualisation: the swept path as a line, a ring at every hit.
#include "app/sandbox/CastProbe.h"

#include "platform/core/World.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Palette.h"
#include "platform/render/SpriteRenderer.h"

namespace sandbox {

// The line is laid out once, here, so changing from, direction or distance later moves the cast
// but not its picture. With the defaults the path runs from (-8, 3.5) to about (7.1, -1.79), drawn
// as wide as the circle.
void CastProbe::Awake() {
  auto* line = GetObject().GetOrAdd<eng::LineRenderer>();
  line->SetWidth(radius * 2);
  line->SetColor(eng::Palette::AccentYellow.WithAlpha(0.35f));
  const eng::Vec2 end = from + direction.Normalized() * distance;
  std::vector<eng::Vec3> pts = {{from.x, from.y, 0}, {end.x, end.y, 0}};
  line->SetPositions(pts);
  // Eight rings are made up front and reused each frame. A ninth hit still counts in lastHitCount
  // but gets no ring.
  for (int i = 0; i < 8; ++i) {
    eng::Object& m = GetWorld().CreateObject("Hit" + std::to_string(i), &GetTransform());
    auto* s = m.Add<eng::SpriteRenderer>(eng::Sprite::Generated(eng::SpriteShape::Ring), eng::Palette::EnemyRed,
                                         eng::Vec2{radius * 2.4f, radius * 2.4f});
    s->orderInLayer = 50;
    m.SetActive(false);
    markers.emplace_back(&m);
  }
}

void CastProbe::LateUpdate() {
  auto hits = eng::Physics2D::CircleCastAll(from, radius, direction, distance);
  lastHitCount = static_cast<int>(hits.size());
  for (size_t i = 0; i < markers.size(); ++i) {
    eng::Object* m = markers[i].Get();
    if (!m) continue;
    const bool on = i < hits.size();
    m->SetActive(on);
    if (on) {
      // Mark the circle's centre at the moment of contact.
      const eng::Vec2 c = from + direction.Normalized() * hits[i].distance;
      // A z of -1 puts the ring nearer the camera than objects at z 0.
      m->GetTransform().SetPosition({c.x, c.y, -1});
    }
  }
}

}  // namespace sandbox
