// The icon sheet: the guns, then every square icon, as the icon table lists them.
#include "app/icons/IconSheetScene.h"

#include <string>
#include <string_view>
#include <vector>

#include "common/IconArt.h"
#include "menus/UiFactory.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Palette.h"
#include "platform/ui/UISprite.h"

namespace icons {

namespace {

// One tile: panel, icon `iconWidth` across, the icon's name under it.
void Tile(eng::Object& ui, std::string_view name, eng::Vec2 at, eng::Vec2 size, float iconWidth) {
  const std::string id(name);
  game::UiFactory::Panel(ui, "Tile_" + id, at, size, eng::Palette::UIPanelLight, 2);
  eng::Object& node = game::UiFactory::Node(ui, id, {at.x, at.y + 8});
  const eng::Sprite icon = game::IconArt::Get(name);
  auto* s = node.Add<eng::UISprite>(icon, eng::Color::White());
  const eng::Vec2 native = icon.NativeSize();
  s->SetSize({iconWidth, native.x > 0 ? iconWidth * native.y / native.x : iconWidth});
  s->depth = 5;
  game::UiFactory::Label(ui, "Name_" + id, id, {at.x, at.y - size.y * 0.5f + 10}, 11, 6);
}

}  // namespace

void BuildIconSheet(eng::World& w) {
  eng::Object& cam = w.CreateObject("Main Camera");
  cam.GetTransform().SetPosition({0, 0, -10});
  cam.Add<eng::Camera>()->backgroundColor = eng::Palette::UIPanel;
  eng::Object& ui = game::UiFactory::Root(w, "UIRoot");
  // Guns six to a row, then the square icons twelve to a row, in table order.
  std::vector<std::string_view> guns, squares;
  for (std::string_view name : game::IconArt::Names()) {
    const eng::Vec2 size = game::IconArt::Get(name).NativeSize();
    (size.x > size.y ? guns : squares).push_back(name);
  }
  const eng::Vec2 gunTile{204, 112}, squareTile{100, 104};
  for (size_t i = 0; i < guns.size(); ++i) {
    const float x = -5 * (gunTile.x + 6) * 0.5f + static_cast<float>(i % 6) * (gunTile.x + 6);
    Tile(ui, guns[i], {x, 294 - static_cast<float>(i / 6) * (gunTile.y + 6)}, gunTile, 184);
  }
  for (size_t i = 0; i < squares.size(); ++i) {
    const float x = -11 * (squareTile.x + 5) * 0.5f + static_cast<float>(i % 12) * (squareTile.x + 5);
    Tile(ui, squares[i], {x, 40 - static_cast<float>(i / 12) * (squareTile.y + 6)}, squareTile, 72);
  }
}

}  // namespace icons
