// The one way authored files are read: whole, size-capped, and with the line of a fault.
#include "platform/core/JsonFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace eng {
namespace {

using nlohmann::json;

// Authored files are a few kilobytes; a cap keeps a device or a runaway file from filling memory.
constexpr std::uintmax_t kMaxBytes = 8u << 20;

// Listens to a second, failing read only to learn where the reader stopped: the reader's own
// exceptions give no position for a number overflow, and a message with a line is what an
// author can act on.
class FaultLocator : public nlohmann::json_sax<json> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
    byte = position;
    what = ex.what();
    return false;
  }

  std::size_t byte = 0;
  std::string what;
};

// "[json.exception.parse_error.101] parse error at line 2, column 5: syntax error …" keeps only
// what follows the position, which the fault already gives as its line.
std::string Problem(const std::string& what) {
  std::string s = what;
  if (s.rfind("[json.exception.", 0) == 0) {
    const size_t end = s.find("] ");
    if (end != std::string::npos) s.erase(0, end + 2);
  }
  if (s.rfind("parse error", 0) == 0) {
    const size_t colon = s.find(": ");
    if (colon != std::string::npos) s.erase(0, colon + 2);
  }
  return s;
}

}  // namespace

std::string ParseText(const std::string& text, const std::string& name, json& out) {
  out = json::parse(text, nullptr, false);
  if (!out.is_discarded()) return {};
  out = nullptr;
  FaultLocator locator;
  json::sax_parse(text, &locator);
  // The reader's position is one past the character it stopped at.
  const size_t stop = std::min(locator.byte > 0 ? locator.byte - 1 : 0, text.size());
  const long line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(stop), '\n');
  return name + ":" + std::to_string(line) +
         ": malformed JSON: " + (locator.what.empty() ? std::string("unreadable") : Problem(locator.what));
}

std::string ParseFile(const std::string& path, json& out) {
  out = nullptr;
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) return path + ": cannot be opened";
  if (!fs::is_regular_file(status)) return path + ": not a regular file";
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return path + ": cannot be opened";
  if (size > kMaxBytes) return path + ": larger than " + std::to_string(kMaxBytes) + " bytes";
  std::ifstream in(path, std::ios::binary);
  if (!in) return path + ": cannot be opened";
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return path + ": cannot be read";
  return ParseText(text.str(), path, out);
}

std::string ParseObjectFile(const std::string& path, nlohmann::json& out) {
  std::string error = ParseFile(path, out);
  if (error.empty() && !out.is_object()) {
    out = nullptr;
    error = path + ": expected an object";
  }
  return error;
}

}  // namespace eng
