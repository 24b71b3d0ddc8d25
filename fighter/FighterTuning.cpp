// Reads fighter/tuning.json and refuses faulty data with an error naming the file and the field, so
// a bad edit fails at start-up instead of as fighters whose health shrinks with every level.
#include "fighter/FighterTuning.h"

#include <nlohmann/json.hpp>

#include "platform/core/JsonFile.h"
#include "platform/core/JsonReader.h"

namespace game {
namespace {

using nlohmann::json;

class Reader : public eng::JsonReader<Reader> {
 public:
  using JsonReader::JsonReader;

  // A factor applied once per level, up to 79 times over (levels 1 to 80) and then multiplied with
  // the others on one hit: kept near 1 so a grown health or damage stays a finite float.
  bool Growth(const char* field, float& out) { return Number(field, out, 0.8, 1.25); }
  bool Seconds(const char* field, float& out) { return Number(field, out, 0, 30); }
};

void ReadAll(Reader& r, FighterTuning& t) {
  // A note for whoever edits the file; the game does not read it.
  r.Comment();
  r.Object("levels", [&](Reader& l) {
    l.Growth("healthGrowth", t.healthGrowthPerLevel);
    l.Growth("damageGrowth", t.damageGrowthPerLevel);
    l.Growth("levelGapDamage", t.levelGapDamageFactor);
    l.Int("computerHealthCap", t.computerHealthCap, 1, 1000);
  });
  // A critical hit never softens.
  r.Object("damage", [&](Reader& d) {
    d.Number("criticalMultiplier", t.criticalMultiplier, 1, 10);
    d.Positive("knockbackDamageCap", t.knockbackDamageCap, 1e6);
    d.Positive("sizeDamageCap", t.sizeDamageCap, 1e6);
  });
  r.Object("protection", [&](Reader& p) {
    p.Seconds("reviveSeconds", t.reviveProtectionSeconds);
    p.Seconds("blockSeconds", t.blockProtectionSeconds);
  });
  r.Object("iceStorm", [&](Reader& i) {
    i.Number("damage", t.iceStormDamage, 0, 1e6);
    i.Number("slow", t.iceStormSlow, 0, 1);
    i.Seconds("seconds", t.iceStormSeconds);
  });
  // Shares of the maximum health; a heal never lifts health past it.
  r.Object("medic", [&](Reader& m) {
    m.Number("baseShare", t.medicBaseShare, 0, 1);
    m.Number("sharePerLevel", t.medicSharePerLevel, 0, 1);
  });
  r.NoOtherFields();
}

}  // namespace

std::string FighterTuning::ReadFile(const std::string& file, FighterTuning& out) {
  return eng::ReadObjectFile<Reader>(file, [&](Reader& r) { ReadAll(r, out); });
}

}  // namespace game
