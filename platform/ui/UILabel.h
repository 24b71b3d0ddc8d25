// A text widget: UTF-8 (CJK included), several lines, aligned, optionally outlined for
// bold readable labels over busy scenes. By default the rect follows the text.
#pragma once
#include <string>

#include "platform/render/Font.h"
#include "platform/render/Palette.h"
#include "platform/ui/UIWidget.h"

namespace eng {

class UILabel : public UIWidget {
 public:
  enum class Overflow {
    ResizeFreely,   // width and height follow the text
    ShrinkContent,  // the rect stays; text too big for it is scaled down to fit
    Overhang,       // the rect stays; the text is drawn at full size, aligned in it
  };

  Color outlineColor = Palette::Outline;

  UILabel() = default;
  explicit UILabel(std::string text, float fontSize = 32);

  std::string Text() const override { return text; }
  void SetText(std::string value);
  float FontSize() const { return fontSize; }
  void SetFontSize(float px);  // reference pixels
  TextAlign Alignment() const { return alignment; }
  void SetAlignment(TextAlign a);
  float OutlineWidth() const { return outlineWidth; }
  void SetOutlineWidth(float px);  // 0 for none
  Overflow GetOverflow() const { return overflow; }
  void SetOverflow(Overflow o);
  // The text block's size at the font size (outline included), whatever the rect is.
  Vec2 TextSize() const { return measured; }

  void Draw(UIDrawContext& ctx) override;

 private:
  void Refit();
  std::string text;
  float fontSize = 32;
  float outlineWidth = 0;
  TextAlign alignment = TextAlign::Center;
  Overflow overflow = Overflow::ResizeFreely;
  Vec2 measured;
};

}  // namespace eng
