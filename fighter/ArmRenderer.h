// Draws an arm as a chain of round segments along the quadratic Bézier of shoulder, elbow and
// hand, with a dark rim behind it, in front of the body or behind it.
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

class ArmRenderer : public eng::Component {
 public:
  eng::Ref<eng::Object> start, mid, end;  // shoulder, elbow, hand
  int segmentCount = 10;
  float width = 0.14f;         // the limb's thickness
  float outlineWidth = 0.05f;  // the rim around it
  eng::Color color = eng::Color::White();
  eng::Color outlineColor = eng::Color::Black();
  int sortingLayer = 0;
  int frontOrder = 4;  // over the torso (the torso draws at 2 and 3)
  int backOrder = 0;   // behind it
  std::vector<eng::Ref<eng::Object>> segments;

  // Builds the segments; call once the fields are set.
  void Build();
  void SetInFront(bool front);
  void SetColor(eng::Color c);

 protected:
  // After the limb solver has placed the elbow and the hand.
  int ExecutionOrder() const override { return 110; }
  void LateUpdate() override;

 private:
  std::vector<eng::Ref<eng::SpriteRenderer>> fills, rims;
  bool inFront = false;
};

}  // namespace game
