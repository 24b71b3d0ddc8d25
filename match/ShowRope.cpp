// The rope line.
#include "match/ShowRope.h"

#include "platform/core/Object.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/render/LineRenderer.h"

namespace game {

// Start gives the line two world-space points and places them at once, and LateUpdate moves both
// ends every frame. A frame without a line or a hinge leaves the points where they were.
void ShowRope::Start() {
  hinge = Get<eng::HingeJoint2D>();
  if (eng::LineRenderer* line = lineToShow.Get()) {
    line->useWorldSpace = true;
    line->SetPositionCount(2);
    line->SetWidth(0.2f);
  }
  LateUpdate();
}

void ShowRope::LateUpdate() {
  eng::LineRenderer* line = lineToShow.Get();
  eng::HingeJoint2D* joint = hinge.Get();
  if (!line || !joint) return;
  line->SetPosition(0, {joint->ConnectedAnchorWorld(), 0});
  line->SetPosition(1, GetTransform().Position());
}

}  // namespace game
