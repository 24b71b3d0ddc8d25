// Draws a leg as a chain of round segments along the quadratic Bézier of hip, knee and foot,
// with a dark rim behind each, so the leg reads as one smooth tube at any bend.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace eng {
class Object;
class SpriteRenderer;
}  // namespace eng

namespace game {

class LegRenderer : public eng::Component {
 public:
  eng::Ref<eng::Object> start, mid, end;  // hip, knee, foot
  int segmentCount = 10;
  float width = 0.14f, outlineWidth = 0.05f;
  eng::Color color = eng::Color::White();
  eng::Color outlineColor = eng::Color::Black();
  int sortingLayer = 0, orderInLayer = 0;  // the rim draws at orderInLayer, the fill one above
  std::vector<eng::Ref<eng::Object>> segments;
  float t = 0;  // the last curve parameter placed

  // Makes the segments; call once the fields are set. The last one is scaled to nothing: the
  // foot is the chain's end, not a segment of it.
  void Build();
  void SetColor(eng::Color c);

 protected:
  // After the limb solver has placed the knee and the foot for this frame.
  int ExecutionOrder() const override { return 110; }
  void LateUpdate() override;

 private:
  std::vector<eng::Ref<eng::SpriteRenderer>> fills;
};

}  // namespace game
