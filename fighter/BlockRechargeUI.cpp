/*
 * Builds and drives a small cooldown display on a fighter: an icon for the equipped off-hand and a
 * ring that tracks the recharge. Create makes the object tree and hands the component its
 * renderers and icon lists; Start then finds the Block and BaseCharacter among the ancestors. Each
 * Update compares the fighter's off-hand id with the one last shown, then turns Block's counter
 * and cooldown into a fraction and that fraction into arc points. Nothing is written back to
 * Block, so the display can't affect the cooldown.
 */
#include "fighter/BlockRechargeUI.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "fighter/BaseCharacter.h"
#include "fighter/Block.h"
#include "fighter/Player.h"
#include "fighter/SetColorByBlockCD.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Palette.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

namespace {
constexpr int kSortingLayer = 10;
constexpr float kRingWidth = 0.06f;
}  // namespace

void BlockRechargeUI::Start() {
  block = GetInParent<Block>();
  data = GetInParent<BaseCharacter>();
  ShowIcon();
}

// The id is stored once the icon renderer is known, even if the id has no icon, so Update doesn't
// retry on every frame. An id without an icon hides the renderer instead of leaving the previous
// picture up.
void BlockRechargeUI::ShowIcon() {
  eng::SpriteRenderer* icon = offHand.Get();
  if (!icon) return;
  const int id = Player::OffHandOf(data);
  shownId = id;
  const bool known = id >= 0 && id < static_cast<int>(offHandList.size());
  icon->SetEnabled(known);
  if (!known) return;
  icon->sprite = offHandList[static_cast<size_t>(id)];
  if (id < static_cast<int>(offHandColors.size())) icon->color = offHandColors[static_cast<size_t>(id)];
}

// A counter of 1 against a cooldown of 4 gives 0.25. The clamp matters because the counter can run
// far past the cooldown; it starts at 1000.
float BlockRechargeUI::Fill() const {
  if (!block) return 1;
  const float cd = block->Cooldown();
  return cd > 0 ? std::clamp(block->counter / cd, 0.f, 1.f) : 1.f;
}

// A fill of 0.25 sweeps from pi/2 down to 0, so the points run from (0, radius) to (radius, 0). At
// 1 the last point meets the first and closes the ring; at 0 all points collapse onto the top.
void BlockRechargeUI::ArcPoints(float fill, float radius, eng::Vec3 (&out)[kRingPoints]) {
  const float turn = 2 * std::numbers::pi_v<float> * std::clamp(fill, 0.f, 1.f);
  for (int i = 0; i < kRingPoints; ++i) {
    const float a = std::numbers::pi_v<float> * 0.5f - turn * static_cast<float>(i) / (kRingPoints - 1);
    out[i] = {std::cos(a) * radius, std::sin(a) * radius, 0};
  }
}

void BlockRechargeUI::Update() {
  // Computer fighters get a new off-hand at each map change.
  if (Player::OffHandOf(data) != shownId) ShowIcon();
  eng::LineRenderer* fill = img.Get();
  if (!block || !fill) return;
  const float amount = Fill();
  const bool show = amount < 1;
  // The track and the fill share the ring's object, which shows only while recharging.
  eng::Object& ring = fill->GetObject();
  // The ring is a child of this component's object, so switching it off leaves this Update running
  // to switch it on again.
  if (ring.ActiveSelf() != show) ring.SetActive(show);
  if (!show) return;
  eng::Vec3 pts[kRingPoints];
  ArcPoints(amount, radius, pts);
  fill->SetPositions(pts);
}

BlockRechargeUI& BlockRechargeUI::Create(eng::Object& fighter, eng::Vec3 localOffset, std::vector<eng::Sprite> icons,
                                         std::vector<eng::Color> colors) {
  eng::World& world = fighter.GetWorld();
  eng::Object& root = world.CreateObject("BlockRecharge", &fighter.GetTransform());
  root.GetTransform().SetLocalPosition(localOffset);
  auto* ui = root.Add<BlockRechargeUI>();
  ui->offHandList = std::move(icons);
  ui->offHandColors = std::move(colors);

  eng::Object& iconObj = world.CreateObject("Icon", &root.GetTransform());
  auto* iconBack = iconObj.Add<eng::SpriteRenderer>(eng::Sprite::Generated(eng::SpriteShape::Circle),
                                                    eng::Palette::Outline, eng::Vec2{0.32f, 0.32f});
  iconBack->sortingLayer = kSortingLayer;
  // The icon's rim lights up once the off-hand is ready.
  auto* rim = iconObj.Add<SetColorByBlockCD>();
  rim->spriteRend = iconBack;
  rim->onCDColor = eng::Palette::Outline;
  rim->offCDColor = eng::Palette::AccentYellow;
  eng::Object& face = world.CreateObject("Face", &iconObj.GetTransform());
  auto* icon = face.Add<eng::SpriteRenderer>(eng::Sprite::Generated(eng::SpriteShape::Circle), eng::Color::White(),
                                             eng::Vec2{0.22f, 0.22f});
  icon->sortingLayer = kSortingLayer;
  icon->orderInLayer = 1;
  ui->offHand = icon;

  // The ring round the icon: a dark track, and the fill drawn over it.
  eng::Object& ring = world.CreateObject("Ring", &root.GetTransform());
  auto* track = ring.Add<eng::LineRenderer>();
  track->useWorldSpace = false;
  // The extra 0.04 leaves a dark edge 0.02 wide on either side of the fill.
  track->SetWidth(kRingWidth + 0.04f);
  track->SetColor(eng::Palette::Outline.WithAlpha(0.8f));
  track->sortingLayer = kSortingLayer;
  track->orderInLayer = 2;
  eng::Vec3 full[kRingPoints];
  // The track's points are set once, here, from the radius at this moment; a later change of
  // radius would move the fill alone.
  ArcPoints(1, ui->radius, full);
  track->SetPositions(full);
  ui->track = track;
  auto* fill = ring.Add<eng::LineRenderer>();
  fill->useWorldSpace = false;
  fill->SetWidth(kRingWidth);
  fill->SetColor(eng::Palette::AccentYellow);
  fill->sortingLayer = kSortingLayer;
  fill->orderInLayer = 3;
  ui->img = fill;
  return *ui;
}

}  // namespace game
