// Reading a whole text file handed to us on the command line (an input script, a replay):
// anything but a regular file, or more than a limit, is refused with one line naming it. Both
// are read line by line as words between blanks.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// `what` names the kind of file in the error: "cannot read input script \"x\"".
bool ReadLimitedFile(const std::string& path, std::string_view what, size_t maxBytes, std::string& text,
                     std::string& error);

// The words of one line, split at runs of blanks.
std::vector<std::string> SplitWords(std::string_view line);
// words[from..] joined by single blanks: a key name such as "Left Shift" spans two words.
std::string JoinWords(const std::vector<std::string>& words, size_t from);

}  // namespace eng
