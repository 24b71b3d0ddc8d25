// The language every text is shown in: Chinese unless the player picked English in the settings
// (kept in the save as "Language") or the run was started with --lang.
#pragma once
#include <optional>
#include <string_view>

#include "platform/core/Event.h"

namespace game {

enum class Lang { Zh, En, Count };

class Language {
 public:
  Language() = delete;

  // The run's choice if one was given and the player has not switched since, else the saved one.
  static Lang Current();
  // The player's choice: saved, in force at once, and announced through onChanged.
  static void Set(Lang lang);
  // A choice for this run only (--lang); the save keeps its own. nullopt drops it.
  static void SetForRun(std::optional<Lang> lang);

  // "zh" and "en", the codes of the save and the command line.
  static const char* Code(Lang lang);
  static std::optional<Lang> Parse(std::string_view code);

  static inline eng::Event<> onChanged;
};

}  // namespace game
