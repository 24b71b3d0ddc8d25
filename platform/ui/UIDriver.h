// The test driver's hooks into the UI: click a button by its name path, and list what is on
// screen as JSON.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace eng {

class World;

class UIDriver {
 public:
  // The pointer id the driver's clicks use, apart from fingers (0..) and the mouse (-1).
  static constexpr int kPointerId = -100;

  // Presses and releases the button at `namePath` ("UIRoot/Panel/PlayButton", the root's
  // name included) at the centre of its reachable rect, through the same routing as a
  // finger. False, with the reason logged and stored in `why` if given, when the object is
  // missing or inactive, has no enabled UIButton, is invisible or clipped away, or another
  // interactive widget covers that point. `world` must be the current world.
  static bool Click(World& world, std::string_view namePath, std::string* why = nullptr);

  // The visible widgets in draw order, each {"path", "type", "text", "rect": [x, y, w, h]
  // (logical window pixels, origin top-left), "button": has a UIButton, "enabled": the
  // button takes presses (true for other widgets)}.
  static nlohmann::json DumpWidgets(World& world);
};

}  // namespace eng
