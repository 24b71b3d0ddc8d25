// The icons' one drawing style, so that no icon can drift from it: parts are laid in order, each
// body part with a thin dark seam round it, and the whole silhouette under a bold dark outline.
#pragma once
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/render/Canvas.h"
#include "platform/render/Sprite.h"

namespace game {

class IconPainter {
 public:
  // A picture `width` x `height` pixels; positions are pixels from its centre, y up.
  IconPainter(int width, int height);

  // A part of the silhouette, with a seam that parts it from what lies under it.
  void Body(eng::SpriteShape shape, eng::Vec2 at, eng::Vec2 size, eng::Color color, float turn = 0);
  // A part of the silhouette without a seam: it runs into the parts below it (a grip into a frame).
  void Flat(eng::SpriteShape shape, eng::Vec2 at, eng::Vec2 size, eng::Color color, float turn = 0);
  // Paint on the surface (shine, eyes, stripes): inside the outline, never widening it.
  void Detail(eng::SpriteShape shape, eng::Vec2 at, eng::Vec2 size, eng::Color color, float turn = 0);

  // The frost motif (the ice storm, the frost gun, the cooldown): six arms of radius `r`.
  void Snowflake(eng::Vec2 at, float r, eng::Color color);

  eng::Canvas Paint() const;

  // A colour `f` of the way to black or to white.
  static eng::Color Darker(eng::Color c, float f);
  static eng::Color Lighter(eng::Color c, float f);
  static eng::Color Rgb(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f}; }
  // Shared paints: the stocks and grips of wood, and the shine laid on a part's top.
  static constexpr eng::Color kWood{0.55f, 0.33f, 0.18f};
  static constexpr eng::Color kShine{1, 1, 1, 0.35f};

 private:
  enum class Kind { Body, Flat, Detail };
  struct Part {
    Kind kind;
    eng::SpriteShape shape;
    eng::Vec2 at, size;
    eng::Color color;
    float turn;
  };
  int width, height;
  std::vector<Part> parts;
};

// One icon of the table: its name, whether it is a gun's 2:1 picture (else square), how it is drawn.
struct IconDrawing {
  std::string_view name;
  bool wide;
  void (*draw)(IconPainter&);
};

}  // namespace game
