// Tints a sprite by whether the off-hand is recharging, so a glance tells it is ready.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

class Block;

class SetColorByBlockCD : public eng::Component {
 public:
  Block* block = nullptr;  // on an ancestor: it goes only when this component goes
  eng::Ref<eng::SpriteRenderer> spriteRend;
  eng::Color onCDColor{0.35f, 0.35f, 0.38f, 1};
  eng::Color offCDColor = eng::Color::White();
  bool isOnCD = false;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
