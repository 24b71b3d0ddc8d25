// Reads menus/tuning.json and refuses faulty data with an error naming the file and the field.
#include "menus/MenuTuning.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/JsonFields.h"
#include "platform/core/JsonFile.h"

namespace game {
namespace {

using nlohmann::json;

bool Seconds(eng::JsonFields& r, const char* field, float& out) {
  float v;
  if (!r.Number(field, v)) return false;
  if (!std::isfinite(v) || v < 0 || v > 60) return r.Fail(field, "expected a number of seconds from 0 to 60");
  out = v;
  return true;
}

void ReadAll(eng::JsonFields& r, MenuTuning& t) {
  r.Comment();
  r.Nested("logo", [&](eng::JsonFields& l) {
    Seconds(l, "timeIn", t.logoTimeIn);
    Seconds(l, "timeOut", t.logoTimeOut);
  });
  r.NoOtherFields();
}

}  // namespace

std::string MenuTuning::ReadFile(const std::string& file, MenuTuning& out) {
  return eng::ReadObjectFile<eng::JsonFields>(file, [&](eng::JsonFields& r) { ReadAll(r, out); });
}

}  // namespace game
