// Keys that stand for a finger on an on-screen button: the back key presses the back button a
// player could tap now, and nothing a finger could not reach.
#pragma once
#include <string_view>

namespace eng {

class World;
class UIButton;

class UIKeyPress {
 public:
  // The pointer id a key's press uses, apart from fingers (0..), the mouse (-1) and the test driver.
  static constexpr int kPointerId = -101;

  // The topmost enabled, visible button on an object named `objectName` whose centre no other
  // interactive widget covers; nullptr when none.
  static UIButton* TopmostReachable(World& world, std::string_view objectName);
  // Taps that button at its centre through the same routing as a finger; false when there is none.
  static bool PressTopmost(World& world, std::string_view objectName);
};

}  // namespace eng
