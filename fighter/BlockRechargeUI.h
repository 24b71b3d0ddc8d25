// The off-hand's recharge over the fighter: the equipped off-hand's icon beside a bar that fills
// as the cooldown passes and is hidden once the off-hand is ready.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/render/Sprite.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

class BaseCharacter;
class Block;

class BlockRechargeUI : public eng::Component {
 public:
  // Parts of this same fighter (ancestors): they go only when this component goes.
  Block* block = nullptr;
  BaseCharacter* data = nullptr;
  eng::Ref<eng::SpriteRenderer> img;      // the fill, drawn from its left edge
  eng::Ref<eng::SpriteRenderer> offHand;  // the icon
  std::vector<eng::Sprite> offHandList;   // icon by off-hand id
  std::vector<eng::Color> offHandColors;  // its tint by off-hand id
  float width = 0.9f;
  int shownId = -2;  // the off-hand id the icon shows

  // The off-hand id this fighter shows (as the trigger picks it), or -1.
  static int OffHandIdOf(const BaseCharacter* fighter);
  // Builds the display as a child of `fighter` at `localOffset`.
  static BlockRechargeUI& Create(eng::Object& fighter, eng::Vec3 localOffset, std::vector<eng::Sprite> icons,
                                 std::vector<eng::Color> colors);
  void ShowIcon();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
