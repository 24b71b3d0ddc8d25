// Clip loading, the path cache and the asset-name lookup.
#include "platform/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <unordered_map>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundFileInfo.h"
#include "platform/core/AssetRoot.h"
#include "platform/core/Log.h"

namespace eng {
namespace {

// Maps each path to one shared clip and splits loading into two stages. Load measures the duration
// without needing a mixer and caches the clip, while Chunk decodes samples only once a device is
// open. ReleaseAllChunks drops the samples but keeps the clips, so existing references can decode
// again under a later mixer.
struct ClipCache {
  std::mutex mutex;
  std::unordered_map<std::string, ClipRef> clips;
};

// Never destroyed: clips outliving static destruction must not free samples after SDL quits.
ClipCache& Cache() {
  static ClipCache* cache = new ClipCache;
  return *cache;
}

}  // namespace

AudioClip::AudioClip(std::string path_, float length_, bool readable_)
    : path(std::move(path_)), length(length_), readable(readable_) {}

AudioClip::~AudioClip() {
  if (chunk) Mix_FreeChunk(chunk);
}

ClipRef AudioClip::Load(const std::string& path) {
  ClipCache& cache = Cache();
  {
    // Held only for the lookup, so a slow file read below does not block other loads.
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.clips.find(path); it != cache.clips.end()) return it->second;
  }
  std::string error;
  const double seconds = SoundFileInfo::ReadLength(path, &error);
  // Zero counts as readable; only a negative length signals failure.
  const bool readable = seconds >= 0;
  if (!readable) Log::Error("Audio: cannot load sound " + path + " (" + error + "); it will play silently");
  auto clip = std::make_shared<AudioClip>(path, readable ? float(seconds) : 0.f, readable);
  std::lock_guard lock(cache.mutex);
  // Two threads may have raced to load the same path; the first one in wins.
  return cache.clips.emplace(path, std::move(clip)).first->second;
}

Mix_Chunk* AudioClip::Chunk() {
  if (chunk || chunkFailed || !readable) return chunk;
  AudioSystem* audio = AudioSystem::Current();
  // Leaves chunkFailed unset, so a later call tries again once a device exists.
  if (!audio || !audio->HasDevice()) return nullptr;
  chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    chunkFailed = true;
    Log::Error("Audio: the mixer cannot decode " + path + ": " + Mix_GetError());
  }
  return chunk;
}

void AudioClip::ReleaseAllChunks() {
  ClipCache& cache = Cache();
  std::lock_guard lock(cache.mutex);
  for (auto& [path, clip] : cache.clips) {
    // Shutdown halts all channels first, so none is still playing these samples.
    if (clip->chunk) Mix_FreeChunk(clip->chunk);
    clip->chunk = nullptr;
    clip->chunkFailed = false;
  }
}

ClipRef Assets(std::string_view name) {
  namespace fs = std::filesystem;
  fs::path base = AssetRoot::Resolve(name);
  // A dot in the last part counts: "shot.v2" has extension ".v2" and gets no suffix.
  if (!base.has_extension()) {
    for (const char* ext : {".wav", ".ogg"}) {
      fs::path candidate = base;
      // Appends without a separator, where /= would make "shot/.wav".
      candidate += ext;
      std::error_code ec;
      if (fs::exists(candidate, ec)) return AudioClip::Load(candidate.string());
    }
    base += ".wav";  // names the file in the error line
  }
  return AudioClip::Load(base.string());
}

}  // namespace eng
