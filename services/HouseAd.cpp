// House advertisement panel.
#include "services/HouseAd.h"

#include <cmath>
#include <string>
#include <string_view>

#include "common/IconArt.h"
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

// Creates the object in its parent's world and under its transform, so `pos` is relative to the
// parent and the child moves with it.
eng::Object& Child(eng::Object& parent, std::string name, eng::Vec2 pos) {
  eng::Object& o = parent.GetWorld().CreateObject(std::move(name), &parent.GetTransform());
  o.GetTransform().SetLocalPosition({pos.x, pos.y, 0});
  return o;
}

// `depth` is an offset within the ad: 4 is drawn at 3004. The other helpers add the same base, so
// their offsets can be compared directly.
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

// A picture painted by the game's icon painter, `width` reference pixels across.
eng::UISprite& Icon(eng::Object& parent, std::string name, std::string_view icon, eng::Vec2 pos, float width,
                    int depth) {
  eng::Object& o = Child(parent, std::move(name), pos);
  auto* s = o.Add<eng::UISprite>(IconArt::Get(icon), eng::Color::White());
  const eng::Vec2 native = s->sprite.NativeSize();
  // Keeps the picture's proportions: a 64 by 32 picture at width 150 becomes 75 high. A picture
  // with no native width is made square, which avoids dividing by zero.
  s->SetSize({width, native.x > 0 ? width * native.y / native.x : width});
  s->depth = kDepth + depth;
  return *s;
}

// A tile of the promotion: a tilted card with one of the game's pictures on it, in the colour of
// what it promises (weapons, cards, skins).
eng::Object& Card(eng::Object& root, int i, std::string_view icon, eng::Color rim) {
  // Cards 0, 1 and 2 stand at x = -330, 0 and 330. Update computes the same positions every frame,
  // so a change here must be made there too.
  eng::UISprite& card =
      Box(root, "Card" + std::to_string(i), {-330.f + 330.f * i, -20}, {180, 250}, eng::Palette::UIPanelLight, 4);
  // 16 larger than the card both ways and one depth below it, so 8 units show on each side as a
  // border.
  Box(card.GetObject(), "Rim", {0, 0}, {196, 266}, rim, 3);
  Icon(card.GetObject(), "Emblem", icon, {0, 30}, 150, 5);
  Box(card.GetObject(), "Line", {0, -75}, {130, 18}, eng::Palette::UITextDim, 5);
  return card.GetObject();
}

}  // namespace

// Builds the whole panel and returns the ad, which stays usable only until Finish destroys its
// object. The callbacks matter only for a rewarded ad.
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
  // Pictures and rim colours are paired by index, and the loop below expects three of each.
  const std::string_view pictures[] = {"weapon_11", "mission_card", "skin_robot"};
  const eng::Color rims[] = {eng::Palette::PlayerBlue, eng::Palette::AccentYellow, eng::Palette::HealthGreen};
  for (int i = 0; i < 3; ++i) ad->promo.emplace_back(&Card(root, i, pictures[i], rims[i]));
  eng::UISprite& gun = Icon(root, "Gun", "weapon_4", {-560, -220}, 200, 6);
  Box(gun.GetObject(), "Bullet", {130, 4}, {30, 14}, eng::Palette::AccentYellow, 6, eng::SpriteShape::Capsule);
  // The gun must be added last: Update treats the last entry as the one that crosses the screen
  // and the others as cards.
  ad->promo.emplace_back(&gun.GetObject());
  if (rewarded) Text(root, "Reward", UiText::Get(TextId::HouseAdReward), {0, -300}, 34, 2, eng::Palette::UITextDim);

  // Created empty; ShowRemaining fills it at the end of Open, so the count is there before the
  // first Update.
  ad->countdownText = &Text(root, "Countdown", "", {540, 300}, 40, 8);
  // Its depth of 8 puts it above the backdrop, whose own button would otherwise compete for the
  // press.
  eng::UISprite& close = Box(root, "CloseButton", {-560, 300}, {150, 64}, eng::Palette::UIPanel, 8);
  close.GetObject().Add<eng::UIButton>()->onClick.Add([ad] { ad->OnCloseButton(); }, ad);
  Text(close.GetObject(), "Label", UiText::Get(TextId::HouseAdClose), {0, 2}, 30, 9);
  ad->ShowRemaining();
  return *ad;
}

// Rounds up, so 2.1 seconds left reads as 3 and the last fraction of a second still reads as 1.
void HouseAd::ShowRemaining() {
  if (eng::UILabel* t = countdownText.Get())
    t->SetText(UiText::Format(TextId::HouseAdCountdown, std::to_string(static_cast<int>(std::ceil(remaining)))));
}

void HouseAd::Update() {
  if (finished) return;
  // Engine time without the game's scale: an ad plays on while the match is paused.
  const float dt = eng::Time::unscaledDeltaTime;
  // Two clocks: `shown` counts up and drives the motion, `remaining` counts down and decides the
  // end.
  shown += dt;
  remaining -= dt;
  for (size_t i = 0; i < promo.size(); ++i) {
    eng::Object* o = promo[i].Get();
    if (!o) continue;
    eng::Transform& t = o->GetTransform();
    if (i + 1 == promo.size()) {
      // The gun crosses the screen and comes round again.
      const float x = std::fmod(shown * 420.f, 1300.f) - 650.f;
      // 420 units a second over a span of 1300 makes one crossing last about 3.1 seconds. After 2
      // seconds x is 840 - 650 = 190; after 4 it has wrapped to 380 - 650 = -270.
      t.SetLocalPosition({x, -220, 0});
    } else {
      // The offset of 2.1 per card keeps the cards out of step. Each bobs 18 above and below y =
      // -20 and tilts up to 8 either way, the tilt running at 0.7 of the bob's pace.
      const float phase = shown * 3.f + static_cast<float>(i) * 2.1f;
      t.SetLocalPosition({-330.f + 330.f * static_cast<float>(i), -20.f + 18.f * std::sin(phase), 0});
      t.SetLocalEulerAngles({0, 0, 8.f * std::sin(phase * 0.7f)});
    }
  }
  // Returns straight after Finish, so the countdown of an ad already given up for destruction is
  // not touched.
  if (remaining <= 0) {
    remaining = 0;
    Finish(true);
    return;
  }
  ShowRemaining();
}

void HouseAd::OnCloseButton() { Finish(false); }

// The common end for running out and for closing early. A plain ad reports nothing; a rewarded one
// calls exactly one of its two handlers.
void HouseAd::Finish(bool completed) {
  if (finished) return;
  // Set before the handler and Destroy run, so neither a repeated call nor OnDestroy can report a
  // second time.
  finished = true;
  const std::function<void()>& report = completed && rewarded ? onCompleted : onFailed;
  // The handler runs while the ad still exists. An empty std::function throws when called, hence
  // the test.
  if (rewarded && report) report();
  GetWorld().Destroy(GetObject());
}

void HouseAd::OnDestroy() {
  // Removed with its scene before the end: the video was not watched.
  if (finished) return;
  // Set before the handler runs, so that a call back into Finish does nothing.
  finished = true;
  if (rewarded && onFailed) onFailed();
}

}  // namespace game
