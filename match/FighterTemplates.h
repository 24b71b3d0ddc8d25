// Registers the authored fighter ("Fighter") and its on-screen controls ("MovementControls")
// as engine templates built from the fighter data.
#pragma once
#include <string>

namespace eng {
class Object;
}

namespace game {

struct FighterConfig;

class FighterTemplates {
 public:
  // Loads <asset dir>/fighter/fighter.json and registers both templates. On faulty data
  // nothing is registered and the error (file and field) is logged; returns false then.
  static bool Register();
  static bool Register(const std::string& file);
  static void Register(const FighterConfig& cfg);

  // One template for every fighter: SetAI turns a copy into a computer fighter.
  static void BuildFighter(eng::Object& root, const FighterConfig& cfg);
  // To be made under the UIRoot: left, right, jump, attack and off-hand buttons.
  static void BuildControls(eng::Object& root, const FighterConfig& cfg);
};

}  // namespace game
