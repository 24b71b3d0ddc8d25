// The refusal shake: a fading sideways wobble on engine time and a red flash of the texts.
#include "menus/RefusalShake.h"

#include <cmath>

#include "feel/Sound.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/render/Palette.h"
#include "platform/ui/UILabel.h"

namespace game {
namespace {
constexpr float kWobblesPerSecond = 16;
}

void RefusalShake::Play(eng::Object& target) {
  auto* shake = target.Get<RefusalShake>();
  if (!shake) shake = target.Add<RefusalShake>();
  shake->Begin();
  Sound::Play(Sound::SoundData::Denied);
}

void RefusalShake::Begin() {
  // A second tap mid-shake starts over from where the first began.
  if (!Playing()) {
    rest = GetTransform().LocalPosition();
    tinted.clear();
    GetObject().VisitSubtree(false, [&](const eng::Object& o) {
      if (auto* label = o.Get<eng::UILabel>()) tinted.push_back({label, label->color});
      return true;
    });
  }
  elapsed = 0;
  for (Tinted& t : tinted)
    if (eng::UILabel* l = t.label.Get()) l->color = eng::Palette::EnemyRed;
}

void RefusalShake::Update() {
  if (!Playing()) return;
  elapsed += eng::Time::unscaledDeltaTime;  // menus shake while a match is paused too
  if (elapsed >= kSeconds) {
    Stop();
    return;
  }
  const float fade = 1 - elapsed / kSeconds;
  const float x = kAmplitude * fade * std::sin(2 * 3.14159265f * kWobblesPerSecond * elapsed);
  GetTransform().SetLocalPosition(rest + eng::Vec3{x, 0, 0});
}

void RefusalShake::Stop() {
  if (!Playing()) return;
  elapsed = -1;
  GetTransform().SetLocalPosition(rest);
  for (Tinted& t : tinted)
    if (eng::UILabel* l = t.label.Get()) l->color = t.color;
  tinted.clear();
}

}  // namespace game
