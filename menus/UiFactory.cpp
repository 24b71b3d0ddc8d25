// Widget builders shared by every screen.
#include "menus/UiFactory.h"

#include "platform/core/World.h"
#include "platform/render/Palette.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFilledSprite.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"

namespace game {

eng::Object& UiFactory::Node(eng::Object& parent, std::string name, eng::Vec2 pos) {
  // The new node lives in the parent's world and hangs under its transform, so the position below
  // is an offset from the parent, not from the screen.
  eng::Object& o = parent.GetWorld().CreateObject(std::move(name), &parent.GetTransform());
  o.GetTransform().SetLocalPosition({pos.x, pos.y, 0});
  return o;
}

eng::UILabel& UiFactory::Label(eng::Object& parent, std::string name, std::string text, eng::Vec2 pos, float fontSize,
                               int depth) {
  eng::Object& o = Node(parent, std::move(name), pos);
  auto* label = o.Add<eng::UILabel>(std::move(text), fontSize);
  label->color = eng::Palette::UIText;
  // Large text gets the thicker outline: the default size 36 takes 3, the badge's 26 takes 2.
  label->SetOutlineWidth(fontSize >= 28 ? 3.f : 2.f);
  label->depth = depth;
  return *label;
}

eng::UISprite& UiFactory::Panel(eng::Object& parent, std::string name, eng::Vec2 pos, eng::Vec2 size, eng::Color color,
                                int depth) {
  eng::Object& o = Node(parent, std::move(name), pos);
  auto* s = o.Add<eng::UISprite>(eng::Sprite::Generated(eng::SpriteShape::RoundedBox, true), color);
  s->SetSize(size);
  s->depth = depth;
  // Both sides must reach the layout size; a full-width strip of 1280x200 keeps its own size.
  if (size.x >= eng::UIRoot::kWidth && size.y >= eng::UIRoot::kHeight) s->stretch = {1, 1};
  return *s;
}

// Reaches only children that exist at the time of the call, so anchor a group after filling it.
// The walk ends at the first widget on each branch: a button's back takes the anchor and its label
// is left alone.
void UiFactory::Anchor(eng::Object& o, eng::Vec2 anchor) {
  if (auto* w = o.Get<eng::UIWidget>()) {
    w->anchor = anchor;
    return;
  }
  for (eng::Transform* child : o.GetTransform().Children()) Anchor(child->GetObject(), anchor);
}

eng::Vec2 UiFactory::CornerOf(eng::Vec2 pos) {
  // Exactly 0 stays 0, so {-500, 300} gives {-1, 1} and {600, 0} gives {1, 0}.
  const auto side = [](float v) { return v < 0 ? -1.f : v > 0 ? 1.f : 0.f; };
  return {side(pos.x), side(pos.y)};
}

eng::UISprite& UiFactory::Frame(eng::Object& parent, eng::Vec2 pos, eng::Vec2 size, int depth) {
  eng::Color c = eng::Palette::UIPanel;
  c.a = 1;
  return Panel(parent, "Frame", pos, size, c, depth);
}

eng::UIButton& UiFactory::Button(eng::Object& parent, std::string name, std::string text, eng::Vec2 pos, eng::Vec2 size,
                                 eng::Color color, int depth) {
  eng::UISprite& back = Panel(parent, std::move(name), pos, size, color, depth);
  auto* button = back.GetObject().Add<eng::UIButton>();
  // The text size follows the height: a button 84 high gets about 35.
  eng::UILabel& label = Label(back.GetObject(), "Label", std::move(text), {0, 2}, size.y * 0.42f, depth + 1);
  label.color = eng::Palette::Outline;
  label.outlineColor = eng::Color(1, 1, 1, 0.6f);
  // Label has already set an outline of 2 or 3 from the font size, so this has to come after it.
  label.SetOutlineWidth(0);
  // A longer word in another language stays on the button.
  label.SetFitBox({size.x - 16, size.y - 8});
  return *button;
}

eng::UIFilledSprite& UiFactory::Bar(eng::Object& parent, std::string name, eng::Vec2 pos, eng::Vec2 size,
                                    eng::Color fill, int depth) {
  // The back is 8 larger each way: a 300x20 fill lies on a 308x28 back, which shows as the rim.
  eng::UISprite& back = Panel(parent, std::move(name), pos, size + eng::Vec2{8, 8}, eng::Palette::Outline, depth);
  eng::Object& f = Node(back.GetObject(), "Fill");
  auto* bar = f.Add<eng::UIFilledSprite>();
  // Square: a stretched rounded box made the fill a capsule with a blurred, pointed left end; the
  // back's own rounded rim frames the flat ends.
  bar->sprite = eng::Sprite::Generated(eng::SpriteShape::Square);
  bar->color = fill;
  bar->SetSize(size);
  bar->depth = depth + 1;
  // A bar starts empty; the caller gets the fill, not the back, and sets the amount on it.
  bar->SetFillAmount(0);
  return *bar;
}

eng::Object& UiFactory::Badge(eng::Object& parent, eng::Vec2 pos, int depth) {
  eng::UISprite& dot = Panel(parent, "Badge", pos, {34, 34}, eng::Palette::EnemyRed, depth);
  // Replaces the rounded box that Panel gave; size and colour stay.
  dot.sprite = eng::Sprite::Generated(eng::SpriteShape::Circle, true);
  Label(dot.GetObject(), "Label", "!", {0, 1}, 26, depth + 1);
  // Hiding the dot hides its "!" child too, so callers switch only the returned object.
  dot.GetObject().SetActive(false);
  return dot.GetObject();
}

eng::Object& UiFactory::Root(eng::World& world, std::string name) {
  eng::Object& root = world.CreateObject(std::move(name));
  root.Add<eng::UIRoot>();
  return root;
}

}  // namespace game
