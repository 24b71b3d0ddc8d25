// Floating damage numbers: a hit at a world position becomes a number in the interface that
// rises, drifts sideways and fades.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace eng {
class Camera;
}

namespace game {

class ShowDamage : public eng::Component {
 public:
  std::string damageTextTemplate = "DamageText";
  std::string criticalDamageTextTemplate = "CriticalDamageText";
  eng::Vec2 moveAmount{40, 90};  // horizontal spread and rise, interface units
  float duration = 1;
  eng::Ref<eng::Camera> gameMainCamera;  // empty: the main camera
  int manualWidth = 1280;
  int manualHeight = 720;

  std::string healTextTemplate = "HealText";

  void OnTakeDamage(float damage, eng::Vec3 worldPosition, bool criticalDamage);
  void Show(int damage, eng::Vec2 position, bool criticalDamage);
  // A heal floats up like a hit, green and with a plus.
  void OnHeal(float amount, eng::Vec3 worldPosition);
  // Interface position of a world point, relative to the centre of the 1280 x 720 layout.
  eng::Vec2 GetBulletPosition(eng::Vec3 worldPosition) const;

  // The number labels shown by default: white, a bigger yellow one for critical hits, green heals.
  static void RegisterTemplates();

 private:
  void Float(const std::string& tmpl, const std::string& text, eng::Vec2 position);
};

}  // namespace game
