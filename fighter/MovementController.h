// The on-screen controls as a whole: the object the match flow shows and hides, the off-hand
// button's picture for the equipped off-hand, and the side each cluster sits on (the saved
// "ControlLeft": the movement arrows on the left, else on the right with the actions opposite).
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector.h"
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

  // Puts the arrows on the left (as built) or swaps the two clusters, each keeping its own
  // order: a cluster's span is mirrored about the screen's centre line.
  void ApplySide(bool movementLeft);

 protected:
  void Start() override;
  // The setting can change in the pause, which hides the controls until it resumes.
  void OnEnable() override;

 private:
  struct Placed {
    eng::Ref<eng::Object> button;
    eng::Vec3 built;  // where the template put it: the arrows-left layout
    bool movement;
  };
  std::vector<Placed> placed;  // found on the first call
};

}  // namespace game
