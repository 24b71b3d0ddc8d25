// The cards file against the kinds the game knows: each kind once, none left out, none unknown;
// every fault names the file and the field.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "cards/CardInfo.h"
#include "cards/CardTemplates.h"
#include "tests/support/TempFolder.h"
#include "weapons/AttackTemplates.h"

namespace game {
namespace {

using nlohmann::json;

TEST(CardFileTest, EachKnownKindOnceAndNoneLeftOut) {
  ASSERT_TRUE(AttackTemplates::Register());  // the cards name the shots' riders
  const json shipped = json::parse(std::ifstream(CardTemplates::DefaultPath()));
  const CardTemplates::LoadResult ok = CardTemplates::Load(CardTemplates::DefaultPath());
  ASSERT_TRUE(ok.Ok()) << ok.error;
  EXPECT_EQ(ok.records.size(), static_cast<size_t>(kCardKindCount));

  testing_support::TempFolder dir("cards");
  const struct {
    const char* name;
    std::function<void(json&)> edit;
    std::string error;  // after "<file>: "
  } cases[] = {
      {"one left out", [](json& d) { d["cards"].erase(d["cards"].size() - 1); },
       "cards: no card of kind \"" + std::string(kCardKindNames.back()) + "\""},
      {"one twice", [](json& d) { d["cards"][1]["kind"] = d["cards"][0]["kind"]; }, "cards[1].kind: a second card"},
      {"one unknown", [](json& d) { d["cards"][2]["kind"] = "Bouncy"; },
       "cards[2].kind: no card kind named \"Bouncy\""},
      // A gun field no card rule folds is refused, not read and dropped.
      {"a weapon-only gun field", [](json& d) { d["cards"][3]["gun"]["recoil"] = 2; },
       "cards[3].gun.recoil: unknown field"},
  };
  for (const auto& c : cases) {
    json doc = shipped;
    c.edit(doc);
    const std::string file = (dir / "cards.json").string();
    std::ofstream(file, std::ios::trunc) << doc.dump(2);
    const CardTemplates::LoadResult r = CardTemplates::Load(file);
    EXPECT_EQ(r.error.rfind(file + ": " + c.error, 0), 0u) << c.name << ": " << r.error;
    EXPECT_TRUE(r.records.empty()) << c.name;
  }
}

}  // namespace
}  // namespace game
