// Every text of every screen stays inside what it is drawn on, in both languages, laid out at the
// 1280x720 view the game runs in: a longer word of another language may wrap or shrink, but no
// text runs over the edge of its button, tile or frame, off the screen, or into another text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <vector>

#include "../match/MatchTestWorld.h"
#include "cards/Card.h"
#include "cards/CardInfo.h"
#include "menus/PanelRegistry.h"
#include "platform/render/Font.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/ContentText.h"
#include "progression/GameData.h"
#include "progression/GameFollowData.h"
#include "progression/Language.h"
#include "services/HouseAd.h"

namespace game::testing {
namespace {

using Name = UiController::PanelName;

constexpr float kSlack = 2;  // pixels: an outline's antialiased edge may touch its frame's

bool Inside(const eng::Rect& inner, const eng::Rect& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

bool InsideCircle(const eng::Rect& inner, const eng::Rect& box) {
  const float r = std::min(box.w, box.h) / 2 + kSlack, cx = box.x + box.w / 2, cy = box.y + box.h / 2;
  const float dx = std::max(std::abs(inner.x - cx), std::abs(inner.x + inner.w - cx));
  const float dy = std::max(std::abs(inner.y - cy), std::abs(inner.y + inner.h - cy));
  return dx * dx + dy * dy <= r * r;
}

bool Cross(const eng::Rect& a, const eng::Rect& b) {
  return std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x) > kSlack &&
         std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y) > kSlack;
}

std::string Describe(const eng::Rect& r) {
  std::ostringstream s;
  s << "[" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "]";
  return s.str();
}

// The window rect a mask above `w` clips it to; none when nothing clips it.
const eng::UIWidget* ClippedBy(const eng::UIWidget& w) {
  for (const eng::Object* o = w.GetObject().Parent(); o; o = o->Parent())
    for (const eng::UIWidget* above : o->GetAll<eng::UIWidget>())
      if (above->ClipsChildren()) return above;
  return nullptr;
}

// Where a label's letters are: its text block less the leading above and below the lines and the
// em box's own margin (a stack of one-line labels touches line box to line box; their letters
// stay apart).
eng::Rect Ink(const eng::UILabel& label) {
  const eng::Rect block = label.WindowRectOf(label.TextRect());
  const eng::Font* font = eng::Font::Default();
  if (!font || label.TextSize().y <= 0) return block;
  const float scale = block.h / label.TextSize().y;
  const float leading =
      ((font->LineHeight(label.FontSize()) - label.FontSize()) / 2 + 0.06f * label.FontSize()) * scale;
  return {block.x, block.y + leading, block.w, std::max(block.h - 2 * leading, 1.f)};
}

class TextFitTest : public MatchTestWorld, public ::testing::WithParamInterface<Lang> {
 protected:
  void SetUp() override {
    MatchTestWorld::SetUp();
    Language::SetForRun(GetParam());
  }
  void TearDown() override {
    Language::SetForRun(std::nullopt);
    MatchTestWorld::TearDown();
  }

