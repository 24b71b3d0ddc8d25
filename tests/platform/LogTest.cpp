// The log file: a fresh one per run with the run before kept beside it, and a cap within a run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"

namespace eng {
namespace {
namespace fs = std::filesystem;

// Log's settings are static and outlast a test, so TearDown puts file, sink and quiet mode back
// for the next one.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests that run in parallel out of each other's folder.
    dir = fs::temp_directory_path() / ("stickduel-log-" + std::to_string(getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    path = (dir / "logs" / "game.log").string();  // its folder does not exist yet
    Log::SetQuiet(true);
  }
  void TearDown() override {
    // The file is closed before its folder is removed. The sink is dropped too, because the tests'
    // lambdas hold references to locals that no longer exist here.
    Log::SetFile("");
    Log::SetSink({});
    Log::SetQuiet(false);
    fs::remove_all(dir);
  }
  static std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path dir;
  std::string path;
};

TEST_F(LogTest, EachRunStartsAFreshFileAndKeepsOnlyTheRunBefore) {
  for (int run = 1; run <= 3; ++run) {
    // Setting the same path again stands for a new run: on the third pass run 2 moves to ".1" and
    // replaces run 1.
    Log::SetFile(path);
    Log::Info("run " + std::to_string(run));
  }
  Log::SetFile("");  // closes, as the end of a run does
  EXPECT_EQ(Read(path), "[info] run 3\n");
  EXPECT_EQ(Read(path + ".1"), "[info] run 2\n");
  EXPECT_FALSE(fs::exists(path + ".2"));
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir / "logs")) ++files;
  EXPECT_EQ(files, 2);
}

TEST_F(LogTest, AFolderGivenAsTheLogIsNeitherMovedNorWritten) {
  std::vector<std::string> errors;
  Log::SetSink([&](std::string_view level, std::string_view line) {
    if (level == "error") errors.emplace_back(line);
  });
  // Puts a folder exactly where the log file should go.
  fs::create_directories(path);
  std::ofstream(path + "/keep.txt") << "mine";
  Log::SetFile(path);
  Log::Info("nowhere to go but stderr");
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_FALSE(fs::exists(path + ".1"));
  EXPECT_EQ(Read(path + "/keep.txt"), "mine");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("cannot open log file"), std::string::npos);
}

TEST_F(LogTest, ARunStopsWritingTheFileAtItsCapWithOneLineSayingSo) {
  std::vector<std::string> sunk;
  Log::SetSink([&](std::string_view, std::string_view line) { sunk.emplace_back(line); });
  Log::SetFile(path, 100);
  // Each line takes about 50 bytes, so two fit under the cap of 100. The bound of 300 below leaves
  // room for the closing notice.
  for (int i = 0; i < 50; ++i) Log::Warn("line " + std::to_string(i) + " of a run stuck logging every frame");
  Log::SetFile("");
  const std::string text = Read(path);
  EXPECT_LT(text.size(), 300u);
  EXPECT_EQ(text.rfind("[warn] line 0 of a run", 0), 0u) << text;
  EXPECT_NE(text.find("the file reached its size limit"), std::string::npos) << text;
  EXPECT_EQ(text.find("line 49"), std::string::npos);
  // Exactly 50 also means that the notice about the limit goes to the file and not to the sink.
  EXPECT_EQ(sunk.size(), 50u) << "stderr and the sink still get every line";
}

}  // namespace
}  // namespace eng
