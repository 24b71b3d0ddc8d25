// The one entry for sound effects: every part of the game plays a named effect through
// Sound::Play, which honours the player's sound setting.
#pragma once
#include "platform/audio/AudioClip.h"

namespace game {

class Sound {
 public:
  enum class SoundData {
    Jump = 0,
    OffHandBlock = 1,
    OffHandBombard = 2,
    OffHandIceStorm = 3,
    OffHandRing = 4,
    OffHandMedic = 5,
    ButtonClick = 6,
    CardSelected = 7,
    DiamondPurchase = 8,
    GoldPurchase = 9,
    Upgrade = 10,
    // Beyond the menu and ability effects: the fight's own moments and the reward screens'.
    Land = 11,
    Death = 12,
    Coin = 13,
    WheelTick = 14,
    LevelUp = 15,
    Denied = 16,  // a tap on what the player cannot afford
  };

  Sound() = delete;
  // Nothing when the sound setting is off; a value without a clip plays nothing audible.
  static void Play(SoundData data);
  // The clip of the first table entry for `data`, or null.
  static eng::ClipRef Clip(SoundData data);
};

}  // namespace game
