// The fighter's health drawn in the world over its head: a green (human) or red (computer)
// bar that springs to the health, and a white bar behind it that lags half a second.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace eng {
class Object;
class SpriteRenderer;
}  // namespace eng

namespace game {

class BaseCharacter;

class HealthBar : public eng::Component {
 public:
  // The two fills: drawn from the left edge, `width` world units when full.
  eng::Ref<eng::SpriteRenderer> hp;
  eng::Ref<eng::SpriteRenderer> white;
  float width = 1.6f;
  float drag = 25;
  float spring = 25;
  float hpCur = 0, hpVel = 0, hpTarg = 0;
  float whiteCur = 0, whiteVel = 0, whiteTarg = 0;
  float sinceDamage = 0;
  // Parts of this same fighter (this object or an ancestor): they go only when this component goes.
  BaseCharacter* data = nullptr;
  eng::Color color;

  // The bar's height and its dark border, world units.
  static constexpr float kBarHeight = 0.2f, kBorder = 0.06f;
  static constexpr eng::Color HumanColor{149 / 255.f, 1, 0, 1};
  static constexpr eng::Color AIColor{1, 17 / 255.f, 0, 1};

  // Restarts the lag of the white bar.
  void TakeDamage() { sinceDamage = 0; }

  // Builds a bar as a child of `fighter` at `localOffset`: an outlined backing, the white
  // bar and the health bar, sized to read on a phone.
  static HealthBar& Create(eng::Object& fighter, eng::Vec3 localOffset = {0, 1.7f, 0});

 protected:
  void Start() override;
  void Update() override;

 private:
  void SetFill(eng::SpriteRenderer& bar, float amount) const;
};

}  // namespace game
