// The string table: the shipped file holds the game's own texts byte for byte, placeholders are
// filled in, and every kind of bad edit is refused with the file and the key in the error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "progression/UiText.h"

namespace game {
namespace {

using nlohmann::json;

TEST(UiTextTest, TheShippedTableHoldsTheGamesTexts) {
  UiText::LoadResult r = UiText::Load(UiText::DefaultPath());
  ASSERT_TRUE(r.Ok()) << r.error;
  // The texts players and tests look for; the rest are checked non-empty by the loader.
  const std::pair<TextId, const char*> texts[] = {
      {TextId::MatchFight, "开始!"},
      {TextId::MatchLevel, "阶段 {0}"},
      {TextId::MainMenuLevel, "阶段 {0}"},
      {TextId::LoadingProgress, "加载中... {0:0}%"},
      {TextId::SettingsOn, "开"},
      {TextId::SettingsOff, "关"},
      {TextId::SettingsLeft, "左"},
      {TextId::SettingsRight, "右"},
      {TextId::PauseResume, "继续"},
      {TextId::ReviveDecline, "不用了"},
      {TextId::CharacterLoadOutTitle, "装备"},
      {TextId::EndGameWin, "胜利"},
  };
  for (const auto& [id, text] : texts) EXPECT_EQ(r.text.texts[static_cast<size_t>(id)], text) << UiText::Key(id);
  EXPECT_EQ(r.text.lists[static_cast<size_t>(TextListId::WinTaunts)],
            (std::vector<std::string>{"继续!", "胜利", "我要!我要!", "冲冲冲", "哈哈哈"}));
  EXPECT_EQ(r.text.lists[static_cast<size_t>(TextListId::LoseTaunts)],
            (std::vector<std::string>{"难啊", "多加练习", "升级你的装备", "失败者", "赢不了啊"}));
  // What the running game reads is that same file.
  EXPECT_EQ(UiText::Get(TextId::MatchFight), "开始!");
}

// Every id has its text in both languages (each file is refused without one), holding the same
// values, and the running game reads the language shown now.
TEST(UiTextTest, BothLanguagesHoldEveryTextWithTheSameValues) {
  EXPECT_EQ(UiText::LoadAll(), "");
  UiText::LoadResult en = UiText::Load(UiText::DefaultPath(Lang::En));
  ASSERT_TRUE(en.Ok()) << en.error;
  UiText::LoadResult zh = UiText::Load(UiText::DefaultPath(Lang::Zh));
  EXPECT_EQ(UiText::PlaceholderMismatch(zh.text, en.text, "en"), "");
  for (size_t i = 0; i < static_cast<size_t>(TextId::Count); ++i) {
    const TextId id = static_cast<TextId>(i);
    // Names and numbers alone read the same in both ("STICK DUEL", "{0}/{1}"), and so does the
    // language switch's own choice; a sentence does not.
    const bool lowerCase = zh.text.texts[i].find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos;
    if (lowerCase && id != TextId::SettingsEnglish && id != TextId::SettingsLanguage) {
      EXPECT_NE(zh.text.texts[i], en.text.texts[i]) << UiText::Key(id) << ": the Chinese table holds English";
    }
  }
  Language::SetForRun(Lang::En);
  EXPECT_EQ(UiText::Get(TextId::PauseTitle), en.text.texts[static_cast<size_t>(TextId::PauseTitle)]);
  EXPECT_EQ(UiText::List(TextListId::LoseTaunts), en.text.lists[static_cast<size_t>(TextListId::LoseTaunts)]);
  Language::SetForRun(Lang::Zh);
  EXPECT_EQ(UiText::Get(TextId::PauseTitle), zh.text.texts[static_cast<size_t>(TextId::PauseTitle)]);
  Language::SetForRun(std::nullopt);
}

TEST(UiTextTest, ATextThatDropsOrAddsAValueInOneLanguageIsNamed) {
  const UiText reference = UiText::Load(UiText::DefaultPath(Lang::Zh)).text;
  const struct {
    TextId id;
    const char* text;
    const char* fault;  // empty: none
  } cases[] = {
      {TextId::CalendarTalentLevels, "{1} levels for {0}", ""},  // the order is the language's own
      {TextId::LoadingProgress, "Loading {0}%", ""},             // "{0:0}" is the same value
      {TextId::CalendarTalentLevels, "{0} levels",
       "f: calendar.talentLevels: expected the placeholders {0}{1} as in the other language, got {0}\n"},
      {TextId::MatchLevel, "Stage",
       "f: match.level: expected the placeholders {0} as in the other language, got (none)\n"},
      {TextId::PauseTitle, "Paused {0}",
       "f: pause.title: expected the placeholders (none) as in the other language, got {0}\n"},
  };
  for (const auto& c : cases) {
    UiText other = reference;
    other.texts[static_cast<size_t>(c.id)] = c.text;
    EXPECT_EQ(UiText::PlaceholderMismatch(reference, other, "f"), c.fault) << c.text;
  }
  UiText taunting = reference;
  taunting.lists[static_cast<size_t>(TextListId::WinTaunts)].push_back("{0} wins");
  EXPECT_EQ(UiText::PlaceholderMismatch(reference, taunting, "f"),
            "f: match.winTaunts[5]: expected the placeholders (none) as in the other language, got {0}\n");
}

TEST(UiTextTest, FormatPutsTheValueWhereThePlaceholderStands) {
  const struct {
    const char* text;
    const char* value;
    const char* expected;
  } cases[] = {
      {"阶段 {0}", "7", "阶段 7"},
      {"加载中... {0:0}%", "50", "加载中... 50%"},  // the format belongs to the caller
      {"{0} left", "3", "3 left"},
      {"no value", "3", "no value"},
      {"{0:0 unclosed", "3", "{0:0 unclosed"},
      {"{1} then {0}", "x", "{1} then x"},
      // The word that goes with the number: one form for 1, the other for anything else.
      {"Win {0} {0:match|matches}", "1", "Win 1 match"},
      {"Win {0} {0:match|matches}", "3", "Win 3 matches"},
      {"Win {0} {0:match|matches}", "0", "Win 0 matches"},
      {"{0:one|other} and {0:a|b}", "1", "one and a"},
  };
  for (const auto& c : cases) EXPECT_EQ(UiText::Format(c.text, c.value), c.expected) << c.text;
  EXPECT_EQ(UiText::Format(TextId::MatchLevel, "12"), "阶段 12");
  Language::SetForRun(Lang::En);
  EXPECT_EQ(UiText::Format(TextId::CalendarTalentLevels, "Speed", "1"), "Speed +1 level");
  EXPECT_EQ(UiText::Format(TextId::CalendarTalentLevels, "Speed", "2"), "Speed +2 levels");
  Language::SetForRun(std::nullopt);
}

// Keeps a parsed copy of the shipped table, so every fault starts from a table that loads and the
// edit is the only thing wrong with it.
class UiTextFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ifstream in(UiText::DefaultPath());
    shipped = json::parse(in);
    file =
        (std::filesystem::temp_directory_path() / ("stickduel-strings-" + std::to_string(getpid()) + ".json")).string();
  }
  void TearDown() override { std::filesystem::remove(file); }
  UiText::LoadResult LoadEdited(const std::function<void(json&)>& edit) {
    // The edit works on a copy, so the cases of one test do not add up.
    json doc = shipped;
    edit(doc);
    // Opening the file this way empties it first, and the unnamed stream closes it at the end of
    // the statement, before Load reads it.
    std::ofstream(file) << doc.dump(2);
    return UiText::Load(file);
  }

