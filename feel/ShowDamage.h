// Floating damage numbers: a hit at a world position becomes a number in the interface that
// rises, drifts sideways and fades.
#pragma once
#include <string>
#include <vector>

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

  // A number landing near one still rising starts this far above it, so quick hits on one target
  // read as a column ("12" over "12"), not as one blur; interface units.
  float stackStep = 36;

  // The number labels shown by default: white, a bigger yellow one for critical hits, green heals.
  static void RegisterTemplates();

 private:
  void Float(const std::string& tmpl, const std::string& text, eng::Vec2 position);
  // Where a number asked for at `position` starts: above the ones started near it lately.
  eng::Vec2 StackedStart(eng::Vec2 position);

  struct Started {
    eng::Vec2 asked;  // where the hit was, before stacking
    double at;        // unscaled time
  };
  std::vector<Started> recent;
};

}  // namespace game
