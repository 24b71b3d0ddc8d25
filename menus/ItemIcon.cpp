// Item pictures on the menus.
#include "menus/ItemIcon.h"

#include <vector>

#include "common/IconArt.h"
#include "menus/UiFactory.h"
#include "platform/core/World.h"
#include "platform/ui/UISprite.h"
#include "progression/ShopItemInfo.h"

namespace game {

// Puts a catalogue picture on a sprite at a given width. Show empties the holder and adds a fresh
// sprite, then goes through the item overload of Fit to the overload by name, where picture,
// colour and size are set.
void ItemIcon::Fit(eng::UISprite& sprite, const ShopItemInfo& item, float width) { Fit(sprite, item.itemIcon, width); }

void ItemIcon::Fit(eng::UISprite& sprite, std::string_view icon, float width) {
  sprite.sprite = IconArt::Get(icon);
  // Painted in full colour: a tint would only muddy it.
  sprite.color = eng::Color::White();
  const eng::Vec2 native = sprite.sprite.NativeSize();
  // A 200 by 100 picture at width 150 becomes 150 by 75; one without a width becomes a square
  // instead of dividing by zero.
  sprite.SetSize({width, native.x > 0 ? width * native.y / native.x : width});
}

void ItemIcon::Show(eng::Object& holder, const ShopItemInfo& item, float width, int depth) {
  const auto& children = holder.GetTransform().Children();
  // Copied first, because destroying a child may change the list being walked.
  const std::vector<eng::Transform*> old(children.begin(), children.end());
  for (eng::Transform* child : old) holder.GetWorld().Destroy(child->GetObject());
  eng::Object& picture = UiFactory::Node(holder, "Picture");
  auto* sprite = picture.Add<eng::UISprite>();
  sprite->depth = depth;
  Fit(*sprite, item, width);
}

}  // namespace game
