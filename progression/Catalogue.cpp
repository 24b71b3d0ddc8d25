// Reads the catalogue files and refuses faulty data with an error naming the file and the field,
// so that a bad edit fails at start-up instead of as a wrong price or a shared saved key.
#include "progression/Catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "common/IconArt.h"
#include "platform/core/AssetRoot.h"
#include "platform/core/JsonFields.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"

namespace game {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Off-hands and talents are read by position elsewhere in the game, so each entry names the role
// its position stands for and a reordered file is refused.
const std::vector<std::string> kOffHandRoles = {"block", "bombard", "ice storm", "ring", "medic"};
const std::vector<std::string> kTalentRoles = {"health",   "damage",   "speed",      "avoid",   "skill damage",
                                               "cooldown", "critical", "gold bonus", "defense", "experience"};

// The ranges of the authored numbers (see the README).
constexpr double kMaxPrice = 1e9;
constexpr double kMaxUpgradeBase = 1e6;
constexpr double kMaxStat = 1e6;  // damage, health
constexpr int kMaxMagazine = 1000;
constexpr int kMaxPerShot = 100;
constexpr double kMaxCoolDown = 600;       // seconds
constexpr double kMaxSpeedFactor = 10;     // a multiplier of the fighter's speed
constexpr double kMaxTalentPercent = 100;  // per level

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// Reads the fields of entry i of a file, as "<file>: [i].<field>"; the first fault is kept in `error`
// and every later read fails.
class EntryReader : public eng::JsonFields {
 public:
  EntryReader(const json& entry, const std::string& file, size_t i, std::string& error)
      : JsonFields(entry, file + ": [" + std::to_string(i) + "].", error), position(static_cast<int>(i)) {}

  // Name and id make the entry's saved keys; the id must be its position.
  void Keys(std::string& name, int& id) {
    if (String("itemName", name) && name.empty()) Fail("itemName", "expected a non-empty string");
    if (Int("itemId", id) && id != position)
      Fail("itemId", "expected " + std::to_string(position) + " (its position), found " + std::to_string(id));
  }
  // A count the game steps through one by one: a whole number, kept as the record's float.
  bool Count(const char* field, float& out, int min, int max) {
    int n = 0;
    if (!Int(field, n, min, max)) return false;
    out = static_cast<float>(n);
    return true;
  }
  bool Currency(const char* field, CurrencyType& out) {
    std::string name;
    if (!String(field, name)) return false;
    if (name == "Gold")
      out = CurrencyType::Gold;
    else if (name == "Diamond")
      out = CurrencyType::Diamond;
    else
      return Fail(field, "expected \"Gold\" or \"Diamond\", found " + Quote(name));
    return true;
  }
  // A name with no picture would leave the item's tiles, and the off-hand button, blank.
  bool Icon(std::string& out) {
    if (!String("itemIcon", out)) return false;
    if (!IconArt::Has(out)) return Fail("itemIcon", "no icon is drawn under the name " + Quote(out));
    return true;
  }
  bool Role(const std::string& expected) {
    std::string role;
    if (!String("role", role)) return false;
    if (role != expected)
      return Fail("role", "expected " + Quote(expected) + " at this position, found " + Quote(role));
    return true;
  }

