// What a card makes on every off-hand use: the block makes its objects unowned at the fighter,
// so this stands in for the attack and makes it on the fighter's behalf, so that it spares them.
#pragma once
#include <string>

#include "platform/core/Component.h"

namespace game {

class OwnedSpawn : public eng::Component {
 public:
  std::string attack;  // template made in its place

 protected:
  void Start() override;
};

}  // namespace game
