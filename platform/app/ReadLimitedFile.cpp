/*
 * Loads a file into memory under a size limit and offers the word splitting and joining that line
 * parsers build on. Each refusal puts one message naming the file into the error argument and
 * returns false.
 */
#include "platform/app/ReadLimitedFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {

bool ReadLimitedFile(const std::string& path, std::string_view what, size_t maxBytes, std::string& text,
                     std::string& error) {
  namespace fs = std::filesystem;
  const std::string named = std::string(what) + " \"" + path + "\"";
  std::error_code ec;
  // status follows symlinks, so a link to a regular file is accepted, while a directory, device or
  // pipe is refused before it is opened.
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) {
    error = "cannot read " + named;
    return false;
  }
  if (!fs::is_regular_file(status)) {
    error = named + " is not a regular file";
    return false;
  }
  const std::string tooBig = named + " is larger than " + std::to_string(maxBytes) + " bytes";
  if (const uintmax_t size = fs::file_size(path, ec); !ec && size > maxBytes) {
    error = tooBig;
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + named;
    return false;
  }
  // The size can lie (a file still growing, or one of /proc's, which report 0): never read past the limit.
  text.assign(maxBytes + 1, '\0');
  // Asks for one byte more than the limit: with a limit of 10, getting 11 bytes proves the file
  // too large. A shorter file sets eofbit and failbit, which is normal here, so only bad() counts
  // as an error.
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  if (in.bad()) {
    error = "cannot read " + named;
    return false;
  }
  if (text.size() > maxBytes) {
    error = tooBig;
    return false;
  }
  return true;
}

std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

std::string JoinWords(const std::vector<std::string>& words, size_t from) {
  std::string joined;
  for (size_t i = from; i < words.size(); ++i) joined.append(i > from ? " " : "").append(words[i]);
  return joined;
}

}  // namespace eng
