// The asset folder lookup: the environment first, then assets/ beside the executable, then the
// installed share folder; and an installed tree that runs from another folder.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/AssetRoot.h"
#include "tests/support/TempFolder.h"

namespace eng {
namespace {
namespace fs = std::filesystem;

class AssetRootTest : public ::testing::Test {
 protected:
  testing_support::TempFolder temp{"assetroot"};
  const fs::path& dir = temp.Path();
};

TEST_F(AssetRootTest, FindPrefersTheFolderBesideTheBinaryThenTheShareFolder) {
  const fs::path bin = dir / "bin";
  fs::create_directories(bin);
  EXPECT_EQ(AssetRoot::Find(bin.string()), "") << "nothing there yet";
  EXPECT_EQ(AssetRoot::Find(""), "");

  const fs::path shared = dir / "share" / "stickduel" / "assets";
  fs::create_directories(shared);
  EXPECT_EQ(AssetRoot::Find(bin.string()), shared.string());
  // SDL_GetBasePath ends in a slash; the answer is the same.
  EXPECT_EQ(AssetRoot::Find(bin.string() + "/"), shared.string());

  std::ofstream(bin / "assets") << "a file, not a folder";
  EXPECT_EQ(AssetRoot::Find(bin.string()), shared.string());
  fs::remove(bin / "assets");
  fs::create_directories(bin / "assets");
  EXPECT_EQ(AssetRoot::Find(bin.string()), (bin / "assets").string());
}

TEST_F(AssetRootTest, TheEnvironmentWinsAndResolveKeepsAbsolutePaths) {
  ASSERT_EQ(setenv(AssetRoot::kEnvironment, dir.c_str(), 1), 0);
  EXPECT_EQ(AssetRoot::Dir(), dir.string());
  EXPECT_EQ(AssetRoot::Resolve("maps/maps.json"), (dir / "maps" / "maps.json").string());
  EXPECT_EQ(AssetRoot::Resolve("/elsewhere/a.wav"), "/elsewhere/a.wav");
  ASSERT_EQ(setenv(AssetRoot::kEnvironment, "", 1), 0);  // empty counts as unset
  EXPECT_TRUE(fs::equivalent(AssetRoot::Dir(), STICKDUEL_ASSET_DIR)) << AssetRoot::Dir();
  unsetenv(AssetRoot::kEnvironment);
  EXPECT_TRUE(fs::equivalent(AssetRoot::Dir(), STICKDUEL_ASSET_DIR)) << AssetRoot::Dir();
}

// `cmake --install` into a fresh prefix, the tree moved, and the installed game run headless from
// an unrelated folder with no asset variable: it finds its data and plays.
TEST_F(AssetRootTest, AnInstalledTreeRunsFromAnywhere) {
  const fs::path build = fs::path(STICKDUEL_BINARY).parent_path();
  const fs::path prefix = dir / "prefix";
  const fs::path log = dir / "out.txt";
  const std::string install =
      "cmake --install '" + build.string() + "' --prefix '" + prefix.string() + "' >'" + log.string() + "' 2>&1";
  ASSERT_EQ(std::system(install.c_str()), 0) << std::ifstream(log).rdbuf();
  const fs::path moved = dir / "moved";
  fs::rename(prefix, moved);
  ASSERT_TRUE(fs::exists(moved / "share" / "stickduel" / "assets" / "maps" / "maps.json"));

  const fs::path elsewhere = dir / "elsewhere";
  fs::create_directories(elsewhere);
  const std::string run = "cd '" + elsewhere.string() + "' && env -u " + AssetRoot::kEnvironment + " '" +
                          (moved / "bin" / "stickduel").string() + "' --headless --seconds 3 --save '" +
                          (dir / "save.sqlite").string() + "' --dump '" + (dir / "dump.json").string() + "' >'" +
                          log.string() + "' 2>&1";
  const int status = std::system(run.c_str());
  std::stringstream out;
  out << std::ifstream(log).rdbuf();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.str();
  EXPECT_EQ(out.str().find("error"), std::string::npos) << out.str();
  EXPECT_TRUE(fs::exists(dir / "dump.json"));
}

}  // namespace
}  // namespace eng
