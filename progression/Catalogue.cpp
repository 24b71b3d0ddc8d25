// Reads the catalogue files and refuses faulty data with an error naming the file and the field,
// so that a bad edit fails at start-up instead of as a wrong price or a shared saved key.
#include "progression/Catalogue.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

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

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// Reads the fields of one entry; the first fault is kept in `error` and every later read fails.
class EntryReader {
 public:
  EntryReader(const json& entry, std::string where, std::string& error)
      : entry(entry), where(std::move(where)), error(error) {}

  bool Fail(const std::string& field, const std::string& problem) {
    if (error.empty()) error = where + "." + field + ": " + problem;
    return false;
  }
  bool String(const char* field, std::string& out, bool allowEmpty = true) {
    const json* v = Find(field);
    if (!v) return false;
    if (!v->is_string()) return Fail(field, "expected a string");
    out = v->get<std::string>();
    if (!allowEmpty && out.empty()) return Fail(field, "expected a non-empty string");
    return true;
  }
  bool Int(const char* field, int& out) {
    const json* v = Find(field);
    if (!v) return false;
    bool fits = (v->is_number_unsigned() && v->get<uint64_t>() <= uint64_t{INT_MAX}) ||
                (v->is_number_integer() && !v->is_number_unsigned() && v->get<int64_t>() >= INT_MIN &&
                 v->get<int64_t>() <= INT_MAX);
    if (!fits) return Fail(field, "expected an integer");
    out = v->get<int>();
    return true;
  }
  bool Number(const char* field, float& out, bool nonNegative = false) {
    const json* v = Find(field);
    if (!v) return false;
    if (!v->is_number()) return Fail(field, "expected a number");
    out = v->get<float>();
    if (nonNegative && out < 0) return Fail(field, "expected a number of 0 or more");
    return true;
  }
  bool Bool(const char* field, bool& out) {
    const json* v = Find(field);
    if (!v) return false;
    if (!v->is_boolean()) return Fail(field, "expected true or false");
    out = v->get<bool>();
    return true;
  }
  bool Currency(const char* field, CurrencyType& out) {
    std::string name;
    if (!String(field, name)) return false;
    if (name == "Gold") out = CurrencyType::Gold;
    else if (name == "Diamond") out = CurrencyType::Diamond;
    else return Fail(field, "expected \"Gold\" or \"Diamond\", found " + Quote(name));
    return true;
  }
  bool Role(const std::string& expected) {
    std::string role;
    if (!String("role", role)) return false;
    if (role != expected) return Fail("role", "expected " + Quote(expected) + " at this position, found " + Quote(role));
    return true;
  }
  // Refuses fields no read asked for: a misspelt field would otherwise be silently ignored.
  bool NoOtherFields() {
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      if (std::find(asked.begin(), asked.end(), it.key()) == asked.end()) return Fail(it.key(), "unknown field");
    }
    return true;
  }

 private:
  const json* Find(const char* field) {
    asked.emplace_back(field);
    if (!error.empty()) return nullptr;
    auto it = entry.find(field);
    if (it == entry.end()) {
      Fail(field, "missing");
      return nullptr;
    }
    return &*it;
  }

  const json& entry;
  std::string where;
  std::string& error;
  std::vector<std::string> asked;
};

bool ReadArray(const std::string& file, json& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file + ": cannot be opened";
    return false;
  }
  try {
    out = json::parse(in);
  } catch (const json::parse_error& e) {
    error = file + ": malformed JSON (" + e.what() + ")";
    return false;
  }
  if (!out.is_array()) {
    error = file + ": expected an array of entries";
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
    std::string where = file + ": [" + std::to_string(i) + "]";
    if (!list[i].is_object()) {
      error = where + ": expected an object";
      return false;
    }
    EntryReader r(list[i], where, error);
    ShopItemInfo item;
    item.shopItemType = type;
    r.String("itemName", item.itemName, false);
    if (r.Int("itemId", item.itemId) && item.itemId != static_cast<int>(i))
      r.Fail("itemId", "expected " + std::to_string(i) + " (its position), found " + std::to_string(item.itemId));
    r.Currency("currencyType", item.currencyType);
    r.String("itemIcon", item.itemIcon);
    r.Number("price", item.price, true);
    r.Number("basePriceToUpgrade", item.basePriceToUpgrade, true);
    r.Number("value", item.value);
    r.Bool("canUpgrade", item.canUpgrade);
    r.Bool("useAnim", item.useAnim);
    switch (type) {
      case ShopItemType::MainHand:
        r.Number("damage", item.damage);
        r.Number("magSize", item.magSize);
        r.Number("numPerShot", item.numPerShot);
        break;
      case ShopItemType::OffHand:
        r.Role(kOffHandRoles[i]);
        r.String("function", item.function);
        r.Number("coolDown", item.coolDown, true);
        break;
      default:
        r.Number("health", item.health);
        r.Number("moveSpeed", item.moveSpeed);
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
    std::string where = file + ": [" + std::to_string(i) + "]";
    if (!list[i].is_object()) {
      error = where + ": expected an object";
      return false;
    }
    EntryReader r(list[i], where, error);
    TalentItemInfo talent;
    r.String("itemName", talent.itemName, false);
    if (r.Int("itemId", talent.itemId) && talent.itemId != static_cast<int>(i))
      r.Fail("itemId", "expected " + std::to_string(i) + " (its position), found " + std::to_string(talent.itemId));
    r.String("itemIcon", talent.itemIcon);
    r.Number("baseValue", talent.baseValue, true);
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
  bool ok = ReadShopList((dir / "weapons.json").string(), ShopItemType::MainHand, owners, c.mainHandList, result.error) &&
            ReadShopList((dir / "offhands.json").string(), ShopItemType::OffHand, owners, c.offHandList, result.error) &&
            ReadShopList((dir / "skins.json").string(), ShopItemType::Skin, owners, c.skinList, result.error) &&
            ReadTalents((dir / "talents.json").string(), c.talentItemList, result.error);
  if (!ok) c = Catalogue{};
  return result;
}

std::string Catalogue::AssetDir() {
  const char* env = std::getenv("STICKDUEL_ASSETS");
  return env && *env ? std::string(env) : std::string(STICKDUEL_ASSET_DIR);
}

const Catalogue& Catalogue::Shared() {
  static const Catalogue shared = [] {
    LoadResult r = Load(AssetDir());
    if (!r.Ok()) eng::Log::Error("Catalogue: " + r.error);
    return std::move(r.catalogue);
  }();
  return shared;
}

}  // namespace game
