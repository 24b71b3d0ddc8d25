// Reads match/tuning.json and refuses faulty data with an error naming the file and the field, so a
// bad edit fails at start-up instead of as a match with no rounds or a clock that runs backwards.
#include "common/MatchTuning.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/core/JsonFile.h"
#include "platform/core/JsonReader.h"

namespace game {
namespace {

using nlohmann::json;

// What a step table's values may be: a count of rounds (a match level's rounds index the saved
// round level, 1..100), or a factor or distance with its upper bound.
struct Values {
  bool whole;
  double min, max;
};
constexpr Values kRounds{true, 1, 100};
constexpr Values kDamageFactor{false, 0, 10};
constexpr Values kAimOffset{false, 0, 20};  // metres
constexpr int kMaxLevel = 1000000;          // a row's level bound; match levels are read up to 1000
constexpr double kMaxWait = 30;             // seconds of any authored wait

class Reader : public eng::JsonReader<Reader> {
 public:
  using JsonReader::JsonReader;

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
        // Read as unsigned when it is, so 2^64 - 1 is not taken for -1.
        const int64_t level = row[0].is_number_unsigned() && row[0].get<uint64_t>() > kMaxLevel ? int64_t{kMaxLevel} + 1
                                                                                                : row[0].get<int64_t>();
        if (level < 1 || level > kMaxLevel) {
          t.Fail(at, "expected a level from 1 to " + std::to_string(kMaxLevel));
          return;
        }
        const int bound = static_cast<int>(level);
        if (!table.upTo.empty() && bound <= table.upTo.back().first) {
          t.Fail(at, "levels must rise from row to row");
          return;
        }
        float value = 0;
        if (!Fits(t, at, row[1].get<double>(), kind, value)) return;
        table.upTo.emplace_back(bound, value);
      }
      const json* above = t.Find("above");
      if (above && !above->is_number()) t.Fail("above", "expected a number");
      if (above && t.Ok() && Fits(t, "above", above->get<double>(), kind, table.above)) out = std::move(table);
    });
  }

 private:
  static bool Fits(Reader& t, const std::string& field, double value, Values kind, float& out) {
    const std::string range = JsonFields::Show(kind.min) + " to " + JsonFields::Show(kind.max);
    if (!(value >= kind.min && value <= kind.max) || (kind.whole && value != std::floor(value)))
      return t.Fail(field, kind.whole ? "expected a whole number from " + range : "expected a number from " + range);
    out = static_cast<float>(value);
    return true;
  }
};

void ReadAll(Reader& r, MatchTuning& c) {
  // A note for whoever edits the file; the game does not read it.
  r.Comment();
  r.Steps("totalRound", c.totalRound, kRounds);
  r.Steps("aiDamageMultiplier", c.aiDamageMultiplier, kDamageFactor);
  r.Steps("aiTargetDistance", c.aiTargetDistance, kAimOffset);
  // A slower target loses the offset in step with its speed, over the settle time: a target that
  // stays still is aimed at its body.
  r.Object("aiAim", [&](Reader& a) {
    a.Number("fullOffsetSpeed", c.aiAimFullOffsetSpeed, 0, 100);
    a.Number("settleSeconds", c.aiAimSettleSeconds, 0, kMaxWait);
  });
  // The saved off-hands and the card draws know computer fighters 1 and 2 only.
  r.Object("roster", [&](Reader& n) { n.Int("maxPlayers", c.maxPlayers, 2, 3); });
  r.Object("mapTransition", [&](Reader& n) { n.Number("timeUnit", c.mapTimeUnit, 0, 10); });
  r.Object("countdown", [&](Reader& n) {
    n.Number("stepSeconds", c.countdownStep, 0, 10);
    n.Number("aiStartDelay", c.aiStartDelay, 0, kMaxWait);
    n.Number("offHandGrace", c.offHandGrace, 0, kMaxWait);
  });
  r.Number("tauntSeconds", c.tauntSeconds, 0, kMaxWait);
  // A rescan costs a whole path search: never every step.
  r.Number("pathScanInterval", c.pathScanInterval, 0.02, 10);
  r.Object("clock", [&](Reader& k) {
    // Game time per engine second: past 2 the fixed steps of one frame pile up.
    k.Positive("baseTimeScale", c.baseTimeScale, 2);
    // The clock only ever slows the game by its factors: a factor above 1 would be ignored.
    k.Positive("slowMotionScale", c.slowMotionScale, 1);
    k.Number("slowMotionSeconds", c.slowMotionSeconds, 0, 10);
    k.Number("hitStopSeconds", c.hitStopSeconds, 0, 2);
  });
  // A nudge is a small fraction of the 10-unit-high view; numbers move within the 1280 × 720 layout.
  r.Object("cameraShake", [&](Reader& k) {
    k.Positive("seconds", c.cameraShakeSeconds, 5);
    k.Number("magnitude", c.cameraShakeMagnitude, 0, 2);
  });
  r.Object("damageNumbers", [&](Reader& k) {
    k.Number("spread", c.damageNumberSpread, 0, 640);
    k.Number("rise", c.damageNumberRise, 0, 720);
    k.Positive("seconds", c.damageNumberSeconds, 10);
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

std::string MatchTuning::ReadFile(const std::string& file, MatchTuning& out) {
  return eng::ReadObjectFile<Reader>(file, [&](Reader& r) { ReadAll(r, out); });
}

}  // namespace game
