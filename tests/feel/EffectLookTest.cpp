// The fight's effect data: the shipped file loads, bad edits are refused with the file and the
// field, and the pieces built from it keep to their place (sparks pooled, scenery behind the
// arena and out of the game's random sequence).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "feel/Backdrop.h"
#include "feel/EffectLook.h"
#include "feel/ImpactSparks.h"
#include "platform/core/Object.h"
#include "platform/core/Rng.h"
#include "platform/core/World.h"
#include "platform/render/Palette.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"

namespace game {
namespace {

using nlohmann::json;

// Each loader test but the missing-file check edits a copy of the shipped JSON, writes it to a
// scratch file and reads it back through EffectLook::Load, so a case differs from valid data by
// its edit alone. The fixture parses the shipped file afresh before a test and deletes the scratch
// file after it. The spark and backdrop tests skip the fixture: they build their component in a
// bare world and compare it with EffectLook::Shared().
class EffectLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ifstream in(EffectLook::DefaultPath());
    shipped = json::parse(in);
    // The process id keeps test processes running side by side from overwriting each other's file.
    file =
        (std::filesystem::temp_directory_path() / ("stickduel-effects-" + std::to_string(getpid()) + ".json")).string();
  }
  // Removing a file that was not written just returns false, so a test need not call LoadEdited.
  void TearDown() override { std::filesystem::remove(file); }
  EffectLook::LoadResult LoadEdited(const std::function<void(json&)>& edit) {
    // The edit works on a copy; otherwise the faults of one table row would still be there in the
    // next.
    json doc = shipped;
    edit(doc);
    // The stream is a temporary, closed and flushed at the end of this statement, so Load reads a
    // complete file.
    std::ofstream(file) << doc.dump(2);
    return EffectLook::Load(file);
  }

  json shipped;
  std::string file;
};

TEST_F(EffectLookTest, TheShippedDataLoadsWithLayersFadedTowardsTheSky) {
  EffectLook::LoadResult r = EffectLook::Load(EffectLook::DefaultPath());
  ASSERT_TRUE(r.Ok()) << r.error;
  ASSERT_FALSE(r.look.layers.empty());
  // Haze blends a layer towards the sky's bottom colour: half haze lands half way.
  EffectLook::LoadResult half = LoadEdited([](json& d) {
    // Naming a palette colour gives the blend a known start, so the expected value is the plain
    // mean of Outline and the loaded skyBottom.
    d["backdrop"]["layers"][0]["color"] = "outline";
    d["backdrop"]["layers"][0]["haze"] = 0.5;
  });
  ASSERT_TRUE(half.Ok()) << half.error;
  const eng::Color c = half.look.layers[0].color;
  EXPECT_NEAR(c.r, (eng::Palette::Outline.r + half.look.skyBottom.r) / 2, 1e-5f);
  EXPECT_NEAR(c.b, (eng::Palette::Outline.b + half.look.skyBottom.b) / 2, 1e-5f);
}

