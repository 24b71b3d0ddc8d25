// Item pictures.
#include "menus/ItemIcon.h"

#include <iterator>

#include "menus/UiFactory.h"
#include "platform/core/World.h"
#include "platform/render/Palette.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UISprite.h"
#include "progression/ShopItemInfo.h"

namespace game {
namespace {

eng::UISprite& Part(eng::Object& parent, eng::SpriteShape shape, eng::Vec2 pos, eng::Vec2 size, eng::Color color,
                    int depth, float turn = 0) {
  eng::Object& o = UiFactory::Node(parent, "Part", pos);
  auto* s = o.Add<eng::UISprite>(eng::Sprite::Generated(shape, true), color);
  s->SetSize(size);
  s->depth = depth;
  if (turn != 0) o.GetTransform().SetLocalEulerAngles({0, 0, turn});
  return *s;
}

eng::Color Pick(const eng::Color* colors, size_t n, int id) { return colors[static_cast<size_t>(id) % n]; }

// Longer barrels and brighter metal further down the list: each gun its own silhouette.
void Gun(eng::Object& icon, int id, float w, int depth) {
  static const eng::Color kMetal[] = {{0.30f, 0.32f, 0.36f}, {0.45f, 0.30f, 0.20f}, {0.25f, 0.35f, 0.30f},
                                      {0.40f, 0.40f, 0.45f}, {0.20f, 0.22f, 0.28f}, {0.50f, 0.45f, 0.35f}};
  const eng::Color metal = Pick(kMetal, std::size(kMetal), id);
  const float barrel = w * (0.3f + 0.04f * static_cast<float>(id % 8));
  const float body = w * 0.42f;
  const float left = -(body + barrel) * 0.5f;
  Part(icon, eng::SpriteShape::RoundedBox, {left + body * 0.5f, 0}, {body, w * 0.2f}, metal, depth);
  Part(icon, eng::SpriteShape::RoundedBox, {left + body + barrel * 0.5f, w * 0.03f},
       {barrel, w * (id % 3 == 2 ? 0.12f : 0.08f)}, metal, depth);
  Part(icon, eng::SpriteShape::RoundedBox, {left + body * 0.3f, -w * 0.14f}, {w * 0.1f, w * 0.2f}, metal, depth, -15);
  Part(icon, eng::SpriteShape::RoundedBox, {left + body * 0.6f, w * 0.02f}, {body * 0.5f, w * 0.05f},
       eng::Palette::AccentYellow, depth + 1);
}

void OffHand(eng::Object& icon, int id, float w, int depth) {
  switch (id % 5) {
    case 0:  // block: a shield
      Part(icon, eng::SpriteShape::Capsule, {0, 0}, {w * 0.35f, w * 0.6f}, {0.4f, 0.75f, 1.0f}, depth, 90);
      break;
    case 1:  // bombard: a shell
      Part(icon, eng::SpriteShape::Circle, {0, 0}, {w * 0.5f, w * 0.5f}, eng::Palette::Outline, depth);
      Part(icon, eng::SpriteShape::Triangle, {0, w * 0.3f}, {w * 0.2f, w * 0.2f}, eng::Palette::EnemyOrange, depth);
      break;
    case 2:  // ice storm
      for (int i = 0; i < 3; ++i)
        Part(icon, eng::SpriteShape::RoundedBox, {0, 0}, {w * 0.6f, w * 0.08f}, {0.7f, 0.9f, 1.0f}, depth, 60.f * i);
      break;
    case 3:  // ring
      Part(icon, eng::SpriteShape::Ring, {0, 0}, {w * 0.6f, w * 0.6f}, {0.75f, 0.45f, 1.0f}, depth);
      break;
    default:  // medic: a cross
      Part(icon, eng::SpriteShape::RoundedBox, {0, 0}, {w * 0.55f, w * 0.18f}, eng::Palette::HealthGreen, depth);
      Part(icon, eng::SpriteShape::RoundedBox, {0, 0}, {w * 0.18f, w * 0.55f}, eng::Palette::HealthGreen, depth);
      break;
  }
}

void Skin(eng::Object& icon, int id, float w, int depth) {
  Part(icon, eng::SpriteShape::Circle, {0, 0}, {w * 0.55f, w * 0.55f}, ItemIcon::SkinColor(id), depth);
  Part(icon, eng::SpriteShape::RoundedBox, {w * 0.1f, w * 0.04f}, {w * 0.1f, w * 0.04f}, eng::Palette::Outline,
       depth + 1);
}

}  // namespace

eng::Color ItemIcon::SkinColor(int id) {
  static const eng::Color kColors[] = {{0.95f, 0.95f, 0.95f}, {0.7f, 0.75f, 0.85f}, {0.25f, 0.25f, 0.3f},
                                       {0.6f, 0.85f, 0.95f},  {0.95f, 0.6f, 0.3f},  {0.6f, 0.9f, 0.5f}};
  return Pick(kColors, std::size(kColors), id);
}

void ItemIcon::Show(eng::Object& holder, const ShopItemInfo& item, float width, int depth) {
  const auto& children = holder.GetTransform().Children();
  const std::vector<eng::Transform*> old(children.begin(), children.end());
  for (eng::Transform* child : old) holder.GetWorld().Destroy(child->GetObject());
  eng::Object& icon = UiFactory::Node(holder, "Picture");
  switch (item.shopItemType) {
    case ShopItemType::MainHand:
      Gun(icon, item.itemId, width, depth);
      break;
    case ShopItemType::OffHand:
      OffHand(icon, item.itemId, width, depth);
      break;
    default:
      Skin(icon, item.itemId, width, depth);
      break;
  }
}

}  // namespace game
