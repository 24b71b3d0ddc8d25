// Prop records and their groups.
#include "match/MapPropBuilder.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "match/ItsRainingCube.h"
#include "match/MapPlatformMovingPro.h"
#include "match/MapPropSlide.h"
#include "match/MapSpecialRotator.h"
#include "match/MapTweener.h"
#include "match/PlatformFloatingPro.h"
#include "match/ShowRope.h"
#include "platform/core/JsonFields.h"
#include "platform/core/Object.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Palette.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenRotation.h"

namespace game {
namespace {

using nlohmann::json;
using Kind = MapProp::Kind;

// Checks prop records and turns each into a group of objects under its map. Read takes the kind
// first, since ReadKind picks the remaining fields by it, and the first fault ends the reading
// with false. Build makes a root at the map's origin, adds the component and pieces of that kind,
// and ends by tying the root to the map's tweener. Floating and rotator groups also wait for the
// tweener's event before they start moving.
constexpr auto kAbsent = eng::JsonFields::Absent::AsNull;
const eng::Vec2 kPointMin{-20, -20}, kPointMax{20, 20};

struct KindName {
  const char* name;
  Kind kind;
};
// A new kind needs a row here, a case in both ReadKind and Build, and its name in Read's error
// text.
constexpr KindName kKinds[] = {{"conveyor", Kind::Conveyor},
                               {"floating", Kind::Floating},
                               {"rotator", Kind::Rotator},
                               {"rope", Kind::Rope},
                               {"rain", Kind::Rain}};

// `needMass`: the rope's piece must swing, so it needs one; the other props move their pieces
// themselves, and a mass would make them fall out of the group.
bool ReadOnePiece(eng::JsonFields& parent, const json& value, const std::string& at, bool needMass, MapPiece& out) {
  if (!value.is_object()) return parent.Fail(at, "expected an object");
  eng::JsonFields fields(value, parent.Inside(at), parent.Error(), kAbsent);
  if (!MapData::ReadPiece(fields, out)) return false;
  // ReadPiece accepts a pin and an optional mass because the map's own pieces may have them, so
  // the limits for props are applied after it.
  if (out.pin >= 0) return fields.Fail("pin", "a prop's pieces move with the prop, not with the screen's edges");
  if (needMass && !out.mass) return fields.Fail("mass", "expected the mass of the hanging piece");
  if (!needMass && out.mass) return fields.Fail("mass", "a moving prop's pieces have no mass");
  return true;
}

bool ReadPieces(eng::JsonFields& p, const char* field, MapProp& prop) {
  const json* list = p.NonEmptyList(field);
  if (!list) return false;
  for (size_t k = 0; k < list->size(); ++k) {
    const std::string at = std::string(field) + "[" + std::to_string(k) + "]";
    // The piece is appended before it is read, so a fault leaves a half-filled one in the list;
    // MapData::Load then drops all the maps.
    if (!ReadOnePiece(p, (*list)[k], at, false, prop.pieces.emplace_back())) return false;
  }
  return true;
}

bool ReadKind(eng::JsonFields& p, MapProp& prop) {
  switch (prop.kind) {
    case Kind::Conveyor:
      return p.Positive("speed", prop.speed, 20) && p.Positive("xMaxPos", prop.xMaxPos, 20) &&
             ReadPieces(p, "platforms", prop);
    case Kind::Floating:
      return ReadPieces(p, "pieces", prop);
    case Kind::Rotator: {
      eng::Vec2 degrees;
      if (!p.Vec2("pos", prop.pos, kPointMin, kPointMax) || !p.Vec2("degrees", degrees, {-3600, -3600}, {3600, 3600}) ||
          !p.Positive("seconds", prop.seconds, 600))
        return false;
      // The pair is the start and end angle, not a point: [0, 360] turns from 0 to 360 degrees.
      prop.fromDegrees = degrees.x;
      prop.toDegrees = degrees.y;
      // An absent field keeps the default, a full turn; one that is present must be a valid
      // boolean.
      if (p.Optional("pingPong") && !p.Bool("pingPong", prop.pingPong)) return false;
      return ReadPieces(p, "pieces", prop);
    }
    case Kind::Rope: {
      if (!p.Vec2("anchor", prop.pos, kPointMin, kPointMax)) return false;
      const json* piece = p.Find("piece");
      // An absent piece arrives as null and fails the object check; the pointer test covers a
      // fault recorded earlier.
      if (!piece || !ReadOnePiece(p, *piece, "piece", true, prop.pieces.emplace_back())) return false;
      // Anchor and piece share the group's space, so their distance is the rope's length: anchor
      // (0, 4) and piece (0, 1) give 3. Near zero, the hinge would sit at the piece's centre and
      // leave nothing to swing.
      const float length = (prop.pieces[0].pos - prop.pos).Length();
      if (length < 0.1f) return p.Fail("piece", "expected the piece at least 0.1 from the anchor (the rope's length)");
      return true;
    }
    case Kind::Rain:
      return p.Number("top", prop.top, 1, 20) && p.Number("spawnRate", prop.spawnRate, 0.05, 60) &&
             p.Int("maxCubes", prop.maxCubes, 1, 200);
  }
  return false;
}

eng::Object& Group(eng::Object& parent, const std::string& name, eng::Vec2 at) {
  eng::Object& o = parent.GetWorld().CreateObject(name, &parent.GetTransform());
  o.GetTransform().SetLocalPosition({at, 0});
  return o;
}

void BuildConveyor(const MapProp& prop, int layer, eng::Object& root) {
  auto* conveyor = root.Add<MapPlatformMovingPro>();
  conveyor->speed = prop.speed;
  conveyor->xMaxPos = prop.xMaxPos;
  for (const MapPiece& piece : prop.pieces)
    conveyor->platformtomove.emplace_back(&MapData::BuildPiece(piece, layer, root));
}

void BuildFloating(const MapProp& prop, int layer, eng::Object& root, MapTweener& map) {
  auto* floating = root.Add<PlatformFloatingPro>();
  for (const MapPiece& piece : prop.pieces) {
    eng::Object& o = MapData::BuildPiece(piece, layer, root);
    // Added switched off, so the piece holds its authored place until the show transition ends and
    // StartFloat runs.
    o.Add<eng::TweenPosition>()->SetEnabled(false);
    floating->objecttofloat.emplace_back(&o);
  }
  map.onDoneTweenShowEvent.Add([floating] { floating->StartFloat(); }, floating);
}

void BuildRotator(const MapProp& prop, int layer, eng::Object& root, MapTweener& map) {
  // The pieces hang below the pivot, so their positions are offsets from it: with the pivot at (0,
  // 3) and a start angle of 0, a piece at (2, 0) stands at (2, 3) in the group. Turning the pivot
  // rather than the root leaves the root free to slide with the map.
  eng::Object& pivot = Group(root, "Pivot", prop.pos);
  auto* tween = pivot.Add<eng::TweenRotation>();
  tween->from = {0, 0, prop.fromDegrees};
  tween->to = {0, 0, prop.toDegrees};
  tween->duration = prop.seconds;
  // A full turn keeps one speed; a swing eases at its ends.
  tween->style = prop.pingPong ? eng::Tween::Style::PingPong : eng::Tween::Style::Loop;
  if (!prop.pingPong) tween->curve = eng::Curve();
  tween->SetEnabled(false);
  // The tween is still off, so the start angle is set by hand; otherwise the arms would slide in
  // at 0 degrees and jump when the turning starts.
  pivot.GetTransform().SetLocalEulerAngles({0, 0, prop.fromDegrees});
  for (const MapPiece& piece : prop.pieces) MapData::BuildPiece(piece, layer, pivot);
  auto* rotator = root.Add<MapSpecialRotator>();
  rotator->rotator = tween;
  map.onDoneTweenShowEvent.Add([rotator] { rotator->StartRotate(); }, rotator);
  map.onStartTweenHideEvent.Add([rotator] { rotator->StopRotate(); }, rotator);
}

void BuildRope(const MapProp& prop, int layer, eng::Object& root) {
  // The rope hangs from a body of its own, so the anchor travels with the group in the
  // transitions rather than staying behind as a point of the world.
  eng::Object& anchor = Group(root, "Anchor", prop.pos);
  // Kinematic, so neither gravity nor the weight of the hanging piece pulls the anchor down.
  auto* anchorBody = anchor.Add<eng::RigidBody2D>(eng::BodyType2D::Kinematic);
  const MapPiece& piece = prop.pieces[0];
  eng::Object& hanging = MapData::BuildPiece(piece, layer, root);
  auto* hinge = hanging.Add<eng::HingeJoint2D>();
  hinge->SetConnectedBody(anchorBody);
  // The hinge's anchor is measured from the piece's own centre: rope anchor (0, 4) less piece (0,
  // 1) gives (0, 3), three metres above it. The plain difference works because the piece is built
  // without rotation or scale.
  hinge->SetAnchor(prop.pos - piece.pos);
  auto* line = hanging.Add<eng::LineRenderer>();
  line->SetColor(eng::Palette::Outline);
  line->sortingLayer = -1;  // behind the piece it holds
  auto* rope = hanging.Add<ShowRope>();
  rope->lineToShow = line;
}

void BuildRain(const MapProp& prop, eng::Object& root, MapTweener& map) {
  eng::Object& top = Group(root, "Top", {0, prop.top});
  auto* rain = root.Add<ItsRainingCube>();
  rain->top = &top;
  rain->cube = MapData::kRainCubeTemplate;
  rain->map = &map;
  rain->spawnRate = prop.spawnRate;
  rain->maxCubes = prop.maxCubes;
  // Comes last, once the template name, the limit and the other settings are in place.
  rain->MakeBlocks();
}

}  // namespace

bool MapPropBuilder::Read(eng::JsonFields& p, MapProp& prop) {
  std::string kind;
  if (!p.NonEmptyString("kind", kind) || !p.NonEmptyString("name", prop.name)) return false;
  bool known = false;
  for (const KindName& k : kKinds) {
    if (kind == k.name) {
      prop.kind = k.kind;
      known = true;
    }
  }
  if (!known)
    return p.Fail("kind",
                  "expected \"conveyor\", \"floating\", \"rotator\", \"rope\" or \"rain\", not \"" + kind + "\"");
  // The check for leftover fields must follow ReadKind, which reads the fields that belong to this
  // kind; a rotator that carries a conveyor's speed is refused.
  return ReadKind(p, prop) && p.NoOtherFields();
}

eng::Object& MapPropBuilder::Build(const MapProp& prop, int groundLayer, MapTweener& map) {
  // At the map's origin, so coordinates in the record count from the same point as those of the
  // map's own pieces.
  eng::Object& root = Group(map.GetObject(), prop.name, {0, 0});
  switch (prop.kind) {
    case Kind::Conveyor:
      BuildConveyor(prop, groundLayer, root);
      break;
    case Kind::Floating:
      BuildFloating(prop, groundLayer, root, map);
      break;
    case Kind::Rotator:
      BuildRotator(prop, groundLayer, root, map);
      break;
    case Kind::Rope:
      BuildRope(prop, groundLayer, root);
      break;
    case Kind::Rain:
      BuildRain(prop, root, map);
      break;
  }
  // Added for every kind, after its objects exist, so the whole group slides in and out with the
  // map.
  root.Add<MapPropSlide>()->Follow(map);
  return root;
}

void MapPropBuilder::RegisterRainCube(int groundLayer) {
  // The layer is captured by value because the template's function runs later, when a block is
  // created, after this call has returned.
  eng::Templates::Register(MapData::kRainCubeTemplate, [groundLayer](eng::Object& root) {
    // A crate of one metre; the rain scales each copy to half of it.
    root.layer = groundLayer;
    auto* sprite = root.Add<eng::SpriteRenderer>(eng::Sprite::Generated(eng::SpriteShape::RoundedBox, true),
                                                 eng::Color(0.78f, 0.55f, 0.30f), eng::Vec2{1, 1});
    sprite->drawMode = eng::SpriteRenderer::DrawMode::Sliced;
    sprite->pixelsPerUnit = 240;
    // The same one-metre square as the sprite, so a block collides where it is drawn.
    root.Add<eng::BoxCollider2D>()->SetSize({1, 1});
    root.Add<eng::RigidBody2D>();
  });
}

}  // namespace game
