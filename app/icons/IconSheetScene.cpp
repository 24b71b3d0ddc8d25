// The icon sheet: one row of guns in two lines, then the off-hands and the skins.
#include "app/icons/IconSheetScene.h"

#include <vector>

#include "common/IconArt.h"
#include "menus/UiFactory.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Palette.h"
#include "platform/ui/UISprite.h"
#include "progression/Catalogue.h"

namespace icons {

namespace {

// One tile as the shop lays it: panel, icon `iconWidth` across, the name under it.
void Tile(eng::Object& ui, const game::ShopItemInfo& item, eng::Vec2 at, eng::Vec2 size, float iconWidth) {
  game::UiFactory::Panel(ui, "Tile" + item.itemIcon, at, size, eng::Palette::UIPanelLight, 2);
  eng::Object& node = game::UiFactory::Node(ui, item.itemIcon, {at.x, at.y + 14});
  const eng::Sprite icon = game::IconArt::Get(item.itemIcon);
  auto* s = node.Add<eng::UISprite>(icon, eng::Color::White());
  const eng::Vec2 native = icon.NativeSize();
  s->SetSize({iconWidth, native.x > 0 ? iconWidth * native.y / native.x : iconWidth});
  s->depth = 5;
  game::UiFactory::Label(ui, "Name" + item.itemIcon, item.itemName, {at.x, at.y - size.y * 0.5f + 18}, 22, 6);
}

void Row(eng::Object& ui, const std::vector<game::ShopItemInfo>& items, size_t from, size_t to, float y, eng::Vec2 size,
         float iconWidth) {
  const float gap = 8, count = static_cast<float>(to - from);
  const float left = -(count * size.x + (count - 1) * gap) * 0.5f + size.x * 0.5f;
  for (size_t i = from; i < to && i < items.size(); ++i)
    Tile(ui, items[i], {left + static_cast<float>(i - from) * (size.x + gap), y}, size, iconWidth);
}

}  // namespace

void BuildIconSheet(eng::World& w) {
  eng::Object& cam = w.CreateObject("Main Camera");
  cam.GetTransform().SetPosition({0, 0, -10});
  auto* camera = cam.Add<eng::Camera>();
  camera->backgroundColor = eng::Palette::UIPanel;
  eng::Object& ui = game::UiFactory::Root(w, "UIRoot");
  const game::Catalogue& c = game::Catalogue::Shared();
  Row(ui, c.mainHandList, 0, 6, 245, {200, 130}, 180);
  Row(ui, c.mainHandList, 6, 12, 105, {200, 130}, 180);
  Row(ui, c.offHandList, 0, 5, -45, {150, 150}, 100);
  Row(ui, c.skinList, 0, 6, -215, {150, 150}, 100);
}

}  // namespace icons
