// Builds a row of copies of a template under itself (a magazine's bullet icons, a fan of
// pips); a rebuild destroys the last row first.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Object;
}

namespace game {

class Populate : public eng::Component {
 public:
  std::string target;                  // the template copied
  eng::Ref<eng::Object> targetObject;  // the one already in the scene, listed first when included
  bool setTargetsActive = false;
  bool includeTargetInList = true;
  int times = 5;
  std::vector<eng::Ref<eng::Object>> list;

  void DoPopulate();
  // Shows or hides entry i (the widget tween of the row is not part of this game).
  void UpdateChild(int i, bool active);
};

}  // namespace game
