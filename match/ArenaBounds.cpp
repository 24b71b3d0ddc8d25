// The invisible walls and ceilings round the arena, read from the maps file and built once per match.
#include "match/ArenaBounds.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "common/ArenaView.h"
#include "fighter/Player.h"
#include "fighter/PlayerCollision.h"
#include "fighter/PlayerManager.h"
#include "fighter/PlayerVelocity.h"
#include "platform/core/JsonFields.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"

namespace game {
namespace {
using nlohmann::json;
// Heights and stretches inside the 17.8 × 10 view around the origin.
constexpr float kHalfWide = 8.9f, kHalfHigh = 5;
}  // namespace

bool ArenaBounds::Read(eng::JsonFields& file, const char* field, ArenaBoundsDefinition& out) {
  const json* v = file.Optional(field);
  if (!v) return file.Ok();
  out.enabled = true;
  return file.Nested(field, [&](eng::JsonFields& b) {
    b.Number("wallInset", out.wallInset, 0, 2);
    b.Number("ceiling", out.ceiling, 0, kHalfHigh);
    const json* lowered = b.Optional("lowered");
    if (!lowered) return;
    if (!lowered->is_array()) {
      b.Fail("lowered", "expected a list");
      return;
    }
    b.EachObject(*lowered, "lowered", [&](eng::JsonFields& l, size_t) {
      ArenaBoundsDefinition::Lowered& stretch = out.lowered.emplace_back();
      if (!l.Vec2("across", stretch.across, {-kHalfWide, -kHalfWide}, {kHalfWide, kHalfWide})) return;
      if (stretch.across.x >= stretch.across.y) {
        l.Fail("across", "expected [left, right] with left under right");
        return;
      }
      if (!l.Number("ceiling", stretch.ceiling, 0, out.ceiling)) return;
      l.NoOtherFields();
    });
  });
}

void ArenaBounds::Start() {
  if (!definition.enabled) return;
  // Nothing the physics simulates meets the bounds: the blocks, the rope's piece and the rain fall
  // and slide through them. Fighters are placed, not simulated; their push-out asks for the layer.
  if (eng::Physics2D::HasCurrent())
    for (int other = 0; other < eng::kLayerCount; ++other)
      eng::Physics2D::Current().SetLayerCollision(definition.layer, other, false);
  const eng::Vec2 seen = ArenaView::HalfSize();
  const eng::Vec2 half = seen.x > 0 ? seen : eng::Vec2{kHalfWide, kHalfHigh};
  const float t = kThickness;
  wall = half.x - definition.wallInset;
  built = true;
  AddBox("BoundLeft", -wall - t, -half.y - t, -wall, half.y + t);
  AddBox("BoundRight", wall, -half.y - t, wall + t, half.y + t);
  AddBox("BoundTop", -half.x - t, definition.ceiling, half.x + t, definition.ceiling + t);
  for (const ArenaBoundsDefinition::Lowered& l : definition.lowered)
    AddBox("BoundUnderDisplay", l.across.x, l.ceiling, l.across.y, definition.ceiling + t);
}

float ArenaBounds::CeilingAt(float x) const {
  float c = definition.ceiling;
  for (const ArenaBoundsDefinition::Lowered& l : definition.lowered)
    if (x > l.across.x && x < l.across.y) c = std::min(c, l.ceiling);
  return c;
}

void ArenaBounds::FixedUpdate() {
  PlayerManager* roster = PlayerManager::Instance();
  if (!built || !roster) return;
  for (Player* p : roster->Live()) {
    PlayerVelocity* vel = p->playerVel;
    PlayerCollision* body = p->GetObject().Get<PlayerCollision>();
    if (!vel || !body || vel->IsFrozen()) continue;
    // Where the push-out keeps a centre from a face: its inner circle.
    const float keep = body->Radius() * 0.75f;
    const eng::Vec2 at = p->GetTransform().Position().xy();
    eng::Vec2 to{std::clamp(at.x, -wall + keep, wall - keep), at.y};
    if (std::fabs(at.x) <= wall) to.x = at.x;  // only a centre past a wall's face
    if (const float c = CeilingAt(to.x); to.y > c) to.y = c - keep;
    if (to.x == at.x && to.y == at.y) continue;
    vel->SetPosition(to);
    if ((to.x - at.x) * vel->velocity.x < 0) vel->velocity.x = 0;
    if (to.y < at.y && vel->velocity.y > 0) vel->velocity.y = 0;
  }
}

void ArenaBounds::AddBox(const char* name, float left, float bottom, float right, float top) {
  eng::Object& o = GetWorld().CreateObject(name, &GetTransform());
  o.layer = definition.layer;
  o.GetTransform().SetPosition({(left + right) / 2, (bottom + top) / 2, 0});
  o.Add<eng::BoxCollider2D>()->SetSize({right - left, top - bottom});
}

}  // namespace game
