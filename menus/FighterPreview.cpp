// Menu picture of the fighter.
#include "menus/FighterPreview.h"

#include <cmath>

#include "menus/ItemIcon.h"
#include "menus/UiFactory.h"
#include "platform/core/Rng.h"
#include "platform/core/Time.h"
#include "platform/render/Palette.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/GameData.h"
#include "progression/GameFollowData.h"

namespace game {
namespace {

eng::UISprite& Shape(eng::Object& parent, const char* name, eng::SpriteShape shape, eng::Vec2 pos, eng::Vec2 size,
                     eng::Color color, int depth) {
  eng::Object& o = UiFactory::Node(parent, name, pos);
  auto* s = o.Add<eng::UISprite>(eng::Sprite::Generated(shape, true), color);
  s->SetSize(size);
  s->depth = depth;
  return *s;
}

}  // namespace

FighterPreview& FighterPreview::Build(eng::Object& parent, eng::Vec2 pos, float scale) {
  eng::Object& root = UiFactory::Node(parent, "Preview", pos);
  root.GetTransform().SetLocalScale({scale, scale, 1});
  auto* preview = root.Add<FighterPreview>();
  eng::Object& figure = UiFactory::Node(root, "Figure");
  const eng::Color ink = eng::Palette::Outline;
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
  preview->head = &Shape(figure, "Head", eng::SpriteShape::Circle, {0, 75}, {74, 74}, ItemIcon::SkinColor(0), 41);
  preview->mainHand =
      &Shape(figure, "MainHand", eng::SpriteShape::RoundedBox, {62, 10}, {90, 26}, eng::Color(0.3f, 0.32f, 0.36f), 42);
  preview->mainHand->GetObject().GetTransform().SetLocalEulerAngles({0, 0, 45});
  preview->offHand =
      &Shape(figure, "OffHand", eng::SpriteShape::Capsule, {-58, 5}, {30, 70}, eng::Color(0.4f, 0.75f, 1.0f), 42);
  preview->offHand->GetObject().GetTransform().SetLocalEulerAngles({0, 0, 180});
  preview->caption = &UiFactory::Label(root, "Caption", "", {0, -165}, 26, 43);
  preview->playbackSpeed = eng::Rng::Cosmetic().Range(0.8f, 1.2f);
  preview->ShowEquipped();
  return *preview;
}

void FighterPreview::ShowEquipped() {
  const int skin = GameData::CurrentSkinId();
  if (eng::UISprite* h = head.Get()) h->color = ItemIcon::SkinColor(skin);
  std::string text;
  if (GameFollowData* data = GameFollowData::Find()) {
    const int w = GameData::CurrentMainHandId(), o = GameData::CurrentOffHandId();
    if (w < static_cast<int>(data->mainHandList.size())) text = data->mainHandList[static_cast<size_t>(w)].itemName;
    if (o < static_cast<int>(data->offHandList.size()))
      text += " · " + data->offHandList[static_cast<size_t>(o)].itemName;
  }
  if (eng::UILabel* c = caption.Get()) c->SetText(text);
}

void FighterPreview::Update() {
  time += eng::Time::deltaTime * playbackSpeed;
  if (eng::Transform* figure = GetObject().GetTransform().Find("Figure"))
    figure->SetLocalPosition({0, 4.f * std::sin(time * 3.f), 0});
}

}  // namespace game
