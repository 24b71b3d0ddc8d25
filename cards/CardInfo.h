// The card kinds, in the order their values are saved and authored, with their names.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// One list of every kind: the enumeration, the names and the count come from it, so a kind
// cannot lack its name. New kinds go at the end.
// clang-format off
#define STICKDUEL_CARD_KINDS(X) \
  X(Bounce) X(Fighter) X(BurstFire) X(Damage) X(Hunter) X(IcyBullet) X(FastHand) \
  X(Bash) X(KeepItCool) X(KeepItHot) X(BloodPower) X(BreakThrough) X(Echo) X(Buff) \
  X(Collide) X(GlassCanon) X(NatureGrow) X(Hp) X(Vampire) X(Immortal) X(Giant) \
  X(Velocity) X(Thirst) X(Push) X(LandMine) X(MoreGun) X(Heal)
// clang-format on

enum class CardInfo {
#define STICKDUEL_CARD_KIND(name) name,
  STICKDUEL_CARD_KINDS(STICKDUEL_CARD_KIND)
#undef STICKDUEL_CARD_KIND
};

inline constexpr std::array kCardKindNames = {
#define STICKDUEL_CARD_KIND(name) std::string_view{#name},
    STICKDUEL_CARD_KINDS(STICKDUEL_CARD_KIND)
#undef STICKDUEL_CARD_KIND
};

inline constexpr int kCardKindCount = static_cast<int>(kCardKindNames.size());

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
