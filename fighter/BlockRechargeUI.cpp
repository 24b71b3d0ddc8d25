#include "fighter/BlockRechargeUI.h"

#include <algorithm>

#include "fighter/BaseCharacter.h"
#include "fighter/Block.h"
#include "fighter/Player.h"
#include "fighter/SetColorByBlockCD.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/Palette.h"
#include "platform/render/SpriteRenderer.h"
#include "progression/GameData.h"

namespace game {

namespace {
constexpr int kSortingLayer = 10;
constexpr float kHeight = 0.12f;
}  // namespace

int BlockRechargeUI::OffHandIdOf(const BaseCharacter* fighter) {
  const Player* p = fighter ? fighter->GetPlayer() : nullptr;
  switch (p ? p->playerID : 0) {
    case 0:
      return GameData::CurrentOffHandId();
    case 1:
      return GameData::CurrentOffHandAi1Id;
    case 2:
      return GameData::CurrentOffHandAi2Id;
    default:
      return -1;
  }
}

void BlockRechargeUI::Start() {
  block = GetInParent<Block>();
  data = GetInParent<BaseCharacter>();
  ShowIcon();
}

void BlockRechargeUI::ShowIcon() {
  eng::SpriteRenderer* icon = offHand.Get();
  if (!icon) return;
  const int id = OffHandIdOf(data);
  shownId = id;
  const bool known = id >= 0 && id < static_cast<int>(offHandList.size());
  icon->SetEnabled(known);
  if (!known) return;
  icon->sprite = offHandList[static_cast<size_t>(id)];
  if (id < static_cast<int>(offHandColors.size())) icon->color = offHandColors[static_cast<size_t>(id)];
}

void BlockRechargeUI::Update() {
  // Computer fighters get a new off-hand at each map change.
  if (OffHandIdOf(data) != shownId) ShowIcon();
  eng::SpriteRenderer* fill = img.Get();
  if (!block || !fill) return;
  const float cd = block->Cooldown();
  const float amount = cd > 0 ? block->counter / cd : 1.f;
  const bool show = amount < 1;
  // The backing is the fill's parent object.
  eng::Object& bar = fill->GetTransform().Parent()->GetObject();
  if (bar.ActiveSelf() != show) bar.SetActive(show);
  fill->size.x = width * std::clamp(amount, 0.f, 1.f);
}

BlockRechargeUI& BlockRechargeUI::Create(eng::Object& fighter, eng::Vec3 localOffset, std::vector<eng::Sprite> icons,
                                         std::vector<eng::Color> colors) {
  eng::World& world = fighter.GetWorld();
  eng::Object& root = world.CreateObject("BlockRecharge", &fighter.GetTransform());
  root.GetTransform().SetLocalPosition(localOffset);
  auto* ui = root.Add<BlockRechargeUI>();
  ui->offHandList = std::move(icons);
  ui->offHandColors = std::move(colors);

  eng::Object& iconObj = world.CreateObject("Icon", &root.GetTransform());
  iconObj.GetTransform().SetLocalPosition({-ui->width * 0.5f - 0.2f, 0, 0});
  auto* iconBack = iconObj.Add<eng::SpriteRenderer>(eng::Sprite::Generated(eng::SpriteShape::Circle),
                                                    eng::Palette::Outline, eng::Vec2{0.32f, 0.32f});
  iconBack->sortingLayer = kSortingLayer;
  // The icon's rim lights up once the off-hand is ready.
  auto* rim = iconObj.Add<SetColorByBlockCD>();
  rim->spriteRend = iconBack;
  rim->onCDColor = eng::Palette::Outline;
  rim->offCDColor = eng::Palette::AccentYellow;
  eng::Object& face = world.CreateObject("Face", &iconObj.GetTransform());
  auto* icon = face.Add<eng::SpriteRenderer>(eng::Sprite::Generated(eng::SpriteShape::Circle), eng::Color::White(),
                                             eng::Vec2{0.22f, 0.22f});
  icon->sortingLayer = kSortingLayer;
  icon->orderInLayer = 1;
  ui->offHand = icon;

  eng::Object& bar = world.CreateObject("Bar", &root.GetTransform());
  auto* back = bar.Add<eng::SpriteRenderer>(eng::Sprite::Generated(eng::SpriteShape::Square), eng::Palette::Outline,
                                            eng::Vec2{ui->width + 0.08f, kHeight + 0.08f});
  back->sortingLayer = kSortingLayer;
  eng::Object& fillObj = world.CreateObject("Fill", &bar.GetTransform());
  fillObj.GetTransform().SetLocalPosition({-ui->width * 0.5f, 0, 0});
  auto* fill = fillObj.Add<eng::SpriteRenderer>(eng::Sprite::Generated(eng::SpriteShape::Square),
                                                eng::Palette::AccentYellow, eng::Vec2{0, kHeight});
  fill->pivot = {0, 0.5f};
  fill->sortingLayer = kSortingLayer;
  fill->orderInLayer = 1;
  ui->img = fill;
  return *ui;
}

}  // namespace game
