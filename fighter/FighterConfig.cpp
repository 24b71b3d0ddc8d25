// Reads fighter.json and refuses faulty data with an error naming the file and the field, so a
// bad edit fails at start-up instead of as a fighter that sinks through the floor.
#include "fighter/FighterConfig.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/anim/SkeletonData.h"
#include "platform/core/JsonFields.h"
#include "progression/Catalogue.h"

namespace game {
namespace {

using nlohmann::json;

// The shared field readers plus the fighter file's own kinds of value, and nested objects and
// arrays read with a reader of their own that refuses unknown fields.
class Reader : public eng::JsonFields {
 public:
  using JsonFields::JsonFields;

  bool Number(const char* field, float& out, float min = -1e30f, float max = 1e30f) {
    float f;
    if (!JsonFields::Number(field, f)) return false;
    if (f < min || f > max) return Fail(field, "expected a number from " + Fmt(min) + " to " + Fmt(max));
    out = f;
    return true;
  }
  bool Positive(const char* field, float& out) {
    if (!Number(field, out)) return false;
    if (out <= 0) return Fail(field, "expected a number above 0");
    return true;
  }
  bool Vec2List(const char* field, std::vector<eng::Vec2>& out) {
    const json* v = Find(field);
    if (!v) return false;
    if (!v->is_array() || v->empty()) return Fail(field, "expected a non-empty array of [x, y]");
    out.clear();
    for (size_t i = 0; i < v->size(); ++i) {
      eng::Vec2 p;
      if (!Vec2Value((*v)[i], std::string(field) + "[" + std::to_string(i) + "]", p)) return false;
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
      if (!k.is_array() || (k.size() != 2 && k.size() != 4) ||
          !std::all_of(k.begin(), k.end(), [](const json& n) { return n.is_number(); }))
        return Fail(at, "expected [time, value] or [time, value, inTangent, outTangent]");
      eng::Curve::Key key{k[0].get<float>(), k[1].get<float>()};
      if (k.size() == 4) {
        key.inTangent = k[2].get<float>();
        key.outTangent = k[3].get<float>();
      }
      if (!keys.empty() && key.time <= keys.back().time) return Fail(at, "key times must increase");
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
  // A nested object, read with its own reader.
  bool Object(const char* field, const std::function<void(Reader&)>& read) {
    const json* v = Find(field);
    if (!v) return false;
    if (!v->is_object()) return Fail(field, "expected an object");
    Reader sub(*v, Inside(field), Error());
    read(sub);
    sub.NoOtherFields();
    return Ok();
  }
  bool Array(const char* field, size_t minCount, const std::function<void(Reader&, size_t)>& read) {
    const json* v = Find(field);
    if (!v) return false;
    if (!v->is_array() || v->size() < minCount)
      return Fail(field, "expected an array of at least " + std::to_string(minCount) + " entries");
    for (size_t i = 0; i < v->size() && Ok(); ++i) {
      if (!(*v)[i].is_object()) return Fail(std::string(field) + "[" + std::to_string(i) + "]", "expected an object");
      Reader sub((*v)[i], Inside(std::string(field) + "[" + std::to_string(i) + "]"), Error());
      read(sub, i);
      sub.NoOtherFields();
    }
    return Ok();
  }

 private:
  static std::string Fmt(float f) {
    std::string s = std::to_string(f);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
};

void ReadAll(Reader& r, FighterConfig& c) {
  r.Object("body", [&](Reader& b) {
    b.Int("layer", c.layer, 0, 31);
    b.Positive("scale", c.scale);
    if (b.Vec2("size", c.bodySize) && (c.bodySize.x <= 0 || c.bodySize.y <= 0))
      b.Fail("size", "expected sizes above 0");
    b.Number("edgeRadius", c.bodyEdgeRadius, 0);
    b.Positive("mass", c.mass);
  });
  r.Object("hub", [&](Reader& h) {
    h.Number("sinceGroundedMultiplierWhenWallGrab", c.sinceGroundedMultiplierWhenWallGrab, 0, 1);
    h.Int("jumps", c.jumps, 0, 100);
    h.Mask("groundMask", c.groundMask);
    h.Vec2("targetToShoot", c.targetToShoot);
    h.Positive("tweenDuration", c.tweenDuration);
  });
  r.Object("movement", [&](Reader& m) {
    m.Number("force", c.force, 0);
    m.Number("airControl", c.airControl, 0, 1);
    m.Number("extraDrag", c.extraDrag, 0);
    m.Number("extraAngularDrag", c.extraAngularDrag, 0);
    m.Number("wallGrabDrag", c.wallGrabDrag, 0);
    m.Bool("editorMove", c.editorMove);
  });
  r.Object("jump", [&](Reader& j) {
    j.Number("upForce", c.upForce, 0);
    j.Number("sideForce", c.sideForce, 0);
  });
  r.Object("gravity", [&](Reader& g) {
    g.Number("gravityForce", c.gravityForce, 0);
    g.Positive("exponent", c.exponent);
  });
  r.Object("legs", [&](Reader& l) {
    l.Mask("mask", c.legMask);
    l.Number("force", c.legForce, 0);
    l.Number("drag", c.legDrag, 0);
    l.Vec2List("castPositions", c.legCastPositions);
    l.CurveKeys("animationCurve", c.animationCurve);
    l.CurveKeys("wobbleCurve", c.wobbleCurve);
    l.CurveKeys("forceCurve", c.forceCurve);
  });
  r.Object("steps", [&](Reader& l) {
    l.Number("footSpread", c.footSpread, 0);
    l.Number("legNodeHeight", c.legNodeHeight, 0);
    l.Positive("footDepth", c.footDepth);
    l.Positive("stepSpeed", c.stepSpeed);
    l.Number("prediction", c.stepPrediction, 0);
    l.CurveKeys("upCurve", c.stepUpCurve);
    l.CurveKeys("forwardCurve", c.stepForwardCurve);
    l.Positive("upperLength", c.upperLeg);
    l.Positive("lowerLength", c.lowerLeg);
    l.Vec2("kneePole", c.kneePole);
    l.Int("segmentCount", c.legSegments, 2, 64);
  });
  r.Object("collision", [&](Reader& col) {
    col.Mask("mask", c.collisionMask);
    col.Number("bounceTreshold", c.bounceTreshold, 0);
  });
  r.Object("wobble", [&](Reader& w) {
    w.Number("drag", c.wobbleDrag, 0);
    w.Number("spring", c.wobbleSpring, 0);
    w.Number("multiplier", c.wobbleMultiplier, 0);
    w.Number("prediction", c.wobblePrediction, 0);
  });
  r.Object("holding", [&](Reader& h) {
    h.Number("force", c.holdingForce, 0);
    h.Number("drag", c.holdingDrag, 0);
  });
  r.Object("bounds", [&](Reader& b) { b.Number("warningPercentage", c.warningPercentage, 0, 0.49f); });
  r.Object("nodes", [&](Reader& n) {
    n.Vec2("hand", c.handPos);
    n.Vec2("offHand", c.offHandPos);
    n.Vec2("head", c.headPos);
    n.Vec2("healthBar", c.healthBarPos);
  });
  r.Object("look", [&](Reader& l) {
    l.Positive("limbWidth", c.limbWidth);
    l.Number("outlineWidth", c.outlineWidth, 0);
    l.Positive("headRadius", c.headRadius);
    l.Number("hipDrop", c.hipDrop, 0);
    l.Number("neckRise", c.neckRise, 0);
    l.Int("sortingLayer", c.sortingLayer, -1000, 1000);
  });
  r.Object("arms", [&](Reader& a) {
    a.Vec2("shoulder", c.shoulder);
    a.Vec2("rest", c.armRest);
    a.Positive("upperLength", c.upperArm);
    a.Positive("lowerLength", c.lowerArm);
    a.Int("segmentCount", c.armSegments, 2, 64);
    a.Vec2("offHandGrip", c.offHandGrip);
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
    s.Positive("health", skin.health);
    s.Number("speed", skin.speed, 0);
    s.Shape("headShape", skin.skinSprite);
    s.Face("face", skin.faceAnim);
    c.skins.push_back(std::move(skin));
  });
  r.Object("controls", [&](Reader& ctl) {
    ctl.Number("buttonAlpha", c.buttonAlpha, 0, 1);
    auto button = [&](const char* name, FighterConfig::Button& out) {
      ctl.Object(name, [&](Reader& b) {
        b.Vec2("position", out.position);
        b.Positive("size", out.size);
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

FighterConfig::LoadResult FighterConfig::Load(const std::string& file) {
  LoadResult result;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    result.error = file + ": cannot be opened";
    return result;
  }
  json doc;
  try {
    doc = json::parse(in);
  } catch (const json::parse_error& e) {
    result.error = file + ": malformed JSON (" + e.what() + ")";
    return result;
  }
  if (!doc.is_object()) {
    result.error = file + ": expected an object";
    return result;
  }
  Reader r(doc, file + ": ", result.error);
  ReadAll(r, result.config);
  if (!result.Ok()) result.config = FighterConfig{};
  return result;
}

std::string FighterConfig::DefaultPath() { return Catalogue::AssetDir() + "/fighter/fighter.json"; }

}  // namespace game
