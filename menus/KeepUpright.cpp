// Upright against the parents' turn.
#include "menus/KeepUpright.h"

#include "platform/core/Transform.h"
#include "platform/math/Quat.h"

namespace game {

void KeepUpright::Straighten() { GetTransform().SetRotation(eng::Quat::Euler({0, 0, 0})); }

}  // namespace game
