// The language setting: Chinese on a fresh save, the player's pick saved and read back by the
// next run's store, a run's --lang choice on top without touching the save.
#include <gtest/gtest.h>

#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "progression/Language.h"
#include "tests/support/TestSave.h"

namespace game::testing {
namespace {

TEST(LanguageTest, ThePickIsSavedAndARunChoiceSitsOnTopOfIt) {
  TestSave save("language");
  EXPECT_EQ(Language::Current(), Lang::Zh) << "a fresh save";
  int announced = 0;
  const eng::Subscription s = Language::onChanged.Add([&] { ++announced; });
  Language::Set(Lang::En);
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(save.Store().GetString("Language", ""), "en");
  EXPECT_EQ(Language::Current(), Lang::En);

  Language::SetForRun(Lang::Zh);
  EXPECT_EQ(Language::Current(), Lang::Zh);
  EXPECT_EQ(save.Store().GetString("Language", ""), "en") << "a run's choice is not saved";
  // A pick in the settings wins over the run's choice from then on.
  Language::Set(Lang::En);
  EXPECT_EQ(Language::Current(), Lang::En);
  Language::Set(Lang::Zh);
  EXPECT_EQ(Language::Current(), Lang::Zh);
  Language::onChanged.Remove(s);

  // The next start reads the same file.
  Language::Set(Lang::En);
  save.Store().Flush();
  {
    eng::KeyValueStore again((save.Dir() / "save.db").string());
    eng::Prefs::SetCurrent(&again);
    EXPECT_EQ(Language::Current(), Lang::En);
    // A code this version does not know (a later version's language) reads as Chinese.
    again.SetString("Language", "fr");
    EXPECT_EQ(Language::Current(), Lang::Zh);
    eng::Prefs::SetCurrent(&save.Store());
  }
}

}  // namespace
}  // namespace game::testing
