// Where the health bar goes this frame: over the head, under the feet, or a step aside.
#include "fighter/HealthBarPlacement.h"

#include <algorithm>
#include <cmath>

#include "common/ArenaView.h"
#include "fighter/FighterConfig.h"
#include "fighter/HealthBar.h"
#include "fighter/Player.h"
#include "platform/core/Object.h"

namespace game {
namespace {
constexpr float kRingRadius = 0.3f;  // the off-hand ring's outer edge
constexpr int kMaxSteps = 2;
}  // namespace

void HealthBarPlacement::Configure(const FighterConfig& cfg, eng::Object* ringObject) {
  ring = ringObject;
  belowY = cfg.healthBarBelow;
  top = cfg.healthBarTop;
  step = cfg.healthBarStep;
  label = cfg.stageLabelBox;
  pause = cfg.pauseButtonBox;
  sideMargin = cfg.healthBarSideMargin;
}

void HealthBarPlacement::Start() {
  barHome = GetTransform().LocalPosition();
  if (eng::Object* r = ring.Get()) ringHome = r->GetTransform().LocalPosition();
  owner = eng::Ref<Player>(GetInParent<Player>());
  std::erase_if(placed, [](const eng::Ref<HealthBarPlacement>& p) { return !p; });
  placed.push_back(eng::Ref<HealthBarPlacement>(this));
}

void HealthBarPlacement::OnDestroy() {
  std::erase_if(placed, [this](const eng::Ref<HealthBarPlacement>& p) { return !p || p.Get() == this; });
}

HealthBarPlacement::Box HealthBarPlacement::BarBox() const {
  const HealthBar* bar = Get<HealthBar>();
  const float half = (bar ? bar->width : 1.6f) * 0.5f;
  const eng::Vec3 b = GetTransform().Position();
  const float halfHeight = HealthBar::kBarHeight * 0.5f + HealthBar::kBorder;
  Box box{b.x - half, b.y - halfHeight, b.x + half, b.y + halfHeight};
  if (const eng::Object* r = ring.Get()) {
    const eng::Vec3 c = r->GetTransform().Position();
    box.left = std::min(box.left, c.x - kRingRadius);
    box.right = std::max(box.right, c.x + kRingRadius);
    box.bottom = std::min(box.bottom, c.y - kRingRadius);
    box.top = std::max(box.top, c.y + kRingRadius);
  }
  return box;
}

bool HealthBarPlacement::Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

void HealthBarPlacement::LateUpdate() {
  eng::Object* r = ring.Get();
  float dx = 0;
  // dy along the fighter's up (local), dx across the screen (world).
  auto shift = [&](eng::Transform& t) {
    if (dx != 0) t.SetPosition(t.Position() + eng::Vec3{dx, 0, 0});
  };
  auto place = [&](float dy) {
    GetTransform().SetLocalPosition({barHome.x, barHome.y + dy, barHome.z});
    shift(GetTransform());
    if (r) {
      r->GetTransform().SetLocalPosition({ringHome.x, ringHome.y + dy, ringHome.z});
      shift(r->GetTransform());
    }
  };
  place(0);
  const Box home = BarBox();
  // Out of sight: past the top of the screen, or under the stage label or the pause button.
  auto hidden = [&](const Box& b) {
    auto under = [&](const eng::Vec3& box) { return b.right > box.x && b.left < box.y && b.top > box.z; };
    return b.top > top || under(label) || under(pause);
  };
  below = hidden(home);
  // Under the feet: the bar's origin this far below the fighter's, the ring beside it as before.
  float dy = below ? belowY - barHome.y : 0;
  // Near a side of the screen the bar and its ring slide in, off the fighter's centre.
  if (const float edge = ArenaView::HalfSize().x - sideMargin; edge > 0) {
    if (home.left < -edge) dx = -edge - home.left;
    if (home.right > edge) dx = edge - home.right;
  }
  place(dy);
  for (int k = 0; k < kMaxSteps; ++k) {
    bool clear = true;
    for (const eng::Ref<HealthBarPlacement>& ref : placed) {
      const HealthBarPlacement* other = ref.Get();
      if (other == this) break;  // only the bars placed before this one
      if (other && other->owner.Get() != owner.Get() && Overlap(BarBox(), other->BarBox())) clear = false;
    }
    if (clear) break;
    dy += below ? -step : step;
    place(dy);
    // A step up that would take the bar out of sight takes it under the feet instead.
    if (!below && hidden(BarBox())) {
      below = true;
      dy = belowY - barHome.y;
      place(dy);
    }
  }
}

}  // namespace game
