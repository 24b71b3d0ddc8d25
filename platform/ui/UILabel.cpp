// Label measuring and drawing.
#include "platform/ui/UILabel.h"

#include <algorithm>

#include "platform/render/UIDrawContext.h"

namespace eng {

// Keeps the cached text size in step with the string, font size and outline, and draws the label
// as tinted images. Setters whose value affects the measure end in Refit, which also resizes the
// widget under ResizeFreely. Draw then places the text image inside LocalRect, centred vertically.
UILabel::UILabel(std::string t, float size) : text(std::move(t)), fontSize(size) { Refit(); }

void UILabel::SetText(std::string value) {
  if (value == text) return;
  text = std::move(value);
  Refit();
}
void UILabel::SetFontSize(float px) {
  fontSize = std::max(px, 1.f);
  Refit();
}
void UILabel::SetAlignment(TextAlign a) { alignment = a; }
void UILabel::SetOutlineWidth(float px) {
  outlineWidth = std::max(px, 0.f);
  Refit();
}
void UILabel::SetOverflow(Overflow o) {
  overflow = o;
  Refit();
}

void UILabel::Refit() {
  Font* font = Font::Default();
  measured = font ? font->Measure(text, fontSize, outlineWidth) : Vec2{};
  if (overflow == Overflow::ResizeFreely) SetSize(measured);
}

void UILabel::Draw(UIDrawContext& ctx) {
  if (text.empty()) return;
  TextImage img = ctx.Text(text, fontSize, outlineWidth, alignment);
  if (img.texture == texture_key::kNone) return;
  Rect r = LocalRect();
  float s = 1;
  // The tighter ratio wins and 1 caps it, so text is never enlarged: a 200x40 image in a 100x30
  // rect gets 0.5 and draws at 100x20.
  if (overflow == Overflow::ShrinkContent && img.size.x > 0 && img.size.y > 0)
    s = std::min({1.f, r.w / img.size.x, r.h / img.size.y});
  Vec2 size = img.size * s;
  float x = alignment == TextAlign::Left     ? r.x
            : alignment == TextAlign::Center ? r.x + (r.w - size.x) * 0.5f
                                             : r.x + r.w - size.x;
  Rect block{x, r.y + (r.h - size.y) * 0.5f, size.x, size.y};
  // Drawn before the fill so the fill lands on top; both share one block.
  if (img.hasOutline) ctx.Image(img.texture, block, img.outlineUv0, img.outlineUv1, outlineColor);
  ctx.Image(img.texture, block, img.fillUv0, img.fillUv1, color);
}

}  // namespace eng
