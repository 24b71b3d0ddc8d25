// The balance report's tables from a fixture of match lines: which matches count, how rounds played
// follow from a line, and that damage per round is the damage over the rounds, not a mean of
// each match's own figure.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

TEST(BalanceReportTest, TablesCountWhatEachMatchLineSays) {
  const fs::path file = fs::temp_directory_path() / ("stickduel-balance-" + std::to_string(::getpid()) + ".tsv");
  const std::string tail = " s weapon 手枪 offhand 格挡 ";
  std::ofstream(file)
      // A run that printed no line comes first: its row still shows, with no figures.
      << "weapons\t3\tmatch 1 seed 1 winner failed\n"
      << "weapons\t0\tmatch 1 seed 1 winner human rounds 2/2 time 60.00" << tail
      << "dealt 200.0 taken 50.0 fights MapA:20.00:-1.00:10/100:0,MapB:30.00:-1.00:0/100:1 cards [Hp]\n"
      << "offhands\t2\tmatch 1 seed 1 winner computer rounds 0/2 time 12.50 s weapon 手枪 offhand 冰暴 dealt 30.0 "
         "taken 100.0 fights - cards [Echo]\n"
      << "weapons\t0\tmatch 1 seed 2 winner computer rounds 1/3 time 30.00" << tail
      << "dealt 100.0 taken 150.0 fights MapA:10.00:-1.00:0/100:0,MapA:12.00:2.50:0/50:0 cards []\n"
      << "weapons\t0\tmatch 1 seed 3 winner computer rounds 0/1 time 10.00" << tail
      << "dealt 0.0 taken 100.0 fights MapB:5.00:5.00:50/100:0 cards []\n"
      << "weapons\t0\tmatch 1 seed 4 winner human rounds 1/1 time 20.00" << tail
      << "dealt 100.0 taken 0.0 fights MapB:15.00:-1.00:0/100:2 cards []\n"
      << "weapons\t0\tmatch 1 seed 5 winner stuck rounds 0/1 time 600.00" << tail
      << "dealt 5.0 taken 5.0 fights MapC:590.00:-1.00:0/100:0 cards []\n";
  const fs::path tool = fs::path(STICKDUEL_ASSET_DIR).parent_path() / "tools" / "balance";
  const std::string cmd = "bash " + tool.string() + " --report " + file.string() + " 2>&1";
  std::vector<std::string> lines;
  FILE* p = ::popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) lines.emplace_back(buf, std::strcspn(buf, "\n"));
  const int status = ::pclose(p);
  fs::remove(file);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  // Per table: its name, the header, its rows in the order first seen, its spread line; a blank
  // line between; then the arenas of the first matches.
  ASSERT_EQ(lines.size(), 15u) << ::testing::PrintToString(lines);
  EXPECT_EQ(lines[0], "weapons");
  EXPECT_EQ(Words(lines[1]),
            (std::vector<std::string>{"row", "n", "win", "%", "se", "vs", "base", "median", "s", "round", "s", "early",
                                      "dealt/round", "taken/round", "stuck", "failed", "name"}));
  EXPECT_EQ(Words(lines[2]), (std::vector<std::string>{"3", "0", "-", "-", "-", "-", "-", "-", "-", "-", "0", "1"}));
  // Four matches count (the stuck one does not): two won, so 50 % with a standard error of
  // sqrt(0.25 / 4) = 25 %, level with the table's mean (the failed row has no figure); the median
  // of 10, 20, 30 and 60 s is 25 s, of the six rounds (5, 10, 12, 15, 20, 30 s) 13.5 s; one
  // human fell within 3 s of a release; rounds played 2 + 2 + 1 + 1 (a lost match played the
  // round it lost), so 400 dealt over 6 rounds and 300 taken over 6.
  EXPECT_EQ(Words(lines[3]), (std::vector<std::string>{"0", "4", "50.0", "25.0", "+0.0", "25.0", "13.5", "1", "66.7",
                                                       "50.0", "1", "0", "手枪"}));
  EXPECT_EQ(lines[4], "weapons: base 50.0 % (the mean of the rows), largest gap +0.0 points, 0 rows outside 10 points");
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6], "offhands");
  EXPECT_EQ(lines[7], lines[1]);
  // One lost match of one round, with no round fought; the off-hand table names the off-hand.
  EXPECT_EQ(Words(lines[8]), (std::vector<std::string>{"2", "1", "0.0", "0.0", "+0.0", "12.5", "-", "0", "30.0",
                                                       "100.0", "0", "0", "冰暴"}));
  EXPECT_EQ(lines[10], "");
  // Arenas in the order first seen, the stuck match left out: MapA 10 frames out of 250, MapB
  // 50 of 300 with two rounds starting a fighter under a control.
  EXPECT_EQ(Words(lines[13]), (std::vector<std::string>{"MapA", "3", "96.00", "10", "0"}));
  EXPECT_EQ(Words(lines[14]), (std::vector<std::string>{"MapB", "3", "83.33", "50", "2"}));
}

}  // namespace
