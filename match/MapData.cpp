// Map loading, validation and the map templates.
#include "match/MapData.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "match/MapTweener.h"
#include "match/SpawnPoint.h"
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

struct Reader {
  std::string file;
  std::string error;
  bool Fail(const std::string& field, const std::string& what) {
    if (error.empty()) error = file + ": " + field + ": " + what;
    return false;
  }
  bool Vec(const json& j, const std::string& field, eng::Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
      return Fail(field, "expected [x, y]");
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
  }
  bool Str(const json& obj, const char* key, const std::string& field, std::string& out) {
    if (!obj.contains(key) || !obj[key].is_string() || obj[key].get<std::string>().empty())
      return Fail(field + "." + key, "expected a non-empty string");
    out = obj[key].get<std::string>();
    return true;
  }
};

bool ColorByName(const std::string& name, eng::Color& out) {
  if (name == "ground") out = eng::Palette::Ground;
  else if (name == "platform") out = eng::Palette::GroundTop;
  else if (name == "crate") out = eng::Color(0.78f, 0.55f, 0.30f);
  else return false;
  return true;
}

}  // namespace

MapLoadResult MapData::Load(const std::string& path) {
  MapLoadResult r;
  Reader rd{path, {}};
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
  if (doc.contains("layers")) {
    const json& l = doc["layers"];
    if (!l.is_object() || !l.contains("ground") || !l["ground"].is_number_integer() || l["ground"].get<int>() < 0 ||
        l["ground"].get<int>() > 31) {
      r.error = path + ": layers.ground: expected an integer layer 0..31";
      return r;
    }
    r.data.groundLayer = l["ground"].get<int>();
  }
  if (!doc.contains("maps") || !doc["maps"].is_array() || doc["maps"].size() < 2) {
    r.error = path + ": maps: expected a list of at least two maps (the rotation never repeats a map)";
    return r;
  }
  for (size_t i = 0; i < doc["maps"].size(); ++i) {
    const json& m = doc["maps"][i];
    const std::string at = "maps[" + std::to_string(i) + "]";
    MapDefinition def;
    if (!m.is_object()) {
      r.error = path + ": " + at + ": expected an object";
      return r;
    }
    if (!rd.Str(m, "name", at, def.name)) break;
    if (!m.contains("pieces") || !m["pieces"].is_array() || m["pieces"].empty()) {
      rd.Fail(at + ".pieces", "expected a non-empty list");
      break;
    }
    for (size_t k = 0; k < m["pieces"].size() && rd.error.empty(); ++k) {
      const json& p = m["pieces"][k];
      const std::string pat = at + ".pieces[" + std::to_string(k) + "]";
      MapPiece piece;
      std::string colorName;
      if (!p.is_object()) { rd.Fail(pat, "expected an object"); break; }
      if (!rd.Str(p, "name", pat, piece.name) || !rd.Vec(p.value("pos", json()), pat + ".pos", piece.pos) ||
          !rd.Vec(p.value("size", json()), pat + ".size", piece.size) || !rd.Str(p, "color", pat, colorName))
        break;
      if (piece.size.x <= 0 || piece.size.y <= 0) { rd.Fail(pat + ".size", "must be positive"); break; }
      if (!ColorByName(colorName, piece.color)) { rd.Fail(pat + ".color", "unknown colour \"" + colorName + "\""); break; }
      if (p.contains("mass")) {
        if (!p["mass"].is_number() || p["mass"].get<float>() <= 0) { rd.Fail(pat + ".mass", "expected a positive number"); break; }
        piece.mass = p["mass"].get<float>();
      }
      def.pieces.push_back(piece);
    }
    if (!rd.error.empty()) break;
    if (!m.contains("spawnPoints") || !m["spawnPoints"].is_array() || m["spawnPoints"].size() < 3) {
      rd.Fail(at + ".spawnPoints", "expected at least three points (one per fighter)");
      break;
    }
    for (size_t k = 0; k < m["spawnPoints"].size(); ++k) {
      eng::Vec2 sp;
      if (!rd.Vec(m["spawnPoints"][k], at + ".spawnPoints[" + std::to_string(k) + "]", sp)) break;
      def.spawnPoints.push_back(sp);
    }
    if (!rd.error.empty()) break;
    r.data.maps.push_back(std::move(def));
  }
  if (!rd.error.empty()) {
    r.error = rd.error;
    r.data.maps.clear();
  }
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
    auto* sprite = o.Add<eng::SpriteRenderer>(eng::Sprite::Generated(eng::SpriteShape::RoundedBox, true), piece.color,
                                              piece.size);
    sprite->sortingLayer = 0;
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
