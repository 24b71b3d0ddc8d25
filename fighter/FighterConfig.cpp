// Reads fighter.json and refuses faulty data with an error naming the file and the field, so a
// bad edit fails at start-up instead of as a fighter that sinks through the floor.
#include "fighter/FighterConfig.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/anim/SkeletonData.h"
#include "platform/core/JsonFile.h"
#include "platform/core/JsonReader.h"
#include "progression/Catalogue.h"

namespace game {
namespace {

using nlohmann::json;

// Curve keys: times in seconds or metres, values that scale the leg spring's forces (the shipped
// ones stay within 0..3), and tangents; the bound keeps the curves' overshoot, and so the forces
// they scale, within what the fixed step integrates.
constexpr double kCurveLimit = 100;
constexpr double kCurveMinStep = 1e-3;

// The shared field readers plus the fighter file's own kinds of value, and nested objects and
// arrays read with a reader of their own that refuses unknown fields.
class Reader : public eng::JsonReader<Reader> {
 public:
  using JsonFields::Number;
  using JsonFields::Positive;
  using JsonReader::JsonReader;

  // Reads that state only a floor still get a ceiling, so no number reaches the physics unbounded;
  // every read below states both.
  static constexpr double kCeiling = 1e6;
  bool Number(const char* field, float& out, double min) { return Number(field, out, min, kCeiling); }
  bool Positive(const char* field, float& out) { return Positive(field, out, kCeiling); }

