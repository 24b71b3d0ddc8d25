// Reads a sound file's duration without a mixer, so silent runs know how long clips last.
// Platform-private: only the audio module includes it.
#pragma once
#include <string>

namespace eng {

class SoundFileInfo {
 public:
  // Seconds, or a negative value with *error set when the file is missing or not a sound we
  // can measure (PCM/ADPCM WAV and Ogg Vorbis are understood).
  static double ReadLength(const std::string& path, std::string* error);

 private:
  static double WavLength(const std::string& path, std::string* error);
  static double OggLength(const std::string& path, std::string* error);
};

}  // namespace eng
