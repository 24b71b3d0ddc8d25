// The names and descriptions of the data in both languages: every record the shipped data
// defines has its texts in each, the two tables hold the same keys with the same placeholders,
// and the game shows the language of the moment.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "cards/CardTemplates.h"
#include "progression/Catalogue.h"
#include "progression/ContentText.h"
#include "weapons/AttackTemplates.h"

namespace game {
namespace {

using nlohmann::json;

// Covers ContentText from three sides: the shipped tables against the keys that the catalogue and
// card records ask for, the lookup that follows the language set for the run, and LoadAll on small
// tables written to a temporary folder. Errors are compared as whole strings made of file, key and
// problem, and an empty string means success. The language is state shared beyond a single test,
// so the test that sets it also clears it at its end.
TEST(ContentTextTest, EveryRecordOfTheShippedDataHasItsTextsInBothLanguages) {
  EXPECT_EQ(ContentText::LoadAll(), "");
  std::vector<std::string> keys = ContentText::KeysOf(Catalogue::Shared());
  ASSERT_TRUE(AttackTemplates::Register());  // the cards name the shots' riders
  CardTemplates::LoadResult cards = CardTemplates::Load(CardTemplates::DefaultPath());
  ASSERT_TRUE(cards.Ok()) << cards.error;
  // The non-const reference lets each key be moved into the list instead of copied.
  for (std::string& key : CardTemplates::TextKeys(cards.records)) keys.push_back(std::move(key));
  EXPECT_EQ(ContentText::MissingKeys(keys), "");
  // A record the tables do not know is named with the first file that lacks it.
  keys.push_back("card.Nothing.name");
  EXPECT_EQ(ContentText::MissingKeys(keys), ContentText::DefaultPath(Lang::Zh) + ": card.Nothing.name: missing");
}

TEST(ContentTextTest, TheLanguageShownPicksTheTable) {
  const ContentText zh = ContentText::Load(ContentText::DefaultPath(Lang::Zh)).text;
  const ContentText en = ContentText::Load(ContentText::DefaultPath(Lang::En)).text;
  const ShopItemInfo& pistol = Catalogue::Shared().mainHandList.at(0);
  const ShopItemInfo& block = Catalogue::Shared().offHandList.at(0);
  // The table is picked when a text is asked for: the same record gives English here and Chinese
  // after the next switch, with nothing reloaded.
  Language::SetForRun(Lang::En);
  EXPECT_EQ(ContentText::Name(pistol), en.texts.at("weapon.0.name"));
  EXPECT_EQ(ContentText::Function(block), en.texts.at("offHand.0.function"));
  Language::SetForRun(Lang::Zh);
  EXPECT_EQ(ContentText::Name(pistol), zh.texts.at("weapon.0.name"));
  // Without a difference between the tables, the checks above would pass whichever one was read.
  EXPECT_NE(zh.texts.at("weapon.0.name"), en.texts.at("weapon.0.name"));
  EXPECT_EQ(ContentText::Get("skin.99.name"), "skin.99.name") << "a gap reads as its key";
  Language::SetForRun(std::nullopt);
}

TEST(ContentTextTest, TablesThatDisagreeAreRefusedNamingTheFileAndTheKey) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("stickduel-content-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string zhFile = (dir / "zh.json").string(), enFile = (dir / "en.json").string();
  // The "comment" key stands in one table alone, yet the agreeing case expects no error, so it is
  // left out of the comparison. The descriptions share {0}, and the words around it are free to
  // differ.
  const json zh = {{"comment", "note"}, {"card.A.name", "甲"}, {"card.A.description", "伤害 ×{0}"}};
  const json en = {{"card.A.name", "A"}, {"card.A.description", "x{0} damage"}};
  const struct {
    const char* name;
    std::function<void(json& zh, json& en)> edit;
    std::string error;
  } cases[] = {
      {"agreeing", [](json&, json&) {}, ""},
      {"missing in English", [](json&, json& e) { e.erase("card.A.name"); },
       enFile + ": card.A.name: missing (the other language has it)"},
      {"missing in Chinese", [](json& z, json&) { z.erase("card.A.description"); },
       zhFile + ": card.A.description: missing (the other language has it)"},
      {"a value dropped", [](json&, json& e) { e["card.A.description"] = "more damage"; },
       enFile + ": card.A.description: expected the placeholders {0} as in the other language, got (none)"},
      {"empty", [](json&, json& e) { e["card.A.name"] = ""; }, enFile + ": card.A.name: expected a non-empty string"},
      {"not a text", [](json& z, json&) { z["card.A.name"] = 3; },
       zhFile + ": card.A.name: expected a non-empty string"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh copies keep a key erased in one case from being absent in the next.
    json z = zh, e = en;
    c.edit(z, e);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before LoadAll opens it.
    std::ofstream(zhFile, std::ios::trunc) << z.dump();
    std::ofstream(enFile, std::ios::trunc) << e.dump();
    EXPECT_EQ(ContentText::LoadAll(zhFile, enFile), c.error);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
