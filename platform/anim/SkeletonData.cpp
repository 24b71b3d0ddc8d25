// Reads skeleton files. Every fault names the file and the field ("face.json: bones[2].parent:
// no earlier bone \"head\""), so a bad edit fails at start-up instead of as a face that is not there.
#include "platform/anim/SkeletonData.h"

#include <nlohmann/json.hpp>

#include "platform/core/JsonFields.h"
#include "platform/core/JsonFile.h"

namespace eng {
namespace {

using nlohmann::json;

// Skeleton JSON becomes bones and animations that refer to each other by index. Load and Parse
// both produce a json document and pass it to Read, which takes the bones first because parents
// and timelines name bones that must already be known. The nested field readers share one error
// string, and the loops in Read stop once it is set. A caller gets either a complete skeleton or
// an empty one with an error. The table here holds the shape names a bone may use.
const std::pair<const char*, SpriteShape> kShapes[] = {
    {"Circle", SpriteShape::Circle},   {"Square", SpriteShape::Square},     {"RoundedBox", SpriteShape::RoundedBox},
    {"Capsule", SpriteShape::Capsule}, {"Triangle", SpriteShape::Triangle}, {"Ring", SpriteShape::Ring},
    {"SoftDot", SpriteShape::SoftDot}};

// A skeleton is drawn a few metres across at most; what it is drawn with stays inside these.
constexpr float kMaxOffset = 10;      // metres, a bone's position or a translate key
constexpr float kMaxScale = 100;      // either sign: a negative scale mirrors
// Ten full turns either way. Rotations are blended as plain numbers, so keys of 0 and 720 spin a
// bone twice.
constexpr double kMaxDegrees = 3600;  // a set-up rotation or a rotate key
constexpr double kMaxDuration = 600;  // seconds
constexpr float kMaxSize = 10;        // metres

// Index("bones", 2) gives "bones[2]", the path that a fault message shows.
std::string Index(const char* list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// Takes exactly four whole numbers and scales them to 0 to 1, so 51 becomes 0.2. The output is
// written only after all four have passed, so a bad colour leaves it as it was.
bool ReadColor(JsonFields& r, const char* field, Color& out) {
  const json* v = r.Find(field);
  if (!v) return false;
  if (!v->is_array() || v->size() != 4) return r.Fail(field, "expected [r, g, b, a] with values from 0 to 255");
  float c[4];
  for (size_t i = 0; i < 4; ++i) {
    const json& n = (*v)[i];
    if (!n.is_number_integer() || n.get<int64_t>() < 0 || n.get<int64_t>() > 255)
      return r.Fail(field, "expected [r, g, b, a] with values from 0 to 255");
    c[i] = n.get<float>() / 255;
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

// Fills one bone, where absent optional fields keep the defaults of BoneData. On a fault the bone
// may be half filled; Read does not add it when this returns false, and drops all data if an error
// was recorded.
bool ReadBone(JsonFields& r, const std::vector<BoneData>& earlier, BoneData& bone) {
  if (!r.NonEmptyString("name", bone.name)) return false;
  // Parents and timelines find bones by name, so a second bone with the same name would be
  // ambiguous.
  for (const BoneData& b : earlier) {
    if (b.name == bone.name) return r.Fail("name", "a bone named \"" + bone.name + "\" comes earlier");
  }
  if (r.Optional("parent")) {
    std::string parent;
    if (!r.NonEmptyString("parent", parent)) return false;
    bone.parent = -1;
    // Only earlier bones are searched, so a parent's index is lower than its child's. That rules
    // out cycles and lets SkeletonAnimation create the objects in one pass.
    for (size_t i = 0; i < earlier.size(); ++i) {
      if (earlier[i].name == parent) bone.parent = static_cast<int>(i);
    }
    if (bone.parent < 0) return r.Fail("parent", "no earlier bone \"" + parent + "\"");
  }
  if (r.Optional("position"))
    r.Vec2("position", bone.setup.position, {-kMaxOffset, -kMaxOffset}, {kMaxOffset, kMaxOffset});
  if (r.Optional("rotation")) r.Number("rotation", bone.setup.rotation, -kMaxDegrees, kMaxDegrees);
  if (r.Optional("scale")) r.Vec2("scale", bone.setup.scale, {-kMaxScale, -kMaxScale}, {kMaxScale, kMaxScale});
  if (r.Optional("shape")) {
    std::string name;
    if (!r.NonEmptyString("shape", name)) return false;
    bool outlined = false;
    if (r.Optional("outlined")) r.Bool("outlined", outlined);
    // An unknown name matches no entry and leaves the shape invalid, which the check after the
    // loop reports.
    for (const auto& [n, s] : kShapes) {
      if (name == n) bone.shape = Sprite::Generated(s, outlined);
    }
    if (!bone.shape) return r.Fail("shape", "unknown shape \"" + name + "\"");
    // Size and colour are read without an Optional test, as a shape needs both. The lower bound
    // keeps a drawn bone from having a zero or negative size.
    r.Vec2("size", bone.size, {0.001f, 0.001f}, {kMaxSize, kMaxSize});
    ReadColor(r, "color", bone.color);
    if (r.Optional("order")) r.Int("order", bone.order, -1000, 1000);
  }
  return r.NoOtherFields();
}

// Checks and appends the keys of one timeline. The property must be set before the call, because
// it decides both the length of a key and the range of its values.
bool ReadKeys(JsonFields& r, const json& keys, const std::string& field, Timeline& tl, float duration) {
  const size_t width = tl.property == Timeline::Property::Rotate ? 2 : 3;
  const char* shape = width == 2 ? "expected [time, degrees]" : "expected [time, x, y]";
  if (!keys.is_array() || keys.empty()) return r.Fail(field, "expected a non-empty array of keys");
  for (size_t i = 0; i < keys.size(); ++i) {
    const json& k = keys[i];
    const std::string at = field + "[" + std::to_string(i) + "]";
    if (!k.is_array() || k.size() != width) return r.Fail(at, shape);
    for (const json& n : k) {
      if (!n.is_number()) return r.Fail(at, shape);
    }
    // Compared as the float it is kept as, like the duration: 1.3 is a key at the end of 1.3 s.
    const double time = k[0].get<double>();
    // The negated form also refuses a NaN, for which every comparison is false.
    if (!(time >= 0 && time <= kMaxDuration && static_cast<float>(time) <= duration))
      return r.Fail(at, "key time outside 0 to the duration");
    // Each property's values in the range its set-up value has.
    const double limit = tl.property == Timeline::Property::Rotate      ? kMaxDegrees
                         : tl.property == Timeline::Property::Translate ? kMaxOffset
                                                                        : kMaxScale;
    for (size_t v = 1; v < width; ++v) {
      const double d = k[v].get<double>();
      if (!(d >= -limit && d <= limit))
        return r.Fail(at, std::string(shape) + " with values from " + JsonFields::Show(-limit) + " to " +
                              JsonFields::Show(limit));
    }
    Timeline::Key key;
    key.time = static_cast<float>(time);
    // A rotate key has one value, kept in x, and y stays 0.
    key.value = {k[1].get<float>(), width == 3 ? k[2].get<float>() : 0.f};
    // Equal times are refused because Sample divides by the difference between neighbours. The
    // test uses the stored floats: 1.0 and 1.00000001 differ in the file but become the same
    // float.
    if (!tl.keys.empty() && key.time <= tl.keys.back().time) return r.Fail(at, "key times must increase");
    tl.keys.push_back(key);
  }
  return true;
}

// Reads the duration before the timelines, since key times are checked against it. One bad
// timeline fails the whole animation.
bool ReadAnimation(JsonFields& r, const std::vector<BoneData>& bones, Animation& anim) {
  if (!r.Positive("duration", anim.duration, kMaxDuration)) return false;
  const json* list = r.Find("timelines");
  if (!list) return false;
  if (!list->is_array()) return r.Fail("timelines", "expected an array");
  for (size_t i = 0; i < list->size(); ++i) {
    const std::string at = Index("timelines", i);
    if (!(*list)[i].is_object()) return r.Fail(at, "expected an object");
    // The nested reader extends the path of the outer one and writes to the same error string, so
    // a fault inside a timeline is seen by Read.
    JsonFields t((*list)[i], r.Inside(at), r.Error());
    Timeline tl;
    std::string bone;
    if (!t.NonEmptyString("bone", bone)) return false;
    tl.bone = -1;
    // The name is resolved to an index once, so playback needs no string comparison.
    for (size_t b = 0; b < bones.size(); ++b) {
      if (bones[b].name == bone) tl.bone = static_cast<int>(b);
    }
    if (tl.bone < 0) return t.Fail("bone", "no bone \"" + bone + "\"");
    std::string property;
    if (!t.NonEmptyString("property", property)) return false;
    if (property == "translate")
      tl.property = Timeline::Property::Translate;
    else if (property == "rotate")
      tl.property = Timeline::Property::Rotate;
    else if (property == "scale")
      tl.property = Timeline::Property::Scale;
    else
      return t.Fail("property", "expected \"translate\", \"rotate\" or \"scale\", found \"" + property + "\"");
    const json* keys = t.Find("keys");
    if (!keys || !ReadKeys(t, *keys, "keys", tl, anim.duration) || !t.NoOtherFields()) return false;
    anim.timelines.push_back(std::move(tl));
  }
  return r.NoOtherFields();
}

}  // namespace

// The pointer leads into the animations vector and holds only while that vector is unchanged and
// alive. SkeletonAnimation keeps a shared pointer to the skeleton for this reason.
const Animation* SkeletonData::FindAnimation(const std::string& name) const {
  for (const Animation& a : animations) {
    if (a.name == name) return &a;
  }
  return nullptr;
}

// The index also fits the poses made by SetupPose and Animation::Apply, which follow the order of
// bones.
int SkeletonData::FindBone(const std::string& name) const {
  for (size_t i = 0; i < bones.size(); ++i) {
    if (bones[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void SkeletonData::SetupPose(std::vector<BonePose>& out) const {
  out.resize(bones.size());
  for (size_t i = 0; i < bones.size(); ++i) out[i] = bones[i].setup;
}

SkeletonData::LoadResult SkeletonData::Load(const std::string& file) {
  json doc;
  // The parser returns its fault as text, empty on success. On a fault, r goes back with that text
  // and an empty skeleton.
  if (LoadResult r; !(r.error = ParseFile(file, doc)).empty()) return r;
  return Read(doc, file + ": ");
}

SkeletonData::LoadResult SkeletonData::Parse(const std::string& text, const std::string& where) {
  // `where` is "name: "; the reader's faults put the line after the name ("name:3: …").
  const std::string name =
      where.size() >= 2 && where.compare(where.size() - 2, 2, ": ") == 0 ? where.substr(0, where.size() - 2) : where;
  json doc;
  if (LoadResult r; !(r.error = ParseText(text, name, doc)).empty()) return r;
  return Read(doc, where);
}

SkeletonData::LoadResult SkeletonData::Read(const json& doc, const std::string& where) {
  LoadResult result;
  if (!doc.is_object()) {
    result.error = where + "expected an object";
    return result;
  }
  JsonFields r(doc, where, result.error);
  SkeletonData& d = result.data;
  const json* bones = r.Find("bones");
  if (bones && (!bones->is_array() || bones->empty())) r.Fail("bones", "expected a non-empty array of bones");
  // The error is tested before bones is read: Find gives null for a missing list, and the fault
  // recorded for it has to end the loop first.
  for (size_t i = 0; r.Ok() && i < bones->size(); ++i) {
    const std::string at = Index("bones", i);
    if (!(*bones)[i].is_object()) {
      r.Fail(at, "expected an object");
      break;
    }
    JsonFields b((*bones)[i], r.Inside(at), result.error);
    BoneData bone;
    // A bone joins the list only once it is complete, so the list passed to ReadBone is exactly
    // the earlier bones.
    if (ReadBone(b, d.bones, bone)) d.bones.push_back(std::move(bone));
  }
  const json* anims = r.Find("animations");
  if (anims && !anims->is_object()) r.Fail("animations", "expected an object of named animations");
  if (anims && anims->is_object()) {
    // This json type keeps object keys sorted, so the animations end up in name order and not in
    // file order.
    for (auto it = anims->begin(); r.Ok() && it != anims->end(); ++it) {
      if (!it->is_object()) {
        r.Fail("animations." + it.key(), "expected an object");
        break;
      }
      JsonFields a(*it, r.Inside("animations." + it.key()), result.error);
      Animation anim;
      anim.name = it.key();
      if (ReadAnimation(a, d.bones, anim)) d.animations.push_back(std::move(anim));
    }
  }
  r.NoOtherFields();
  // Drops whatever was read before the fault, so a partial skeleton cannot be used by mistake.
  if (!result.Ok()) result.data = SkeletonData{};
  return result;
}

}  // namespace eng
