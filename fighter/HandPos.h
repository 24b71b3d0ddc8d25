// Marks the fighter's hand: its node is where the weapon is held and its forward is the aim.
#pragma once
#include "platform/core/Component.h"

namespace game {

class HandPos : public eng::Component {};

}  // namespace game
