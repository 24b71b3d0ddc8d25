// The off-hand's recharge over the fighter: the equipped off-hand's icon inside a ring that fills
// clockwise from the top as the cooldown passes and is hidden once the off-hand is ready.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/render/Sprite.h"

namespace eng {
class LineRenderer;
class SpriteRenderer;
}  // namespace eng

namespace game {

class BaseCharacter;
class Block;

class BlockRechargeUI : public eng::Component {
 public:
  // Parts of this same fighter (ancestors): they go only when this component goes.
  Block* block = nullptr;
  BaseCharacter* data = nullptr;
  static constexpr int kRingPoints = 41;
  eng::Ref<eng::LineRenderer> img;        // the fill: an arc round the icon
  eng::Ref<eng::LineRenderer> track;      // the dim full ring the fill runs along
  eng::Ref<eng::SpriteRenderer> offHand;  // the icon
  std::vector<eng::Sprite> offHandList;   // icon by off-hand id
  std::vector<eng::Color> offHandColors;  // its tint by off-hand id
  float radius = 0.22f;
  int shownId = -2;  // the off-hand id the icon shows

  // Builds the display as a child of `fighter` at `localOffset`.
  static BlockRechargeUI& Create(eng::Object& fighter, eng::Vec3 localOffset, std::vector<eng::Sprite> icons,
                                 std::vector<eng::Color> colors);
  void ShowIcon();
  // 0..1: how far the recharge has come (1 when ready, or with no cooldown).
  float Fill() const;
  // The arc's points for `fill`, from the top clockwise, on a circle of `radius`.
  static void ArcPoints(float fill, float radius, eng::Vec3 (&out)[kRingPoints]);

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
