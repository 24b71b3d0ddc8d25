// The 27 card kinds, in the order their values are saved and authored, with their names.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class CardInfo {
  Bounce = 0,
  Fighter,
  BurstFire,
  Damage,
  Hunter,
  IcyBullet,
  FastHand,
  Bash,
  KeepItCool,
  KeepItHot,
  BloodPower,
  BreakThrough,
  Echo,
  Buff,
  Collide,
  GlassCanon,
  NatureGrow,
  Hp,
  Vampire,
  Immortal,
  Giant,
  Velocity,
  Thirst,
  Push,
  LandMine,
  MoreGun,
  Heal,
};

inline constexpr int kCardKindCount = 27;

inline constexpr std::array<std::string_view, kCardKindCount> kCardKindNames = {
    "Bounce",   "Fighter",    "BurstFire",  "Damage",     "Hunter",       "IcyBullet", "FastHand",
    "Bash",     "KeepItCool", "KeepItHot",  "BloodPower", "BreakThrough", "Echo",      "Buff",
    "Collide",  "GlassCanon", "NatureGrow", "Hp",         "Vampire",      "Immortal",  "Giant",
    "Velocity", "Thirst",     "Push",       "LandMine",   "MoreGun",      "Heal"};

inline std::string_view CardKindName(CardInfo kind) { return kCardKindNames[static_cast<size_t>(kind)]; }

inline std::optional<CardInfo> CardKindFromName(std::string_view name) {
  for (size_t i = 0; i < kCardKindNames.size(); ++i)
    if (kCardKindNames[i] == name) return static_cast<CardInfo>(i);
  return std::nullopt;
}

// The kind's name with a blank before every capital: "GlassCanon" gives " Glass Canon".
inline std::string ToFormattedText(CardInfo kind) {
  std::string out;
  for (char c : CardKindName(kind)) {
    if (c >= 'A' && c <= 'Z') out += ' ';
    out += c;
  }
  return out;
}

}  // namespace game
