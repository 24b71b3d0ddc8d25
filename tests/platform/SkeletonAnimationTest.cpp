// The skeleton player: keyframe sampling with wrap and hold, poses carried through the bone
// tree, the loader's faults named by file and field, and the player's rebuild and track rules.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"

namespace eng {
namespace {

// At 1/16 s a frame, 16 frames make exactly one second, so track times can be worked out from
// frame counts.
constexpr float kDt = 0.0625f;  // a power of two keeps summed frame times exact

// An arm swinging on a body: "arm" slides and turns, "hand" sits 1 along it.
const char* const kArm = R"({
  "bones": [
    {"name": "body"},
    {"name": "arm", "parent": "body", "position": [1, 0], "rotation": 90},
    {"name": "hand", "parent": "arm", "position": [1, 0], "shape": "Circle", "size": [0.2, 0.2],
     "color": [255, 0, 0, 255], "order": 3}
  ],
  "animations": {
    "swing": {"duration": 2, "timelines": [
      {"bone": "arm", "property": "translate", "keys": [[0, 0, 0], [1, 2, 4]]},
      {"bone": "arm", "property": "rotate", "keys": [[0.5, 0], [1.5, -90]]},
      {"bone": "hand", "property": "scale", "keys": [[0, 1, 1], [2, 3, 0.5]]}
    ]},
    "still": {"duration": 1, "timelines": []}
  }
})";

// Loads a skeleton that is expected to be valid. The check is a non-fatal EXPECT because gtest's
// ASSERT macros need a function returning void; a bad text is therefore reported and the test goes
// on with whatever data came back.
std::shared_ptr<const SkeletonData> Parse(const char* text) {
  SkeletonData::LoadResult r = SkeletonData::Parse(text, "arm.json: ");
  EXPECT_TRUE(r.Ok()) << r.error;
  return std::make_shared<const SkeletonData>(std::move(r.data));
}

// Samples "swing" directly, without a player or a world. Translate and rotate keys are offsets
// from the set-up pose: at 0.25 s the arm has gone a quarter of the way to (2, 4), which is (0.5,
// 1), and its set-up position (1, 0) brings it to (1.5, 1). At 1 s the rotation is halfway to -90,
// so 90 - 45 = 45.
TEST(SkeletonAnimationTest, SamplingWrapsLoopsAndHoldsOneShots) {
  auto data = Parse(kArm);
  const Animation* swing = data->FindAnimation("swing");
  ASSERT_NE(swing, nullptr);
  struct Case {
    float time;
    bool loop;
    Vec2 armPos;
    float armRot;
    Vec2 handScale;
  };
  // Scale runs over the full 2 s, so 0.25 s is one eighth of the way: 1 + 2/8 = 1.25 and 1 - 0.5/8
  // = 0.9375. A looped time is wrapped into the duration from below as well, so -1.75 + 2 = 0.25,
  // while a one-shot is held at 0 or at its end.
  const Case cases[] = {
      {0, true, {1, 0}, 90, {1, 1}},
      {0.25f, true, {1.5f, 1}, 90, {1.25f, 0.9375f}},  // rotation held before its first key
      {1, true, {3, 4}, 45, {2, 0.75f}},
      {1.75f, true, {3, 4}, 0, {2.75f, 0.5625f}},      // translate and rotate held after their last keys
      {2.25f, true, {1.5f, 1}, 90, {1.25f, 0.9375f}},  // wrapped to 0.25
      {-1.75f, true, {1.5f, 1}, 90, {1.25f, 0.9375f}},
      {2.25f, false, {3, 4}, 0, {3, 0.5f}},  // a one-shot holds its end
      {-1, false, {1, 0}, 90, {1, 1}},
  };
  // The vector is reused across cases, so Apply must rebuild the pose from the set-up bones;
  // offsets added onto the previous case's result would fail the next one.
  std::vector<BonePose> pose;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "t=" << c.time << (c.loop ? " looped" : " once"));
    swing->Apply(data->bones, c.time, c.loop, pose);
    ASSERT_EQ(pose.size(), 3u);
    // The body has no timeline and names no position or rotation, so its pose equals a default
    // BonePose.
    EXPECT_EQ(pose[0], BonePose{});
    EXPECT_NEAR(pose[1].position.x, c.armPos.x, 1e-5f);
    EXPECT_NEAR(pose[1].position.y, c.armPos.y, 1e-5f);
    EXPECT_NEAR(pose[1].rotation, c.armRot, 1e-4f);
    EXPECT_NEAR(pose[2].scale.x, c.handScale.x, 1e-5f);
    EXPECT_NEAR(pose[2].scale.y, c.handScale.y, 1e-5f);
    EXPECT_EQ(pose[2].position, (Vec2{1, 0}));  // untouched bones keep their set-up pose
  }
}

