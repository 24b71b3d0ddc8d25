// A map's arrival and departure: its pieces slide in from the right one after another and
// slide out to the left the same way. The end of a departure makes the next map.
#pragma once
#include <vector>

#include "common/MatchTuning.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace eng {
class TweenPosition;
class RigidBody2D;
}  // namespace eng

namespace game {

class MapTweener : public eng::Component {
 public:
  std::vector<eng::Ref<eng::TweenPosition>> objectListToTween;
  std::vector<eng::Vec3> originalPositions;
  std::vector<eng::Ref<eng::RigidBody2D>> physicBlocks;
  std::vector<eng::Ref<eng::RigidBody2D>> customPhysicBlocks;
  float TimeTween = MatchTuning::Shared().mapTimeUnit;
  eng::AuthoredEvent onStartTweenShowEvent, onStartTweenHideEvent, onDoneTweenShowEvent, onDoneTweenHideEvent;

  void ShowMap();
  void HideMap();
  void AddPhysicBlock(eng::RigidBody2D& rb);
  void RemoveAllPhysicBlock();
  void GetPanelSelectCard();
  void DestroyMap();

 protected:
  void Awake() override;
  void Start() override;

 private:
  eng::Task Arrival();
  eng::Task Departure();
  void SetBlocksKinematic(bool kinematic);
};

}  // namespace game
