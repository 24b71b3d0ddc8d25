// Keeps the two anchors at a distance: rigid like a rod, or with maxDistanceOnly a slack
// rope that only stops them moving apart.
#pragma once
#include "platform/physics/Joint2D.h"

namespace eng {

class DistanceJoint2D : public Joint2D {
 public:
  // By default the distance is the one between the anchors when the joint is made.
  float Distance() const { return distance; }
  void SetDistance(float d);
  bool AutoConfigureDistance() const { return autoDistance; }
  void SetAutoConfigureDistance(bool on);
  bool MaxDistanceOnly() const { return maxDistanceOnly; }
  void SetMaxDistanceOnly(bool on);

 protected:
  b2Joint* Create(const detail::JointBuild& build) override;

 private:
  float distance = 1;
  bool autoDistance = true;
  bool maxDistanceOnly = false;
};

}  // namespace eng
