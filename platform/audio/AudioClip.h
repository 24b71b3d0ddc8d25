// A sound loaded from a WAV or OGG file, shared by every source that plays it and cached by
// path. A file that cannot be read becomes a silent clip, so a missing sound never stops a run.
#pragma once
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace eng {

class AudioClip {
 public:
  // Use Load or Assets; public only so the cache can make_shared it.
  AudioClip(std::string path, float length, bool readable);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // Never null: a missing or unreadable file logs an error naming it (once per path) and
  // yields a silent clip of length 0. Thread-safe (background scene loads call it).
  static std::shared_ptr<AudioClip> Load(const std::string& path);

  const std::string& Path() const { return path; }
  // Seconds, read from the file itself so silent and real runs agree on it exactly.
  float Length() const { return length; }
  bool IsReadable() const { return readable; }

  // The decoded samples for the open mixer, loaded on first use; null when there is no device
  // or the mixer rejects the file. Main thread only.
  Mix_Chunk* Chunk();
  // Frees every cached clip's samples (the mixer is closing); they reload on next use.
  static void ReleaseAllChunks();

 private:
  std::string path;
  float length = 0;
  bool readable = false;
  bool chunkFailed = false;  // the mixer refused it once; don't retry (and re-log) every play
  Mix_Chunk* chunk = nullptr;
};

using ClipRef = std::shared_ptr<AudioClip>;

// "sounds/shot" -> <asset dir>/sounds/shot.wav (or .ogg); a name with an extension is used as is.
ClipRef Assets(std::string_view name);

}  // namespace eng
