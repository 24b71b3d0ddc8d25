// Draws the fighter's torso as an outlined line from the hip to the lagging chest; turns the face
// the way the fighter faces, and gives the arms and legs (drawn by their own renderers) the side
// colour.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace eng {
class LineRenderer;
class Object;
class Transform;
}  // namespace eng

namespace game {

class ArmRenderer;
class BaseCharacter;
class LegRenderer;
struct FighterConfig;

class StickFigure : public eng::Component {
 public:
  float limbWidth = 0.14f, outlineWidth = 0.05f;
  float hipDrop = 0.3f, neckRise = 0.35f;
  eng::Transform* body = nullptr;  // the lagging torso node
  eng::Transform* face = nullptr;
  float facing = 1;  // +1 right, -1 left
  std::vector<eng::Ref<ArmRenderer>> arms;
  std::vector<eng::Ref<LegRenderer>> legs;

  // Builds the torso line under `fighter`; `body` is the node the torso follows.
  static StickFigure& Create(eng::Object& fighter, eng::Transform& body, eng::Transform* face,
                             const FighterConfig& cfg);
  // The side colour: blue for the human, red for a computer fighter.
  static eng::Color SideColor(bool ai);

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void UpdateFacing();

  BaseCharacter* data = nullptr;
  eng::LineRenderer* torsoOutline = nullptr;
  eng::LineRenderer* torsoFill = nullptr;
  bool coloredForAI = false;
  bool colored = false;
};

}  // namespace game