// Messages are compared whole, so rewording one in the loader means changing it here too. The path
// points at the offending entry by index or name, and the caller's prefix comes first.
TEST(SkeletonAnimationTest, LoaderNamesTheFileAndField) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The cases also pin the loader's rules. A parent has to come earlier in the list, so "b"
  // standing after its child is refused. Key times must strictly increase, so 0.5 followed by 0.5
  // fails. A size without a shape counts as an unknown field. Numbers such as 1e308 fit a double
  // but not a float, and must be caught by the range checks before they are narrowed.
  const Case cases[] = {
      {R"([])", "arm.json: expected an object"},
      {R"({"bones": [], "animations": {}})", "arm.json: bones: expected a non-empty array of bones"},
      {R"({"animations": {}})", "arm.json: bones: missing"},
      {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}], "animations": {}})",
       "arm.json: bones[0].parent: no earlier bone \"b\""},
      {R"({"bones": [{"name": "a"}, {"name": "a"}], "animations": {}})",
       "arm.json: bones[1].name: a bone named \"a\" comes earlier"},
      {R"({"bones": [{"name": "a", "shape": "Star", "size": [1, 1], "color": [0, 0, 0, 255]}], "animations": {}})",
       "arm.json: bones[0].shape: unknown shape \"Star\""},
      {R"({"bones": [{"name": "a", "shape": "Circle", "size": [1, 1], "color": [0, 0, 300, 255]}], "animations": {}})",
       "arm.json: bones[0].color: expected [r, g, b, a] with values from 0 to 255"},
      {R"({"bones": [{"name": "a", "size": [1, 1]}], "animations": {}})", "arm.json: bones[0].size: unknown field"},
      {R"({"bones": [{"name": "a"}], "animations": {"idle": {"duration": 0, "timelines": []}}})",
       "arm.json: animations.idle.duration: expected a number above 0 and at most 600"},
      {R"({"bones": [{"name": "a"}], "animations": {"idle": {"duration": 1, "timelines": [
          {"bone": "b", "property": "rotate", "keys": [[0, 1]]}]}}})",
       "arm.json: animations.idle.timelines[0].bone: no bone \"b\""},
      {R"({"bones": [{"name": "a"}], "animations": {"idle": {"duration": 1, "timelines": [
          {"bone": "a", "property": "spin", "keys": [[0, 1]]}]}}})",
       "arm.json: animations.idle.timelines[0].property: expected \"translate\", \"rotate\" or \"scale\", found "
       "\"spin\""},
      {R"({"bones": [{"name": "a"}], "animations": {"idle": {"duration": 1, "timelines": [
          {"bone": "a", "property": "rotate", "keys": [[0.5, 1], [0.5, 2]]}]}}})",
       "arm.json: animations.idle.timelines[0].keys[1]: key times must increase"},
      {R"({"bones": [{"name": "a"}], "animations": {"idle": {"duration": 1, "timelines": [
          {"bone": "a", "property": "translate", "keys": [[2, 1, 1]]}]}}})",
       "arm.json: animations.idle.timelines[0].keys[0]: key time outside 0 to the duration"},
      {R"({"bones": [{"name": "a"}], "animations": {"idle": {"duration": 1, "timelines": [
          {"bone": "a", "property": "translate", "keys": [[0, 1]]}]}}})",
       "arm.json: animations.idle.timelines[0].keys[0]: expected [time, x, y]"},
      // Numbers past a double, past a float, or past what a drawn skeleton holds.
      {"{\"bones\": [{\"name\": \"a\",\n \"rotation\": 1e400}], \"animations\": {}}",
       "arm.json:2: malformed JSON: number overflow parsing '1e400'"},
      {R"({"bones": [{"name": "a", "position": [1e20, 0]}], "animations": {}})",
       "arm.json: bones[0].position: expected [x, y] with x from -10 to 10 and y from -10 to 10"},
      {R"({"bones": [{"name": "a", "shape": "Circle", "size": [1, 1e308], "color": [0, 0, 0, 255]}], "animations": {}})",
       "arm.json: bones[0].size: expected [x, y] with x from 0.001 to 10 and y from 0.001 to 10"},
      {R"({"bones": [{"name": "a"}], "animations": {"idle": {"duration": 1e30, "timelines": []}}})",
       "arm.json: animations.idle.duration: expected a number above 0 and at most 600"},
      {R"({"bones": [{"name": "a"}], "animations": {"idle": {"duration": 1, "timelines": [
          {"bone": "a", "property": "rotate", "keys": [[0, -1e308]]}]}}})",
       "arm.json: animations.idle.timelines[0].keys[0]: expected [time, degrees] with values from -3600 to 3600"},
      {R"({"bones": [{"name": "a"}], "animations": {"idle": {"duration": 1, "timelines": [
          {"bone": "a", "property": "scale", "keys": [[0, 1, 1e39]]}]}}})",
       "arm.json: animations.idle.timelines[0].keys[0]: expected [time, x, y] with values from -100 to 100"},
  };
  // A key at the very end of a duration a float rounds down (1.3 → 1.29999995) still fits.
  EXPECT_TRUE(SkeletonData::Parse(R"({"bones": [{"name": "a"}], "animations": {"idle": {"duration": 1.3, "timelines": [
      {"bone": "a", "property": "rotate", "keys": [[0, 0], [1.3, 5]]}]}}})",
                                  "arm.json: ")
                  .Ok());
  for (const Case& c : cases) {
    SkeletonData::LoadResult r = SkeletonData::Parse(c.text, "arm.json: ");
    EXPECT_EQ(r.error, c.error) << c.text;
    // A failed load hands back no bones, so a caller cannot pick up a half-read skeleton.
    EXPECT_TRUE(r.data.bones.empty());
  }
  // Load puts the path it was given in front of the message, in the place of Parse's prefix
  // argument.
  EXPECT_EQ(SkeletonData::Load("/nonexistent/face.json").error, "/nonexistent/face.json: cannot be opened");
}

class SkeletonPlayerTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    // The real clock is passed as an absolute time, so it is the last value plus one frame.
    for (int i = 0; i < n; ++i) world.RunFrame(kDt, Time::realtimeSinceStartup + kDt);
  }
  World world;
};

// Follows one hand through the whole chain, from key values to bone transforms to world position.
// The face stands at x = 10, so an error in parenting would show up as a wrong offset.
TEST_F(SkeletonPlayerTest, PosesTheBoneTreeOnEngineTime) {
  Object& face = world.CreateObject("Face");
  face.GetTransform().SetPosition({10, 0, 0});
  auto* player = face.Add<SkeletonAnimation>();
  player->sortingLayer = 7;
  player->orderInLayer = 2;
  player->SetSkeletonData(Parse(kArm));
  player->Initialize();
  // Set-up pose: the arm turned a quarter, so the hand sits straight above the arm's root.
  Transform* hand = player->Bone("hand");
  ASSERT_NE(hand, nullptr);
  // The arm's root is at 10 + 1 = 11, and its 90 degree turn carries the hand's (1, 0) to (0, 1),
  // which gives (11, 1).
  EXPECT_NEAR(hand->Position().x, 11, 1e-5f);
  EXPECT_NEAR(hand->Position().y, 1, 1e-5f);
  auto* sr = hand->GetObject().Get<SpriteRenderer>();
  ASSERT_NE(sr, nullptr);
  EXPECT_EQ(sr->sortingLayer, 7);
  // The bone's own order of 3 is added to the player's 2, which keeps the drawn bones in sequence
  // relative to each other.
  EXPECT_EQ(sr->orderInLayer, 5);
  EXPECT_EQ(face.GetTransform().Find("body/arm/hand"), hand);

  ASSERT_TRUE(player->SetAnimation(0, "swing", true));
  Frames(16);  // one second: the arm at (3, 4) turned 45 degrees
  EXPECT_NEAR(player->TrackTime(), 1, 1e-5f);
  // The cosine and sine of 45 degrees, the hand's distance of 1 along the turned arm on both axes.
  const float h = std::sqrt(0.5f);
  EXPECT_NEAR(hand->Position().x, 10 + 3 + h, 1e-4f);
  EXPECT_NEAR(hand->Position().y, 4 + h, 1e-4f);
  // 36 frames in all make 36/16 = 2.25 s, and the duration is 2.
  Frames(20);  // 2.25 s wraps to 0.25
  EXPECT_NEAR(player->TrackTime(), 0.25f, 1e-5f);

  // This is the player's own scale, separate from Time::timeScale: the world keeps running frames
  // while the track stands still.
  player->timeScale = 0;
  Frames(4);
  EXPECT_NEAR(player->TrackTime(), 0.25f, 1e-5f);
}