  json shipped;
  std::string file;
};

TEST_F(UiTextFaultTest, FaultsNameTheFileAndTheKey) {
  const struct {
    const char* name;
    std::function<void(json&)> edit;
    const char* error;  // after "<file>: "
  } cases[] = {
      {"missing", [](json& d) { d.erase("pause.title"); }, "pause.title: missing"},
      {"misspelt", [](json& d) { d["pause.titel"] = "暂停"; }, "pause.titel: unknown field"},
      {"not a text", [](json& d) { d["settings.on"] = 1; }, "settings.on: expected a non-empty string"},
      {"empty", [](json& d) { d["settings.off"] = ""; }, "settings.off: expected a non-empty string"},
      {"placeholder lost", [](json& d) { d["match.level"] = "阶段"; },
       "match.level: expected a text with the placeholder {0} for its value"},
      {"list missing", [](json& d) { d.erase("match.loseTaunts"); }, "match.loseTaunts: missing"},
      {"list empty", [](json& d) { d["match.winTaunts"] = json::array(); },
       "match.winTaunts: expected a non-empty list of texts"},
      {"list entry", [](json& d) { d["match.loseTaunts"][2] = 5; }, "match.loseTaunts[2]: expected a non-empty string"},
      {"a note that is not a text", [](json& d) { d["comment"] = json::array(); }, "comment: expected a string"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UiText::LoadResult r = LoadEdited(c.edit);
    EXPECT_EQ(r.error, file + ": " + c.error);
    // Nothing half-read survives: every text reads as its key, every list as its key alone.
    EXPECT_EQ(r.text.texts[static_cast<size_t>(TextId::PauseResume)], "pause.resume");
    // A list falls back to one entry holding its own key, so it is never empty, even after a
    // refused load.
    EXPECT_EQ(r.text.lists[static_cast<size_t>(TextListId::WinTaunts)], std::vector<std::string>{"match.winTaunts"});
  }
}

TEST_F(UiTextFaultTest, AnUnreadableFileIsRefusedWhole) {
  EXPECT_EQ(UiText::Load(file + ".none").error, file + ".none: cannot be opened");
  // Well-formed JSON, but a list at the top level, so there are no keys to look up and the error
  // names only the file.
  std::ofstream(file) << R"(["开始"])";
  EXPECT_EQ(UiText::Load(file).error, file + ": expected an object of texts by key");
  std::ofstream(file, std::ios::trunc) << R"({"pause.title": )";
  // Searching from position 0 and expecting 0 means the error must start with this text; what
  // follows it is left open.
  EXPECT_EQ(UiText::Load(file).error.rfind(file + ":1: malformed JSON", 0), 0u);
  // The number stands on the second line, so the error must say 2. The JSON syntax is valid, but
  // 1e400 is larger than a double can hold, and the parser refuses it.
  std::ofstream(file, std::ios::trunc) << "{\n\"pause.title\": 1e400}";
  EXPECT_EQ(UiText::Load(file).error, file + ":2: malformed JSON: number overflow parsing '1e400'");
}

}  // namespace
}  // namespace game
