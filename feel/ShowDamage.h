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

  // `source` tells whose numbers these are (the fighter hit): one fighter's numbers stack in a
  // column, and keep off the numbers of every other.
  void OnTakeDamage(float damage, eng::Vec3 worldPosition, bool criticalDamage, const void* source = nullptr);
  void Show(int damage, eng::Vec2 position, bool criticalDamage, const void* source = nullptr);
  // A heal floats up like a hit, green and with a plus.
  void OnHeal(float amount, eng::Vec3 worldPosition);
  // Interface position of a world point, relative to the centre of the 1280 x 720 layout.
  eng::Vec2 GetBulletPosition(eng::Vec3 worldPosition) const;

  // A number landing near one of the same source still rising starts this far above it, so quick
  // hits on one target read as a column ("12" over "12"), not as one blur; one that would cross a
  // number of another source on its way up starts a step higher again (or drifts the other way),
  // so the numbers of fighters side by side never sit on one another; interface units.
  float stackStep = 36;

  // The number labels shown by default: white, a bigger yellow one for critical hits, green heals.
  static void RegisterTemplates();

 private:
  void Float(const std::string& tmpl, const std::string& text, eng::Vec2 position, const void* source = nullptr);

  // A number's flight while it shows: from `from` to `to` by the position tween's curve over the
  // first half of its life, fading the while.
  struct Flight {
    eng::Vec2 from, to;
    eng::Vec2 half;      // half its size, interface units
    double at;           // unscaled time it started
    eng::Vec2 asked;     // where the hit was, before stacking
    const void* source;  // whose number it is
  };
  eng::Vec2 At(const Flight& f, double time) const;
  bool Showing(const Flight& f, double time) const;
  // Whether `f` keeps off every number of another source still showing, all the way up.
  bool Clear(const Flight& f) const;
  // Where a number asked for at `position`, `half` its size, flies: a start in its source's column
  // and a drift that keep it off the numbers of the other sources.
  Flight Place(eng::Vec2 position, eng::Vec2 half, const void* source);
  std::vector<Flight> showing;
  eng::Curve flightCurve = eng::Curve::EaseInOut();
};

}  // namespace game