// Walks one player through its states in order: nothing built, playing, cleared, then rebuilt from
// other data. Later checks depend on the earlier steps.
TEST_F(SkeletonPlayerTest, TrackRulesAndRebuildReplaceTheOldSetUp) {
  Object& face = world.CreateObject("Face");
  auto* player = face.Add<SkeletonAnimation>();
  EXPECT_FALSE(player->SetAnimation(0, "swing", true));  // nothing built yet
  player->SetSkeletonData(Parse(kArm));
  player->Initialize();
  ASSERT_TRUE(player->SetAnimation(0, "swing", true));
  EXPECT_FALSE(player->SetAnimation(1, "still", true));  // one track only
  EXPECT_FALSE(player->SetAnimation(0, "dance", true));
  // The two refused calls above must leave the running animation as it was.
  EXPECT_EQ(player->CurrentAnimation(), "swing");
  Frames(8);
  // After 8 frames, 0.5 s, the arm is halfway to its second key and away from its set-up position,
  // so a ClearState that reset the bones would be noticed below.
  const Vec3 posed = player->Bone("arm")->LocalPosition();
  player->ClearState();
  EXPECT_EQ(player->CurrentAnimation(), "");
  Frames(8);
  EXPECT_EQ(player->Bone("arm")->LocalPosition(), posed);  // cleared: the bones keep their last pose

  // Initialising with another skeleton removes every old bone and starts from its set-up pose.
  Ref<Object> oldHand = &player->Bone("hand")->GetObject();
  player->SetSkeletonData(Parse(R"({"bones": [{"name": "dot", "shape": "Circle", "size": [1, 1],
      "color": [1, 2, 3, 255]}], "animations": {"idle": {"duration": 1, "timelines": []}}})"));
  player->Initialize();
  // No frame is run between Initialize and this check, so the old bones have to be gone as soon as
  // the call returns.
  EXPECT_FALSE(oldHand);
  EXPECT_EQ(face.GetTransform().Find("body"), nullptr);
  EXPECT_EQ(player->Bone("hand"), nullptr);
  ASSERT_NE(player->Bone("dot"), nullptr);
  // A count of 1 shows that "dot" is the sole child left, with no remains of the old tree beside
  // it.
  EXPECT_EQ(face.GetTransform().ChildCount(), 1);
  EXPECT_TRUE(player->SetAnimation(0, "idle", true));
  // Names are looked up in the current skeleton, so "swing" went away with the old data.
  EXPECT_FALSE(player->SetAnimation(0, "swing", true));
}

}  // namespace
}  // namespace eng
