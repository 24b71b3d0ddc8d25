// Writing a named output file: whole or not at all, never through a link planted beside it, and a
// device or pipe at the path written as itself, never replaced by a file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/core/OutputFile.h"
#include "tests/support/TempFolder.h"

namespace eng {
namespace {
namespace fs = std::filesystem;

class OutputFileTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  static std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  testing_support::TempFolder folder{"out"};
  const fs::path& dir = folder.Path();
};

TEST_F(OutputFileTest, ARegularOrMissingFileIsReplacedWholeAndKeepsItsMode) {
  std::string error;
  ASSERT_TRUE(OutputFile::Write(Path("new.json"), "fresh", error)) << error;
  EXPECT_EQ(Read(Path("new.json")), "fresh");

  std::ofstream(Path("old.json")) << "a much longer old text";
  fs::permissions(Path("old.json"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(OutputFile::Write(Path("old.json"), "short", error)) << error;
  EXPECT_EQ(Read(Path("old.json")), "short");
  EXPECT_EQ(fs::status(Path("old.json")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Names(), (std::vector<std::string>{"new.json", "old.json"})) << "no temporary file left";
}

// The old way wrote PATH.tmp: anyone who could make that name a link had the run overwrite its target.
TEST_F(OutputFileTest, ALinkWaitingUnderATemporaryNameIsNeverFollowed) {
  std::ofstream(Path("victim")) << "precious";
  fs::create_symlink(Path("victim"), Path("out.json.tmp"));
  std::string error;
  ASSERT_TRUE(OutputFile::Write(Path("out.json"), "dump", error)) << error;
  EXPECT_EQ(Read(Path("victim")), "precious");
  EXPECT_EQ(Read(Path("out.json")), "dump");
  EXPECT_FALSE(fs::is_symlink(Path("out.json")));
  EXPECT_EQ(Names(), (std::vector<std::string>{"out.json", "out.json.tmp", "victim"})) << "nothing else";
}

TEST_F(OutputFileTest, DevicesAndPipesAreWrittenAsThemselvesAndOtherKindsRefused) {
  std::string error;
  // /dev/null stays the device everyone shares.
  ASSERT_TRUE(OutputFile::Write("/dev/null", "anything", error)) << error;
  struct stat st {};
  ASSERT_EQ(lstat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  EXPECT_FALSE(fs::exists("/dev/null.tmp"));

  // A full disk: the write says so.
  EXPECT_FALSE(OutputFile::Write("/dev/full", "anything", error));
  EXPECT_EQ(error, "No space left on device");

  // A pipe with a reader gets the bytes; one without a reader is refused at once.
  ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
  EXPECT_FALSE(OutputFile::Write(Path("pipe"), "nobody", error));
  EXPECT_EQ(error, "it is a pipe nobody reads");
  std::string heard;
  std::thread reader([&] {
    const int fd = open(Path("pipe").c_str(), O_RDONLY);
    char buffer[64];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) heard.append(buffer, static_cast<size_t>(n));
    close(fd);
  });
  // The reader may not have opened its end yet: the first tries can find nobody reading.
  bool written = false;
  for (int attempt = 0; attempt < 500 && !written; ++attempt) {
    written = OutputFile::Write(Path("pipe"), "through the pipe", error);
    if (!written) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  reader.join();
  EXPECT_TRUE(written) << error;
  EXPECT_EQ(heard, "through the pipe");
  ASSERT_EQ(lstat(Path("pipe").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));

  fs::create_directories(dir / "folder");
  fs::create_symlink(Path("nowhere"), Path("dangling"));
  fs::create_symlink("/dev/full", Path("full.png"));
  const struct {
    std::string path, error;
  } refused[] = {
      {Path("folder"), "it is a folder"},
      {Path("dangling"), "it is a link to nothing"},
      {Path("full.png"), "No space left on device"},  // a link is followed to what it names
      {Path("no/such/folder/x.json"), "No such file or directory"},
  };
  for (const auto& r : refused) {
    EXPECT_FALSE(OutputFile::Write(r.path, "x", error)) << r.path;
    EXPECT_EQ(error, r.error) << r.path;
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"dangling", "folder", "full.png", "pipe"})) << "nothing left behind";
  EXPECT_TRUE(fs::is_empty(dir / "folder"));
}

TEST_F(OutputFileTest, ALinkNamedAsThePathWritesTheFileItNames) {
  std::ofstream(Path("real.json")) << "old";
  fs::create_symlink(Path("real.json"), Path("link.json"));
  std::string error;
  ASSERT_TRUE(OutputFile::Write(Path("link.json"), "new", error)) << error;
  EXPECT_TRUE(fs::is_symlink(Path("link.json")));
  EXPECT_EQ(Read(Path("real.json")), "new");
}

}  // namespace
}  // namespace eng
