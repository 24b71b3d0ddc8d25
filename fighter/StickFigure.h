// Draws the fighter as a bold stick figure until the procedural legs and arms exist: torso,
// limbs as outlined lines posed from the fighter's motion and aim, and the face turned the way the fighter faces.
#pragma once
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace eng {
class LineRenderer;
class Object;
class Transform;
}  // namespace eng

namespace game {

class BaseCharacter;
struct FighterConfig;

class StickFigure : public eng::Component {
 public:
  float limbWidth = 0.14f, outlineWidth = 0.05f;
  float hipDrop = 0.3f, neckRise = 0.35f, legLength = 0.65f, armLength = 0.55f;
  eng::Transform* body = nullptr;  // the lagging torso node
  eng::Transform* face = nullptr;
  float facing = 1;  // +1 right, -1 left

  // Builds the limb lines under `fighter`; `body` is the node the torso follows.
  static StickFigure& Create(eng::Object& fighter, eng::Transform& body, eng::Transform* face,
                             const FighterConfig& cfg);
  // The side colour: blue for the human, red for a computer fighter.
  static eng::Color SideColor(bool ai);

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  struct Limb {
    eng::LineRenderer* outline = nullptr;
    eng::LineRenderer* fill = nullptr;
  };
  enum { kTorso, kLegBack, kLegFront, kArmBack, kArmFront, kLimbCount };

  void Pose(Limb& limb, eng::Vec3 a, eng::Vec3 b, eng::Vec3 c);
  void UpdateFacing();
  eng::Vec3 Knee(eng::Vec3 hip, eng::Vec3 foot, float bend) const;

  BaseCharacter* data = nullptr;
  Limb limbs[kLimbCount];
  float stridePhase = 0;
  bool coloredForAI = false;
  bool colored = false;
};

}  // namespace game
