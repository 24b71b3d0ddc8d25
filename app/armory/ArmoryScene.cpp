// The rack: four columns by three rows, a target wall at the end of each lane.
#include "app/armory/ArmoryScene.h"

#include <cmath>

#include "app/armory/AutoTrigger.h"
#include "common/TimeHandler.h"
#include "feel/Backdrop.h"
#include "feel/ImpactSparks.h"
#include "menus/UiFactory.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Palette.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UILabel.h"
#include "weapons/Gun.h"
#include "weapons/WeaponTemplates.h"

namespace armory {

namespace {

constexpr int kColumns = 4;
constexpr int kArenaLayer = 8;

void Wall(eng::World& w, eng::Vec2 at, eng::Vec2 size) {
  eng::Object& o = w.CreateObject("Target");
  o.layer = kArenaLayer;
  o.GetTransform().SetPosition({at.x, at.y, 0});
  auto* sr = o.Add<eng::SpriteRenderer>(eng::Sprite::Generated(eng::SpriteShape::RoundedBox, true),
                                        eng::Palette::Ground, size);
  sr->drawMode = eng::SpriteRenderer::DrawMode::Sliced;
  sr->pixelsPerUnit = 240;
  o.Add<eng::BoxCollider2D>(size);
}

}  // namespace

void BuildArmory(eng::World& w) {
  eng::Object& cam = w.CreateObject("Main Camera");
  cam.GetTransform().SetPosition({0, 0, -10});
  cam.Add<eng::Camera>()->orthographicSize = 5;
  // The game clock the guns, magazines and shots run on.
  w.CreateObject("TimeHandler").Add<game::TimeHandler>();
  // The same scenery and sparks as a match, so the rack shows the shots as they look in a fight.
  w.CreateObject("Backdrop").Add<game::Backdrop>();
  w.CreateObject("ImpactSparks").Add<game::ImpactSparks>();
  eng::Object& ui = game::UiFactory::Root(w, "UIRoot");

  const auto& records = game::WeaponTemplates::Records();
  const int rows = (static_cast<int>(records.size()) + kColumns - 1) / kColumns;
  const float cellW = 17.6f / kColumns, cellH = 9.6f / std::max(rows, 1);
  for (size_t i = 0; i < records.size(); ++i) {
    const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
    const float left = -8.8f + col * cellW, top = 4.8f - row * cellH;
    const eng::Vec2 gunAt{left + 0.5f, top - cellH * 0.62f};
    Wall(w, {left + cellW - 0.25f, top - cellH * 0.5f}, {0.25f, cellH * 0.8f});
    eng::Object& gunObj = w.Instantiate(records[i].TemplateName(), {gunAt.x, gunAt.y, 0});
    // On the rack the gun stays put: recoil is shown by the game, not here.
    if (auto* body = gunObj.Get<eng::RigidBody2D>()) body->SetIsKinematic(true);
    // Lobbing guns point up their lane, the others level along it.
    const bool lob = records[i].shootType == game::ShootType::Curve;
    const eng::Vec3 aim = lob ? eng::Vec3{0.75f, 0.66f, 0} : eng::Vec3{1, 0.03f, 0};
    gunObj.GetTransform().LookAlong({0, 0, 1}, aim);
    gunObj.Add<AutoTrigger>()->gun = gunObj.Get<game::Gun>();
    // Reference pixels: 72 to a world unit, origin at the centre.
    game::UiFactory::Label(ui, "Name" + std::to_string(i), std::to_string(i) + " " + records[i].name,
                           {(left + cellW * 0.45f) * 72, (top - 0.3f) * 72}, 24);
  }
}

}  // namespace armory
