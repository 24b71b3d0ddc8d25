// A card's gun record through the whole road, from the cards file to the fighter who picks it:
// every gun field the file accepts changes the fighter's gun or magazine, and a field the card
// leaves out changes nothing. Each card is read by the game's own reader and picked onto a
// computer fighter whose gun fields were first all set apart from one another.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "cards/ComputerCards.h"
#include "fighter/Player.h"
#include "tests/match/MatchTestWorld.h"
#include "tests/support/TempFolder.h"
#include "weapons/Gun.h"
#include "weapons/GunAmmo.h"
#include "weapons/GunFields.h"

namespace game::testing {
namespace {

using nlohmann::json;
using Values = std::vector<std::pair<std::string, double>>;

class CardGunFieldsTest : public MatchTestWorld {
 protected:
  void SetUp() override {
    MatchTestWorld::SetUp();
    OpenGame();
    shipped = json::parse(std::ifstream(CardTemplates::DefaultPath()));
  }

  Gun& FighterGun() { return *Fighter(1)->HeldGun(); }
  GunAmmo& Magazine() { return *FighterGun().GetObject().GetInChildren<GunAmmo>(true); }

  // Every number apart from every other (and from the 0 and 1 a card folds in as nothing), every
  // switch off, the magazine inside its range.
  void SetApart() {
    Gun& g = FighterGun();
    int i = 0;
    for (const GunField& f : GunFields::All()) {
      ++i;
      std::visit(
          [&](auto m) {
            using V = std::remove_reference_t<decltype(g.*m)>;
            if constexpr (std::is_same_v<V, bool>)
              g.*m = false;
            else if constexpr (std::is_same_v<V, int>)
              g.*m = 2 + i;
            else
              g.*m = 1.5f + 0.25f * static_cast<float>(i);
          },
          f.member);
    }
    GunAmmo& m = Magazine();
    m.maxAmmo = 40;
    m.ammoReg = 0.3f;
    m.reloadTimeMultiplier = 1.3f;
    m.reloadTimeAdd = 0.2f;
  }

  // What a pick may change: the gun's fields and its magazine's.
  Values Read() {
    Gun& g = FighterGun();
    Values out;
    for (const GunField& f : GunFields::All())
      std::visit([&](auto m) { out.emplace_back(f.name, static_cast<double>(g.*m)); }, f.member);
    const GunAmmo& m = Magazine();
    out.emplace_back("magazine.maxAmmo", m.maxAmmo);
    out.emplace_back("magazine.ammoReg", m.ammoReg);
    out.emplace_back("magazine.reloadTimeMultiplier", m.reloadTimeMultiplier);
    out.emplace_back("magazine.reloadTimeAdd", m.reloadTimeAdd);
    return out;
  }

  // The fighter's gun as set apart, after picking a card whose only record is `gun` (its gun
  // and magazine part, as a computer fighter's earlier cards are put on again each round).
  Values PickOnto(const json& gun) {
    json doc = shipped;
    doc["cards"][0] = {{"kind", doc["cards"][0]["kind"]}, {"gun", gun}};
    const std::string file = (dir / "cards.json").string();
    std::ofstream(file, std::ios::trunc) << doc.dump(2);
    const CardTemplates::LoadResult r = CardTemplates::Load(file);
    EXPECT_TRUE(r.Ok()) << gun.dump() << ": " << r.error;
    if (!r.Ok()) return {};
    CardTemplates::Register({r.records[0]});
    SetApart();
    EXPECT_TRUE(ComputerCards::Apply(*world, CardTemplates::TemplateName(r.records[0].kind), 1, true));
    return Read();
  }

  static std::vector<std::string> Changed(const Values& before, const Values& after) {
    std::vector<std::string> names;
    for (size_t i = 0; i < before.size() && i < after.size(); ++i)
      if (before[i].second != after[i].second) names.push_back(before[i].first);
    return names;
  }

  json shipped;
  testing_support::TempFolder dir{"cardgun"};
};

TEST_F(CardGunFieldsTest, ACardChangesEveryGunFieldItCarriesAndNothingElse) {
  SetApart();
  const Values apart = Read();
  EXPECT_EQ(Changed(apart, PickOnto(json::object())), std::vector<std::string>{})
      << "a card with an empty gun record changed these";

  for (const GunField& f : GunFields::All()) {
    if (f.fold == GunFold::None) continue;
    // A value inside the card's range that is neither 0 nor 1.
    const double at = f.card.min + 0.37 * (f.card.max - f.card.min);
    json value;
    std::visit(
        [&](auto m) {
          using V = std::remove_reference_t<decltype(std::declval<Gun&>().*m)>;
          if constexpr (std::is_same_v<V, bool>)
            value = true;
          else if constexpr (std::is_same_v<V, int>)
            value = static_cast<int>(at + 0.5);
          else
            value = at;
        },
        f.member);
    // The locked cooldown only acts with the lock.
    json base = f.fold == GunFold::LockedCooldown ? json{{"lockGunToDefault", true}} : json::object();
    json with = base;
    with[f.name] = value;
    EXPECT_NE(Changed(PickOnto(base), PickOnto(with)), std::vector<std::string>{})
        << f.name << " = " << value.dump() << " is read from the card and reaches nothing";
  }
}

}  // namespace
}  // namespace game::testing
