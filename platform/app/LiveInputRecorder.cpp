// The recorded window's input: SDL events turned into replay events.
#include "platform/app/LiveInputRecorder.h"

#include <SDL.h>

#include <string>

#include "platform/app/ReadLimitedFile.h"
#include "platform/app/ReplaySession.h"
#include "platform/input/Input.h"

namespace eng {

bool LiveInputRecorder::Handle(const void* sdlEvent, World& world, const std::function<Vec2(Vec2)>& toLogical,
                               ReplaySession& recorder) {
  const SDL_Event& ev = *static_cast<const SDL_Event*>(sdlEvent);
  ReplayEvent e;
  switch (ev.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (ev.key.repeat) return true;
      const std::string name = SDL_GetKeyName(ev.key.keysym.sym);
      // "Left Shift" reads back as written; a name that would not (blanks doubled or at an end) is left out.
      if (name.empty() || JoinWords(SplitWords(name), 0) != name) return true;
      e.kind = ReplayEvent::Kind::Key;
      e.down = ev.type == SDL_KEYDOWN;
      e.name = name;
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return true;
      const Vec2 at = toLogical({float(ev.button.x), float(ev.button.y)});
      e.kind = ev.type == SDL_MOUSEBUTTONDOWN ? ReplayEvent::Kind::PointerDown : ReplayEvent::Kind::PointerUp;
      e.finger = Input::kMouseFinger;
      e.x = at.x;
      e.y = at.y;
      break;
    }
    case SDL_MOUSEMOTION: {
      if (ev.motion.which == SDL_TOUCH_MOUSEID) return true;
      const Vec2 at = toLogical({float(ev.motion.x), float(ev.motion.y)});
      e.kind = ReplayEvent::Kind::PointerMove;
      e.finger = Input::kMouseFinger;
      e.x = at.x;
      e.y = at.y;
      break;
    }
    // Not recorded, so not applied either: a recorded run scrolls its lists by dragging only.
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      return true;
    case SDL_WINDOWEVENT:
      if (ev.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
      e.kind = ReplayEvent::Kind::Release;
      break;
    default:
      return false;
  }
  recorder.Note(e);
  ReplaySession::Apply(world, e);
  return true;
}

}  // namespace eng
