// Damage numbers: world point -> interface point, then a label copy that rises and fades.
#include "feel/ShowDamage.h"

#include <cmath>

#include "platform/core/Rng.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/math/MathUtil.h"
#include "platform/render/Camera.h"
#include "platform/render/Palette.h"
#include "platform/render/Screen.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/UILabel.h"

namespace game {

eng::Vec2 ShowDamage::GetBulletPosition(eng::Vec3 worldPosition) const {
  eng::CameraView view = gameMainCamera ? gameMainCamera->View() : eng::Camera::MainView();
  eng::Vec3 p = view.WorldToScreen(worldPosition);
  // From the view's centre, in the interface's pixels (the reference's, whatever the view's shape).
  p.x -= eng::Screen::Width() * 0.5f;
  p.y -= eng::Screen::Height() * 0.5f;
  return {p.x * manualWidth / eng::Screen::kReferenceWidth, p.y * manualHeight / eng::Screen::kReferenceHeight};
}

void ShowDamage::OnTakeDamage(float damage, eng::Vec3 worldPosition, bool criticalDamage) {
  Show(eng::RoundHalfEven(damage), GetBulletPosition(worldPosition), criticalDamage);
}

void ShowDamage::OnHeal(float amount, eng::Vec3 worldPosition) {
  const int n = eng::RoundHalfEven(amount);
  if (n < 0) return;
  std::string text = "+";
  text += std::to_string(n);
  Float(healTextTemplate, text, GetBulletPosition(worldPosition));
}

void ShowDamage::Show(int damage, eng::Vec2 position, bool criticalDamage) {
  Float(criticalDamage ? criticalDamageTextTemplate : damageTextTemplate, std::to_string(damage), position);
}

eng::Vec2 ShowDamage::StackedStart(eng::Vec2 position) {
  const double now = eng::Time::unscaledTime;
  // A number is in the way while it is still rising: the first half of its life.
  std::erase_if(recent, [&](const Started& s) { return now - s.at > duration * 0.5; });
  int below = 0;
  for (const Started& s : recent) {
    if (std::abs(s.asked.x - position.x) < stackStep * 1.5f && std::abs(s.asked.y - position.y) < stackStep * 1.5f)
      ++below;
  }
  if (recent.size() < 16) recent.push_back({position, now});
  return position + eng::Vec2{0, stackStep * static_cast<float>(below)};
}

void ShowDamage::Float(const std::string& tmpl, const std::string& text, eng::Vec2 position) {
  eng::Object& number = GetWorld().Instantiate(tmpl, &GetTransform());
  if (auto* label = number.Get<eng::UILabel>()) label->SetText(text);
  number.SetActive(true);
  const eng::Vec3 start(StackedStart(position), 0);
  number.GetTransform().SetLocalPosition(start);

  eng::Rng& rng = eng::Rng::Cosmetic();
  const eng::Vec3 end = start + eng::Vec3(rng.Range(-moveAmount.x, moveAmount.x), moveAmount.y, 0);
  auto* move = number.GetOrAdd<eng::TweenPosition>();
  move->from = start;
  move->to = end;
  move->duration = duration * 0.5f;
  move->ResetToBeginning();
  move->PlayForward();
  auto* fade = number.GetOrAdd<eng::TweenAlpha>();
  fade->duration = duration * 0.5f;
  fade->ResetToBeginning();
  fade->PlayForward();
  GetWorld().Destroy(number, duration);
}

void ShowDamage::RegisterTemplates() {
  // Bold outlined digits: they float over a busy arena on a small screen.
  auto label = [](float size, eng::Color color) {
    return [size, color](eng::Object& root) {
      auto* text = root.Add<eng::UILabel>("0", size);
      text->color = color;
      text->SetOutlineWidth(3);
      // Both tweens wait for Show, which sets their ends and plays them.
      root.Add<eng::TweenPosition>()->SetEnabled(false);
      auto* fade = root.Add<eng::TweenAlpha>();
      fade->from = 1;
      fade->to = 0;
      fade->SetEnabled(false);
    };
  };
  eng::Templates::Register("DamageText", label(34, eng::Palette::UIText));
  eng::Templates::Register("CriticalDamageText", label(48, eng::Palette::AccentYellow));
  eng::Templates::Register("HealText", label(40, eng::Palette::HealthGreen));
}

}  // namespace game
