// Floating damage numbers: a hit at a world position becomes a number in the interface that
// rises, drifts sideways and fades.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Curve.h"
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

  // A number that would cross one still showing, on its way up, starts this far above it (or
  // further, a step at a time), so quick hits on one target read as a column ("12" over "12") and
  // the numbers of fighters side by side never sit on one another; interface units.
  float stackStep = 36;

  // The number labels shown by default: white, a bigger yellow one for critical hits, green heals.
  static void RegisterTemplates();

 private:
  void Float(const std::string& tmpl, const std::string& text, eng::Vec2 position);

  // A number's flight while it shows: from `from` to `to` by the position tween's curve over the
  // first half of its life, fading the while.
  struct Flight {
    eng::Vec2 from, to;
    eng::Vec2 half;  // half its size, interface units
    double at;       // unscaled time it started
  };
  eng::Vec2 At(const Flight& f, double time) const;
  bool Showing(const Flight& f, double time) const;
  // Whether `f` keeps off every number still showing, all the way up.
  bool Clear(const Flight& f) const;
  // Where a number asked for at `position`, `half` its size, flies: a start at or above it and a
  // drift that keep it off the numbers showing.
  Flight Place(eng::Vec2 position, eng::Vec2 half);
  std::vector<Flight> showing;
  eng::Curve flightCurve = eng::Curve::EaseInOut();
};

}  // namespace game
