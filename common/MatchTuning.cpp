// Reads match/tuning.json and refuses faulty data with an error naming the file and the field, so a
// bad edit fails at start-up instead of as a match with no rounds or a clock that runs backwards.
#include "common/MatchTuning.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "common/AssetDir.h"
#include "platform/core/JsonFields.h"
#include "platform/core/Log.h"

namespace game {
namespace {

using nlohmann::json;

enum class Values { NonNegative, WholeFromOne };

class Reader : public eng::JsonFields {
 public:
  using JsonFields::JsonFields;

  bool AtLeast(const char* field, float& out, float min, bool inclusive = true) {
    float f;
    if (!Number(field, f)) return false;
    if (inclusive ? f < min : f <= min) {
      std::string bound = std::to_string(static_cast<int>(min));
      return Fail(field, inclusive ? "expected a number of " + bound + " or more" : "expected a number above " + bound);
    }
    out = f;
    return true;
  }
  bool Fraction(const char* field, float& out) {
    if (!AtLeast(field, out, 0, false)) return false;
    if (out > 1) return Fail(field, "expected a number above 0 and at most 1");
    return true;
  }
  // A nested object read with its own reader, which refuses fields it did not ask for.
  template <typename Read>
  bool Object(const char* field, Read read) {
    const json* v = Find(field);
    if (!v) return false;
    if (!v->is_object()) return Fail(field, "expected an object");
    Reader sub(*v, Inside(field), Error());
    read(sub);
    sub.NoOtherFields();
    return Ok();
  }
  bool Steps(const char* field, StepTable& out, Values kind) {
    return Object(field, [&](Reader& t) {
      const json* rows = t.Find("upTo");
      if (!rows) return;
      if (!rows->is_array() || rows->empty()) {
        t.Fail("upTo", "expected a non-empty list of [level, value]");
        return;
      }
      StepTable table;
      for (size_t i = 0; i < rows->size(); ++i) {
        const json& row = (*rows)[i];
        const std::string at = "upTo[" + std::to_string(i) + "]";
        if (!row.is_array() || row.size() != 2 || !row[0].is_number_integer() || !row[1].is_number()) {
          t.Fail(at, "expected [level, value] with a whole level");
          return;
        }
        const int bound = row[0].get<int>();
        if (!table.upTo.empty() && bound <= table.upTo.back().first) {
          t.Fail(at, "levels must rise from row to row");
          return;
        }
        const float value = row[1].get<float>();
        if (!Fits(t, at, value, kind)) return;
        table.upTo.emplace_back(bound, value);
      }
      if (t.Number("above", table.above) && Fits(t, "above", table.above, kind)) out = std::move(table);
    });
  }

 private:
  static bool Fits(Reader& t, const std::string& field, float value, Values kind) {
    if (kind == Values::WholeFromOne && (value < 1 || value != std::floor(value)))
      return t.Fail(field, "expected a whole number of 1 or more");
    if (value < 0) return t.Fail(field, "expected a number of 0 or more");
    return true;
  }
};

void ReadAll(Reader& r, MatchTuning& c) {
  r.Optional("comment");
  r.Steps("totalRound", c.totalRound, Values::WholeFromOne);
  r.Steps("aiDamageMultiplier", c.aiDamageMultiplier, Values::NonNegative);
  r.Steps("aiTargetDistance", c.aiTargetDistance, Values::NonNegative);
  // The saved off-hands and the card draws know computer fighters 1 and 2 only.
  r.Object("roster", [&](Reader& n) { n.Int("maxPlayers", c.maxPlayers, 2, 3); });
  r.Object("mapTransition", [&](Reader& n) { n.AtLeast("timeUnit", c.mapTimeUnit, 0); });
  r.Object("countdown", [&](Reader& n) {
    n.AtLeast("stepSeconds", c.countdownStep, 0);
    n.AtLeast("aiStartDelay", c.aiStartDelay, 0);
  });
  r.AtLeast("tauntSeconds", c.tauntSeconds, 0);
  r.AtLeast("pathScanInterval", c.pathScanInterval, 0, false);
  r.Object("clock", [&](Reader& k) {
    k.AtLeast("baseTimeScale", c.baseTimeScale, 0, false);
    // The clock only ever slows the game by its factors: a factor above 1 would be ignored.
    k.Fraction("slowMotionScale", c.slowMotionScale);
    k.AtLeast("slowMotionSeconds", c.slowMotionSeconds, 0);
    k.AtLeast("hitStopSeconds", c.hitStopSeconds, 0);
  });
  r.Object("cameraShake", [&](Reader& k) {
    k.AtLeast("seconds", c.cameraShakeSeconds, 0, false);
    k.AtLeast("magnitude", c.cameraShakeMagnitude, 0);
  });
  r.Object("damageNumbers", [&](Reader& k) {
    k.AtLeast("spread", c.damageNumberSpread, 0);
    k.AtLeast("rise", c.damageNumberRise, 0);
    k.AtLeast("seconds", c.damageNumberSeconds, 0, false);
  });
  r.NoOtherFields();
}

}  // namespace

float StepTable::At(int level) const {
  for (const auto& [bound, value] : upTo) {
    if (level <= bound) return value;
  }
  return above;
}

MatchTuning::LoadResult MatchTuning::Load(const std::string& file) {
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
  if (!result.Ok()) result.tuning = MatchTuning{};
  return result;
}

std::string MatchTuning::DefaultPath() { return AssetDir() + "/match/tuning.json"; }

const MatchTuning& MatchTuning::Shared() {
  static const MatchTuning shared = [] {
    LoadResult r = Load(DefaultPath());
    if (!r.Ok()) eng::Log::Error("MatchTuning: " + r.error);
    return std::move(r.tuning);
  }();
  return shared;
}

}  // namespace game
