// Draws the rope of a hanging piece: a line from the point its hinge holds it by to the piece.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class HingeJoint2D;
class LineRenderer;
}  // namespace eng

namespace game {

class ShowRope : public eng::Component {
 public:
  eng::Ref<eng::LineRenderer> lineToShow;
  eng::Ref<eng::HingeJoint2D> hinge;

 protected:
  void Start() override;
  // After the physics write-back of the frame, so the line meets the piece where it is drawn.
  void LateUpdate() override;
};

}  // namespace game
