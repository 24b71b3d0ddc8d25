// Counting, reloading, refilling and drawing the magazine.
#include "weapons/GunAmmo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/TimeHandler.h"
#include "fighter/BaseCharacter.h"
#include "fighter/CharacterStats.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Palette.h"
#include "platform/render/SpriteRenderer.h"
#include "progression/GameData.h"
#include "weapons/Gun.h"

namespace game {

namespace {
constexpr float kSpentScale = 0.35f;
constexpr int kSortingLayer = 12;
}  // namespace

void GunAmmo::Start() {
  gun = GetInParent<Gun>();
  if (Gun* g = gun.Get()) data = g->data;
  // The row must exist before BuildRing and the icons, which are created as its children. One
  // assigned beforehand is kept.
  if (!iconRow) {
    eng::Object& row = GetWorld().CreateObject("AmmoRow", &GetTransform());
    iconRow = &row.GetTransform();
  }
  BuildRing();
  // Setting lastMaxAmmo as well keeps the first Step from seeing a changed magazine and drawing
  // the icons again.
  lastMaxAmmo = currentAmmo = maxAmmo;
  ReDrawTotalBullets();
}

void GunAmmo::BuildRing() {
  if (reloadRing) return;
  eng::Object& o = GetWorld().CreateObject("ReloadRing", iconRow);
  auto* ring = o.Add<eng::LineRenderer>();
  ring->useWorldSpace = false;
  ring->SetWidth(0.05f);
  ring->SetColor(eng::Palette::AccentYellow);
  ring->sortingLayer = kSortingLayer;
  ring->SetEnabled(false);
  reloadRing = ring;
}

float GunAmmo::ReloadTime() const {
  const CharacterStats* s = BaseCharacter::Stats();
  const float talent = s ? s->TalentCooldown() : 0.f;
  // The talent divides the time, so it shortens it without reaching zero. With 1.5 + 0.5 seconds,
  // multiplier 0.8 and talent 0.25, the reload takes 1.6 / 1.25 = 1.28 seconds.
  const float t = (reloadTime + reloadTimeAdd) * reloadTimeMultiplier / (talent + 1);
  return std::max(t, kMinReloadTime);
}

void GunAmmo::Shoot(eng::Object&) {
  // Each projectile costs a round, not each trigger pull. A volley larger than what is left takes
  // the count below zero, and each projectile from the last round on sets the reload timer again.
  currentAmmo -= 1;
  // Shooting starts the quiet spell over, so steady fire holds off the free refill.
  freeReloadCounter = 0;
  SetActiveBullets();
  if (currentAmmo > 0) return;
  reloadCounter = ReloadTime();
  Gun* g = gun.Get();
  if (!g) return;
  g->isReloading = true;
  if (eng::AudioSource* src = g->SoundGun(); src && g->reloadSound && GameData::Sound())
    src->PlayOneShot(g->reloadSound, g->reloadVolume);
}

void GunAmmo::ReloadAmmo(bool) {
  if (Gun* g = gun.Get()) g->isReloading = false;
  currentAmmo = maxAmmo;
  SetActiveBullets();
}

void GunAmmo::ResetAmmo() {
  // Clearing the counter also hides the ring, which shows only while it is above zero.
  reloadCounter = 0;
  freeReloadCounter = 0;
  currentRegCounter = 0;
  ReloadAmmo(false);
  ReDrawTotalBullets();
}

void GunAmmo::Update() { Step(TimeHandler::DeltaTime()); }

void GunAmmo::Step(float delta) {
  Gun* g = gun.Get();
  // An emptied magazine only waits for its reload; the free refill and the regeneration run only
  // outside one.
  if (g && g->isReloading) {
    reloadCounter -= delta;
    if (reloadCounter < 0) ReloadAmmo(false);
  } else if (currentAmmo != maxAmmo) {
    freeReloadCounter += delta;
    // A magazine that is not emptied refills after one reload time without shooting.
    if (freeReloadCounter > ReloadTime()) {
      currentAmmo = maxAmmo;
      SetActiveBullets();
    }
    // ammoReg is a share of the magazine per second: 0.5 with 6 rounds adds 3 per second, so a
    // round returns about every third of a second.
    currentRegCounter += ammoReg * delta * maxAmmo;
    if (currentRegCounter > 1) {
      currentAmmo = std::min(currentAmmo + 1, maxAmmo);
      // Whatever exceeds 1 is dropped, so one step gives back at most one round.
      currentRegCounter = 0;
      SetActiveBullets();
    }
  }
  // A changed magazine size rebuilds the icons and, through ReDrawTotalBullets, fills the magazine
  // to its new size.
  if (maxAmmo != lastMaxAmmo) ReDrawTotalBullets();
  lastMaxAmmo = maxAmmo;
}

float GunAmmo::RingFill() const {
  const float t = ReloadTime();
  // With 0.5 of 2 seconds left the ring is 0.75 full. The clamp covers a reload time that changes
  // while the counter runs.
  return std::clamp((t - reloadCounter) / t, 0.f, 1.f);
}

bool GunAmmo::IconFull(int i) const { return i < currentAmmo; }

void GunAmmo::ReDrawTotalBullets() {
  currentAmmo = maxAmmo;
  for (auto it = icons.rbegin(); it != icons.rend(); ++it)
    if (eng::SpriteRenderer* sr = it->Get()) GetWorld().Destroy(sr->GetObject());
  icons.clear();
  // icons and iconScale share an index, so they must be cleared and filled together.
  iconScale.clear();
  if (iconRow) {
    // A negative maxAmmo draws no icons.
    const int n = std::max(maxAmmo, 0);
    // Long magazines wrap into rows of fifteen.
    const int perRow = 15;
    for (int i = 0; i < n; ++i) {
      eng::Object& o = GetWorld().CreateObject("Bullet", iconRow);
      const int col = i % perRow, row = i / perRow;
      const int inRow = std::min(n - row * perRow, perRow);
      // Each row is centred on its own length. With 20 rounds the second row has 5, placed from -2
      // to 2 spacings.
      o.GetTransform().SetLocalPosition({(col - (inRow - 1) * 0.5f) * iconSpacing, -row * iconSpacing, 0});
      auto* sr = o.Add<eng::SpriteRenderer>(eng::Sprite::Generated(eng::SpriteShape::Capsule, true),
                                            eng::Palette::AccentYellow, eng::Vec2{iconSize * 0.6f, iconSize});
      sr->sortingLayer = kSortingLayer;
      icons.emplace_back(sr);
      iconScale.push_back(1);
    }
  }
  SetActiveBullets();
}

void GunAmmo::SetActiveBullets(bool, bool) {
  // The icons ease toward their state in LateUpdate.
}

void GunAmmo::LateUpdate() {
  if (!iconRow) return;
  // The row hangs under the holder, unturned, whatever the gun does.
  const BaseCharacter* holder = data.Get();
  // The gun may have had no holder at Start, so the lookup is repeated until one is found. Until
  // then the row hangs under this object.
  if (!holder) {
    if (Gun* g = gun.Get()) data = g->data;
    holder = data.Get();
  }
  const eng::Vec3 base = holder ? holder->GetTransform().Position() : GetTransform().Position();
  iconRow->SetPosition(base + eng::Vec3{rowOffset, -0.1f});
  iconRow->SetRotation({});
  // The exponential makes the easing depend on elapsed time and not on frame rate: at 60 frames
  // per second an icon covers about 28 percent of the remaining way each frame.
  const float k = 1 - std::exp(-20 * eng::Time::deltaTime);
  for (size_t i = 0; i < icons.size(); ++i) {
    eng::SpriteRenderer* sr = icons[i].Get();
    if (!sr) continue;
    const float target = IconFull(static_cast<int>(i)) ? 1.f : kSpentScale;
    iconScale[i] += (target - iconScale[i]) * k;
    sr->GetTransform().SetLocalScale({iconScale[i], iconScale[i], 1});
    sr->color = IconFull(static_cast<int>(i)) ? eng::Palette::AccentYellow : eng::Palette::UITextDim;
  }
  if (eng::LineRenderer* ring = reloadRing.Get()) {
    if (ring->Enabled() != RingShown()) ring->SetEnabled(RingShown());
    if (RingShown()) {
      // An arc that closes as the reload completes, centred just above the icon row.
      const float fill = RingFill();
      const float r = 0.16f;
      eng::Vec3 pts[kRingPoints];
      for (int i = 0; i < kRingPoints; ++i) {
        // Starts at the top and runs clockwise; at a fill of 0.25 the arc ends at the right.
        // Dividing by one less than the point count puts the last point exactly at the fill.
        const float a = std::numbers::pi_v<float> * 0.5f - fill * 2 * std::numbers::pi_v<float> * i / (kRingPoints - 1);
        pts[i] = {std::cos(a) * r, 0.28f + std::sin(a) * r, 0};
      }
      ring->SetPositions(pts);
    }
  }
}

}  // namespace game
