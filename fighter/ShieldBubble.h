// The block's shield drawn round its fighter while the block protects it: a bubble that pops out
// when the block opens, shimmers while it holds and fades when it ends.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Object;
class SpriteRenderer;
}  // namespace eng

namespace game {

class HealthHandler;

class ShieldBubble : public eng::Component {
 public:
  static constexpr float kPopSeconds = 0.08f;
  static constexpr float kFadeSeconds = 0.12f;

  // Of this same fighter (an ancestor): it goes only when this component goes.
  HealthHandler* health = nullptr;
  eng::Ref<eng::SpriteRenderer> rim;   // the bubble's edge
  eng::Ref<eng::SpriteRenderer> fill;  // its faint inside
  float rimAlpha = 0.85f, fillAlpha = 0.22f;
  float shownFor = 0;  // engine seconds since it opened
  float fading = 0;    // engine seconds since it ended; kFadeSeconds and more when gone

  // Builds the bubble as a child of `fighter`, centred at `localCentre`, `diameter` wide.
  static ShieldBubble& Create(eng::Object& fighter, eng::Vec3 localCentre, float diameter, int sortingLayer);
  bool Shown() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Draw(float scale, float alpha);
};

}  // namespace game
