// Marks a weapon's muzzle: projectiles start at its node and leave along its forward axis.
#pragma once
#include "platform/core/Component.h"

namespace game {

class ShootPos : public eng::Component {};

}  // namespace game
