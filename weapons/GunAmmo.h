// A gun's magazine: rounds left, the reload it starts when empty, the free refill after a quiet
// spell, regeneration, and the row of bullet icons with the reload ring under the fighter.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace eng {
class LineRenderer;
class Object;
class SpriteRenderer;
class Transform;
}  // namespace eng

namespace game {

class BaseCharacter;
class Gun;

class GunAmmo : public eng::Component {
 public:
  // A reload time at or below zero would reload in the same frame as the last shot and make the
  // ring divide by zero; it is raised to this.
  static constexpr float kMinReloadTime = 0.05f;
  static constexpr int kRingPoints = 33;

  eng::Ref<BaseCharacter> data;
  int maxAmmo = 3;
  int lastMaxAmmo = 0;
  int currentAmmo = 0;
  float reloadTime = 1.5f;
  float reloadTimeMultiplier = 1;
  float reloadTimeAdd = 0;
  eng::Ref<Gun> gun;
  eng::Ref<eng::LineRenderer> reloadRing;
  eng::Ref<eng::LineRenderer> cooldownRing;  // not driven here
  float reloadCounter = 0;
  float freeReloadCounter = 0;
  float ammoReg = 0;
  float currentRegCounter = 0;
  // The icon row (a node that follows the holder, unturned) and its icons.
  eng::Transform* iconRow = nullptr;
  eng::Vec2 rowOffset{0, -0.85f};
  float iconSpacing = 0.16f;
  float iconSize = 0.12f;

  float ReloadTime() const;
  void Shoot(eng::Object& projectile);
  void ReloadAmmo(bool playSound);
  void ResetAmmo();
  void ReDrawTotalBullets();
  void SetActiveBullets(bool forceTurnOn = false, bool active = true);
  // 0..1 while reloading; what the ring shows.
  float RingFill() const;
  bool RingShown() const { return reloadCounter > 0; }
  int IconCount() const { return static_cast<int>(icons.size()); }
  // Whether icon i is drawn full (a round) or shrunk (spent).
  bool IconFull(int i) const;

  // Every frame's counters, with game frame time dt.
  void Step(float dt);

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void BuildRing();
  std::vector<eng::Ref<eng::SpriteRenderer>> icons;
  std::vector<float> iconScale;  // eased towards 1 (full) or 0.35 (spent)
};

}  // namespace game
