// Start-of-match health and the fire key (the off-hand's key is read by the on-screen controls).
#include "fighter/Player.h"

#include <algorithm>

#include "fighter/CharacterSkinHandler.h"
#include "fighter/CharacterStats.h"
#include "fighter/FighterTuning.h"
#include "fighter/PlayerMovement.h"
#include "platform/core/Rng.h"
#include "platform/input/Input.h"
#include "progression/GameData.h"
#include "weapons/Gun.h"

namespace game {

int Player::OffHandId() const { return playerID == 0 ? GameData::CurrentOffHandId() : offHandId; }

int Player::OffHandOf(const BaseCharacter* fighter) {
  const Player* p = fighter ? fighter->GetPlayer() : nullptr;
  return p ? p->OffHandId() : GameData::CurrentOffHandId();
}

void Player::Start() {
  BaseCharacter::Start();
  SetHealthStats();
}

void Player::SetHealthStats() {
  const int playerLevel = GameData::PlayerLevel();
  CharacterStats* calc = Stats();
  const CharacterSkin* skin = skinHandler ? skinHandler->skin : nullptr;
  if (AI) {
    level = eng::Rng::Global().Range(playerLevel - 1, playerLevel + 1) + GameData::MatchLevel() / 10;
    if (calc) maxHealth = calc->Health(skin, std::min(level, FighterTuning::Shared().computerHealthCap), 0, 0);
  } else {
    level = playerLevel;
    if (calc) maxHealth = calc->Health(skin, level, calc->TalentHealth(), 0);
  }
  health = maxHealth;
}

void Player::Update() {
  BaseCharacter::Update();
  // K is the attack button's desktop key: held, it fires as the held button does.
  if (eng::Input::GetKey("K") && playerID == 0 && !AI && isPlaying) {
    if (Gun* gun = HeldGun()) gun->Attack(gun->currentCharge, false, 1, 1, true);
  }
}

}  // namespace game
