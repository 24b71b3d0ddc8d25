// Reads menus/tuning.json and refuses faulty data with an error naming the file and the field.
#include "menus/MenuTuning.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "common/AssetDir.h"
#include "platform/core/JsonFields.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"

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

}  // namespace

MenuTuning::LoadResult MenuTuning::Load(const std::string& file) {
  LoadResult result;
  json doc;
  result.error = eng::ParseObjectFile(file, doc);
  if (!result.Ok()) return result;
  eng::JsonFields r(doc, file + ": ", result.error);
  r.Comment();
  MenuTuning t;
  if (const json* logo = r.Find("logo")) {
    if (!logo->is_object()) {
      r.Fail("logo", "expected an object");
    } else {
      eng::JsonFields l(*logo, file + ": logo.", result.error);
      Seconds(l, "timeIn", t.logoTimeIn);
      Seconds(l, "timeOut", t.logoTimeOut);
      l.NoOtherFields();
    }
  }
  r.NoOtherFields();
  if (result.Ok()) result.tuning = t;
  return result;
}

std::string MenuTuning::DefaultPath() { return AssetDir() + "/menus/tuning.json"; }

const MenuTuning& MenuTuning::Shared() {
  static const MenuTuning shared = [] {
    LoadResult r = Load(DefaultPath());
    if (!r.Ok()) eng::Log::Error("MenuTuning: " + r.error);
    return r.tuning;
  }();
  return shared;
}

}  // namespace game
