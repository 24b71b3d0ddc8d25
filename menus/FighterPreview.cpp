// Menu picture of the fighter.
#include "menus/FighterPreview.h"

#include <cmath>

#include "fighter/CharacterSkinHandler.h"
#include "fighter/StickFigure.h"
#include "menus/ItemIcon.h"
#include "menus/UiFactory.h"
#include "platform/core/Rng.h"
#include "platform/core/Time.h"
#include "platform/render/Palette.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/ContentText.h"
#include "progression/GameData.h"
#include "progression/GameFollowData.h"

namespace game {
namespace {

// Draws a stick figure from generated shapes and hangs the pictures of the equipped items on it.
// Build makes the node tree once and ends with ShowEquipped, which takes the equipped ids from
// GameData, looks them up in the GameFollowData lists and fits each picture to its part.
// ShowEquipped can be called again to refresh the same parts after the equipment changes. Update
// moves the "Figure" node each frame, while the caption hangs on the root and stays still.
eng::UISprite& Shape(eng::Object& parent, const char* name, eng::SpriteShape shape, eng::Vec2 pos, eng::Vec2 size,
                     eng::Color color, int depth) {
  eng::Object& o = UiFactory::Node(parent, name, pos);
  auto* s = o.Add<eng::UISprite>(eng::Sprite::Generated(shape, true), color);
  s->SetSize(size);
  s->depth = depth;
  return *s;
}

// The sprite has no picture or size yet; ItemIcon::Fit sets both once an item is known.
eng::UISprite& Picture(eng::Object& parent, const char* name, eng::Vec2 pos, int depth) {
  auto* s = UiFactory::Node(parent, name, pos).Add<eng::UISprite>();
  s->depth = depth;
  return *s;
}

// Equipped ids come from the save and may point past a list: such a part shows nothing.
const ShopItemInfo* Item(const std::vector<ShopItemInfo>& list, int id) {
  // With three entries, ids 0 to 2 give an item and -1 or 3 gives null. The pointer reaches into
  // the list itself, so use it before the list can change.
  return id >= 0 && id < static_cast<int>(list.size()) ? &list[static_cast<size_t>(id)] : nullptr;
}

}  // namespace

FighterPreview& FighterPreview::Build(eng::Object& parent, eng::Vec2 pos, float scale) {
  eng::Object& root = UiFactory::Node(parent, "Preview", pos);
  root.GetTransform().SetLocalScale({scale, scale, 1});
  auto* preview = root.Add<FighterPreview>();
  // A lighter ground behind the figure: a dark figure on the dark panel did not read at phone size.
  Shape(root, "Spot", eng::SpriteShape::Circle, {0, -20}, {270, 270}, eng::Palette::UIPanelLight, 39);
  eng::Object& figure = UiFactory::Node(root, "Figure");
  // The body in the colour the human's fighter has in a match.
  const eng::Color ink = StickFigure::SideColor(false);
  Shape(figure, "Body", eng::SpriteShape::RoundedBox, {0, -10}, {22, 110}, ink, 40);
  Shape(figure, "LegL", eng::SpriteShape::RoundedBox, {-18, -95}, {16, 80}, ink, 40)
      .GetObject()
      .GetTransform()
      .SetLocalEulerAngles({0, 0, -15});
  Shape(figure, "LegR", eng::SpriteShape::RoundedBox, {18, -95}, {16, 80}, ink, 40)
      .GetObject()
      .GetTransform()
      .SetLocalEulerAngles({0, 0, 15});
  Shape(figure, "ArmR", eng::SpriteShape::RoundedBox, {30, 18}, {64, 14}, ink, 40)
      .GetObject()
      .GetTransform()
      .SetLocalEulerAngles({0, 0, -20});
  Shape(figure, "ArmL", eng::SpriteShape::RoundedBox, {-30, 18}, {60, 14}, ink, 40)
      .GetObject()
      .GetTransform()
      .SetLocalEulerAngles({0, 0, 25});
  // The equipped pictures go on at ShowEquipped; until then the parts draw nothing.
  preview->head = &Picture(figure, "Head", {0, 78}, 41);
  // In the hand at the end of the right arm, about as long as the arm: the shop's icon size
  // dwarfed the figure.
  preview->mainHand = &Picture(figure, "MainHand", {74, 2}, 42);
  preview->mainHand->GetObject().GetTransform().SetLocalEulerAngles({0, 0, 15});
  preview->offHand = &Picture(figure, "OffHand", {-62, 8}, 42);
  preview->caption = &UiFactory::Label(root, "Caption", "", {0, -165}, 26, 43);
  preview->playbackSpeed = eng::Rng::Cosmetic().Range(0.8f, 1.2f);
  preview->ShowEquipped();
  return *preview;
}

void FighterPreview::ShowEquipped() {
  std::string text;
  GameFollowData* data = GameFollowData::Find();
  const ShopItemInfo* skin = data ? Item(data->skinList, GameData::CurrentSkinId()) : nullptr;
  const ShopItemInfo* gun = data ? Item(data->mainHandList, GameData::CurrentMainHandId()) : nullptr;
  const ShopItemInfo* off = data ? Item(data->offHandList, GameData::CurrentOffHandId()) : nullptr;
  auto show = [](eng::Ref<eng::UISprite>& part, const ShopItemInfo* item, float width) {
    eng::UISprite* s = part.Get();
    if (!s) return;
    s->SetEnabled(item != nullptr);
    if (item) ItemIcon::Fit(*s, *item, width);
  };
  show(head, skin, 96);
  // The classic head is painted white for the shop; on the fighter it wears the match's colour.
  if (eng::UISprite* h = head.Get(); h && skin && skin->itemId == 0) h->color = CharacterSkinHandler::kHumanDefaultHead;
  show(mainHand, gun, 92);
  show(offHand, off, 64);
  if (gun) text = ContentText::Name(*gun);
  if (off) text += " · " + ContentText::Name(*off);
  if (eng::UILabel* c = caption.Get()) c->SetText(text);
}

void FighterPreview::Update() {
  // At speed 1 one bob takes 2π / 3, about 2.1 seconds; at 0.8 about 2.6 and at 1.2 about 1.7.
  time += eng::Time::deltaTime * playbackSpeed;
  if (eng::Transform* figure = GetObject().GetTransform().Find("Figure"))
    figure->SetLocalPosition({0, 4.f * std::sin(time * 3.f), 0});
}

}  // namespace game
