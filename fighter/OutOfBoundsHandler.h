// Watches the visible arena rectangle for one fighter: a warning near the edge, and beyond it
// a throw back toward the inside. It detaches from the fighter at start and lives on its own.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace eng {
class Camera;
class ParticleEffect;
}  // namespace eng

namespace game {

class BaseCharacter;

class OutOfBoundsHandler : public eng::Component {
 public:
  bool outOfBounds = false;
  bool almostOutOfBounds = false;
  eng::Ref<eng::Camera> mainCam;
  eng::Ref<BaseCharacter> data;
  eng::Ref<eng::ParticleEffect> wall, burst, burstBig;
  eng::Ref<eng::ParticleEffect> warning;
  eng::Ref<eng::ParticleEffect> shieldWall, shieldBurst, shieldBurstBig;
  float counter = 0;
  float warningPercentage = 0.1f;
  eng::Vec3 vector;  // the fighter's position in arena fractions, snapped to a near edge
  float xCam = 0, yCam = 0;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void PlaceHandler();
};

}  // namespace game
