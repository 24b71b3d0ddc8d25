// A run being recorded or played back: notes each input the run applies with its frame, takes the
// state hash once per second of engine time, and in playback applies the recorded input and stops
// at the first hash that differs.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/app/ReplayFile.h"
#include "platform/core/World.h"

namespace eng {

class ReplaySession : public FrameSystem {
 public:
  using HashFunction = std::function<uint64_t(World&)>;
  enum class Mode { Record, Play };

  // `file` holds the header (and, to play, the recorded input and hashes).
  ReplaySession(World& world, Mode mode, ReplayFile file, HashFunction hash);

  // Recording: the input the run is about to apply in the current frame.
  void Note(ReplayEvent event);
  // Applies one input through the same calls as live and scripted input.
  static void Apply(World& world, const ReplayEvent& event);

  void BeginFrame() override;
  void EndFrame() override;

  // Playback: true from the first differing hash on; the line says where and how.
  bool Desynced() const { return !desyncLine.empty(); }
  const std::string& DesyncLine() const { return desyncLine; }
  // Playback at the end of the run: a recorded hash the run never reached is a desync too.
  void Finish();
  // The record so far (recording: finish it with the run's frame count and write it).
  ReplayFile& File() { return file; }

 private:
  void Desync(long second, uint64_t expected, const std::string& got);

  World& world;
  Mode mode;
  ReplayFile file;
  HashFunction hash;
  size_t nextEvent = 0;
  long nextSecond = 1;
  std::string desyncLine;
};

}  // namespace eng
