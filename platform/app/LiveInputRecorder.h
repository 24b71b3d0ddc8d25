// Live input while a windowed run is recorded: each event is noted in the replay's terms and applied
// through the same calls a replay makes, so what is played is exactly what the file holds.
#pragma once
#include <functional>

#include "platform/math/Vector.h"

namespace eng {

class ReplaySession;
class World;

class LiveInputRecorder {
 public:
  // Takes one SDL_Event (as void*, like Input::HandleSdlEvent). Keys with a one-word name, the left
  // mouse button and its moves, and focus loss are noted and applied; touches, gamepads, other mouse
  // buttons and the remaining keys are dropped, since a replay could not repeat them. Returns false
  // for events that are not input, which the caller handles as usual.
  static bool Handle(const void* sdlEvent, World& world, const std::function<Vec2(Vec2)>& toLogicalTopLeft,
                     ReplaySession& recorder);
};

}  // namespace eng
