// Colours the sprites of its children in the fighter's set-up colour, again whenever the skin
// changes: the fighter it is on, or the owner of the attack it is on.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

class CharacterSkinHandler;

class SegmentSlot : public eng::Component {
 public:
  std::vector<eng::Ref<eng::SpriteRenderer>> spriteList;
  eng::Ref<CharacterSkinHandler> skin;

  void Colour();

 protected:
  void Start() override;
};

}  // namespace game