 private:
  int position;
};

// The loadout's weapon figures come from the gun record itself, so they never disagree with the
// gun; the record is checked field by field (with its ranges) by the weapons' own loader. Here a
// value out of any range reads as the nearest bound, so the figures stay numbers a label shows.
void GunDisplayStats(const json& gun, ShopItemInfo& item) {
  auto number = [](const json& o, const char* field, double fallback, double min, double max) {
    auto it = o.find(field);
    const double d = it != o.end() && it->is_number() ? it->get<double>() : fallback;
    return static_cast<float>(std::isnan(d) ? fallback : std::clamp(d, min, max));
  };
  item.damage = number(gun, "damage", 1, 0, kMaxStat);
  const float bursts = number(gun, "bursts", 0, 1, kMaxPerShot);
  item.numPerShot = std::min(number(gun, "numberOfProjectiles", 0, 0, kMaxPerShot) * bursts, float{kMaxPerShot});
  auto mag = gun.find("magazine");
  item.magSize = mag != gun.end() && mag->is_object() ? number(*mag, "maxAmmo", 3, 1, kMaxMagazine) : 3;
}

// Entries are read by field, so anything else is refused by its position.
bool IsEntry(const json& entry, const std::string& file, size_t i, std::string& error) {
  if (entry.is_object()) return true;
  error = file + ": [" + std::to_string(i) + "]: expected an object";
  return false;
}

// The game indexes every list from its first entry (entry 0 is owned from the start), so none is empty.
bool ReadArray(const std::string& file, json& out, std::string& error) {
  if (error = eng::ParseFile(file, out); !error.empty()) return false;
  if (!out.is_array() || out.empty()) {
    error = file + ": expected a non-empty array of entries";
    return false;
  }
  return true;
}

bool CheckCount(const std::string& file, const json& list, size_t expected, std::string& error) {
  if (list.size() == expected) return true;
  error = file + ": expected " + std::to_string(expected) + " entries, found " + std::to_string(list.size());
  return false;
}

// Name and id make the saved keys, so they must be unique across the three lists.
using KeyOwners = std::map<std::pair<std::string, int>, std::string>;

bool ReadShopList(const std::string& file, ShopItemType type, KeyOwners& owners, std::vector<ShopItemInfo>& out,
                  std::string& error) {
  json list;
  if (!ReadArray(file, list, error)) return false;
  if (type == ShopItemType::OffHand && !CheckCount(file, list, kOffHandRoles.size(), error)) return false;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!IsEntry(list[i], file, i, error)) return false;
    EntryReader r(list[i], file, i, error);
    ShopItemInfo item;
    item.shopItemType = type;
    r.Keys(item.itemName, item.itemId);
    r.Currency("currencyType", item.currencyType);
    r.Icon(item.itemIcon);
    // Prices are paid out of the saved integer purses: the upgrade price at level 80 (×1.08^80,
    // about ×470) stays inside an int.
    r.Number("price", item.price, 0, kMaxPrice);
    r.Number("basePriceToUpgrade", item.basePriceToUpgrade, 0, kMaxUpgradeBase);
    r.Number("value", item.value, 0, kMaxPrice);
    r.Bool("canUpgrade", item.canUpgrade);
    r.Bool("useAnim", item.useAnim);
    switch (type) {
      case ShopItemType::MainHand:
        if (const json* gun = r.Find("gun"); gun && !gun->is_object())
          r.Fail("gun", "expected an object");
        else if (gun)
          GunDisplayStats(*gun, item);
        break;
      case ShopItemType::OffHand:
        r.Role(kOffHandRoles[i]);
        r.Number("coolDown", item.coolDown, 0, kMaxCoolDown);
        break;
      default:
        r.Positive("health", item.health, kMaxStat);
        r.Number("moveSpeed", item.moveSpeed, 0, kMaxSpeedFactor);
        break;
    }
    r.NoOtherFields();
    if (!error.empty()) return false;
    std::string self = fs::path(file).filename().string() + " [" + std::to_string(i) + "]";
    auto [it, fresh] = owners.emplace(std::pair{item.itemName, item.itemId}, self);
    if (!fresh) {
      return r.Fail("itemName", Quote(item.itemName) + " with itemId " + std::to_string(item.itemId) +
                                    " shares its saved keys with " + it->second);
    }
    out.push_back(std::move(item));
  }
  return true;
}

bool ReadTalents(const std::string& file, std::vector<TalentItemInfo>& out, std::string& error) {
  json list;
  if (!ReadArray(file, list, error) || !CheckCount(file, list, kTalentRoles.size(), error)) return false;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!IsEntry(list[i], file, i, error)) return false;
    EntryReader r(list[i], file, i, error);
    TalentItemInfo talent;
    r.Keys(talent.itemName, talent.itemId);
    r.Icon(talent.itemIcon);
    r.Number("baseValue", talent.baseValue, 0, kMaxTalentPercent);
    r.Role(kTalentRoles[i]);
    r.NoOtherFields();
    if (!error.empty()) return false;
    for (size_t j = 0; j < out.size(); ++j) {
      if (out[j].itemName == talent.itemName)
        return r.Fail("itemName", Quote(talent.itemName) + " shares its saved keys with [" + std::to_string(j) + "]");
    }
    out.push_back(std::move(talent));
  }
  return true;
}

}  // namespace

Catalogue::LoadResult Catalogue::Load(const std::string& assetDir) {
  LoadResult result;
  fs::path dir = fs::path(assetDir) / "catalogue";
  Catalogue& c = result.catalogue;
  KeyOwners owners;
  bool ok =
      ReadShopList((dir / "weapons.json").string(), ShopItemType::MainHand, owners, c.mainHandList, result.error) &&
      ReadShopList((dir / "offhands.json").string(), ShopItemType::OffHand, owners, c.offHandList, result.error) &&
      ReadShopList((dir / "skins.json").string(), ShopItemType::Skin, owners, c.skinList, result.error) &&
      ReadTalents((dir / "talents.json").string(), c.talentItemList, result.error);
  if (!ok) c = Catalogue{};
  return result;
}

std::string Catalogue::AssetDir() { return eng::AssetRoot::Dir(); }

const Catalogue& Catalogue::Shared() {
  static const Catalogue shared = [] {
    LoadResult r = Load(AssetDir());
    if (!r.Ok()) eng::Log::Error("Catalogue: " + r.error);
    return std::move(r.catalogue);
  }();
  return shared;
}

}  // namespace game