  // Every visible text against the boxes drawn under it and the other texts; one line per fault.
  std::vector<std::string> Faults(const std::string& screen) {
    std::vector<eng::UIWidget*> order;
    eng::UIInput::CollectDrawOrder(*world, order);
    struct Shown {
      const eng::UILabel* label;
      eng::Rect rect;
      size_t index;  // in the draw order
    };
    std::vector<Shown> texts;
    std::vector<std::string> faults;
    const eng::Rect screenRect{0, 0, 1280, 720};
    // Whether an opaque widget drawn after `from` and before `to` hides all of `area`: what lies
    // under a popup's frame or an ad is not seen, so it cannot be run into.
    auto hidden = [&](size_t from, size_t to, const eng::Rect& area) {
      for (size_t j = from + 1; j < to; ++j) {
        auto* cover = dynamic_cast<eng::UISprite*>(order[j]);
        if (cover && cover->FinalColor().a >= 0.99f && Inside(area, cover->WindowRect())) return true;
      }
      return false;
    };
    for (size_t i = 0; i < order.size(); ++i) {
      auto* label = dynamic_cast<eng::UILabel*>(order[i]);
      if (!label || label->Text().empty()) continue;
      const eng::Rect rect = Ink(*label);
      // A list scrolled under its mask is cut there on purpose.
      if (const eng::UIWidget* mask = ClippedBy(*label); mask && !Inside(rect, mask->WindowRect())) continue;
      const std::string who =
          screen + ": " + label->GetObject().Path() + " \"" + label->Text() + "\" " + Describe(rect);
      if (!Inside(rect, screenRect)) faults.push_back(who + " runs off the screen");
      // What it is drawn on: the sprite it is a child of when it sits on it (a badge's dot), else
      // the smallest box drawn before it, and not hidden since, under its middle.
      const eng::Rect* frame = nullptr;
      eng::Rect best;
      bool round = false;  // a round button: the text's corners keep inside the circle
      const float cx = rect.x + rect.w / 2, cy = rect.y + rect.h / 2;
      const eng::Rect middle{cx, cy, 0, 0};
      auto under = [&](const eng::Rect& r) { return cx >= r.x && cx <= r.x + r.w && cy >= r.y && cy <= r.y + r.h; };
      if (const eng::Object* parent = label->GetObject().Parent())
        if (const auto* own = parent->Get<eng::UISprite>(); own && own->IsVisible() && under(own->WindowRect())) {
          best = own->WindowRect();
          round = own->sprite.Shape() == eng::SpriteShape::Circle || own->sprite.Shape() == eng::SpriteShape::Ring;
          frame = &best;
        }
      const bool onItsOwn = frame != nullptr;
      for (size_t j = 0; j < i && !onItsOwn; ++j) {
        auto* box = dynamic_cast<eng::UISprite*>(order[j]);
        if (!box || box->sprite.Shape() != eng::SpriteShape::RoundedBox) continue;
        const eng::Rect r = box->WindowRect();
        if (!under(r) || hidden(j, i, middle)) continue;
        if (!frame || r.w * r.h < best.w * best.h) {
          best = r;
          frame = &best;
        }
      }
      if (frame && !(round ? InsideCircle(rect, *frame) : Inside(rect, *frame)))
        faults.push_back(who + " runs over its box " + Describe(*frame));
      for (const Shown& other : texts) {
        if (!Cross(rect, other.rect)) continue;
        const eng::Rect both{std::max(rect.x, other.rect.x), std::max(rect.y, other.rect.y),
                             std::min(rect.x + rect.w, other.rect.x + other.rect.w) - std::max(rect.x, other.rect.x),
                             std::min(rect.y + rect.h, other.rect.y + other.rect.h) - std::max(rect.y, other.rect.y)};
        if (!hidden(other.index, i, both))
          faults.push_back(who + " runs into " + other.label->GetObject().Path() + " \"" + other.label->Text() + "\"");
      }
      texts.push_back({label, rect, i});
    }
    return faults;
  }
  void ExpectFits(const std::string& screen) {
    for (const std::string& f : Faults(screen)) ADD_FAILURE() << f;
  }
};

TEST_P(TextFitTest, EveryMenuScreenFits) {
  OpenScene(*world, "menu");
  Frame();
  for (const PanelRegistry::Entry& e : PanelRegistry::Entries()) {
    // The match's own panels are laid out in the match below.
    if (e.name == Name::PanelSelectCard || e.name == Name::PanelPause || e.name == Name::PanelContinue) continue;
    ASSERT_NE(Ui()->GetPanel(e.name), nullptr) << UiController::NameOf(e.name);
    Run(0.5f);
    ExpectFits(UiController::NameOf(e.name));
  }
}

// The screens a player reaches by a click or two, each in the state that shows the most text.
TEST_P(TextFitTest, EveryScreenAClickAwayFits) {
  const std::string panels = "UI/Panels/";
  const struct {
    const char* screen;
    Name panel;
    std::vector<std::string> clicks;  // under UI/Panels/, a frame apart
  } cases[] = {
      {"shop: off-hands", Name::PanelShop, {"PanelShop/OffHandButton"}},
      {"shop: skins", Name::PanelShop, {"PanelShop/SkinButton"}},
      {"weapons", Name::PanelCharacter, {"PanelCharacter/MainHandButton"}},
      {"off-hands", Name::PanelCharacter, {"PanelCharacter/OffHandButton"}},
      {"skins", Name::PanelCharacter, {"PanelCharacter/SkinButton"}},
      {"calendar: claimed", Name::PanelDailyReward, {"PanelDailyReward/ClaimButton"}},
      {"wheel: spun", Name::PanelSpin, {"PanelSpin/FreeSpinButton"}},
  };
  OpenScene(*world, "menu");
  Frame();
  // A player with some of everything, so the lists show more than the starting kit.
  for (ShopItemInfo& item : GameFollowData::Instance()->offHandList) item.SetIsUnlocked(true);
  GameData::SetDailyReward("2017:12:20:-1");
  GameData::SetFreeSpin(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    ASSERT_NE(Ui()->GetPanel(c.panel), nullptr);
    Run(0.5f);
    for (const std::string& click : c.clicks) {
      ASSERT_TRUE(Click(panels + click));
      Run(0.2f);
    }
    Run(8);  // the wheel's turn, the popups' tweens
    ExpectFits(c.screen);
  }
}

TEST_P(TextFitTest, TheMatchScreensFit) {
  OpenGame();
  Frame();
  ExpectFits("card pick");
  PickFirstCard();
  Frame();
  ExpectFits("card pick: picked");
  ASSERT_TRUE(Click("UI/Panels/PanelSelectCard/ContinueButton"));
  ASSERT_GT(RunUntil(5, [&] { return !Gc()->startGame; }), 0);
  Run(0.5f);
  ExpectFits("countdown");
  Run(2.5f);
  ExpectFits("round");
  ASSERT_NE(Ui()->GetPanel(Name::PanelPause), nullptr);
  Frame();
  ExpectFits("pause");
  Ui()->CloseOverlay();
  ASSERT_NE(Ui()->GetPanel(Name::PanelContinue), nullptr);
  Run(0.5f);
  ExpectFits("revive");
}

// Every card the game deals, not only the three the seed offers, on the pick's first face.
TEST_P(TextFitTest, EveryCardFitsItsFace) {
  OpenGame();
  Frame();
  eng::Object* face = world->FindByPath("UI/Panels/PanelSelectCard/Cards/Card0");
  ASSERT_NE(face, nullptr);
  Card* card = face->Get<Card>();
  ASSERT_TRUE(card && card->cardName && card->cardContent);
  for (std::string_view kind : kCardKindNames) {
    card->cardName->SetText(ContentText::Get(ContentText::CardNameKey(kind)));
    card->cardContent->SetText(ContentText::Get(ContentText::CardDescriptionKey(kind)));
    Frame();
    ExpectFits("card " + std::string(kind));
  }
}

TEST_P(TextFitTest, TheHouseAdFits) {
  OpenScene(*world, "menu");
  Frame();
  HouseAd::Open(*world, 5, true, {}, {});
  Run(0.5f);
  ExpectFits("house ad");
}

// The check itself: a text pushed past its button's edge and one laid over another are named.
TEST_P(TextFitTest, ATextOverItsButtonOrAnotherTextIsNamed) {
  OpenScene(*world, "menu");
  Frame();
  eng::Object* play = world->FindByPath("UI/Panels/PanelMenu/PlayButton/Label");
  ASSERT_NE(play, nullptr);
  auto* label = play->Get<eng::UILabel>();
  label->SetFitBox({});
  label->SetText("A caption far too long for any button");
  eng::Object* subtitle = world->FindByPath("UI/Panels/PanelMenu/Subtitle");
  eng::Object* shop = world->FindByPath("UI/Panels/PanelMenu/ShopButton");
  ASSERT_TRUE(subtitle && shop);
  subtitle->GetTransform().SetLocalPosition(shop->GetTransform().LocalPosition());
  subtitle->Get<eng::UILabel>()->depth = 100;  // over the button: under it, the button would hide it
  Frame();
  const std::vector<std::string> faults = Faults("menu");
  auto named = [&](const std::string& part) {
    return std::any_of(faults.begin(), faults.end(),
                       [&](const std::string& f) { return f.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(named("PlayButton/Label \"A caption far too long for any button\"")) << ::testing::PrintToString(faults);
  EXPECT_TRUE(named("runs over its box"));
  EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [](const std::string& f) {
    return f.find("Subtitle") != std::string::npos && f.find("ShopButton/Label") != std::string::npos &&
           f.find("runs into") != std::string::npos;
  })) << ::testing::PrintToString(faults);
}

INSTANTIATE_TEST_SUITE_P(Languages, TextFitTest, ::testing::Values(Lang::Zh, Lang::En),
                         [](const auto& info) { return std::string(Language::Code(info.param)); });

}  // namespace
}  // namespace game::testing