  bool Vec2List(const char* field, std::vector<eng::Vec2>& out, eng::Vec2 min, eng::Vec2 max) {
    const json* v = NonEmptyList(field);
    if (!v) return false;
    out.clear();
    for (size_t i = 0; i < v->size(); ++i) {
      eng::Vec2 p;
      if (!Vec2Value((*v)[i], std::string(field) + "[" + std::to_string(i) + "]", p, min, max)) return false;
      out.push_back(p);
    }
    return true;
  }
  // A list of layer numbers, or {"allBut": [layers]}.
  bool Mask(const char* field, uint32_t& out) {
    const json* v = Find(field);
    if (!v) return false;
    const json* layers = v;
    bool invert = false;
    if (v->is_object()) {
      if (v->size() != 1 || !v->contains("allBut"))
        return Fail(field, "expected a list of layers or {\"allBut\": [layers]}");
      layers = &(*v)["allBut"];
      invert = true;
    }
    if (!layers->is_array()) return Fail(field, "expected a list of layers or {\"allBut\": [layers]}");
    uint32_t bits = 0;
    for (const json& l : *layers) {
      if (!l.is_number_integer() || l.get<int64_t>() < 0 || l.get<int64_t>() > 31)
        return Fail(field, "expected layers from 0 to 31");
      bits |= 1u << l.get<int>();
    }
    out = invert ? ~bits : bits;
    return true;
  }
  // Keys as [time, value] (straight segments between keys) or [time, value, inTangent, outTangent].
  bool CurveKeys(const char* field, eng::Curve& out) {
    const json* v = Find(field);
    if (!v) return false;
    if (!v->is_array() || v->empty()) return Fail(field, "expected a non-empty array of keys");
    std::vector<eng::Curve::Key> keys;
    std::vector<bool> explicitTangents;
    for (size_t i = 0; i < v->size(); ++i) {
      const json& k = (*v)[i];
      const std::string at = std::string(field) + "[" + std::to_string(i) + "]";
      // Every number of a key inside one range, so the slopes worked out below stay finite too.
      if (!k.is_array() || (k.size() != 2 && k.size() != 4) || !std::all_of(k.begin(), k.end(), [](const json& n) {
            return n.is_number() && std::fabs(n.get<double>()) <= kCurveLimit;
          }))
        return Fail(at, "expected [time, value] or [time, value, inTangent, outTangent] with numbers from " +
                            Show(-kCurveLimit) + " to " + Show(kCurveLimit));
      eng::Curve::Key key{k[0].get<float>(), k[1].get<float>()};
      if (k.size() == 4) {
        key.inTangent = k[2].get<float>();
        key.outTangent = k[3].get<float>();
      }
      if (!keys.empty() && !(key.time - keys.back().time >= kCurveMinStep))
        return Fail(at, "key times must increase by at least " + Show(kCurveMinStep));
      keys.push_back(key);
      explicitTangents.push_back(k.size() == 4);
    }
    for (size_t i = 0; i < keys.size(); ++i) {
      if (explicitTangents[i]) continue;
      auto slope = [&](size_t a, size_t b) { return (keys[b].value - keys[a].value) / (keys[b].time - keys[a].time); };
      keys[i].inTangent = i > 0 ? slope(i - 1, i) : 0.f;
      keys[i].outTangent = i + 1 < keys.size() ? slope(i, i + 1) : 0.f;
    }
    out = eng::Curve(std::move(keys));
    return true;
  }
  bool Color(const char* field, eng::Color& out) {
    const json* v = Find(field);
    if (!v) return false;
    if (!v->is_array() || v->size() != 4 || !std::all_of(v->begin(), v->end(), [](const json& n) {
          return n.is_number_integer() && n.get<int64_t>() >= 0 && n.get<int64_t>() <= 255;
        }))
      return Fail(field, "expected [r, g, b, a] with values from 0 to 255");
    out = {(*v)[0].get<float>() / 255, (*v)[1].get<float>() / 255, (*v)[2].get<float>() / 255,
           (*v)[3].get<float>() / 255};
    return true;
  }
  bool Shape(const char* field, eng::Sprite& out) {
    std::string name;
    if (!NonEmptyString(field, name)) return false;
    static const std::pair<const char*, eng::SpriteShape> kShapes[] = {
        {"Circle", eng::SpriteShape::Circle},         {"Square", eng::SpriteShape::Square},
        {"RoundedBox", eng::SpriteShape::RoundedBox}, {"Capsule", eng::SpriteShape::Capsule},
        {"Triangle", eng::SpriteShape::Triangle},     {"Ring", eng::SpriteShape::Ring}};
    for (const auto& [n, s] : kShapes) {
      if (name == n) {
        out = eng::Sprite::Generated(s, true);
        return true;
      }
    }
    return Fail(field, "unknown shape \"" + name + "\"");
  }
  // A skeleton file (under the asset folder unless absolute) that has the animations the skin handler plays.
  bool Face(const char* field, std::shared_ptr<const eng::SkeletonData>& out) {
    std::string path;
    if (!NonEmptyString(field, path)) return false;
    const std::string full = path.front() == '/' ? path : Catalogue::AssetDir() + "/" + path;
    eng::SkeletonData::LoadResult r = eng::SkeletonData::Load(full);
    if (!r.Ok()) return Fail(field, r.error);
    for (const char* name : {"idle", "win"}) {
      if (!r.data.FindAnimation(name)) return Fail(field, path + " has no \"" + std::string(name) + "\" animation");
    }
    out = std::make_shared<const eng::SkeletonData>(std::move(r.data));
    return true;
  }
  template <class Read>
  bool Array(const char* field, size_t minCount, Read read) {
    const json* v = Find(field);
    if (!v) return false;
    if (!v->is_array() || v->size() < minCount)
      return Fail(field, "expected an array of at least " + std::to_string(minCount) + " entries");
    return EachObject<Reader>(*v, field, [&](Reader& entry, size_t i) {
      read(entry, i);
      entry.NoOtherFields();
    });
  }
};

// The ranges of the fighter's numbers. Lengths are in metres around a body of about 1 m: the
// arena is 17.8 m wide and Box2D is made for moving objects from 0.1 m to 10 m. Forces, drags and
// springs are integrated explicitly with the fixed step; their tops keep that integration stable.
const eng::Vec2 kNear{-10, -10}, kFar{10, 10};  // child nodes, leg casts
const eng::Vec2 kMinBody{0.01f, 0.01f}, kMaxBody{10, 10};
const eng::Vec2 kScreenMin{-640, -360}, kScreenMax{640, 360};  // UI reference pixels
constexpr double kMaxLength = 10;
constexpr double kMaxMass = 1e6;
constexpr double kMaxForce = 1e6;
constexpr double kMaxDrag = 1000;
constexpr double kMaxSeconds = 60;
constexpr double kMaxHealth = 1e6;
constexpr double kMaxSpeedFactor = 10;

void ReadAll(Reader& r, FighterConfig& c) {
  r.Object("body", [&](Reader& b) {
    b.Int("layer", c.layer, 0, 31);
    b.Positive("scale", c.scale, 10);
    b.Vec2("size", c.bodySize, kMinBody, kMaxBody);
    b.Number("edgeRadius", c.bodyEdgeRadius, 0, 5);
    b.Positive("mass", c.mass, kMaxMass);
  });
  r.Object("hub", [&](Reader& h) {
    h.Number("sinceGroundedMultiplierWhenWallGrab", c.sinceGroundedMultiplierWhenWallGrab, 0, 1);
    h.Int("jumps", c.jumps, 0, 100);
    h.Mask("groundMask", c.groundMask);
    h.Vec2("targetToShoot", c.targetToShoot, {-100, -100}, {100, 100});
    h.Positive("tweenDuration", c.tweenDuration, kMaxSeconds);
  });
  r.Object("movement", [&](Reader& m) {
    m.Number("force", c.force, 0, kMaxForce);
    m.Number("airControl", c.airControl, 0, 1);
    // Taken off the velocity as a share per step: past this the share would pass the whole.
    m.Number("extraDrag", c.extraDrag, 0, kMaxDrag);
    m.Number("extraAngularDrag", c.extraAngularDrag, 0, kMaxDrag);
    m.Number("wallGrabDrag", c.wallGrabDrag, 0, kMaxDrag);
    m.Bool("editorMove", c.editorMove);
  });
  r.Object("jump", [&](Reader& j) {
    j.Number("upForce", c.upForce, 0, kMaxForce);
    j.Number("sideForce", c.sideForce, 0, 100);
  });
  r.Object("gravity", [&](Reader& g) {
    g.Number("gravityForce", c.gravityForce, 0, 1000);
    // The time since grounded is raised to this power.
    g.Positive("exponent", c.exponent, 4);
  });
  r.Object("legs", [&](Reader& l) {
    l.Mask("mask", c.legMask);
    l.Number("force", c.legForce, 0, 1e4);
    // Applied as force × step against the fall speed: past 1 / 0.02 s the step would overshoot.
    l.Number("drag", c.legDrag, 0, 50);
    l.Vec2List("castPositions", c.legCastPositions, kNear, kFar);
    l.CurveKeys("animationCurve", c.animationCurve);
    l.CurveKeys("wobbleCurve", c.wobbleCurve);
    l.CurveKeys("forceCurve", c.forceCurve);
  });
  r.Object("steps", [&](Reader& l) {
    l.Number("footSpread", c.footSpread, 0, kMaxLength);
    l.Number("legNodeHeight", c.legNodeHeight, 0, kMaxLength);
    l.Positive("footDepth", c.footDepth, kMaxLength);
    l.Positive("stepSpeed", c.stepSpeed, 100);
    l.Number("prediction", c.stepPrediction, 0, kMaxLength);
    l.CurveKeys("upCurve", c.stepUpCurve);
    l.CurveKeys("forwardCurve", c.stepForwardCurve);
    l.Positive("upperLength", c.upperLeg, kMaxLength);
    l.Positive("lowerLength", c.lowerLeg, kMaxLength);
    l.Vec2("kneePole", c.kneePole, eng::Vec2{-10, -10}, eng::Vec2{10, 10});
    l.Int("segmentCount", c.legSegments, 2, 64);
  });
  r.Object("collision", [&](Reader& col) {
    col.Mask("mask", c.collisionMask);
    col.Mask("slideMask", c.collisionSlideMask);
    col.Number("bounceTreshold", c.bounceTreshold, 0, 1000);
  });
  r.Object("wobble", [&](Reader& w) {
    // The follower steps 0.03 s at a time: drag × 0.03 stays below 1 and spring × multiplier × 0.03²
    // below 4, where the step would start to amplify.
    w.Number("drag", c.wobbleDrag, 0, 30);
    w.Number("spring", c.wobbleSpring, 0, 2000);
    w.Number("multiplier", c.wobbleMultiplier, 0, 2);
    w.Number("prediction", c.wobblePrediction, 0, 1);
  });
  r.Object("lean", [&](Reader& l) {
    // The spring steps 0.02 s at a time: torque / mass × 0.02² stays well below 4 for a mass of 100.
    l.Number("torque", c.leanTorque, 0, 100000);
    // Below 50 per second, so one step never more than stops the spin.
    l.Number("drag", c.leanDrag, 0, 50);
    l.Number("perSpeed", c.leanPerSpeed, 0, 100);
    l.Number("max", c.leanMax, 0, 80);
  });
  r.Object("holding", [&](Reader& h) {
    h.Number("force", c.holdingForce, 0, kMaxForce);
    h.Number("drag", c.holdingDrag, 0, kMaxDrag);
  });
  r.Object("bounds", [&](Reader& b) { b.Number("warningPercentage", c.warningPercentage, 0, 0.49); });
  r.Object("nodes", [&](Reader& n) {
    n.Vec2("hand", c.handPos, kNear, kFar);
    n.Vec2("offHand", c.offHandPos, kNear, kFar);
    n.Vec2("head", c.headPos, kNear, kFar);
    n.Vec2("healthBar", c.healthBarPos, kNear, kFar);
  });
  r.Object("healthBarRoom", [&](Reader& h) {
    h.Number("below", c.healthBarBelow, -10, 0);
    h.Number("top", c.healthBarTop, -10, 10);
    eng::Vec2 across{c.stageLabelBox.x, c.stageLabelBox.y};
    h.Vec2("stageLabelAcross", across, kNear, kFar);
    h.Number("stageLabelBottom", c.stageLabelBox.z, -10, 10);
    c.stageLabelBox = {across.x, across.y, c.stageLabelBox.z};
    eng::Vec2 pauseAcross{c.pauseButtonBox.x, c.pauseButtonBox.y};
    h.Vec2("pauseButtonAcross", pauseAcross, kNear, kFar);
    h.Number("pauseButtonBottom", c.pauseButtonBox.z, -10, 10);
    c.pauseButtonBox = {pauseAcross.x, pauseAcross.y, c.pauseButtonBox.z};
    h.Number("sideMargin", c.healthBarSideMargin, 0, 2);
    h.Positive("step", c.healthBarStep, 2);
  });
  r.Object("look", [&](Reader& l) {
    l.Positive("limbWidth", c.limbWidth, kMaxLength);
    l.Number("outlineWidth", c.outlineWidth, 0, kMaxLength);
    l.Positive("headRadius", c.headRadius, kMaxLength);
    l.Number("hipDrop", c.hipDrop, 0, kMaxLength);
    l.Number("neckRise", c.neckRise, 0, kMaxLength);
    l.Int("sortingLayer", c.sortingLayer, -1000, 1000);
  });
  r.Object("arms", [&](Reader& a) {
    a.Vec2("shoulder", c.shoulder);
    a.Vec2("rest", c.armRest);
    a.Positive("upperLength", c.upperArm);
    a.Positive("lowerLength", c.lowerArm);
    a.Int("segmentCount", c.armSegments, 2, 64);
    a.Vec2("offHandGrip", c.offHandGrip);
    a.Number("offHandReach", c.offHandReach, 0.5f, 1);
    a.Vec2("elbowPole", c.elbowPole);
  });
  // The AI draws a skin different from its last one, which needs two to choose from.
  r.Array("skins", 2, [&](Reader& s, size_t i) {
    CharacterSkin skin;
    skin.skinId = static_cast<int>(i);
    s.NonEmptyString("skinName", skin.skinName);
    s.Bool("defaultSkin", skin.defaultSkin);
    s.Bool("useColor", skin.useColor);
    s.Color("skinColor", skin.skinColor);
    s.Positive("health", skin.health, kMaxHealth);
    s.Number("speed", skin.speed, 0, kMaxSpeedFactor);
    s.Shape("headShape", skin.skinSprite);
    s.Face("face", skin.faceAnim);
    c.skins.push_back(std::move(skin));
  });
  r.Object("controls", [&](Reader& ctl) {
    ctl.Number("buttonAlpha", c.buttonAlpha, 0, 1);
    // On the 1280×720 reference screen.
    auto button = [&](const char* name, FighterConfig::Button& out) {
      ctl.Object(name, [&](Reader& b) {
        b.Vec2("position", out.position, kScreenMin, kScreenMax);
        b.Positive("size", out.size, 720);
      });
    };
    button("left", c.left);
    button("right", c.right);
    button("jump", c.jump);
    button("attack", c.attack);
    button("offHand", c.offHand);
  });
  r.NoOtherFields();
}

}  // namespace

std::string FighterConfig::ReadFile(const std::string& file, FighterConfig& out) {
  return eng::ReadObjectFile<Reader>(file, [&](Reader& r) { ReadAll(r, out); });
}

}  // namespace game
