// The progress bar's text and its redraw.
#include "platform/app/ProgressBar.h"

#include <unistd.h>

#include <algorithm>

namespace eng {

std::string ProgressBar::Text(long done, long total, int width) {
  total = std::max(total, 0L);
  done = std::clamp(done, 0L, total);
  width = std::max(width, 1);
  // Division rounds down, so the last cell fills only when done reaches total: 12 of 50 at width
  // 30 gives 360 / 50 = 7 cells. A total of 0 draws a full bar instead of dividing by zero.
  const long filled = total > 0 ? done * width / total : width;
  std::string text = "[";
  text.append(static_cast<size_t>(filled), '#');
  text.append(static_cast<size_t>(width - filled), '.');
  text += "] ";
  text += std::to_string(done);
  text += '/';
  text += std::to_string(total);
  return text;
}

void ProgressBar::Show(std::FILE* stream, long done, long total) {
  if (!stream || !::isatty(::fileno(stream))) return;
  std::fprintf(stream, "\r%s%s", Text(done, total).c_str(), done >= total ? "\n" : "");
  std::fflush(stream);
}

void ProgressBar::Clear(std::FILE* stream) {
  if (!stream || !::isatty(::fileno(stream))) return;
  // The carriage return goes to column 0 and ESC[K erases from there to the end of the line.
  std::fputs("\r\033[K", stream);
  std::fflush(stream);
}

}  // namespace eng
