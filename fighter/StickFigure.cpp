// Stick-figure posing: legs stride with the run and tuck in the air.
#include "fighter/StickFigure.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "fighter/ArmRenderer.h"
#include "fighter/BaseCharacter.h"
#include "fighter/FighterConfig.h"
#include "fighter/PlayerMovement.h"
#include "fighter/PlayerVelocity.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/math/MathUtil.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Palette.h"

namespace game {

namespace {
const char* const kLimbNames[] = {"Torso", "LegBack", "LegFront"};
}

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
  fig.legLength = cfg.legLength;
  fig.body = &body;
  fig.face = face;
  for (int i = 0; i < kLimbCount; ++i) {
    // The back limbs sit behind the torso, the front ones over it.
    const int order = i == kLegBack ? 0 : 2;
    eng::Object& o = world.CreateObject(kLimbNames[i], &root.GetTransform());
    auto* outline = o.Add<eng::LineRenderer>();
    auto* fill = o.Add<eng::LineRenderer>();
    for (auto* l : {outline, fill}) {
      l->SetPositionCount(i == kTorso ? 2 : 3);
      l->sortingLayer = cfg.sortingLayer;
    }
    outline->SetWidth(cfg.limbWidth + 2 * cfg.outlineWidth);
    outline->SetColor(eng::Palette::Outline);
    outline->orderInLayer = order;
    fill->SetWidth(cfg.limbWidth);
    fill->orderInLayer = order + 1;
    fig.limbs[i] = {outline, fill};
  }
  return fig;
}

void StickFigure::Awake() { data = GetInParent<BaseCharacter>(); }

void StickFigure::Pose(Limb& limb, eng::Vec3 a, eng::Vec3 b, eng::Vec3 c) {
  for (eng::LineRenderer* l : {limb.outline, limb.fill}) {
    l->SetPosition(0, a);
    l->SetPosition(1, b);
    l->SetPosition(2, c);
  }
}

eng::Vec3 StickFigure::Knee(eng::Vec3 hip, eng::Vec3 foot, float bend) const {
  // Two equal segments: the joint leaves the straight line by as much as the shortened reach
  // leaves room for, on the side `bend` points to.
  const float half = legLength * 0.5f;
  const eng::Vec3 mid = (hip + foot) * 0.5f;
  const eng::Vec3 d = foot - hip;
  const float reach = d.Length() * 0.5f;
  const float out = reach < half ? std::sqrt(half * half - reach * reach) : 0.f;
  const eng::Vec3 perp = eng::Vec3{-d.y, d.x, 0}.Normalized();
  return mid + perp * (out * (perp.x * bend >= 0 ? 1.f : -1.f));
}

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
    for (Limb& l : limbs) l.fill->SetColor(SideColor(data->AI));
    for (auto& arm : arms) {
      if (ArmRenderer* a = arm.Get()) a->SetColor(SideColor(data->AI));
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
  const eng::Vec3 neck = eng::Vec3{chest.x, chest.y + neckRise, 0};
  for (eng::LineRenderer* l : {limbs[kTorso].outline, limbs[kTorso].fill}) {
    l->SetPosition(0, hip);
    l->SetPosition(1, neck);
  }

  const eng::Vec2 vel = data->Velocity();
  const float speed = std::min(std::fabs(vel.x) / 6.f, 1.f);
  // Legs: a stride driven by the distance run, or tucked while airborne.
  // Standing, the feet reach for the last ground point, within what the legs can span.
  const float standY = data->isGrounded ? std::clamp(data->groundPos.y, hip.y - legLength, hip.y - legLength * 0.6f)
                                        : hip.y - legLength * 0.8f;
  stridePhase += std::fabs(vel.x) * eng::Time::deltaTime * 2.2f;
  for (int i = 0; i < 2; ++i) {
    const float phase = stridePhase + (i == 0 ? 0.f : eng::kPi);
    eng::Vec3 foot;
    if (data->isGrounded) {
      const float swing = std::sin(phase) * 0.28f * speed;
      const float lift = std::max(0.f, std::cos(phase)) * 0.18f * speed;
      foot = {hip.x + (i == 0 ? -0.1f : 0.1f) * facing + swing * facing, standY + lift, 0};
    } else {
      foot = {hip.x + (i == 0 ? -0.2f : 0.15f) * facing, standY + (i == 0 ? 0.1f : 0.f), 0};
    }
    Pose(limbs[i == 0 ? kLegBack : kLegFront], hip, Knee(hip, foot, facing), foot);
  }
}

}  // namespace game
