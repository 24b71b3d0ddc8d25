// A small picture of the player's fighter for the menu screens: the skin's head on a stick body,
// the equipped weapon's icon turned 45 degrees and the off-hand's icon upright in the other hand,
// with the names of what is equipped beneath. It idles (a slow bob) at a speed drawn per screen.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace eng {
class UILabel;
class UISprite;
}  // namespace eng

namespace game {

class FighterPreview : public eng::Component {
 public:
  eng::Ref<eng::UISprite> head, mainHand, offHand;
  eng::Ref<eng::UILabel> caption;
  float playbackSpeed = 1;  // drawn from 0.8 to 1.2, like the skins' idle

  static FighterPreview& Build(eng::Object& parent, eng::Vec2 pos, float scale = 1);
  // Shows the equipped skin, weapon and off-hand (the saved ids).
  void ShowEquipped();

 protected:
  void Update() override;

 private:
  float time = 0;
};

}  // namespace game
