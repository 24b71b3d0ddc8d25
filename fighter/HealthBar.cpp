// The springy health bar and its lagging white shadow.
#include "fighter/HealthBar.h"

#include <algorithm>

#include "common/TimeHandler.h"
#include "feel/FRILerp.h"
#include "fighter/BaseCharacter.h"
#include "fighter/HealthHandler.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/math/MathUtil.h"
#include "platform/render/Palette.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

namespace {
// Over the fighters and their effects.
constexpr int kBarSortingLayer = 10;
}  // namespace

// Without a BaseCharacter above it the bar stays idle, since Update also needs data.
void HealthBar::Start() {
  data = GetInParent<BaseCharacter>();
  if (!data) return;
  if (data->healthHandler) data->healthHandler->onHealthChange.Add([this] { TakeDamage(); }, this);
  color = data->AI ? AIColor : HumanColor;
  if (hp) hp->color = color;
}

void HealthBar::Update() {
  if (!data) return;
  // Until its fighter is let go the bar runs on real time: the game clock stands through the
  // countdown, and the bars of fighters waiting for it would show empty instead of springing up.
  const float t = data->isPlaying ? TimeHandler::DeltaTime() : eng::Time::unscaledDeltaTime;
  hpTarg = data->maxHealth > 0 ? std::clamp(data->health / data->maxHealth, 0.f, 1.f) : 0.f;
  sinceDamage += t;
  const float blend = FRILerp::Factor(drag, t);
  hpVel = eng::Lerp(hpVel, (hpTarg - hpCur) * spring, blend);
  whiteVel = eng::Lerp(whiteVel, (whiteTarg - whiteCur) * spring, blend);
  hpCur += hpVel * t;
  whiteCur += whiteVel * t;
  if (hp) SetFill(*hp, hpCur);
  if (white) SetFill(*white, whiteCur);
  if (sinceDamage > 0.5f) whiteTarg = hpTarg;
}

void HealthBar::SetFill(eng::SpriteRenderer& bar, float amount) const {
  bar.size.x = width * std::clamp(amount, 0.f, 1.f);
}

HealthBar& HealthBar::Create(eng::Object& fighter, eng::Vec3 localOffset) {
  eng::World& world = fighter.GetWorld();
  eng::Object& root = world.CreateObject("HealthBar", &fighter.GetTransform());
  root.GetTransform().SetLocalPosition(localOffset);
  auto* bar = root.Add<HealthBar>();

  // A dark backing a little larger than the bar keeps it readable over sky and ground alike.
  eng::Object& back = world.CreateObject("Back", &root.GetTransform());
  // The border counts on both sides: 1.6 + 0.12 = 1.72 wide at the default width.
  auto* backSr = back.Add<eng::SpriteRenderer>(eng::Sprite::Generated(eng::SpriteShape::Square), eng::Palette::Outline,
                                               eng::Vec2{bar->width + 2 * kBorder, kBarHeight + 2 * kBorder});
  backSr->sortingLayer = kBarSortingLayer;

  auto fill = [&](const char* name, eng::Color c, int order) {
    eng::Object& o = world.CreateObject(name, &root.GetTransform());
    // The node sits on the backing's left end and the pivot on the sprite's left edge, so only the
    // right end moves: 0.6 full spans -0.8 to 0.16.
    o.GetTransform().SetLocalPosition({-bar->width * 0.5f, 0, 0});
    auto* sr =
        o.Add<eng::SpriteRenderer>(eng::Sprite::Generated(eng::SpriteShape::Square), c, eng::Vec2{0, kBarHeight});
    sr->pivot = {0, 0.5f};  // fills from the left edge
    sr->sortingLayer = kBarSortingLayer;
    sr->orderInLayer = order;
    return sr;
  };
  bar->white = fill("White", eng::Color::White(), 1);
  // Drawn over the white one, which shows only where it is longer. Start repaints it for a
  // computer fighter.
  bar->hp = fill("Hp", HumanColor, 2);
  return *bar;
}

}  // namespace game
