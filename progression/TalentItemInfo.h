// One talent: its authored fields and its saved level.
#pragma once
#include <string>

namespace game {

struct TalentItemInfo {
  static constexpr int MaxLevel = 100;

  std::string itemName;  // display name, and part of the saved keys
  int itemId = 0;
  std::string itemIcon;  // name of the icon sprite
  float baseValue = 0;   // bonus in percent per level

  // Key "talent_<itemName>_lv", default 0.
  int Level() const;
  void SetLevel(int v);
  // The bonus as a fraction: "talent_<itemName>_val" when stored (nothing writes it), else
  // baseValue × level, divided by 100 (ten levels of a 2 % talent give 0.2).
  float Value() const;
  bool IsLevelMax() const { return Level() == MaxLevel; }

 private:
  // The saved keys, made once per name: the reload time reads the talents every frame.
  const std::string& LevelKey() const;
  const std::string& ValueKey() const;
  mutable std::string keysFor, levelKey, valueKey;
};

}  // namespace game
