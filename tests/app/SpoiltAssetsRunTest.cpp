// Runs the real binary on a copy of the asset folder with one authored value spoilt: the game
// exits 1 before it starts, with one line naming the file and the field (or the line), and never
// crashes; the untouched copy runs.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {
namespace fs = std::filesystem;

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Each test works on its own copy of the assets, so spoiling a file never touches the folder the
// build points to. The copy is removed in TearDown even when an ASSERT leaves the test early.
class SpoiltAssetsRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("stickduel-spoilt-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(STICKDUEL_ASSET_DIR, dir / "assets", fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Exit code and stderr of a short headless run on the copy.
  std::pair<int, std::string> Run() {
    const std::string err = (dir / "stderr.txt").string();
    // SQLite may keep recent writes in the -wal and -shm files beside the database, so all three
    // go and each run starts from a fresh save. Removing a file that is not there is no error.
    for (const char* stale : {"s.sqlite", "s.sqlite-wal", "s.sqlite-shm"}) fs::remove(dir / stale);
    const std::string cmd = "STICKDUEL_ASSETS=" + (dir / "assets").string() + " " + STICKDUEL_BINARY +
                            " --headless --scene game --seconds 1 --save " + (dir / "s.sqlite").string() + " --log " +
                            (dir / "log.txt").string() + " 2>" + err + " >/dev/null";
    const int status = std::system(cmd.c_str());
    // A death by signal becomes 128 plus its number, as a shell reports it, so a segmentation
    // fault (11) gives 139 and cannot pass for the exit code 1 of a refusal.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), ReadText(err)};
  }

  fs::path dir;
};

TEST_F(SpoiltAssetsRunTest, OneBadValueIsRefusedWithItsFileAndFieldNeverACrash) {
  // The second Run happens only if the first fails, to fetch its stderr for the message.
  ASSERT_EQ(Run().first, 0) << Run().second;
  struct Row {
    const char* file;
    // When null, `to` becomes the whole file.
    const char* from;  // text of the shipped file, replaced by `to`
    const char* to;
    const char* error;  // what follows "stickduel: <asset copy>/<file>"
  };
  // 1e400 is beyond a double, so parsing itself fails and the error gives a line; 1e20 and 1e308
  // still fit, so they reach the range checks and the error names the field.
  const Row rows[] = {
      {"catalogue/weapons.json", "\"price\": 1000,", "\"price\": 1e400,",
       ":3: malformed JSON: number overflow parsing '1e400'"},
      {"catalogue/skins.json", nullptr, "[]", ": expected a non-empty array of entries"},
      {"catalogue/weapons.json", "\"maxAmmo\": 8,", "\"maxAmmo\": -1,",
       ": [0].gun.magazine.maxAmmo: expected an integer from 1 to 90"},
      {"catalogue/weapons.json", "\"numberOfProjectiles\": 6,", "\"numberOfProjectiles\": 1000000,",
       ": [3].gun.numberOfProjectiles: expected an integer from 1 to 20"},
      {"catalogue/weapons.json", "\"speed\": 45,", "\"speed\": 1e20,",
       ": [0].gun.projectile.speed: expected a number above 0 and at most 200"},
      {"fighter/fighter.json", "\"size\": [0.3, 0.5]", "\"size\": [1e20, 0.5]",
       ": body.size: expected [x, y] with x from 0.01 to 10 and y from 0.01 to 10"},
      {"fighter/fighter.json", "\"mass\": 100", "\"mass\": 1e308",
       ": body.mass: expected a number above 0 and at most 1000000"},
      {"maps/maps.json", "\"size\": [17.8, 1.4]", "\"size\": [1e20, 1.4]",
       ": maps[0].pieces[0].size: expected [x, y] with x from 0.01 to 40 and y from 0.01 to 40"},
      {"maps/maps.json", "\"layers\": {\"ground\": 8, \"bounds\": 11},",
       "\"layers\": {\"ground\": 8, \"bounds\": 11}, \"colour\": 1,", ": colour: unknown field"},
      {"maps/maps.json", "\"bounds\": 11}", "\"bounds\": 8}",
       ": layers.bounds: expected a layer of its own, not the ground's"},
      {"maps/maps.json", "\"ceiling\": 2.9}", "\"ceiling\": 4.5}",
       ": bounds.lowered[0].ceiling: expected a number from 0 to 4.1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.to);
    const fs::path file = dir / "assets" / row.file;
    const std::string shipped = ReadText(file);
    std::string spoilt = row.to;
    if (row.from) {
      spoilt = shipped;
      // Only the first match is replaced, so the entry index in the expected error, such as [3],
      // depends on the order of the shipped entries.
      const size_t at = spoilt.find(row.from);
      ASSERT_NE(at, std::string::npos) << "the shipped " << row.file << " no longer holds " << row.from;
      spoilt.replace(at, std::string(row.from).size(), row.to);
    }
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // game starts.
    std::ofstream(file, std::ios::trunc) << spoilt;
    auto [code, err] = Run();
    EXPECT_EQ(code, 1);
    // Compares all of stderr, so even one extra line fails the row.
    EXPECT_EQ(err, "stickduel: " + file.string() + row.error + "\n");
    // Several rows spoil the same file, so it is restored to keep one bad value at a time. The
    // checks above are EXPECTs, so a failing row still gets here.
    std::ofstream(file, std::ios::trunc) << shipped;
  }
}

}  // namespace
