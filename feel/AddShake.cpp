// A negative scale (a mirrored object) kicks with none of its size.
#include "feel/AddShake.h"

#include <algorithm>

#include "feel/GamefeelManager.h"
#include "platform/core/Object.h"

namespace game {

void AddShake::DoShake() {
  const float s = inheritScale ? GetTransform().LocalScale().x : 1.f;
  GamefeelManager::GameFeel(shake * std::clamp(s, 0.f, max));
}

}  // namespace game
