// Map loading, validation and the map templates.
#include "match/MapData.h"

#include <nlohmann/json.hpp>

#include "feel/EffectLook.h"
#include "fighter/SpawnPoint.h"
#include "match/ArenaBounds.h"
#include "match/MapAmbience.h"
#include "match/MapGround.h"
#include "match/MapPropBuilder.h"
#include "match/MapTweener.h"
#include "platform/core/JsonFields.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/Palette.h"
#include "platform/render/SpriteRenderer.h"
#include "progression/Catalogue.h"

namespace game {
namespace {

using nlohmann::json;

// The map's own names first; any palette colour by its data name too.
bool ColorByName(const std::string& name, eng::Color& out) {
  if (name == "ground")
    out = eng::Palette::Ground;
  else if (name == "platform")
    out = eng::Palette::GroundTop;
  else if (name == "crate")
    out = eng::Color(0.78f, 0.55f, 0.30f);
  else
    return PaletteColorByName(name, out);
  return true;
}

// An absent field reads as null and is reported as the value it lacks ("expected [x, y]"), so Find
// gives nullptr only after an earlier fault, and each read below returns on the first one.
constexpr auto kAbsent = eng::JsonFields::Absent::AsNull;

// Where a map may put things, in world metres around the camera's 17.8 × 10 view. Pieces slide 50 m
// in and out with the map and may reach past the view (walls, long floors); fighters start inside
// it. Box2D is made for bodies of 0.1 m to 10 m: a few tens of metres still collide reliably,
// 1e20 trips its time-of-impact code.
const eng::Vec2 kPieceMin{-20, -20}, kPieceMax{20, 20};
const eng::Vec2 kMinSize{0.01f, 0.01f}, kMaxSize{40, 40};
const eng::Vec2 kSpawnMin{-8.9f, -5}, kSpawnMax{8.9f, 5};
constexpr double kMaxMass = 1e6;

bool ReadMap(eng::JsonFields& m, MapDefinition& def) {
  if (!m.NonEmptyString("name", def.name)) return false;
  const json* pieces = m.NonEmptyList("pieces");
  if (!pieces) return false;
  for (size_t k = 0; k < pieces->size(); ++k) {
    const std::string at = "pieces[" + std::to_string(k) + "]";
    if (!(*pieces)[k].is_object()) return m.Fail(at, "expected an object");
    eng::JsonFields fields((*pieces)[k], m.Inside(at), m.Error(), kAbsent);
    if (!MapData::ReadPiece(fields, def.pieces.emplace_back())) return false;
  }
  if (const json* props = m.Optional("props")) {
    if (!props->is_array()) return m.Fail("props", "expected a list");
    for (size_t k = 0; k < props->size(); ++k) {
      const std::string at = "props[" + std::to_string(k) + "]";
      if (!(*props)[k].is_object()) return m.Fail(at, "expected an object");
      eng::JsonFields fields((*props)[k], m.Inside(at), m.Error(), kAbsent);
      if (!MapPropBuilder::Read(fields, def.props.emplace_back())) return false;
    }
  }
  const json* points = m.Find("spawnPoints");
  if (!points->is_array() || points->size() < 3)
    return m.Fail("spawnPoints", "expected at least three points (one per fighter)");
  for (size_t k = 0; k < points->size(); ++k) {
    if (!m.Vec2Value((*points)[k], "spawnPoints[" + std::to_string(k) + "]", def.spawnPoints.emplace_back(), kSpawnMin,
                     kSpawnMax))
      return false;
  }
  return m.NoOtherFields();
}

}  // namespace

bool MapData::ReadPiece(eng::JsonFields& p, MapPiece& piece) {
  std::string colorName;
  if (!p.NonEmptyString("name", piece.name) || !p.Vec2("pos", piece.pos, kPieceMin, kPieceMax) ||
      !p.Vec2("size", piece.size, kMinSize, kMaxSize) || !p.NonEmptyString("color", colorName))
    return false;
  if (!ColorByName(colorName, piece.color)) return p.Fail("color", "unknown colour \"" + colorName + "\"");
  if (p.Optional("mass")) {
    float mass = 0;
    if (!p.Positive("mass", mass, kMaxMass)) return false;
    piece.mass = mass;
  }
  if (p.Optional("pin")) {
    std::string edge;
    if (!p.NonEmptyString("pin", edge)) return false;
    static const char* const kEdges[] = {"left", "right", "top", "bottom"};
    for (int i = 0; i < 4; ++i)
      if (edge == kEdges[i]) piece.pin = i;
    if (piece.pin < 0) return p.Fail("pin", "expected \"left\", \"right\", \"top\" or \"bottom\"");
  }
  return p.NoOtherFields();
}

MapLoadResult MapData::Load(const std::string& path) {
  MapLoadResult r;
  json doc;
  if (r.error = eng::ParseFile(path, doc); !r.Ok()) return r;
  if (!doc.is_object()) {
    r.error = path + ": expected an object";
    return r;
  }
  eng::JsonFields file(doc, path + ": ", r.error, kAbsent);
  file.Comment();
  if (file.Optional("layers")) {
    const json* l = file.Find("layers");
    if (!l->is_object()) {
      file.Fail("layers", "expected an object");
      return r;
    }
    eng::JsonFields layers(*l, file.Inside("layers"), r.error, eng::JsonFields::Absent::Missing);
    layers.Int("ground", r.data.groundLayer, 0, 31);
    if (layers.Optional("bounds")) layers.Int("bounds", r.data.bounds.layer, 0, 31);
    layers.NoOtherFields();
    if (r.Ok() && r.data.bounds.layer == r.data.groundLayer)
      layers.Fail("bounds", "expected a layer of its own, not the ground's");
    if (!r.Ok()) return r;
  }
  if (!ArenaBounds::Read(file, "bounds", r.data.bounds) ||
      !MapAmbience::Read(file, "backgrounds", r.data.backgrounds) ||
      !MapAmbience::Read(file, "foregrounds", r.data.foregrounds))
    return r;
  const json* maps = file.Find("maps");
  if (!r.Ok()) return r;
  if (!maps->is_array() || maps->size() < 2) {
    file.Fail("maps", "expected a list of at least two maps (the rotation never repeats a map)");
    return r;
  }
  for (size_t i = 0; i < maps->size(); ++i) {
    const std::string at = "maps[" + std::to_string(i) + "]";
    if (!(*maps)[i].is_object()) {
      file.Fail(at, "expected an object");
      break;
    }
    eng::JsonFields fields((*maps)[i], file.Inside(at), r.error, kAbsent);
    if (!ReadMap(fields, r.data.maps.emplace_back())) break;
    // A map's name is its template's name, so a second map of that name would replace the first.
    for (size_t j = 0; j + 1 < r.data.maps.size(); ++j) {
      if (r.data.maps[j].name == r.data.maps.back().name) {
        fields.Fail("name", "\"" + r.data.maps.back().name + "\" is also the name of maps[" + std::to_string(j) + "]");
        break;
      }
    }
    if (!r.Ok()) break;
  }
  file.NoOtherFields();
  // A faulty file yields no maps at all, never the ones before the fault.
  if (!r.Ok()) r.data.maps.clear();
  return r;
}

const MapData& MapData::Shared() {
  static const MapData data = [] {
    MapLoadResult r = Load(Catalogue::AssetDir() + "/maps/maps.json");
    if (!r.Ok()) eng::Log::Error(r.error);
    return r.data;
  }();
  return data;
}

eng::Object& MapData::BuildPiece(const MapPiece& piece, int groundLayer, eng::Object& parent) {
  eng::Object& o = parent.GetWorld().CreateObject(piece.name, &parent.GetTransform());
  o.layer = groundLayer;
  o.GetTransform().SetLocalPosition({piece.pos.x, piece.pos.y, 0});
  auto* sprite =
      o.Add<eng::SpriteRenderer>(eng::Sprite::Generated(eng::SpriteShape::RoundedBox, true), piece.color, piece.size);
  sprite->sortingLayer = 0;
  // Sliced, so the outline and corners keep one width however long the piece is.
  sprite->drawMode = eng::SpriteRenderer::DrawMode::Sliced;
  sprite->pixelsPerUnit = 240;
  auto* box = o.Add<eng::BoxCollider2D>();
  box->SetSize(piece.size);
  if (piece.mass) {
    auto* body = o.Add<eng::RigidBody2D>();
    body->SetMass(*piece.mass);
    body->SetLinearDrag(0.2f);
    body->SetAngularDrag(0.2f);
  }
  // Placed on its edge at creation, before the transition records where the piece belongs.
  if (piece.pin >= 0) o.Add<MapGround>()->direction = piece.pin;
  return o;
}

void MapData::Build(const MapDefinition& def, int groundLayer, eng::Object& root) {
  eng::World& world = root.GetWorld();
  for (const MapPiece& piece : def.pieces) BuildPiece(piece, groundLayer, root);
  for (size_t i = 0; i < def.spawnPoints.size(); ++i) {
    eng::Object& sp = world.CreateObject("SpawnPoint" + std::to_string(i), &root.GetTransform());
    sp.GetTransform().SetLocalPosition({def.spawnPoints[i].x, def.spawnPoints[i].y, 0});
    sp.Add<SpawnPoint>();
  }
  auto* tweener = root.Add<MapTweener>();
  // Props after the tweener: their groups have no collider of their own, so the transition's
  // set-up leaves them to their own motion and MapPropSlide carries each one with the map.
  for (const MapProp& prop : def.props) MapPropBuilder::Build(prop, groundLayer, *tweener);
}

void MapData::RegisterTemplates() {
  const MapData& data = Shared();
  MapPropBuilder::RegisterRainCube(data.groundLayer);
  for (const MapDefinition& def : data.maps) {
    const int layer = data.groundLayer;
    eng::Templates::Register(def.name, [def, layer](eng::Object& root) { Build(def, layer, root); });
  }
}

}  // namespace game
