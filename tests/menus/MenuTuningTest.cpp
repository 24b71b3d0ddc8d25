// The menu tuning file: the shipped values load, and a bad edit is refused with the file and the
// field in the error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "menus/MenuTuning.h"

namespace game {
namespace {

TEST(MenuTuningTest, TheShippedFileLoads) {
  MenuTuning::LoadResult r = MenuTuning::Load(MenuTuning::DefaultPath());
  ASSERT_TRUE(r.Ok()) << r.error;
  EXPECT_GE(r.tuning.logoTimeIn, 0);
  EXPECT_GT(r.tuning.logoTimeOut, 0);
}

TEST(MenuTuningTest, FaultsNameTheFileAndTheField) {
  // The process id in the name keeps test processes running at the same time from writing each
  // other's file.
  const std::string file =
      (std::filesystem::temp_directory_path() / ("stickduel-menutuning-" + std::to_string(getpid()) + ".json"))
          .string();
  const struct {
    const char* text;
    const char* error;  // after "<file>: "
  } cases[] = {
      {R"({"logo": {"timeIn": -1, "timeOut": 1}})", "logo.timeIn: expected a number of seconds from 0 to 60"},
      {R"({"logo": {"timeIn": 0.2}})", "logo.timeOut: missing"},
      {R"({"logo": {"timeIn": 0.2, "timeOut": "1"}})", "logo.timeOut: expected a number"},
      {R"({"logo": 3})", "logo: expected an object"},
      {R"({})", "logo: missing"},
      {R"({"logo": {"timeIn": 0, "timeOut": 1}, "logos": 1})", "logos: unknown field"},
  };
  for (const auto& c : cases) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it. Opening it again truncates the file, so no text from the previous
    // case is left behind.
    std::ofstream(file) << c.text;
    MenuTuning::LoadResult r = MenuTuning::Load(file);
    EXPECT_EQ(r.error.substr(0, file.size() + 2), file + ": ") << c.text;
    // The start is clamped because substr throws when it lies past the end of the string. An error
    // shorter than the prefix then gives an empty text and fails the comparison instead of
    // aborting the loop.
    EXPECT_EQ(r.error.substr(std::min(r.error.size(), file.size() + 2)), c.error) << c.text;
    EXPECT_FLOAT_EQ(r.tuning.logoTimeOut, MenuTuning{}.logoTimeOut) << "a faulty file leaves the defaults";
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace game
