// The menus' tunables (assets/menus/tuning.json): the main menu's logo intro timings, checked at load.
#pragma once
#include <string>

namespace game {

struct MenuTuning {
  float logoTimeIn = 0.2f;   // seconds before the intro logo fades in
  float logoTimeOut = 1.2f;  // seconds it shows before it fades out

  struct LoadResult;
  // Reads and checks one file; on the first fault the error names the file and the field
  // ("…/tuning.json: logo.timeIn: expected a number of 0 or more"), and the result holds the defaults.
  static LoadResult Load(const std::string& file);
  // <asset dir>/menus/tuning.json.
  static std::string DefaultPath();
  // The run's tuning, loaded on first use; the defaults (with the error logged) when the file is faulty.
  static const MenuTuning& Shared();
};

struct MenuTuning::LoadResult {
  MenuTuning tuning;
  std::string error;  // empty on success
  bool Ok() const { return error.empty(); }
};

}  // namespace game
