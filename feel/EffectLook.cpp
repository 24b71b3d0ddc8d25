// Reads match/effects.json; a bad edit fails at start-up with the file and the field, not as an
// invisible flash or a backdrop that covers the arena.
#include "feel/EffectLook.h"

#include <nlohmann/json.hpp>

#include "platform/core/JsonFile.h"
#include "platform/core/JsonReader.h"
#include "platform/render/Palette.h"

namespace game {
namespace {

using nlohmann::json;

// Turns the effects file into an EffectLook, checking each value's range as it is read. ReadFile
// opens the file and passes a Reader to ReadAll, which walks the sections and hands bursts to
// Burst and backdrop rows to ReadLayer. Colours are written as palette names and resolved through
// PaletteColorByName. Values go straight into the record, so after a fault it may be half filled
// and has to be discarded.
class Reader : public eng::JsonReader<Reader> {
 public:
  using JsonReader::JsonReader;

  // [min, max] with min <= max, both within [lo, hi].
  bool Range(const char* field, eng::Vec2& out, float lo, float hi) {
    // Read into a local first, so out keeps its old value unless the whole pair is good: [3, 1]
    // fails and changes nothing.
    eng::Vec2 v;
    if (!Vec2(field, v, {lo, lo}, {hi, hi})) return false;
    if (v.x > v.y) return Fail(field, "expected [min, max] with min at most max");
    out = v;
    return true;
  }
  bool Colour(const char* field, eng::Color& out) {
    std::string name;
    if (!NonEmptyString(field, name)) return false;
    if (!PaletteColorByName(name, out)) return Fail(field, "unknown palette colour \"" + name + "\"");
    return true;
  }
  void Burst(BurstLook& b, bool coloured) {
    Int("count", b.count, 1, 64);
    Range("speed", b.speed, 0, 100);
    Range("size", b.size, 0.01f, 5);
    Range("seconds", b.seconds, 0.01f, 5);
    Number("spread", b.spread, 0, 360);
    // These two may be left out, and the record's own default then stands.
    if (Optional("gravity")) Number("gravity", b.gravity, -100, 100);
    if (Optional("drag")) Number("drag", b.drag, 0, 50);
    // Bursts read with coloured false take no colours from the file.
    if (!coloured) return;
    const json* list = List("colors", 2);
    if (!list) return;
    // The loop below fills exactly two slots, so a longer list has to stop here.
    if (list->size() != 2) {
      Fail("colors", "expected two palette colour names");
      return;
    }
    eng::Color* out[2] = {&b.first, &b.second};
    for (size_t i = 0; i < 2; ++i) {
      const json& c = (*list)[i];
      if (!c.is_string() || !PaletteColorByName(c.get<std::string>(), *out[i])) {
        Fail("colors", "expected two palette colour names");
        return;
      }
    }
  }
};

void ReadLayer(Reader& l, const eng::Color& haze, BackdropLayer& layer) {
  std::string shape;
  if (l.NonEmptyString("shape", shape)) {
    if (shape == "hills")
      layer.shape = BackdropLayer::Shape::Hills;
    else if (shape == "towers")
      layer.shape = BackdropLayer::Shape::Towers;
    else
      l.Fail("shape", "expected \"hills\" or \"towers\"");
  }
  eng::Color c;
  float mix = 0;
  // Haze fades a row towards the sky's lower colour: 0 keeps its own colour, 0.25 goes a quarter
  // of the way and 1 makes it vanish into the sky.
  if (l.Colour("color", c) && l.Number("haze", mix, 0, 1)) layer.color = eng::Color::Lerp(c, haze, mix);
  l.Number("base", layer.base, -10, 10);
  l.Number("height", layer.height, 0, 10);
  // The backdrop divides by this width, so it must stay above zero. The lower bound also limits
  // the work: at 0.2 a row already takes 21 / 0.2 + 2 = 107 shapes.
  l.Number("width", layer.width, 0.2f, 20);
  l.Int("seed", layer.seed, 0);
  l.NoOtherFields();
}

void ReadAll(Reader& r, EffectLook& e) {
  r.Comment();
  r.Object("muzzleFlash", [&](Reader& b) { b.Burst(e.muzzleFlash, false); });
  r.Object("wallSparks", [&](Reader& b) { b.Burst(e.wallSparks, true); });
  r.Object("fighterSparks", [&](Reader& b) { b.Burst(e.fighterSparks, true); });
  r.Object("landPuff", [&](Reader& b) { b.Burst(e.landPuff, false); });
  r.Object("death", [&](Reader& d) {
    d.Object("chunks", [&](Reader& b) { b.Burst(e.deathChunks, false); });
    d.Object("puff", [&](Reader& b) { b.Burst(e.deathPuff, false); });
    d.Object("flash", [&](Reader& b) { b.Burst(e.deathFlash, true); });
  });
  r.Object("backdrop", [&](Reader& b) {
    b.Colour("top", e.skyTop);
    // Has to be read before the layers, which blend towards it.
    b.Colour("bottom", e.skyBottom);
    // At least one, because the backdrop divides the sky's height by it.
    b.Int("bands", e.skyBands, 1, 64);
    const json* layers = b.List("layers", 0);
    if (!layers) return;
    // Sized first so that each layer can be filled in place by its index. The list runs from back
    // to front, as the backdrop raises the drawing order with each entry.
    e.layers.resize(layers->size());
    b.EachObject<Reader>(*layers, "layers", [&](Reader& l, size_t i) { ReadLayer(l, e.skyBottom, e.layers[i]); });
  });
  r.NoOtherFields();
}

}  // namespace

// Names must match exactly, including case; an unknown one returns false and leaves out untouched.
bool PaletteColorByName(const std::string& name, eng::Color& out) {
  using P = eng::Palette;
  static const struct {
    const char* name;
    eng::Color color;
  } named[] = {{"sky", P::Sky},
               {"skyDeep", P::SkyDeep},
               {"ground", P::Ground},
               {"groundTop", P::GroundTop},
               {"outline", P::Outline},
               {"playerBlue", P::PlayerBlue},
               {"enemyRed", P::EnemyRed},
               {"enemyOrange", P::EnemyOrange},
               {"accentYellow", P::AccentYellow},
               {"healthGreen", P::HealthGreen},
               {"uiPanel", P::UIPanel},
               {"uiPanelLight", P::UIPanelLight},
               {"uiText", P::UIText},
               {"uiTextDim", P::UITextDim}};
  for (const auto& n : named) {
    if (name == n.name) {
      out = n.color;
      return true;
    }
  }
  return false;
}

// Callers must check the returned fault before using out.
std::string EffectLook::ReadFile(const std::string& file, EffectLook& out) {
  return eng::ReadObjectFile<Reader>(file, [&](Reader& r) { ReadAll(r, out); });
}

}  // namespace game
