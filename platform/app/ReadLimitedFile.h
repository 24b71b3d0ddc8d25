// Reading a whole text file handed to us on the command line (an input script, a replay):
// anything but a regular file, or more than a limit, is refused with one line naming it.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// `what` names the kind of file in the error: "cannot read input script \"x\"".
bool ReadLimitedFile(const std::string& path, std::string_view what, size_t maxBytes, std::string& text,
                     std::string& error);

}  // namespace eng
