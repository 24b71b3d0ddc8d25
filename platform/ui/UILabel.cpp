// Label measuring and drawing.
#include "platform/ui/UILabel.h"

#include <algorithm>

#include "platform/render/UIDrawContext.h"

namespace eng {

// Keeps a label's text fitted and draws it. Setters that change the text's size, line breaks or
// rect go through Refit, which wraps the text into shown, stores its unscaled size in measured and
// its scale in fitScale. Block turns these into a rect, both for Draw and for TextRect. Anything
// new that affects measuring must call Refit too, or the drawn text and its rect go stale.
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
// No Refit: alignment moves the block only when it is placed, never its size.
void UILabel::SetAlignment(TextAlign a) { alignment = a; }
void UILabel::SetOutlineWidth(float px) {
  outlineWidth = std::max(px, 0.f);
  Refit();
}
void UILabel::SetOverflow(Overflow o) {
  overflow = o;
  Refit();
}

void UILabel::SetFitBox(Vec2 box) {
  fitBox = box;
  Refit();
}

namespace {

// `text` with each line broken at spaces so that no line is wider than `width` where a break helps
// (a single word wider than that stays whole).
std::string Wrap(const Font& font, const std::string& text, float width, float size, float outline) {
  std::string out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line;
    size_t word = start;
    while (word < end) {
      size_t space = text.find(' ', word);
      // A space past the newline belongs to a later line.
      if (space == std::string::npos || space > end) space = end;
      const std::string next = text.substr(word, space - word);
      const std::string longer = line.empty() ? next : line + " " + next;
      // The first word of a line is taken whatever its width, so an overlong word cannot add an
      // empty line.
      if (!line.empty() && font.Measure(longer, size, outline).x > width) {
        out += line + "\n";
        line = next;
      } else {
        line = longer;
      }
      word = space + 1;
    }
    out += line;
    if (end == text.size()) break;
    out += "\n";
    start = end + 1;
  }
  return out;
}

}  // namespace

void UILabel::Refit() {
  Font* font = Font::Default();
  shown = text;
  fitScale = 1;
  measured = font ? font->Measure(text, fontSize, outlineWidth) : Vec2{};
  if (font && fitBox.x > 0 && fitBox.y > 0 && (measured.x > fitBox.x || measured.y > fitBox.y)) {
    // The largest size, in steps of 5%, whose lines broken to the box's width fit it.
    for (float s = 1;; s -= 0.05f) {
      // Text drawn at scale s may be 1/s wider before scaling: a 200 px box at s = 0.5 wraps at
      // 400.
      shown = Wrap(*font, text, fitBox.x / s, fontSize, outlineWidth);
      measured = font->Measure(shown, fontSize, outlineWidth);
      fitScale = std::min({1.f, fitBox.x / measured.x, fitBox.y / measured.y});
      // Stops once the wrapped text fits at s or better; near 0.3 it gives up wrapping wider, and
      // fitScale alone, even if smaller, makes it fit.
      if (fitScale >= s - 1e-4f || s <= 0.3f) break;
    }
  }
  if (overflow == Overflow::ResizeFreely) SetSize(measured * fitScale);
}

Rect UILabel::Block(Vec2 textSize) const {
  Rect r = LocalRect();
  float s = fitScale;
  // Both scales apply to the same unscaled size, so the smaller wins: 400x50 text in a 200x40 rect
  // gets 0.5.
  if (overflow == Overflow::ShrinkContent && textSize.x > 0 && textSize.y > 0)
    s = std::min({s, r.w / textSize.x, r.h / textSize.y});
  Vec2 size = textSize * s;
  float x = alignment == TextAlign::Left     ? r.x
            : alignment == TextAlign::Center ? r.x + (r.w - size.x) * 0.5f
                                             : r.x + r.w - size.x;
  return {x, r.y + (r.h - size.y) * 0.5f, size.x, size.y};
}

void UILabel::Draw(UIDrawContext& ctx) {
  if (text.empty()) return;
  TextImage img = ctx.Text(shown, fontSize, outlineWidth, alignment);
  if (img.texture == texture_key::kNone) return;
  const Rect block = Block(img.size);
  // Outline first, so the fill covers its inner part.
  if (img.hasOutline) ctx.Image(img.texture, block, img.outlineUv0, img.outlineUv1, outlineColor);
  ctx.Image(img.texture, block, img.fillUv0, img.fillUv1, color);
}

}  // namespace eng
