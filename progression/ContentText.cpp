// Reads the two tables of the data's names and descriptions and checks them against each other
// and against what the data defines, so a record without its text fails at start-up.
#include "progression/ContentText.h"

#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/JsonFields.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "progression/Catalogue.h"
#include "progression/LanguageTables.h"
#include "progression/ShopItemInfo.h"
#include "progression/TalentItemInfo.h"
#include "progression/UiText.h"

namespace game {
namespace {

using nlohmann::json;

// The other language's file, for a key one table holds and the other lacks.
std::string FirstKeyMissingFrom(const ContentText& from, const ContentText& in, const std::string& inFile) {
  // The walk goes one way, so a key found just in `in` goes unnoticed here and LoadAll calls this
  // twice with the tables swapped. The map is sorted, so the key reported is the first in key
  // order, whatever its place in the file.
  for (const auto& [key, text] : from.texts)
    if (!in.texts.contains(key)) return inFile + ": " + key + ": missing (the other language has it)";
  return "";
}

}  // namespace

std::string ContentText::DefaultPath(Lang lang) {
  return Catalogue::AssetDir() + (lang == Lang::En ? "/text/content.en.json" : "/text/content.json");
}

std::string ContentText::NameKey(const ShopItemInfo& item) {
  // A type that is neither off-hand nor skin falls through to "weapon". The kind has to be part of
  // the key because ids restart at 0 in each list: id 3 gives "weapon.3.name" for a gun and
  // "skin.3.name" for a skin.
  const char* kind = item.shopItemType == ShopItemType::OffHand ? "offHand"
                     : item.shopItemType == ShopItemType::Skin  ? "skin"
                                                                : "weapon";
  return std::string(kind) + "." + std::to_string(item.itemId) + ".name";
}

// The item's type is not looked at, so a weapon with id 1 would get off-hand 1's key; KeysOf tests
// the type before calling.
std::string ContentText::FunctionKey(const ShopItemInfo& item) {
  return "offHand." + std::to_string(item.itemId) + ".function";
}

std::string ContentText::NameKey(const TalentItemInfo& talent) {
  return "talent." + std::to_string(talent.itemId) + ".name";
}

std::string ContentText::CardNameKey(std::string_view kind) { return "card." + std::string(kind) + ".name"; }

std::string ContentText::CardDescriptionKey(std::string_view kind) {
  return "card." + std::string(kind) + ".description";
}

ContentText::LoadResult ContentText::Load(const std::string& file) {
  LoadResult result;
  json doc;
  if (result.error = ReadTextTable(file, doc); result.Ok()) {
    // The reader reports into result.error, which is why a plain break on a bad value is enough:
    // the Ok() test after the loop sees the fault.
    eng::JsonFields r(doc, file + ": ", result.error);
    r.Comment();
    for (const auto& [key, value] : doc.items()) {
      // Kept out of the table, or a comment in one language's file alone would be reported by
      // LoadAll as a missing key.
      if (key == "comment") continue;
      std::string text;
      if (!r.NonEmptyString(key.c_str(), text)) break;
      result.text.texts.emplace(key, std::move(text));
    }
  }
  // Texts read before the fault are dropped, so a caller gets a whole table or an empty one.
  if (!result.Ok()) result.text.texts.clear();
  return result;
}

std::string ContentText::LoadAll(const std::string& zhFile, const std::string& enFile) {
  const LoadResult zh = Load(zhFile);
  if (!zh.Ok()) return zh.error;
  const LoadResult en = Load(enFile);
  if (!en.Ok()) return en.error;
  if (std::string e = FirstKeyMissingFrom(zh.text, en.text, enFile); !e.empty()) return e;
  if (std::string e = FirstKeyMissingFrom(en.text, zh.text, zhFile); !e.empty()) return e;
  // Both key checks have passed, so the tables hold the same keys and at() cannot throw. The
  // Chinese text is the measure, so a mismatch is reported against the English file.
  for (const auto& [key, text] : zh.text.texts) {
    const std::string want = UiText::Placeholders(text), got = UiText::Placeholders(en.text.texts.at(key));
    if (want != got)
      return enFile + ": " + key + ": expected the placeholders " + (want.empty() ? "(none)" : want) +
             " as in the other language, got " + (got.empty() ? "(none)" : got);
  }
  return "";
}

std::string ContentText::MissingKeys(const std::vector<std::string>& keys) {
  for (size_t i = 0; i < static_cast<size_t>(Lang::Count); ++i) {
    const Lang lang = static_cast<Lang>(i);
    for (const std::string& key : keys)
      if (!Shared(lang).texts.contains(key)) return DefaultPath(lang) + ": " + key + ": missing";
  }
  return "";
}

// An off-hand adds two keys and other records one, so five off-hands and ten talents make twenty
// keys besides those of weapons and skins.
std::vector<std::string> ContentText::KeysOf(const Catalogue& catalogue) {
  std::vector<std::string> keys;
  for (const auto* list : {&catalogue.mainHandList, &catalogue.offHandList, &catalogue.skinList})
    for (const ShopItemInfo& item : *list) {
      keys.push_back(NameKey(item));
      if (item.shopItemType == ShopItemType::OffHand) keys.push_back(FunctionKey(item));
    }
  for (const TalentItemInfo& talent : catalogue.talentItemList) keys.push_back(NameKey(talent));
  return keys;
}

const ContentText& ContentText::Shared(Lang lang) {
  // Loaded once, on first use, and kept for the run: a change of language picks another table
  // here, and references into the texts stay valid.
  static const LanguageTables<ContentText> shared =
      LoadLanguageTables<ContentText>("ContentText", [](Lang l) { return DefaultPath(l); });
  return shared[static_cast<size_t>(lang)];
}

// The language is looked up on each call, so a caller that keeps the reference across a language
// change goes on showing the old text.
const std::string& ContentText::Get(const std::string& key) {
  const auto& texts = Shared(Language::Current()).texts;
  if (auto it = texts.find(key); it != texts.end()) return it->second;
  // A key asked for once stays asked for: the returned reference must outlive the call.
  static std::set<std::string, std::less<>> gaps;
  // A set's elements stay put as others are inserted, and inserting a key already there yields the
  // existing one, so asking again for the same gap adds nothing.
  return *gaps.insert(key).first;
}

}  // namespace game
