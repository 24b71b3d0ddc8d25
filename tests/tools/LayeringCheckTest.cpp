// The layering check CI runs before the build: each row is a one-file tree beside a clean one,
// and the check must pass or name the offending file and rule.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace {

namespace fs = std::filesystem;

// One row of the table below. The file path is relative to the root of the temporary tree and also
// gives the row its test name, so no two rows may share a path.
struct Case {
  const char* file;
  // Carries its own quotes or angle brackets, because the test pastes it unchanged after the
  // include directive.
  const char* include;
  const char* expected;  // part of the complaint; empty when the tree must pass
};

// How ctest and a failure name a row: its file and include, not the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.file << " includes " << c.include << (*c.expected ? " (refused)" : " (allowed)");
}

// Each row gets a tree of its own in the temp directory, with a copy of the real script in its
// tools folder, so the check runs on fixture files and not on the repository.
class LayeringCheckTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps parallel runs apart and the hash keeps rows apart. The name is hashed
    // because a parameterised test's name holds a slash, which would add a directory level.
    root = fs::temp_directory_path() / ("stickduel-layering-" + std::to_string(getpid()) + "-" +
                                        std::to_string(std::hash<std::string>{}(info->name())));
    // Leftovers must go first: copy_file throws when its destination already exists.
    fs::remove_all(root);
    fs::create_directories(root / "tools");
    const fs::path repo = fs::path(STICKDUEL_ASSET_DIR).parent_path();
    fs::copy_file(repo / "tools" / "check_layering.sh", root / "tools" / "check_layering.sh");
    // What every tree holds: code that keeps to the rules.
    Write("platform/render/Renderer.cpp", "#include <SDL.h>\n#include \"platform/core/World.h\"\n");
    Write("fighter/Health.cpp", "#include \"common/TimeHandler.h\"\n#include \"feel/Sound.h\"\n");
    Write("match/Round.cpp", "#include \"fighter/Health.h\"\n#include \"menus/UiController.h\"\n");
  }
  void TearDown() override { fs::remove_all(root); }

  void Write(const std::string& file, const std::string& text) {
    fs::create_directories((root / file).parent_path());
    std::ofstream(root / file) << "// fixture\n" << text << "namespace game {}\n";
  }
  // The check's exit status and everything it printed.
  int Run(std::string& output) {
    const std::string command = "bash '" + (root / "tools" / "check_layering.sh").string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), buf.size(), pipe)) output += buf.data();
    const int status = pclose(pipe);
    // The value from pclose is a wait status and has to be unpacked. A shell that did not exit
    // normally gives -1, which matches neither the pass nor the refusal below.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path root;
};

TEST_P(LayeringCheckTest, PassesOrNamesTheViolation) {
  const Case& c = GetParam();
  Write(c.file, std::string("#include ") + c.include + "\n");
  std::string output;
  const int status = Run(output);
  if (std::string(c.expected).empty()) {
    EXPECT_EQ(status, 0) << output;
  } else {
    // Exactly 1, so that a shell that cannot run the script (status 127, for example) does not
    // count as a refusal.
    EXPECT_EQ(status, 1) << output;
    EXPECT_NE(output.find(std::string(c.file) + ":2: "), std::string::npos) << output;
    EXPECT_NE(output.find(c.expected), std::string::npos) << output;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, LayeringCheckTest,
    ::testing::Values(Case{"fighter/Clean.cpp", "\"platform/physics/Physics2D.h\"", ""},
                      Case{"menus/Clean.cpp", "\"match/GameController.h\"", ""},
                      Case{"platform/core/Leak.cpp", "\"match/GameController.h\"", "platform/ includes game code"},
                      Case{"platform/ui/Leak.h", "\"common/TimeHandler.h\"", "platform/ includes game code"},
                      Case{"fighter/Sdl.cpp", "<SDL.h>", "only platform/ may see SDL"},
                      Case{"menus/Mixer.cpp", "<SDL_mixer.h>", "only platform/ may see SDL"},
                      Case{"feel/Sdl2.h", "<SDL2/SDL_timer.h>", "only platform/ may see SDL"},
                      Case{"weapons/Box.cpp", "<box2d/box2d.h>", "only platform/ may see SDL, Box2D"},
                      Case{"progression/Db.cpp", "<sqlite3.h>", "SQLite"},
                      Case{"app/Main.cpp", "\"sqlite3.h\"", "SQLite"},
                      Case{"fighter/Up.cpp", "\"match/GameController.h\"", "fighter/ may not include match/"},
                      Case{"common/Up.h", "\"progression/GameData.h\"", "common/ may not include progression/"},
                      Case{"progression/Up.cpp", "\"menus/UiController.h\"", "progression/ may not include menus/"}),
    [](const ::testing::TestParamInfo<Case>& info) {
      std::string name = info.param.file;
      // Test names may hold only letters, digits and underscores, so fighter/Up.cpp becomes
      // fighter_Up_cpp. The cast matters because isalnum is undefined for negative char values.
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

}  // namespace
