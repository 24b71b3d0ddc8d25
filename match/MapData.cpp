// Map loading, validation and the map templates.
#include "match/MapData.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "fighter/SpawnPoint.h"
#include "match/MapTweener.h"
#include "platform/core/JsonFields.h"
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

bool ColorByName(const std::string& name, eng::Color& out) {
  if (name == "ground")
    out = eng::Palette::Ground;
  else if (name == "platform")
    out = eng::Palette::GroundTop;
  else if (name == "crate")
    out = eng::Color(0.78f, 0.55f, 0.30f);
  else
    return false;
  return true;
}

// An absent field reads as null and is reported as the value it lacks ("expected [x, y]"), so Find
// gives nullptr only after an earlier fault, and each read below returns on the first one.
constexpr auto kAbsent = eng::JsonFields::Absent::AsNull;

bool ReadPiece(eng::JsonFields& p, MapPiece& piece) {
  std::string colorName;
  if (!p.NonEmptyString("name", piece.name) || !p.Vec2("pos", piece.pos) || !p.Vec2("size", piece.size) ||
      !p.NonEmptyString("color", colorName))
    return false;
  if (piece.size.x <= 0 || piece.size.y <= 0) return p.Fail("size", "must be positive");
  if (!ColorByName(colorName, piece.color)) return p.Fail("color", "unknown colour \"" + colorName + "\"");
  if (const json* mass = p.Optional("mass")) {
    if (!mass->is_number() || mass->get<float>() <= 0) return p.Fail("mass", "expected a positive number");
    piece.mass = mass->get<float>();
  }
  return true;
}

bool ReadMap(eng::JsonFields& m, MapDefinition& def) {
  if (!m.NonEmptyString("name", def.name)) return false;
  const json* pieces = m.Find("pieces");
  if (!pieces->is_array() || pieces->empty()) return m.Fail("pieces", "expected a non-empty list");
  for (size_t k = 0; k < pieces->size(); ++k) {
    const std::string at = "pieces[" + std::to_string(k) + "]";
    if (!(*pieces)[k].is_object()) return m.Fail(at, "expected an object");
    eng::JsonFields fields((*pieces)[k], m.Inside(at), m.Error(), kAbsent);
    if (!ReadPiece(fields, def.pieces.emplace_back())) return false;
  }
  const json* points = m.Find("spawnPoints");
  if (!points->is_array() || points->size() < 3)
    return m.Fail("spawnPoints", "expected at least three points (one per fighter)");
  for (size_t k = 0; k < points->size(); ++k) {
    if (!m.Vec2Value((*points)[k], "spawnPoints[" + std::to_string(k) + "]", def.spawnPoints.emplace_back()))
      return false;
  }
  return true;
}

}  // namespace

MapLoadResult MapData::Load(const std::string& path) {
  MapLoadResult r;
  std::ifstream f(path);
  if (!f) {
    r.error = path + ": cannot be read";
    return r;
  }
  json doc = json::parse(f, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    r.error = path + ": not valid JSON";
    return r;
  }
  eng::JsonFields file(doc, path + ": ", r.error, kAbsent);
  if (const json* l = file.Optional("layers")) {
    if (!l->is_object() || !l->contains("ground") || !(*l)["ground"].is_number_integer() ||
        (*l)["ground"].get<int>() < 0 || (*l)["ground"].get<int>() > 31) {
      file.Fail("layers.ground", "expected an integer layer 0..31");
      return r;
    }
    r.data.groundLayer = (*l)["ground"].get<int>();
  }
  const json* maps = file.Find("maps");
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
  }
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

void MapData::Build(const MapDefinition& def, int groundLayer, eng::Object& root) {
  eng::World& world = root.GetWorld();
  for (const MapPiece& piece : def.pieces) {
    eng::Object& o = world.CreateObject(piece.name, &root.GetTransform());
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
  }
  for (size_t i = 0; i < def.spawnPoints.size(); ++i) {
    eng::Object& sp = world.CreateObject("SpawnPoint" + std::to_string(i), &root.GetTransform());
    sp.GetTransform().SetLocalPosition({def.spawnPoints[i].x, def.spawnPoints[i].y, 0});
    sp.Add<SpawnPoint>();
  }
  root.Add<MapTweener>();
}

void MapData::RegisterTemplates() {
  const MapData& data = Shared();
  for (const MapDefinition& def : data.maps) {
    const int layer = data.groundLayer;
    eng::Templates::Register(def.name, [def, layer](eng::Object& root) { Build(def, layer, root); });
  }
}

}  // namespace game
