// Skin choice, head colour and the set-up colour by side.
#include "fighter/CharacterSkinHandler.h"

#include <algorithm>

#include "fighter/BaseCharacter.h"
#include "fighter/BlockTrigger.h"
#include "fighter/Player.h"
#include "fighter/PlayerManager.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Rng.h"
#include "platform/render/SpriteRenderer.h"
#include "progression/GameData.h"

namespace game {

namespace {
constexpr eng::Color kCyan = CharacterSkinHandler::kHumanDefaultHead;
constexpr eng::Color kRed{1.f, 17 / 255.f, 0.f};
constexpr eng::Color kGreen{0.f, 137 / 255.f, 3 / 255.f};
}  // namespace

void CharacterSkinHandler::Awake() {
  if (!headSr) headSr = Get<eng::SpriteRenderer>();
  if (!faceAnim) faceAnim = GetInChildren<eng::SkeletonAnimation>(true);
}

BaseCharacter* CharacterSkinHandler::Data() const { return GetInParent<BaseCharacter>(); }

// Chooses by playerID, while the head colour in SetCharacterSkin goes by the AI flag. A default
// skin on a fighter that isn't a Player falls through to skinColor, and before any skin is applied
// the result is white.
eng::Color CharacterSkinHandler::ColorForSetup() const {
  if (!skin) return eng::Color::White();
  if (skin->defaultSkin) {
    if (const Player* p = dynamic_cast<const Player*>(Data())) {
      if (p->playerID == 0) return kCyan;
      if (p->playerID == 1) return kRed;
      return kGreen;
    }
  }
  return skin->skinColor;
}

// Returns an index into skinList, but compares worn skins by their skinId. If ids match indexes,
// with four skins, 0 drawn last and another computer fighter wearing 2, the choice is between 1
// and 3. As tmpSkinId starts at 0, the first draw from two or more skins never gives index 0.
int CharacterSkinHandler::GetRandomSkin() {
  const int n = static_cast<int>(skinList.size());
  // With a single skin there is nothing else to draw; repeating it beats drawing forever.
  if (n < 2) return 0;
  std::vector<int> worn;
  if (const PlayerManager* roster = PlayerManager::Instance()) {
    const BaseCharacter* self = Data();
    for (const eng::Ref<Player>& ref : roster->players) {
      const Player* p = ref.Get();
      // Skips this fighter, human players and fighters that have no skin applied yet.
      if (!p || p == self || !p->AI || !p->skinHandler || !p->skinHandler->skin) continue;
      worn.push_back(p->skinHandler->skin->skinId);
    }
  }
  std::vector<int> open;
  for (int i = 0; i < n; ++i) {
    if (i != tmpSkinId && std::find(worn.begin(), worn.end(), skinList[static_cast<size_t>(i)].skinId) == worn.end())
      open.push_back(i);
  }
  int i = tmpSkinId;
  // When the others wear everything else, a shared look is accepted and only the repeat is ruled
  // out. The loop can end because there are at least two skins by now.
  if (!open.empty()) {
    i = open[static_cast<size_t>(eng::Rng::Global().Range(0, static_cast<int>(open.size())))];
  } else {
    while (i == tmpSkinId) i = eng::Rng::Global().Range(0, n);
  }
  tmpSkinId = i;
  return i;
}

void CharacterSkinHandler::SetCharacterSkin() {
  if (skinList.empty()) {
    eng::Log::Error("CharacterSkinHandler: no skins on " + GetObject().Path());
    return;
  }
  BaseCharacter* data = Data();
  const bool ai = data && data->AI;
  int index = ai ? GetRandomSkin() : GameData::CurrentSkinId();
  // A stored skin id that is outside the list falls back to the first skin.
  if (index < 0 || index >= static_cast<int>(skinList.size())) index = 0;
  // Points into skinList, so adding or removing entries afterwards could leave this pointer
  // dangling until the skin is set again.
  skin = &skinList[static_cast<size_t>(index)];

  if (skin->defaultSkin) {
    color = ai ? kRed : kCyan;
  } else {
    color = skin->useColor ? skin->skinColor : eng::Color::White();
  }
  if (headSr) {
    if (skin->skinSprite) headSr->sprite = skin->skinSprite;
    headSr->color = color;
  }
  if (headOutlineSr && skin->skinSprite) headOutlineSr->sprite = eng::Sprite::Generated(skin->skinSprite.Shape());
  if (data) {
    // Runs after skin and color are set, since ColorForSetup depends on the applied skin. Applying
    // a skin also makes the block trigger choose the off-hand anew.
    data->SetLandPartColor();
    if (data->blockTrigger) data->blockTrigger->SetBlock();
  }
  if (eng::SkeletonAnimation* face = faceAnim.Get()) {
    face->SetSkeletonData(skin->faceAnim);
    face->ClearState();
    face->Initialize();
    // The loop starts last, once the new skin's skeleton data is in place.
    face->SetAnimation(0, "idle", true);
  }
  // Raised at the end so that listeners find the skin, head colour and face already changed.
  onSetSkinAction.Invoke();
}

void CharacterSkinHandler::Win() {
  if (eng::SkeletonAnimation* face = faceAnim.Get()) face->SetAnimation(0, "win", true);
}

void CharacterSkinHandler::Idle() {
  if (eng::SkeletonAnimation* face = faceAnim.Get()) face->SetAnimation(0, "idle", true);
}

}  // namespace game
