// The card sheet: the 27 pictures, nine to a row, in kind order.
#include "app/icons/CardSheetScene.h"

#include <string>

#include "cards/CardInfo.h"
#include "menus/CardArt.h"
#include "menus/UiFactory.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Palette.h"
#include "platform/ui/UILabel.h"
#include "progression/ContentText.h"

namespace icons {

void BuildCardSheet(eng::World& w) {
  eng::Object& cam = w.CreateObject("Main Camera");
  cam.GetTransform().SetPosition({0, 0, -10});
  cam.Add<eng::Camera>()->backgroundColor = eng::Palette::UIPanelLight;
  eng::Object& ui = game::UiFactory::Root(w, "UIRoot");
  constexpr float kTile = 128, kGap = 10;
  for (int kind = 0; kind < game::kCardKindCount; ++kind) {
    const std::string name(game::kCardKindNames[static_cast<size_t>(kind)]);
    const float x = -4 * (kTile + kGap) + static_cast<float>(kind % 9) * (kTile + kGap);
    const float y = 220 - static_cast<float>(kind / 9) * (kTile + 60);
    game::UiFactory::Panel(ui, "Box_" + name, {x, y}, {kTile, kTile}, eng::Palette::UIPanel, 2);
    game::CardArt::Show(game::UiFactory::Node(ui, name, {x, y}), kind, kTile - 16, 5);
    // Within its column: a longer name is drawn smaller rather than into its neighbour's.
    game::UiFactory::Label(ui, "Name_" + name, game::ContentText::Get(game::ContentText::CardNameKey(name)),
                           {x, y - kTile * 0.5f - 20}, 22, 6)
        .SetFitBox({kTile + kGap - 4, 32});
  }
}

}  // namespace icons
