// Reads the card templates from assets/cards/cards.json (refusing faulty data with an error
// naming the file and the field) and registers one object template per card, named by
// TemplateName: the card's face data, its applier, and the gun, body and block records it has.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cards/CardInfo.h"
#include "platform/math/Color.h"
#include "weapons/GunFields.h"
#include "weapons/ObjectsToSpawn.h"

namespace game {

class CharacterStatModifiers;
class Block;

struct CardRecord {
  CardInfo kind = CardInfo::Bounce;  // its name and description are in the language tables, by kind
  struct GunPart {
    GunValues values;
    std::optional<eng::Color> projectileColor;
    std::vector<ObjectsToSpawn> objectsToSpawn;
  };
  struct StatsPart {
    std::vector<std::pair<float CharacterStatModifiers::*, float>> floats;
    std::vector<std::pair<int CharacterStatModifiers::*, int>> ints;
    std::vector<std::pair<bool CharacterStatModifiers::*, bool>> bools;
  };
  struct BlockPart {
    std::vector<std::pair<float Block::*, float>> floats;
    int additionalBlocks = 0;
    bool autoBlock = false;
    std::vector<std::string> objectsToSpawn;
  };
  // What the card attaches to the fighter: one conditional effect with its numbers.
  struct Attach {
    enum class Kind { StatsAfterDealingDamage, StatsWhenFullHP, ToggleStats, Empower };
    Kind kind = Kind::StatsWhenFullHP;
    std::vector<std::pair<std::string, float>> numbers;
  };
  std::optional<GunPart> gun;
  std::optional<StatsPart> stats;
  std::optional<BlockPart> block;
  std::optional<Attach> attach;
};

class CardTemplates {
 public:
  struct LoadResult {
    std::vector<CardRecord> records;
    std::string error;
    bool Ok() const { return error.empty(); }
  };
  static LoadResult Load(const std::string& file);
  static std::string DefaultPath();
  static bool Register();
  static void Register(const std::vector<CardRecord>& records);
  // The language tables' keys the records show: each card's name and description.
  static std::vector<std::string> TextKeys(const std::vector<CardRecord>& records);
  // The registered card templates, in file order.
  static const std::vector<std::string>& Names();
  static std::string TemplateName(CardInfo kind) { return "Card." + std::string(CardKindName(kind)); }

  // The small effect templates cards spawn (the stun a bash leaves in its victim, the owned mine).
  static constexpr const char* kStunHit = "CardStunHit";
  static constexpr const char* kLandMineDrop = "CardLandMineDrop";
  static constexpr const char* kShotBody = "CardShotBody";
};

}  // namespace game
