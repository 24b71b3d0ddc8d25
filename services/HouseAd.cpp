// House advertisement panel.
#include "services/HouseAd.h"

#include <cmath>
#include <string>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Palette.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "progression/UiText.h"

namespace game {
namespace {

// Over every panel, the loading screen included: nothing else may take a press meanwhile.
constexpr int kDepth = 3000;

eng::Object& Child(eng::Object& parent, std::string name, eng::Vec2 pos) {
  eng::Object& o = parent.GetWorld().CreateObject(std::move(name), &parent.GetTransform());
  o.GetTransform().SetLocalPosition({pos.x, pos.y, 0});
  return o;
}

eng::UISprite& Box(eng::Object& parent, std::string name, eng::Vec2 pos, eng::Vec2 size, eng::Color color, int depth,
                   eng::SpriteShape shape = eng::SpriteShape::RoundedBox) {
  eng::Object& o = Child(parent, std::move(name), pos);
  auto* s = o.Add<eng::UISprite>(eng::Sprite::Generated(shape, shape == eng::SpriteShape::RoundedBox), color);
  s->SetSize(size);
  s->depth = kDepth + depth;
  return *s;
}

eng::UILabel& Text(eng::Object& parent, std::string name, std::string text, eng::Vec2 pos, float size, int depth,
                   eng::Color color = eng::Palette::UIText) {
  eng::Object& o = Child(parent, std::move(name), pos);
  auto* label = o.Add<eng::UILabel>(std::move(text), size);
  label->color = color;
  label->SetOutlineWidth(3);
  label->depth = kDepth + depth;
  return *label;
}

// A card of the promotion: a tilted tile with a coloured emblem.
eng::Object& Card(eng::Object& root, int i, eng::Color emblem) {
  eng::UISprite& card =
      Box(root, "Card" + std::to_string(i), {-330.f + 330.f * i, -20}, {180, 250}, eng::Palette::UIPanelLight, 4);
  Box(card.GetObject(), "Emblem", {0, 30}, {110, 110}, emblem, 5, eng::SpriteShape::Circle);
  Box(card.GetObject(), "Line", {0, -75}, {130, 18}, eng::Palette::UITextDim, 5);
  return card.GetObject();
}

}  // namespace

HouseAd& HouseAd::Open(eng::World& world, float seconds, bool rewarded, std::function<void()> onCompleted,
                       std::function<void()> onFailed) {
  eng::Object& root = world.CreateObject("HouseAd");
  root.Add<eng::UIRoot>();
  auto* ad = root.Add<HouseAd>();
  ad->remaining = seconds;
  ad->rewarded = rewarded;
  ad->onCompleted = std::move(onCompleted);
  ad->onFailed = std::move(onFailed);

  eng::UISprite& back = Box(root, "Backdrop", {0, 0}, {1300, 740}, eng::Palette::SkyDeep, 0, eng::SpriteShape::Square);
  // Presses that miss the close button land here, not on the panel underneath.
  back.GetObject().Add<eng::UIButton>()->scaleOnPress = false;
  eng::UILabel& title = Text(root, "Title", UiText::Get(TextId::HouseAdTitle), {0, 240}, 96, 2);
  title.color = eng::Palette::AccentYellow;
  title.SetOutlineWidth(7);
  Text(root, "Pitch", UiText::Get(TextId::HouseAdPitch), {0, 160}, 40, 2);
  const eng::Color emblems[] = {eng::Palette::PlayerBlue, eng::Palette::EnemyRed, eng::Palette::HealthGreen};
  for (int i = 0; i < 3; ++i) ad->promo.emplace_back(&Card(root, i, emblems[i]));
  eng::UISprite& gun = Box(root, "Gun", {-560, -220}, {150, 40}, eng::Palette::Outline, 6, eng::SpriteShape::Capsule);
  Box(gun.GetObject(), "Bullet", {110, 0}, {30, 14}, eng::Palette::AccentYellow, 6, eng::SpriteShape::Capsule);
  ad->promo.emplace_back(&gun.GetObject());
  if (rewarded) Text(root, "Reward", UiText::Get(TextId::HouseAdReward), {0, -300}, 34, 2, eng::Palette::UITextDim);

  ad->countdownText = &Text(root, "Countdown", "", {540, 300}, 40, 8);
  eng::UISprite& close = Box(root, "CloseButton", {-560, 300}, {150, 64}, eng::Palette::UIPanel, 8);
  close.GetObject().Add<eng::UIButton>()->onClick.Add([ad] { ad->OnCloseButton(); }, ad);
  Text(close.GetObject(), "Label", UiText::Get(TextId::HouseAdClose), {0, 2}, 30, 9);
  ad->ShowRemaining();
  return *ad;
}

void HouseAd::ShowRemaining() {
  if (eng::UILabel* t = countdownText.Get())
    t->SetText(UiText::Format(TextId::HouseAdCountdown, std::to_string(static_cast<int>(std::ceil(remaining)))));
}

void HouseAd::Update() {
  if (finished) return;
  // Engine time without the game's scale: an ad plays on while the match is paused.
  const float dt = eng::Time::unscaledDeltaTime;
  shown += dt;
  remaining -= dt;
  for (size_t i = 0; i < promo.size(); ++i) {
    eng::Object* o = promo[i].Get();
    if (!o) continue;
    eng::Transform& t = o->GetTransform();
    if (i + 1 == promo.size()) {
      // The gun crosses the screen and comes round again.
      const float x = std::fmod(shown * 420.f, 1300.f) - 650.f;
      t.SetLocalPosition({x, -220, 0});
    } else {
      const float phase = shown * 3.f + static_cast<float>(i) * 2.1f;
      t.SetLocalPosition({-330.f + 330.f * static_cast<float>(i), -20.f + 18.f * std::sin(phase), 0});
      t.SetLocalEulerAngles({0, 0, 8.f * std::sin(phase * 0.7f)});
    }
  }
  if (remaining <= 0) {
    remaining = 0;
    Finish(true);
    return;
  }
  ShowRemaining();
}

void HouseAd::OnCloseButton() { Finish(false); }

void HouseAd::Finish(bool completed) {
  if (finished) return;
  finished = true;
  const std::function<void()>& report = completed && rewarded ? onCompleted : onFailed;
  if (rewarded && report) report();
  GetWorld().Destroy(GetObject());
}

void HouseAd::OnDestroy() {
  // Removed with its scene before the end: the video was not watched.
  if (finished) return;
  finished = true;
  if (rewarded && onFailed) onFailed();
}

}  // namespace game
