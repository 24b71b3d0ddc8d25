// Reads strings.json and refuses a file with a missing, misspelt or malformed text, naming the file
// and the key, so a bad edit fails at start-up instead of as an empty or wrong caption.
#include "progression/UiText.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/core/JsonFields.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "progression/Catalogue.h"

namespace game {
namespace {

using nlohmann::json;

struct TextKey {
  TextId id;
  const char* key;
  bool placeholder;  // the code fills in a value, so the text must say where
};

constexpr TextKey kTexts[] = {
    {TextId::MainMenuTitle, "mainMenu.title", false},
    {TextId::MainMenuLevel, "mainMenu.level", true},
    {TextId::MainMenuPlay, "mainMenu.play", false},
    {TextId::MainMenuSettings, "mainMenu.settings", false},
    {TextId::SettingsTitle, "settings.title", false},
    {TextId::SettingsBack, "settings.back", false},
    {TextId::SettingsSound, "settings.sound", false},
    {TextId::SettingsMusic, "settings.music", false},
    {TextId::SettingsControl, "settings.control", false},
    {TextId::SettingsOn, "settings.on", false},
    {TextId::SettingsOff, "settings.off", false},
    {TextId::SettingsLeft, "settings.left", false},
    {TextId::SettingsRight, "settings.right", false},
    {TextId::CharacterTitle, "character.title", false},
    {TextId::CharacterLoadOutTitle, "character.loadOutTitle", false},
    {TextId::CharacterPlay, "character.play", false},
    {TextId::CharacterBack, "character.back", false},
    {TextId::SelectCardTitle, "selectCard.title", false},
    {TextId::SelectCardContinue, "selectCard.continue", false},
    {TextId::PauseTitle, "pause.title", false},
    {TextId::PauseResume, "pause.resume", false},
    {TextId::PauseRetreat, "pause.retreat", false},
    {TextId::ReviveTitle, "revive.title", false},
    {TextId::ReviveRevive, "revive.revive", false},
    {TextId::ReviveDecline, "revive.decline", false},
    {TextId::EndGameHome, "endGame.home", false},
    {TextId::EndGameContinue, "endGame.continue", false},
    {TextId::EndGameWin, "endGame.win", false},
    {TextId::EndGameLose, "endGame.lose", false},
    {TextId::MatchLevel, "match.level", true},
    {TextId::MatchFight, "match.fight", false},
    {TextId::LoadingProgress, "loading.progress", true},
    {TextId::ControlsJump, "controls.jump", false},
    {TextId::ControlsAttack, "controls.attack", false},
};

struct ListKey {
  TextListId id;
  const char* key;
};

constexpr ListKey kLists[] = {
    {TextListId::WinTaunts, "match.winTaunts"},
    {TextListId::LoseTaunts, "match.loseTaunts"},
};

// Each table lists every id once, in the enumeration's order, so an id is its row.
template <typename Row, size_t N>
constexpr bool InIdOrder(const Row (&rows)[N]) {
  for (size_t i = 0; i < N; ++i) {
    if (static_cast<size_t>(rows[i].id) != i) return false;
  }
  return true;
}
static_assert(std::size(kTexts) == static_cast<size_t>(TextId::Count) && InIdOrder(kTexts),
              "kTexts needs one row per TextId, in order");
static_assert(std::size(kLists) == static_cast<size_t>(TextListId::Count) && InIdOrder(kLists),
              "kLists needs one row per TextListId, in order");

// Where the value goes: "{0}", or "{0:<format>}" as the texts were first written. npos when absent.
std::pair<size_t, size_t> Placeholder(std::string_view text) {
  for (size_t at = text.find("{0"); at != std::string_view::npos; at = text.find("{0", at + 1)) {
    const size_t next = at + 2;
    if (next < text.size() && text[next] == '}') return {at, 3};
    if (next < text.size() && text[next] == ':') {
      const size_t close = text.find('}', next);
      if (close != std::string_view::npos) return {at, close - at + 1};
    }
  }
  return {std::string_view::npos, 0};
}

void ReadAll(eng::JsonFields& r, UiText& out) {
  // A note for whoever edits the file; the game does not read it.
  if (std::string comment; r.Optional("comment")) r.String("comment", comment);
  for (const TextKey& t : kTexts) {
    std::string& text = out.texts[static_cast<size_t>(t.id)];
    if (r.NonEmptyString(t.key, text) && t.placeholder && Placeholder(text).first == std::string::npos)
      r.Fail(t.key, "expected a text with the placeholder {0} for its value");
  }
  for (const ListKey& l : kLists) {
    const json* v = r.Find(l.key);
    if (!v) return;
    if (!v->is_array() || v->empty()) {
      r.Fail(l.key, "expected a non-empty list of texts");
      return;
    }
    std::vector<std::string>& list = out.lists[static_cast<size_t>(l.id)];
    for (size_t i = 0; i < v->size(); ++i) {
      const json& e = (*v)[i];
      if (!e.is_string() || e.get_ref<const std::string&>().empty()) {
        r.Fail(std::string(l.key) + "[" + std::to_string(i) + "]", "expected a non-empty string");
        return;
      }
      list.push_back(e.get<std::string>());
    }
  }
  r.NoOtherFields();
}

}  // namespace

const char* UiText::Key(TextId id) { return kTexts[static_cast<size_t>(id)].key; }
const char* UiText::Key(TextListId id) { return kLists[static_cast<size_t>(id)].key; }

UiText UiText::Keys() {
  UiText t;
  for (const TextKey& k : kTexts) t.texts[static_cast<size_t>(k.id)] = k.key;
  for (const ListKey& k : kLists) t.lists[static_cast<size_t>(k.id)] = {k.key};
  return t;
}

UiText::LoadResult UiText::Load(const std::string& file) {
  LoadResult result;
  json doc;
  if (result.error = eng::ParseFile(file, doc); result.Ok() && !doc.is_object())
    result.error = file + ": expected an object of texts by key";
  if (result.Ok()) {
    eng::JsonFields r(doc, file + ": ", result.error);
    ReadAll(r, result.text);
  }
  if (!result.Ok()) result.text = Keys();
  return result;
}

std::string UiText::DefaultPath() { return Catalogue::AssetDir() + "/text/strings.json"; }

const UiText& UiText::Shared() {
  static const UiText shared = [] {
    LoadResult r = Load(DefaultPath());
    if (!r.Ok()) eng::Log::Error("UiText: " + r.error);
    return std::move(r.text);
  }();
  return shared;
}

const std::string& UiText::Get(TextId id) { return Shared().texts[static_cast<size_t>(id)]; }

const std::vector<std::string>& UiText::List(TextListId id) { return Shared().lists[static_cast<size_t>(id)]; }

std::string UiText::Format(const std::string& text, const std::string& value) {
  auto [at, length] = Placeholder(text);
  if (at == std::string::npos) return text;
  return text.substr(0, at) + value + text.substr(at + length);
}

std::string UiText::Format(TextId id, const std::string& value) { return Format(Get(id), value); }

}  // namespace game
