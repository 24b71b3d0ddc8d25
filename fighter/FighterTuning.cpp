// Reads fighter/tuning.json and refuses faulty data with an error naming the file and the field, so
// a bad edit fails at start-up instead of as fighters whose health shrinks with every level.
#include "fighter/FighterTuning.h"

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/core/JsonFields.h"
#include "platform/core/Log.h"
#include "progression/Catalogue.h"

namespace game {
namespace {

using nlohmann::json;

class Reader : public eng::JsonFields {
 public:
  using JsonFields::JsonFields;

  bool Positive(const char* field, float& out) { return Checked(field, out, 0, false, "expected a number above 0"); }
  bool NonNegative(const char* field, float& out) {
    return Checked(field, out, 0, true, "expected a number of 0 or more");
  }
  bool AtLeastOne(const char* field, float& out) {
    return Checked(field, out, 1, true, "expected a number of 1 or more");
  }
  bool Fraction(const char* field, float& out) {
    if (!Checked(field, out, 0, true, "expected a number from 0 to 1")) return false;
    return out <= 1 || Fail(field, "expected a number from 0 to 1");
  }
  // A nested object read with its own reader, which refuses fields it did not ask for.
  bool Object(const char* field, const std::function<void(Reader&)>& read) {
    const json* v = Find(field);
    if (!v) return false;
    if (!v->is_object()) return Fail(field, "expected an object");
    Reader sub(*v, Inside(field), Error());
    read(sub);
    sub.NoOtherFields();
    return Ok();
  }

 private:
  bool Checked(const char* field, float& out, float min, bool inclusive, const char* problem) {
    float f;
    if (!Number(field, f)) return false;
    if (inclusive ? f < min : f <= min) return Fail(field, problem);
    out = f;
    return true;
  }
};

void ReadAll(Reader& r, FighterTuning& t) {
  r.Optional("comment");
  r.Object("levels", [&](Reader& l) {
    l.Positive("healthGrowth", t.healthGrowthPerLevel);
    l.Positive("damageGrowth", t.damageGrowthPerLevel);
    l.Positive("levelGapDamage", t.levelGapDamageFactor);
  });
  r.Object("damage", [&](Reader& d) { d.AtLeastOne("criticalMultiplier", t.criticalMultiplier); });
  r.Object("protection", [&](Reader& p) {
    p.NonNegative("reviveSeconds", t.reviveProtectionSeconds);
    p.NonNegative("blockSeconds", t.blockProtectionSeconds);
  });
  r.Object("iceStorm", [&](Reader& i) {
    i.NonNegative("damage", t.iceStormDamage);
    i.Fraction("slow", t.iceStormSlow);
    i.NonNegative("seconds", t.iceStormSeconds);
  });
  r.Object("medic", [&](Reader& m) {
    m.Fraction("baseShare", t.medicBaseShare);
    m.NonNegative("sharePerLevel", t.medicSharePerLevel);
  });
  r.NoOtherFields();
}

}  // namespace

FighterTuning::LoadResult FighterTuning::Load(const std::string& file) {
  LoadResult result;
  std::ifstream in(file, std::ios::binary);
  json doc;
  if (!in) {
    result.error = file + ": cannot be opened";
  } else {
    try {
      doc = json::parse(in);
      if (!doc.is_object()) result.error = file + ": expected an object";
    } catch (const json::parse_error& e) {
      result.error = file + ": malformed JSON (" + e.what() + ")";
    }
  }
  if (result.Ok()) {
    Reader r(doc, file + ": ", result.error);
    ReadAll(r, result.tuning);
  }
  if (!result.Ok()) result.tuning = FighterTuning{};
  return result;
}

std::string FighterTuning::DefaultPath() { return Catalogue::AssetDir() + "/fighter/tuning.json"; }

const FighterTuning& FighterTuning::Shared() {
  static const FighterTuning shared = [] {
    LoadResult r = Load(DefaultPath());
    if (!r.Ok()) eng::Log::Error("FighterTuning: " + r.error);
    return r.tuning;
  }();
  return shared;
}

}  // namespace game
