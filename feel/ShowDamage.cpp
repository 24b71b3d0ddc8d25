// Damage numbers: world point -> interface point, then a label copy that rises and fades.
#include "feel/ShowDamage.h"

#include <algorithm>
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

void ShowDamage::OnTakeDamage(float damage, eng::Vec3 worldPosition, bool criticalDamage, const void* source) {
  Show(eng::RoundHalfEven(damage), GetBulletPosition(worldPosition), criticalDamage, source);
}

void ShowDamage::OnHeal(float amount, eng::Vec3 worldPosition) {
  // Ties round to the even number, so 2.5 shows as +2 and 3.5 as +4. A negative result shows
  // nothing, but zero still floats up as +0.
  const int n = eng::RoundHalfEven(amount);
  if (n < 0) return;
  std::string text = "+";
  text += std::to_string(n);
  Float(healTextTemplate, text, GetBulletPosition(worldPosition));
}

void ShowDamage::Show(int damage, eng::Vec2 position, bool criticalDamage, const void* source) {
  Float(criticalDamage ? criticalDamageTextTemplate : damageTextTemplate, std::to_string(damage), position, source);
}

eng::Vec2 ShowDamage::At(const Flight& f, double time) const {
  const float rise = duration * 0.5f;
  const float k = rise > 0 ? std::clamp(static_cast<float>((time - f.at) / rise), 0.f, 1.f) : 1.f;
  return f.from + (f.to - f.from) * flightCurve.Evaluate(k);
}

bool ShowDamage::Showing(const Flight& f, double time) const {
  // Nearly faded out, a number no longer reads as sitting on another.
  constexpr float kFadedShare = 0.85f;
  return time - f.at < duration * 0.5f * kFadedShare;
}

bool ShowDamage::Clear(const Flight& f) const {
  constexpr int kSamples = 10;
  for (int i = 0; i <= kSamples; ++i) {
    const double t = f.at + duration * 0.5 * i / kSamples;
    if (!Showing(f, t)) break;
    const eng::Vec2 p = At(f, t);
    for (const Flight& o : showing) {
      if (o.source == f.source || !Showing(o, t)) continue;
      const eng::Vec2 q = At(o, t);
      if (std::abs(p.x - q.x) < f.half.x + o.half.x && std::abs(p.y - q.y) < f.half.y + o.half.y) return false;
    }
  }
  return true;
}

ShowDamage::Flight ShowDamage::Place(eng::Vec2 position, eng::Vec2 half, const void* source) {
  const double now = eng::Time::unscaledTime;
  // A number is in its column's way while it is still rising: the first half of its life.
  std::erase_if(showing, [&](const Flight& f) { return now - f.at > duration * 0.5; });
  int column = 0;
  for (const Flight& o : showing) {
    if (o.source == source && std::abs(o.asked.x - position.x) < stackStep * 1.5f &&
        std::abs(o.asked.y - position.y) < stackStep * 1.5f)
      ++column;
  }
  eng::Rng& rng = eng::Rng::Cosmetic();
  const float drift = rng.Range(-moveAmount.x, moveAmount.x);
  // The drawn drift first, then each way out and straight up, one step higher at a time.
  const float drifts[] = {drift, -moveAmount.x, moveAmount.x, 0};
  constexpr int kMaxSteps = 6;
  Flight f{position, position + eng::Vec2{drift, moveAmount.y}, half, now, position, source};
  for (int k = column; k <= column + kMaxSteps; ++k) {
    for (const float d : drifts) {
      f.from = position + eng::Vec2{0, stackStep * static_cast<float>(k)};
      f.to = f.from + eng::Vec2{d, moveAmount.y};
      if (Clear(f)) return f;
    }
  }
  // Crowded past that (a burst of hits): the top of the column, with its own drift.
  f.to = f.from + eng::Vec2{drift, moveAmount.y};
  return f;
}

void ShowDamage::Float(const std::string& tmpl, const std::string& text, eng::Vec2 position, const void* source) {
  eng::Object& number = GetWorld().Instantiate(tmpl, &GetTransform());
  eng::Vec2 half{20, 14};
  if (auto* label = number.Get<eng::UILabel>()) {
    label->SetText(text);
    // The digits' box: the measured width, and the digits' height with their outline (the
    // measured height holds the line's spacing too).
    half = {label->TextSize().x * 0.5f, label->FontSize() * 0.5f + 0.5f};
  }
  number.SetActive(true);
  constexpr size_t kMaxShowing = 32;
  const Flight f = Place(position, half, source);
  if (showing.size() < kMaxShowing) showing.push_back(f);
  const eng::Vec3 start(f.from, 0);
  number.GetTransform().SetLocalPosition(start);

  auto* move = number.GetOrAdd<eng::TweenPosition>();
  move->from = start;
  move->to = eng::Vec3(f.to, 0);
  move->curve = flightCurve;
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
    // Captured by value, as the outer lambda's parameters are gone once it returns this builder.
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
