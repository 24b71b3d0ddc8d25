// The block's bubble: shown from the block protection of the fighter's health handler, timed on
// engine time like the protection itself.
#include "fighter/ShieldBubble.h"

#include <algorithm>
#include <cmath>

#include "fighter/HealthHandler.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Palette.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

ShieldBubble& ShieldBubble::Create(eng::Object& fighter, eng::Vec3 localCentre, float diameter, int sortingLayer) {
  eng::World& world = fighter.GetWorld();
  eng::Object& root = world.CreateObject("ShieldBubble", &fighter.GetTransform());
  root.GetTransform().SetLocalPosition(localCentre);
  auto* bubble = root.Add<ShieldBubble>();
  // Pale on every skin: the fighters are blue and red, the bubble is neither.
  auto* fill = root.Add<eng::SpriteRenderer>(eng::Sprite::Generated(eng::SpriteShape::SoftDot), eng::Palette::UIText,
                                             eng::Vec2{diameter, diameter});
  fill->sortingLayer = sortingLayer;
  fill->orderInLayer = 20;
  eng::Object& edge = world.CreateObject("Rim", &root.GetTransform());
  auto* rim = edge.Add<eng::SpriteRenderer>(eng::Sprite::Generated(eng::SpriteShape::Ring), eng::Palette::UIText,
                                            eng::Vec2{diameter, diameter});
  rim->sortingLayer = sortingLayer;
  rim->orderInLayer = 21;
  bubble->fill = fill;
  bubble->rim = rim;
  bubble->fading = kFadeSeconds;
  return *bubble;
}

void ShieldBubble::Start() {
  if (!health) health = GetInParent<HealthHandler>();
  Draw(1, 0);
}

bool ShieldBubble::Shown() const {
  const eng::SpriteRenderer* r = rim.Get();
  return r && r->Enabled();
}

void ShieldBubble::Update() {
  const float dt = eng::Time::deltaTime;
  const bool on = health && health->HasImmunity(HealthHandler::ImmunitySource::Block);
  if (on) {
    if (fading > 0) shownFor = 0;  // a new opening pops again
    fading = 0;
    shownFor += dt;
    // Pops out a little past its size, then settles; shimmers while it holds.
    const float t = std::clamp(shownFor / kPopSeconds, 0.f, 1.f);
    const float scale =
        shownFor < kPopSeconds ? 0.7f + 0.4f * t : 1.1f - 0.1f * std::min(1.f, (shownFor - kPopSeconds) * 10);
    Draw(scale, 0.85f + 0.15f * std::sin(shownFor * 40));
    return;
  }
  if (fading >= kFadeSeconds) return;
  fading += dt;
  const float left = std::max(0.f, 1 - fading / kFadeSeconds);
  Draw(1 + 0.15f * (1 - left), left);
}

void ShieldBubble::Draw(float scale, float alpha) {
  GetTransform().SetLocalScale({scale, scale, 1});
  const bool visible = alpha > 0;
  if (eng::SpriteRenderer* r = rim.Get()) {
    r->SetEnabled(visible);
    r->color = r->color.WithAlpha(rimAlpha * alpha);
  }
  if (eng::SpriteRenderer* f = fill.Get()) {
    f->SetEnabled(visible);
    f->color = f->color.WithAlpha(fillAlpha * alpha);
  }
}

}  // namespace game
