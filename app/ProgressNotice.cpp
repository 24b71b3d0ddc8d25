// The "progress is not being saved" notice.
#include "app/ProgressNotice.h"

#include "menus/UiFactory.h"
#include "platform/core/Object.h"
#include "platform/render/Palette.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/SaveStore.h"
#include "progression/UiText.h"

namespace game {

void ProgressNotice::BuildIfUnsaved(eng::Object& ui) {
  if (SaveStore::ProgressSaved()) return;
  eng::Object& root = UiFactory::Node(ui, "ProgressNotice", {0, -300});
  // Above the start-up loader's and the loading screen's depths, which cover the first seconds.
  eng::UISprite& back = UiFactory::Panel(root, "Back", {0, 0}, {760, 64}, eng::Palette::UIPanel, 1200);
  back.sprite = eng::Sprite::Generated(eng::SpriteShape::Square);
  eng::UILabel& text = UiFactory::Label(root, "Text", UiText::Get(TextId::NoticeProgressNotSaved), {0, 0}, 30, 1201);
  text.color = eng::Palette::AccentYellow;
  root.Add<ProgressNotice>();
}

void ProgressNotice::Awake() {
  Invoke([this] { GetObject().SetActive(false); }, kShowSeconds);
}

}  // namespace game
