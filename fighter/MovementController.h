// The on-screen controls as a whole: the object the match flow shows and hides, and the
// off-hand button's picture for the equipped off-hand.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

namespace eng {
class Object;
class UISprite;
}  // namespace eng

namespace game {

class MovementController : public eng::Component {
 public:
  eng::Ref<eng::Object> movementGo;    // shown and hidden by the match flow and the panels
  std::vector<eng::Sprite> blockList;  // off-hand button picture by off-hand id
  eng::Ref<eng::UISprite> blockImage;
  eng::Ref<eng::UISprite> loadBlock;  // not read

 protected:
  void Start() override;
};

}  // namespace game
