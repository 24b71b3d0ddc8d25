// A skeleton as authored data: bones in a tree, each with a set-up pose and an optional shape
// to draw, and named animations of keyframed offsets from that pose. Loaded from JSON and
// checked at load with an error naming the file and the field.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/render/Sprite.h"

namespace eng {

// A bone's local placement under its parent bone.
struct BonePose {
  Vec2 position;
  float rotation = 0;  // degrees, counter-clockwise
  Vec2 scale{1, 1};
  bool operator==(const BonePose&) const = default;
};

struct BoneData {
  std::string name;
  int parent = -1;  // index of an earlier bone; -1 for a root bone
  BonePose setup;
  Sprite shape;  // nothing to draw when invalid
  Vec2 size{0, 0};
  Color color = Color::White();
  int order = 0;  // drawing order among the skeleton's bones
};

// Keys of one property of one bone, linear between keys and held before the first and after
// the last. Translate offsets the set-up position, rotate adds degrees, scale multiplies.
struct Timeline {
  enum class Property { Translate, Rotate, Scale };
  struct Key {
    float time = 0;
    Vec2 value;  // rotate uses x
  };
  int bone = 0;
  Property property = Property::Translate;
  std::vector<Key> keys;  // times increase

  Vec2 Sample(float time) const;
};

struct Animation {
  std::string name;
  float duration = 0;
  std::vector<Timeline> timelines;

  // The pose of every bone at `time`: the set-up pose with the timelines applied. A looped
  // animation wraps the time into its duration; otherwise the time is held at the ends.
  void Apply(const std::vector<BoneData>& bones, float time, bool loop, std::vector<BonePose>& out) const;
};

class SkeletonData {
 public:
  std::vector<BoneData> bones;  // parents before their children
  std::vector<Animation> animations;

  const Animation* FindAnimation(const std::string& name) const;
  int FindBone(const std::string& name) const;  // -1 when absent
  // The set-up pose of every bone.
  void SetupPose(std::vector<BonePose>& out) const;

  struct LoadResult;
  static LoadResult Load(const std::string& file);
  // The same from already parsed text; `where` starts every fault ("file: ").
  static LoadResult Parse(const std::string& text, const std::string& where);

 private:
  static LoadResult Read(const nlohmann::json& doc, const std::string& where);
};

struct SkeletonData::LoadResult {
  SkeletonData data;
  std::string error;  // empty on success
  bool Ok() const { return error.empty(); }
};

}  // namespace eng
