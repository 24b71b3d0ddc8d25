// A one-line progress bar for long command-line runs, redrawn in place on a terminal.
#pragma once
#include <cstdio>
#include <string>

namespace eng {

class ProgressBar {
 public:
  // "[#####.....] 12/50" with `width` cells; done is clamped to [0, total].
  static std::string Text(long done, long total, int width = 30);
  // Redraws the bar on `stream` when it is a terminal (a bar in a log file is noise); the last
  // call, with done == total, ends the line.
  static void Show(std::FILE* stream, long done, long total);
  // Wipes the bar so that a line written to the same terminal starts at its left edge.
  static void Clear(std::FILE* stream);
};

}  // namespace eng
