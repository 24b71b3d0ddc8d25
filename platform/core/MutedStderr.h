// Silences the process's stderr for a scope: the device probes of SDL's video and audio drivers
// (Wayland, ALSA, PulseAudio) print lines of their own that say nothing to a player; what failed
// is reported afterwards in one line of ours.
#pragma once

namespace eng {

// Not for scopes that log: Log's stderr lines would be lost too (the log file keeps them).
class MutedStderr {
 public:
  MutedStderr();
  ~MutedStderr();
  MutedStderr(const MutedStderr&) = delete;
  MutedStderr& operator=(const MutedStderr&) = delete;

 private:
  int saved = -1;  // the real stderr, put back on leaving; -1 when muting failed and nothing changed
};

}  // namespace eng
