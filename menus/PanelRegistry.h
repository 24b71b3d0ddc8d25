// The one table of the panels the game can open: which panel, how its template is built and
// whether it opens over the panel it finds. A new panel is one row here (menus/README.md).
#pragma once
#include <span>
#include <string>
#include <vector>

#include "menus/UiController.h"

namespace eng {
class Object;
}

namespace game {

class PanelRegistry {
 public:
  struct Entry {
    UiController::PanelName name;  // the template is registered under exactly this name
    void (*build)(eng::Object& root);
    // Shown over the panel it finds, which waits hidden until this one closes, instead of
    // replacing it: the pause, so that it never ends a card pick, a revive offer or the results.
    bool overlay = false;
  };

  static std::span<const Entry> Entries();
  // The row of a panel, or none when the game has no such panel.
  static const Entry* Find(UiController::PanelName name);
  // Registers every row's template under its panel's name.
  static void RegisterTemplates();
  // The template names in table order: what the panel switcher opens.
  static std::vector<std::string> TemplateNames();
};

}  // namespace game
