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
  // Keeps the text inside a box of `box` reference pixels, at the largest size that fits: lines
  // are broken at spaces where that lets the text stay larger, and what still does not fit is
  // drawn smaller. A zero box (the default) lets the text take the room it needs.
  void SetFitBox(Vec2 box);
  Vec2 FitBox() const { return fitBox; }
  // The text as drawn: the text with the line breaks the fit box added.
  const std::string& ShownText() const { return shown; }
  // The text block's size at the font size (outline included), whatever the rect is.
  Vec2 TextSize() const { return measured; }
  // Where the text is drawn, in the label's own space: its block at the size the fit box and the
  // overflow leave, aligned in the rect.
  Rect TextRect() const { return Block(measured); }

  void Draw(UIDrawContext& ctx) override;

 private:
  void Refit();
  Rect Block(Vec2 textSize) const;
  std::string text;
  std::string shown;   // text, broken into lines to fit the fit box
  float fitScale = 1;  // shown's block is drawn at this share of its size to fit the fit box
  Vec2 fitBox;         // zero: no box
  float fontSize = 32;
  float outlineWidth = 0;
  TextAlign alignment = TextAlign::Center;
  Overflow overflow = Overflow::ResizeFreely;
  Vec2 measured;
};

}  // namespace eng