TEST_F(EffectLookTest, FaultsNameTheFileAndTheField) {
  const struct {
    const char* name;
    std::function<void(json&)> edit;
    const char* error;  // after "<file>: "
  } cases[] = {
      {"missing burst", [](json& d) { d.erase("wallSparks"); }, "wallSparks: missing"},
      {"no sparks", [](json& d) { d["wallSparks"]["count"] = 0; },
       "wallSparks.count: expected an integer from 1 to 64"},
      {"range upside down",
       [](json& d) {
         d["fighterSparks"]["size"] = json::array({0.3, 0.1});
       },
       "fighterSparks.size: expected [min, max] with min at most max"},
      {"colour not in the palette", [](json& d) { d["wallSparks"]["colors"][1] = "pink"; },
       "wallSparks.colors: expected two palette colour names"},
      {"one colour", [](json& d) { d["fighterSparks"]["colors"] = json::array({"uiText"}); },
       "fighterSparks.colors: expected a list of at least 2 entries"},
      {"unknown sky colour", [](json& d) { d["backdrop"]["top"] = "teal"; },
       "backdrop.top: unknown palette colour \"teal\""},
      {"unknown shape", [](json& d) { d["backdrop"]["layers"][1]["shape"] = "trees"; },
       "backdrop.layers[1].shape: expected \"hills\" or \"towers\""},
      {"misspelt in a layer", [](json& d) { d["backdrop"]["layers"][0]["heigth"] = 1; },
       "backdrop.layers[0].heigth: unknown field"},
      {"misspelt", [](json& d) { d["muzzleFlashes"] = json::object(); }, "muzzleFlashes: unknown field"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EffectLook::LoadResult r = LoadEdited(c.edit);
    // The whole message is compared, so the field path, the zero-based index and the wording are
    // all fixed by the table; rewording a loader message means changing its row too.
    EXPECT_EQ(r.error, file + ": " + c.error);
    EXPECT_TRUE(r.look.layers.empty());  // nothing half-read survives
  }
  // Nothing writes this path, so the load fails at opening and the message carries no field.
  EXPECT_EQ(EffectLook::Load(file + ".none").error, file + ".none: cannot be opened");
}

TEST(ImpactSparksTest, HitsReuseOnePooledBurstPerSurface) {
  eng::World world;
  auto* sparks = world.CreateObject("Sparks").Add<ImpactSparks>();
  eng::ParticleEffect* wall = sparks->wall.Get();
  ASSERT_TRUE(wall && sparks->fighter.Get());
  // The count comes from the shared data, so the test holds when the effect is retuned.
  const int count = EffectLook::Shared().wallSparks.count;
  ImpactSparks::Play({2, 1}, {-1, 0}, false);
  ImpactSparks::Play({-3, 0}, {0, 1}, false);
  // No frame runs between the hits, so no spark has aged out: with a count of 8, 16 would be
  // alive, the first hit's at 0 to 7 and the second's from 8.
  EXPECT_EQ(wall->AliveCount(), 2 * count);
  EXPECT_EQ(sparks->fighter->AliveCount(), 0);
  // The first hit's sparks stay where they were thrown while the emitter moved on.
  EXPECT_NEAR(wall->Particles()[0].pos.x, 2, 0.01f);
  EXPECT_NEAR(wall->Particles()[count].pos.x, -3, 0.01f);
  // Out of the wall, never into it.
  EXPECT_LT(wall->Particles()[0].vel.x, 0);
  // The total is taken after both bursts exist; a hit that created an object of its own would
  // raise it twenty times over.
  const size_t pooled = world.LiveObjectCount();
  for (int i = 0; i < 20; ++i) ImpactSparks::Play({0, 0}, {0, 1}, true);
  EXPECT_EQ(world.LiveObjectCount(), pooled);
}

TEST(BackdropTest, SceneryIsBehindTheArenaAndLeavesTheRandomSequenceAlone) {
  eng::World world;
  eng::Rng::Global().Seed(7);
  // A separate generator with the same seed tells what the global one must give next. A single
  // draw made while building the scenery would shift the sequence and fail the comparison.
  const float expected = [] {
    eng::Rng probe;
    probe.Seed(7);
    return probe.Value();
  }();
  eng::Object& root = world.CreateObject("Backdrop");
  root.Add<Backdrop>();
  EXPECT_FLOAT_EQ(eng::Rng::Global().Value(), expected);
  const auto pieces = root.GetAllInChildren<eng::SpriteRenderer>(true);
  // Strictly more renderers than layers, so one piece per layer would not be enough.
  ASSERT_GT(pieces.size(), EffectLook::Shared().layers.size());
  for (const eng::SpriteRenderer* p : pieces) EXPECT_LT(p->sortingLayer, 0);
}

}  // namespace
}  // namespace game
