// Checks a line word by word against a pattern in which "*" stands for any one word, and hands
// back the words the stars stood for (std::regex draws false warnings from GCC 12 under ASan).
#pragma once
#include <sstream>
#include <string>
#include <vector>

namespace game::testing {

inline bool MatchesWords(const std::string& line, const std::vector<std::string>& pattern,
                         std::vector<std::string>* stars = nullptr) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  if (words.size() != pattern.size()) return false;
  std::vector<std::string> found;
  for (size_t i = 0; i < words.size(); ++i) {
    if (pattern[i] == "*")
      found.push_back(words[i]);
    else if (pattern[i] != words[i])
      return false;
  }
  if (stars) *stars = std::move(found);
  return true;
}

}  // namespace game::testing
