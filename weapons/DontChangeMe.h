// Marks a shot that keeps its authored stats: the gun does not write its own into it.
#pragma once
#include "platform/core/Component.h"

namespace game {

class DontChangeMe : public eng::Component {};

}  // namespace game
