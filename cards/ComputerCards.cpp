// Dealing the computer fighters' cards.
#include "cards/ComputerCards.h"

#include "cards/ApplyCardStats.h"
#include "cards/CardTemplates.h"
#include "fighter/Player.h"
#include "platform/core/Object.h"
#include "platform/core/Rng.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"

namespace game {

// Returns whether the template exists; an index without a player still gives true.
bool ComputerCards::Apply(eng::World& world, const std::string& card, int rosterIndex, bool onlyWeapon) {
  if (!eng::Templates::Has(card)) return false;
  // The card object only carries the records for the moment of applying; nothing of it is shown.
  eng::Object& copy = world.Instantiate(card, eng::Vec3{0, 0, 0});
  copy.SetActive(false);
  if (auto* apply = copy.Get<ApplyCardStats>())
    apply->PickCard(rosterIndex, false, ApplyCardStats::PickerType::Player, onlyWeapon);
  // The copy can go at once, since PickCard has finished folding its values into the fighter by
  // the time it returns.
  world.Destroy(copy);
  return true;
}

void ComputerCards::Deal(Player& ai, const std::vector<std::string>& catalogue, std::vector<std::string>& previous) {
  const int id = ai.playerID;
  eng::World& world = ai.GetWorld();
  ai.offHandId = eng::Rng::Global().Range(0, 5);
  // Earlier cards are replayed for their gun changes alone, before the draw, so the new card is
  // not applied twice in this deal.
  for (const std::string& card : previous) Apply(world, card, id, true);
  const std::vector<std::string>& from = catalogue.empty() ? CardTemplates::Names() : catalogue;
  if (from.empty()) return;
  // The upper bound is exclusive, so the index stays inside the list.
  const std::string& drawn = from[static_cast<size_t>(eng::Rng::Global().Range(0, static_cast<int>(from.size())))];
  // Remembered for replay in the next deal.
  if (Apply(world, drawn, id, false)) previous.push_back(drawn);
}

}  // namespace game
