// The names and descriptions of what the data defines (weapons, off-hands, skins, talents, cards),
// one table per language (assets/text/content.json in Chinese, content.en.json in English), by a
// key made of the record's kind and id: "weapon.3.name", "offHand.1.function", "card.Bounce.name".
// The catalogue's itemName is a saved key and stays as it is whatever the language shows.
#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "progression/Language.h"

namespace game {

struct Catalogue;
struct ShopItemInfo;
struct TalentItemInfo;

class ContentText {
 public:
  // The text in the language shown now; the key itself when the table lacks it, so a gap is
  // plain on screen (the start refuses shipped data with one, see MissingKeys).
  static const std::string& Get(const std::string& key);

  static std::string NameKey(const ShopItemInfo& item);      // "weapon.<id>.name", "offHand.…", "skin.…"
  static std::string FunctionKey(const ShopItemInfo& item);  // "offHand.<id>.function"
  static std::string NameKey(const TalentItemInfo& talent);  // "talent.<id>.name"
  static std::string CardNameKey(std::string_view kind);     // "card.<kind>.name"
  static std::string CardDescriptionKey(std::string_view kind);

  static const std::string& Name(const ShopItemInfo& item) { return Get(NameKey(item)); }
  static const std::string& Function(const ShopItemInfo& item) { return Get(FunctionKey(item)); }
  static const std::string& Name(const TalentItemInfo& talent) { return Get(NameKey(talent)); }

  static std::string DefaultPath(Lang lang = Lang::Zh);

  struct LoadResult;
  // Reads one table: an object of non-empty texts by key, with an optional "comment".
  static LoadResult Load(const std::string& file);
  // Both tables, each checked alone and then against each other: a key one language lacks, or a
  // text whose placeholders differ from the other's, is the first fault, naming file and key.
  static std::string LoadAll(const std::string& zhFile = DefaultPath(Lang::Zh),
                             const std::string& enFile = DefaultPath(Lang::En));
  // The first of `keys` (what the loaded data needs) that the shipped tables lack, as
  // "<file>: <key>: missing"; empty when every key is there in both languages.
  static std::string MissingKeys(const std::vector<std::string>& keys);
  // What the catalogue's records show: each item's name (an off-hand's function too), each talent's.
  static std::vector<std::string> KeysOf(const Catalogue& catalogue);

  std::map<std::string, std::string, std::less<>> texts;

 private:
  static const ContentText& Shared(Lang lang);
};

struct ContentText::LoadResult {
  ContentText text;
  std::string error;  // empty on success
  bool Ok() const { return error.empty(); }
};

}  // namespace game
