// The menus' tunables (assets/menus/tuning.json): the main menu's logo intro timings, checked at load.
#pragma once
#include <string>

#include "common/TuningFile.h"

namespace game {

struct MenuTuning : TuningFile<MenuTuning> {
  static constexpr const char* kFile = "menus/tuning.json";
  static constexpr const char* kName = "MenuTuning";

  float logoTimeIn = 0.2f;   // seconds before the intro logo fades in
  float logoTimeOut = 1.2f;  // seconds it shows before it fades out

  // The first fault names the file and the field
  // ("…/tuning.json: logo.timeIn: expected a number of seconds from 0 to 60").
  static std::string ReadFile(const std::string& file, MenuTuning& out);
};

}  // namespace game
