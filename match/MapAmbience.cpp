// Ambient effects.
#include "match/MapAmbience.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "feel/EffectLook.h"
#include "match/MapController.h"
#include "platform/core/JsonFields.h"
#include "platform/core/Object.h"
#include "platform/core/Rng.h"
#include "platform/core/World.h"
#include "platform/math/MathUtil.h"
#include "platform/render/ParticleEffect.h"

namespace game {
namespace {

using nlohmann::json;
constexpr auto kAbsent = eng::JsonFields::Absent::AsNull;
// Particles are born anywhere in this circle around the origin, which covers the 17.8 x 10 view.
constexpr float kCoverRadius = 11;

// The colours are written straight into the row, so the first may already be set when the second
// turns out to be unknown. The false result makes the callers give up the whole list.
bool ReadColors(eng::JsonFields& r, AmbientRow& row) {
  const json* list = r.Find("colors");
  if (!list) return false;
  eng::Color* out[2] = {&row.first, &row.second};
  if (!list->is_array() || list->size() != 2) return r.Fail("colors", "expected two palette colour names");
  for (size_t i = 0; i < 2; ++i) {
    const json& c = (*list)[i];
    if (!c.is_string() || !PaletteColorByName(c.get<std::string>(), *out[i]))
      return r.Fail("colors", "expected two palette colour names");
  }
  return true;
}

// The chain stops at the first faulty field, so that field is the one reported. The check for
// unknown fields comes last, once each known one has been asked for.
bool ReadRow(eng::JsonFields& r, AmbientRow& row) {
  return r.Positive("rate", row.rate, 200) && r.Vec2("lifetime", row.lifetime, {0.1f, 0.1f}, {30, 30}) &&
         r.Vec2("size", row.size, {0.01f, 0.01f}, {10, 10}) && r.Vec2("drift", row.drift, {-20, -20}, {20, 20}) &&
         r.Number("spread", row.spread, 0, 360) && ReadColors(r, row) && r.Number("alpha", row.alpha, 0, 1) &&
         r.NoOtherFields();
}

bool ReadEffect(eng::JsonFields& e, AmbientEffect& effect) {
  if (!e.NonEmptyString("name", effect.name)) return false;
  const json* rows = e.NonEmptyList("rows");
  if (!rows) return false;
  // Each row becomes a particle effect of its own, so this bounds what one ambient effect can
  // cost.
  if (rows->size() > 4) return e.Fail("rows", "expected at most four rows");
  for (size_t k = 0; k < rows->size(); ++k) {
    // The index goes into the error path, so a fault in the second row is reported under rows[1]
    // of its effect.
    const std::string at = "rows[" + std::to_string(k) + "]";
    if (!(*rows)[k].is_object()) return e.Fail(at, "expected an object");
    eng::JsonFields fields((*rows)[k], e.Inside(at), e.Error(), kAbsent);
    // The row is appended before it is read, so after a failure the effect holds a half-filled
    // last row and must not be used.
    if (!ReadRow(fields, effect.rows.emplace_back())) return false;
  }
  return e.NoOtherFields();
}

// Turns one authored row into an endless emitter. Drift gives both speed and direction: its length
// is the speed, and the object is rotated so that its up axis points along it. A drift of (1, 0)
// gives -90 degrees, which turns up to the right.
void Configure(eng::ParticleEffect& fx, const AmbientRow& row, int sortingLayer, int order) {
  fx.random = &MapAmbience::Random();
  fx.sortingLayer = sortingLayer;
  fx.orderInLayer = order;
  fx.looping = true;
  fx.duration = 1;
  fx.playOnEnable = true;
  fx.rateOverTime = row.rate;
  fx.startLifetime = {row.lifetime.x, row.lifetime.y};
  // A drift of (3, 4) has length 5, so particles start at speeds from 3.5 to 6.5.
  const float speed = row.drift.Length();
  fx.startSpeed = {speed * 0.7f, speed * 1.3f};
  fx.startSize = {row.size.x, row.size.y};
  fx.startColor = {row.first, row.second};
  fx.shape = eng::ParticleEffect::EmitShape::Circle;
  fx.radius = kCoverRadius;
  // Without drift there is no direction to spread around, so the full circle is used and the
  // rotation below is skipped.
  fx.spreadDegrees = speed > 0 ? row.spread : 360;
  // Start and end are equal, so opacity stays constant through a particle's life; the size curve
  // alone brings it in and out.
  fx.colorOverLifeStart = fx.colorOverLifeEnd = eng::Color::White().WithAlpha(row.alpha);
  // Grown from nothing and shrunk away again, so no particle pops in or out of the view.
  fx.sizeOverLife = eng::Curve({{0, 0, 0, 0}, {0.2f, 1, 0, 0}, {0.8f, 1, 0, 0}, {1, 0, 0, 0}});
  // Rate times the longest lifetime is the most that can be alive in steady flow, and 8 are spare.
  // A rate of 2.5 with lifetimes up to 3 s gives 7.5, rounded up to 8, so 16 in all.
  fx.maxParticles = static_cast<int>(std::ceil(row.rate * row.lifetime.y)) + 8;
  // Particles fly along the effect's up axis: turn it onto the drift.
  if (speed > 0) fx.GetTransform().SetLocalEulerAngles({0, 0, std::atan2(-row.drift.x, row.drift.y) * eng::kRad2Deg});
}

// Returns one reference per effect, in data order, to the effect on its root object. ReadEffect
// refuses an empty row list, so an effect read from the file always has that first row.
std::vector<eng::Ref<eng::ParticleEffect>> Make(eng::World& world, const std::vector<AmbientEffect>& effects,
                                                const char* group, int sortingLayer) {
  std::vector<eng::Ref<eng::ParticleEffect>> out;
  eng::Object& parent = world.CreateObject(group);
  for (const AmbientEffect& effect : effects) {
    eng::Object& root = world.CreateObject(effect.name, &parent.GetTransform());
    // Switched off before any particle effect is added, because playOnEnable would otherwise start
    // it at once.
    root.SetActive(false);
    for (size_t k = 0; k < effect.rows.size(); ++k) {
      // The first row on the effect's own object, which the rotation plays; the others below it
      // start with it when it is switched on.
      eng::Object& holder =
          k == 0 ? root : world.CreateObject(effect.name + "Row" + std::to_string(k), &root.GetTransform());
      auto* fx = holder.Add<eng::ParticleEffect>();
      // The row index is also the drawing order within the layer, so the order of rows in the data
      // matters.
      Configure(*fx, effect.rows[k], sortingLayer, static_cast<int>(k));
      if (k == 0) out.emplace_back(fx);
    }
  }
  return out;
}

}  // namespace

// Effects are appended to what the list already holds. A missing field is no fault by itself, but
// an error recorded earlier in the file still makes the result false. After a failure the list may
// end in an incomplete effect.
bool MapAmbience::Read(eng::JsonFields& file, const char* field, std::vector<AmbientEffect>& out) {
  const json* list = file.Optional(field);
  if (!list) return file.Ok();
  // The rotation never shows the same effect twice running, so one alone would never change.
  if (!list->is_array() || list->size() < 2) return file.Fail(field, "expected a list of at least two effects");
  for (size_t k = 0; k < list->size(); ++k) {
    const std::string at = std::string(field) + "[" + std::to_string(k) + "]";
    if (!(*list)[k].is_object()) return file.Fail(at, "expected an object");
    eng::JsonFields fields((*list)[k], file.Inside(at), file.Error(), kAbsent);
    if (!ReadEffect(fields, out.emplace_back())) return false;
  }
  return true;
}

// Replaces both of the controller's lists. A field left out of the data gives an empty list here,
// so the controller must cope with having no effects to play.
void MapAmbience::Build(eng::World& world, const MapData& data, MapController& controller) {
  controller.backgroundPar = Make(world, data.backgrounds, "Backgrounds", kBackgroundLayer);
  controller.frontPar = Make(world, data.foregrounds, "Foregrounds", kForegroundLayer);
}

// One generator shared by all ambient effects and separate from the global one the falling blocks
// draw from, so particles never shift the gameplay's random sequence. The seed is fixed, so each
// run starts with the same numbers.
eng::Rng& MapAmbience::Random() {
  static eng::Rng rng(0x5eed5ca1e);
  return rng;
}

}  // namespace game
