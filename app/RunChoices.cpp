// The run's fixed arena and card offer, checked against the data and handed to each match.
#include "app/RunChoices.h"

#include <algorithm>

#include "cards/CardInfo.h"
#include "cards/CardTemplates.h"
#include "match/GameController.h"
#include "match/MapController.h"
#include "match/MapData.h"
#include "menus/PanelSelectCard.h"
#include "platform/app/App.h"
#include "platform/app/CommandLine.h"

namespace game {
namespace {

// Turns the command line's arena and card choices into values a match can use, in two stages.
// Check reports the first fault as text, and Apply later reads the run's options again and writes
// them into the map rotation and the match. Both look arenas up by exact name through the helper
// here, which gives -1 for an unknown one, so Apply relies on Check having refused bad names.
int MapIndex(const std::string& name) {
  const std::vector<MapDefinition>& maps = MapData::Shared().maps;
  for (size_t i = 0; i < maps.size(); ++i)
    if (maps[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace

std::string RunChoices::Check(const eng::Options& options) {
  if (!options.map.empty() && MapIndex(options.map) < 0) {
    std::string known;
    for (const MapDefinition& def : MapData::Shared().maps) known += (known.empty() ? "" : ", ") + def.name;
    return "--map: unknown arena \"" + options.map + "\" (known: " + known + ")";
  }
  // Too long an offer is refused before its names are looked at, so the count is reported even if
  // a kind is also unknown.
  if (options.offer.size() > static_cast<size_t>(PanelSelectCard::kOfferSize))
    return "--offer: at most " + std::to_string(PanelSelectCard::kOfferSize) + " card kinds, got " +
           std::to_string(options.offer.size());
  for (size_t i = 0; i < options.offer.size(); ++i) {
    const std::string& kind = options.offer[i];
    if (!CardKindFromName(kind)) {
      std::string known;
      for (std::string_view k : kCardKindNames) known += (known.empty() ? "" : ", ") + std::string(k);
      return "--offer: unknown card kind \"" + kind + "\" (known: " + known + ")";
    }
    // Only the entries before this one are searched. For the offer a, b, a the third entry
    // searches the first two, finds a at index 0 and is refused; the first entry searches an empty
    // range and always passes.
    if (std::find(options.offer.begin(), options.offer.begin() + static_cast<std::ptrdiff_t>(i), kind) !=
        options.offer.begin() + static_cast<std::ptrdiff_t>(i))
      return "--offer: \"" + kind + "\" is offered twice";
  }
  return "";
}

void RunChoices::Apply(MapController& maps, GameController& match) {
  const eng::Options& options = eng::RunOptions();
  // No --map gives -1, the same value as a failed lookup, so an unchecked bad name would look like
  // no choice at all.
  maps.openingMapId = options.map.empty() ? -1 : MapIndex(options.map);
  // Clearing first makes the offer exactly the command line's list, in its order, whatever the
  // match held before.
  match.offer.clear();
  for (const std::string& kind : options.offer)
    if (const std::optional<CardInfo> k = CardKindFromName(kind))
      match.offer.push_back(CardTemplates::TemplateName(*k));
}

}  // namespace game
