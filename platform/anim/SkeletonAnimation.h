// Plays a skeleton: one child object per bone (named after it, nested as the bones are), each
// drawing its bone's shape, posed every frame from the animation set on the track.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/SkeletonData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {

class Object;
class SpriteRenderer;
class Transform;

class SkeletonAnimation : public Component {
 public:
  std::shared_ptr<const SkeletonData> skeletonData;
  int sortingLayer = 0;
  int orderInLayer = 0;  // each bone draws at this plus its own order
  float timeScale = 1;   // playback speed

  // Replaces the skeleton; the old bones stay until Initialize.
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data) { skeletonData = std::move(data); }
  // Forgets the animation on the track; the bones keep their last pose.
  void ClearState();
  // Builds the bones of the skeleton now set, in their set-up pose, replacing any made before.
  void Initialize();
  // Plays the named animation on `track` (only track 0 exists) from its start. False, with the
  // track left as it was, for another track or a name the skeleton does not have.
  bool SetAnimation(int track, const std::string& name, bool loop);

  const std::string& CurrentAnimation() const;  // empty when nothing plays
  float TrackTime() const { return trackTime; }
  // The bone's node, or nullptr.
  Transform* Bone(const std::string& name) const;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void ApplyPose();
  void DestroyBones();

  std::vector<Ref<Object>> boneObjects;       // by bone index
  std::shared_ptr<const SkeletonData> built;  // the skeleton the bones were made from
  const Animation* animation = nullptr;       // points into `built`
  float trackTime = 0;
  bool loop = false;
  std::vector<BonePose> pose;
};

}  // namespace eng
