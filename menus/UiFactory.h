// Builds the common widgets of our screens in one look: outlined labels, rounded buttons
// with a label, panels and bars, all in the game's palette.
#pragma once
#include <string>

#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace eng {
class UILabel;
class UIButton;
class UISprite;
class UIFilledSprite;
}  // namespace eng

namespace game {

class UiFactory {
 public:
  // A child node at a position in reference pixels (origin at the screen centre, y up).
  static eng::Object& Node(eng::Object& parent, std::string name, eng::Vec2 pos = {});
  static eng::UILabel& Label(eng::Object& parent, std::string name, std::string text, eng::Vec2 pos,
                             float fontSize = 36, int depth = 10);
  // A panel at least as big as the 1280x720 layout is a sheet over the whole screen: it stretches
  // to cover a screen of any shape.
  static eng::UISprite& Panel(eng::Object& parent, std::string name, eng::Vec2 pos, eng::Vec2 size, eng::Color color,
                              int depth = 1);
  // The backing of a screen: the panel colour, opaque, so a match behind it stays quiet.
  static eng::UISprite& Frame(eng::Object& parent, eng::Vec2 pos, eng::Vec2 size, int depth = 2);
  // A rounded button with a centred label child named "Label".
  static eng::UIButton& Button(eng::Object& parent, std::string name, std::string text, eng::Vec2 pos,
                               eng::Vec2 size = {260, 84}, eng::Color color = {1.00f, 0.82f, 0.12f}, int depth = 20);
  // A bar: a dark back and a horizontal fill child named "Fill".
  static eng::UIFilledSprite& Bar(eng::Object& parent, std::string name, eng::Vec2 pos, eng::Vec2 size, eng::Color fill,
                                  int depth = 12);
  // A red "!" badge, hidden until shown.
  static eng::Object& Badge(eng::Object& parent, eng::Vec2 pos, int depth = 40);
  // Keeps `o` (and what is under it) at its authored distance from a corner or an edge of the
  // screen on any screen shape (eng::UIWidget::anchor: (-1,1) top-left, (1,0) the right edge...).
  // A node without a widget of its own passes the anchor to its children.
  static void Anchor(eng::Object& o, eng::Vec2 anchor);
  // The corner (or edge, for 0 on an axis) an authored position lies towards from the centre.
  static eng::Vec2 CornerOf(eng::Vec2 pos);
  // A node with a UIRoot: the top of a UI tree.
  static eng::Object& Root(eng::World& world, std::string name);
};

}  // namespace game
