// The language setting over the save, with the run's own choice on top.
#include "progression/Language.h"

#include "progression/SaveStore.h"

namespace game {
namespace {

constexpr const char* kKey = "Language";

std::optional<Lang>& RunChoice() {
  static std::optional<Lang> choice;
  return choice;
}

}  // namespace

Lang Language::Current() {
  if (RunChoice()) return *RunChoice();
  // An unknown saved code (a save from a later version) reads as the default.
  return Parse(SaveStore::ReadString(kKey, Code(Lang::Zh))).value_or(Lang::Zh);
}

void Language::Set(Lang lang) {
  RunChoice().reset();
  SaveStore::WriteString(kKey, Code(lang));
  onChanged.Invoke();
}

void Language::SetForRun(std::optional<Lang> lang) { RunChoice() = lang; }

const char* Language::Code(Lang lang) { return lang == Lang::En ? "en" : "zh"; }

std::optional<Lang> Language::Parse(std::string_view code) {
  if (code == "zh") return Lang::Zh;
  if (code == "en") return Lang::En;
  return std::nullopt;
}

}  // namespace game
