// Draws the fighter's torso and, until the procedural legs exist, its legs as outlined lines
// posed from the fighter's motion; turns the face the way the fighter faces, and gives the arms
// (drawn by their own renderers) the side colour.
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
struct FighterConfig;

class StickFigure : public eng::Component {
 public:
  float limbWidth = 0.14f, outlineWidth = 0.05f;
  float hipDrop = 0.3f, neckRise = 0.35f, legLength = 0.65f;
  eng::Transform* body = nullptr;  // the lagging torso node
  eng::Transform* face = nullptr;
  float facing = 1;  // +1 right, -1 left
  std::vector<eng::Ref<ArmRenderer>> arms;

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
  enum { kTorso, kLegBack, kLegFront, kLimbCount };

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
