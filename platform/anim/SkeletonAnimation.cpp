// The bones are ordinary child objects, so the transform tree does the skinning arithmetic and
// the renderer batches the shapes with everything else.
#include "platform/anim/SkeletonAnimation.h"

#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"

namespace eng {

namespace {
// Initialize makes one object per bone and keeps the skeleton they came from in built.
// SetAnimation then picks an animation out of built, and Update advances trackTime, has the
// animation fill pose and copies pose onto the bone transforms. The bone list, boneObjects and
// pose share one index. Initialize must therefore run before SetAnimation or Bone can find
// anything.
const std::string kNone;
}

void SkeletonAnimation::ClearState() {
  animation = nullptr;
  trackTime = 0;
  loop = false;
}

void SkeletonAnimation::DestroyBones() {
  for (Ref<Object>& o : boneObjects) {
    // Destroying a bone takes its children with it; they read empty afterwards.
    if (Object* obj = o.Get()) GetWorld().Destroy(*obj);
  }
  boneObjects.clear();
}

void SkeletonAnimation::Initialize() {
  DestroyBones();
  // The animation pointer leads into the old skeleton, which the next line may free.
  ClearState();
  built = skeletonData;
  if (!built) return;
  for (const BoneData& bone : built->bones) {
    // Parents come earlier in the list, so the parent's object already exists; root bones hang
    // from this component's object.
    Transform* parent =
        bone.parent >= 0 ? &boneObjects[static_cast<size_t>(bone.parent)]->GetTransform() : &GetTransform();
    Object& o = GetWorld().CreateObject(bone.name, parent);
    o.layer = GetObject().layer;
    if (bone.shape) {
      auto* sr = o.Add<SpriteRenderer>(bone.shape, bone.color, bone.size);
      sr->sortingLayer = sortingLayer;
      sr->orderInLayer = orderInLayer + bone.order;
    }
    // Bones without a shape are added too, which keeps the indices aligned.
    boneObjects.emplace_back(&o);
  }
  built->SetupPose(pose);
  ApplyPose();
}

bool SkeletonAnimation::SetAnimation(int track, const std::string& name, bool looped) {
  if (track != 0 || !built) return false;
  const Animation* a = built->FindAnimation(name);
  if (!a) return false;
  animation = a;
  trackTime = 0;
  loop = looped;
  // Posing here shows the first frame at once instead of after the next Update.
  animation->Apply(built->bones, trackTime, loop, pose);
  ApplyPose();
  return true;
}

// The result is a reference, so the empty case needs a string that outlives the call.
const std::string& SkeletonAnimation::CurrentAnimation() const { return animation ? animation->name : kNone; }

Transform* SkeletonAnimation::Bone(const std::string& name) const {
  if (!built) return nullptr;
  const int i = built->FindBone(name);
  if (i < 0 || static_cast<size_t>(i) >= boneObjects.size()) return nullptr;
  Object* o = boneObjects[static_cast<size_t>(i)].Get();
  return o ? &o->GetTransform() : nullptr;
}

void SkeletonAnimation::Update() {
  if (!animation || !built) return;
  trackTime += Time::deltaTime * timeScale;
  // A loop that runs for hours keeps its precision.
  if (loop && animation->duration > 0) trackTime = std::fmod(trackTime, animation->duration);
  animation->Apply(built->bones, trackTime, loop, pose);
  ApplyPose();
}

void SkeletonAnimation::ApplyPose() {
  for (size_t i = 0; i < boneObjects.size() && i < pose.size(); ++i) {
    Object* o = boneObjects[i].Get();
    if (!o) continue;
    Transform& t = o->GetTransform();
    // Poses are flat, so the bone keeps the depth it has.
    const float z = t.LocalPosition().z;
    t.SetLocalPosition({pose[i].position.x, pose[i].position.y, z});
    t.SetLocalEulerAngles({0, 0, pose[i].rotation});
    t.SetLocalScale({pose[i].scale.x, pose[i].scale.y, 1});
  }
}

void SkeletonAnimation::OnDestroy() { boneObjects.clear(); }

}  // namespace eng
