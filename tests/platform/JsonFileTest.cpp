// Reading a whole authored file: every fault, overflowing numbers included, comes back as text
// with the file and the line instead of an exception.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/JsonFile.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Exercises JSON reading by two routes: ParseText on text in memory and ParseFile on paths. Both
// return an error string, empty on success, and fill the json passed in, which must be null after
// a fault. The first test compares exact messages from a table; the second builds a temporary
// folder with a small file and an oversized one, then tries paths that must be refused.
TEST(JsonFileTest, FaultsNameTheLineAndNeverThrow) {
  struct Row {
    const char* text;
    const char* error;  // empty when the text reads
  };
  const Row rows[] = {
      {"{\n  \"a\": [1, 2],\n  \"b\": 1e38\n}\n", ""},
      {"{\n  \"a\": 1,\n  \"price\": 1e400\n}\n", "f.json:3: malformed JSON: number overflow parsing '1e400'"},
      {"[\n -1e400]", "f.json:2: malformed JSON: number overflow parsing '-1e400'"},
      {"{\"a\": 1,\n\n \"b\" 2}",
       "f.json:3: malformed JSON: syntax error while parsing object separator - "
       "unexpected number literal; expected ':'"},
      {"{\"a\": [1,\n",
       "f.json:2: malformed JSON: syntax error while parsing value - unexpected end of input; "
       "expected '[', '{', or a literal"},
      {"",
       "f.json:1: malformed JSON: syntax error while parsing value - unexpected end of input; expected '[', "
       "'{', or a literal"},
      {"{} {}", "f.json:1: malformed JSON: syntax error while parsing value - unexpected '{'; expected end of input"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // Starts non-null, so a fault that left the output untouched would fail the is_null check
    // below.
    json out = json::array({1});
    std::string error;
    ASSERT_NO_THROW(error = ParseText(row.text, "f.json", out));
    EXPECT_EQ(error, row.error);
    EXPECT_EQ(out.is_null(), !error.empty());
  }
}

TEST(JsonFileTest, OnlyRegularFilesOfAuthoredSizeAreRead) {
  const fs::path dir = fs::temp_directory_path() / ("stickduel-jsonfile-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string good = (dir / "good.json").string(), big = (dir / "big.json").string();
  std::ofstream(good) << "{\"maps\": []}";
  {
    std::ofstream out(big);
    // 9u << 20 is 9437184 spaces, above the 8388608 limit. The text is still a valid empty array,
    // so only its size can get it refused.
    out << "[" << std::string(9u << 20, ' ') << "]";
  }
  json doc;
  EXPECT_EQ(ParseFile(good, doc), "");
  EXPECT_TRUE(doc["maps"].is_array());
  EXPECT_EQ(ParseFile(dir.string(), doc), dir.string() + ": not a regular file");
  // doc still held the object from good.json, so null here shows that a refused path clears old
  // content.
  EXPECT_TRUE(doc.is_null());
  EXPECT_EQ(ParseFile((dir / "none.json").string(), doc), (dir / "none.json").string() + ": cannot be opened");
  EXPECT_EQ(ParseFile(big, doc), big + ": larger than 8388608 bytes");
  // Reading this device never reaches an end, so it has to be refused by its kind, not by counting
  // bytes.
  EXPECT_EQ(ParseFile("/dev/zero", doc), "/dev/zero: not a regular file");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace eng
