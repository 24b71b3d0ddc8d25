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

  void OnTakeDamage(float damage, eng::Vec3 worldPosition, bool criticalDamage);
  void Show(int damage, eng::Vec2 position, bool criticalDamage);
  // Interface position of a world point, relative to the centre of the 1280 x 720 layout.
  eng::Vec2 GetBulletPosition(eng::Vec3 worldPosition) const;

  // The two number labels shown by default: white, and a bigger yellow one for critical hits.
  static void RegisterTemplates();
};

}  // namespace game
