// Stick-figure posing: the torso spans the hip and the lagging chest; the side colour reaches
// every limb renderer once, and again when a fighter changes sides.
#include "fighter/StickFigure.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "fighter/ArmRenderer.h"
#include "fighter/BaseCharacter.h"
#include "fighter/FighterConfig.h"
#include "fighter/LegRenderer.h"
#include "fighter/PlayerMovement.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/math/MathUtil.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Palette.h"

namespace game {

eng::Color StickFigure::SideColor(bool ai) { return ai ? eng::Palette::EnemyRed : eng::Palette::PlayerBlue; }

StickFigure& StickFigure::Create(eng::Object& fighter, eng::Transform& body, eng::Transform* face,
                                 const FighterConfig& cfg) {
  eng::World& world = fighter.GetWorld();
  eng::Object& root = world.CreateObject("Figure", &fighter.GetTransform());
  StickFigure& fig = *root.Add<StickFigure>();
  fig.limbWidth = cfg.limbWidth;
  fig.outlineWidth = cfg.outlineWidth;
  fig.hipDrop = cfg.hipDrop;
  fig.neckRise = cfg.neckRise;
  fig.body = &body;
  fig.face = face;
  // Behind the front arm and leg, over the back ones.
  auto* outline = root.Add<eng::LineRenderer>();
  auto* fill = root.Add<eng::LineRenderer>();
  for (auto* l : {outline, fill}) {
    l->SetPositionCount(2);
    l->sortingLayer = cfg.sortingLayer;
  }
  outline->SetWidth(cfg.limbWidth + 2 * cfg.outlineWidth);
  outline->SetColor(eng::Palette::Outline);
  outline->orderInLayer = 2;
  fill->SetWidth(cfg.limbWidth);
  fill->orderInLayer = 3;
  fig.torsoOutline = outline;
  fig.torsoFill = fill;
  return fig;
}

void StickFigure::Awake() { data = GetInParent<BaseCharacter>(); }

void StickFigure::UpdateFacing() {
  const PlayerMovement* m = data->movement;
  if (!m) return;
  const eng::Vec3 self = data->GetTransform().Position();
  float x = 0;
  if (std::fabs(m->aimDirection.x) > 0.1f) {
    x = m->aimDirection.x;
  } else if (const eng::Object* t = m->target.Get()) {
    x = t->GetTransform().Position().x - self.x;
  } else if (std::fabs(m->moveDirection.x) > 0.1f) {
    x = m->moveDirection.x;
  }
  if (std::fabs(x) > 0.01f) facing = x > 0 ? 1.f : -1.f;
}

void StickFigure::LateUpdate() {
  if (!data || !body) return;
  if (!colored || coloredForAI != data->AI) {
    colored = true;
    coloredForAI = data->AI;
    const eng::Color side = SideColor(data->AI);
    torsoFill->SetColor(side);
    for (auto& arm : arms) {
      if (ArmRenderer* a = arm.Get()) a->SetColor(side);
    }
    for (auto& leg : legs) {
      if (LegRenderer* l = leg.Get()) l->SetColor(side);
    }
  }
  UpdateFacing();
  // The face is authored looking right; facing left mirrors it.
  if (face) {
    face->SetLocalPosition({0.04f * facing, 0, face->LocalPosition().z});
    face->SetLocalScale({facing, 1, 1});
  }

  const eng::Vec3 root = data->GetTransform().Position();
  const eng::Vec3 chest = body->Position();
  const eng::Vec3 hip = eng::Vec3{root.x, root.y - hipDrop, 0};
  // Along the body node's up, so the torso shows the reel of a push.
  const eng::Vec3 up = body->Up();
  const eng::Vec3 neck = eng::Vec3{chest.x + up.x * neckRise, chest.y + up.y * neckRise, 0};
  for (eng::LineRenderer* l : {torsoOutline, torsoFill}) {
    l->SetPosition(0, hip);
    l->SetPosition(1, neck);
  }
}

}  // namespace game
