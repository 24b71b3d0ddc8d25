// The card pictures as the card pick shows them: every motif stays inside the dark box it is
// drawn on (a shape that pokes out runs over the card's border or under its name).
#include <gtest/gtest.h>

#include <string>

#include "../match/MatchTestWorld.h"
#include "cards/CardInfo.h"
#include "menus/CardArt.h"
#include "platform/ui/UIWidget.h"

namespace game::testing {
namespace {

class CardArtTest : public MatchTestWorld {};

TEST_F(CardArtTest, EveryMotifStaysInsideItsBoxOnTheCardPick) {
  OpenGame();
  eng::Object* art = world->FindByPath("UI/Panels/PanelSelectCard/Cards/Card0/Art");
  ASSERT_NE(art, nullptr);
  eng::Object* motif = art->Find("Motif");
  ASSERT_NE(motif, nullptr);
  const eng::Rect box = art->Find("Back")->Get<eng::UIWidget>()->WindowRect();
  // The box's outline is drawn inside its rect; a motif touching it reads as spilling out.
  const eng::Rect inside{box.x + 6, box.y + 6, box.w - 12, box.h - 12};
  for (int kind = 0; kind < kCardKindCount; ++kind) {
    SCOPED_TRACE("card kind " + std::to_string(kind));
    CardArt::Show(*motif, kind, 260, 5);
    Frame();
    int parts = 0;
    ASSERT_EQ(motif->GetTransform().Children().size(), 1u) << "the old picture is gone";
    for (eng::Transform* t : motif->GetTransform().Children().back()->Children()) {
      const eng::Rect r = t->GetObject().Get<eng::UIWidget>()->WindowRect();
      ++parts;
      EXPECT_TRUE(inside.Contains(r.Min()) && inside.Contains(r.Max()))
          << "a part at (" << r.x << ", " << r.y << ") " << r.w << "x" << r.h << " leaves (" << inside.x << ", "
          << inside.y << ") " << inside.w << "x" << inside.h;
    }
    EXPECT_GT(parts, 0);
  }
}

}  // namespace
}  // namespace game::testing
