// The lucky wheel's authored slots and its rules: the weighted draw of a slot and what a slot
// pays. Read from assets/progression/wheel.json and checked at load.
#pragma once
#include <string>
#include <vector>

namespace game {

enum class SlotInfo { Gold = 0, Diamond = 1, Skin = 2, Gun = 3 };

struct PrizeInfo {
  SlotInfo slotInfo = SlotInfo::Gold;
  int prizeSeed = 0;  // kept with the slot; the draw does not read it
  int prizeAmount = 0;
  std::string prizeIcon;

  static constexpr int kSlots = 10;
  static constexpr int kConsolationSlot = 6;  // its icon shows the 500-gold consolation
  static constexpr int kConsolationGold = 500;
  static constexpr float kMaxSeed = 100;

  struct LoadResult {
    std::vector<PrizeInfo> slots;
    std::string error;
    bool Ok() const { return error.empty(); }
  };
  static LoadResult Load(const std::string& file);
  static std::string DefaultPath();
  static const std::vector<PrizeInfo>& Slots();  // the run's (empty after a fault)

  // The slot for a draw r from [0, maxSeed]: 25 and more the first pair, then 15, 5, 4 and 1
  // for the next pairs; a draw below 1 names no pair in the table and falls to the rarest.
  // `coin` picks the pair's first or second slot.
  static int SlotForDraw(float r, bool second);
  static int DrawSlot();  // with the run's random source

  // What paying a slot gave, for the reward overlay.
  struct Paid {
    std::string text;
    std::string icon;
    bool doubleSize = false;  // the skin slot's consolation
  };
  static Paid Pay(const PrizeInfo& slot, const std::vector<PrizeInfo>& all);
};

}  // namespace game
