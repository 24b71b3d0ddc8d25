// Sound durations from file headers: WAV through SDL's parser (no audio device needed), Ogg
// Vorbis from the stream's sample rate and its last page's sample position.
#include "platform/audio/SoundFileInfo.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace eng {
namespace {

uint64_t ReadLe(const unsigned char* p, int bytes) {
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

}  // namespace

double SoundFileInfo::ReadLength(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot open file";
    return -1;
  }
  char magic[4] = {};
  in.read(magic, 4);
  if (in.gcount() == 4 && std::memcmp(magic, "RIFF", 4) == 0) return WavLength(path, error);
  if (in.gcount() == 4 && std::memcmp(magic, "OggS", 4) == 0) return OggLength(path, error);
  *error = "not a WAV or Ogg file";
  return -1;
}

double SoundFileInfo::WavLength(const std::string& path, std::string* error) {
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &buffer, &bytes)) {
    *error = SDL_GetError();
    return -1;
  }
  SDL_FreeWAV(buffer);
  const double bytesPerSecond = double(spec.freq) * spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8);
  if (bytesPerSecond <= 0) {
    *error = "WAV without a sample rate";
    return -1;
  }
  return bytes / bytesPerSecond;
}

double SoundFileInfo::OggLength(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in.tellg();
  // The identification header sits in the first page: "OggS" header, segment table, then
  // the packet "\x01vorbis", version, channels, sample rate.
  unsigned char head[512] = {};
  in.seekg(0);
  in.read(reinterpret_cast<char*>(head), sizeof head);
  const std::streamsize got = in.gcount();
  if (got < 28) {
    *error = "truncated Ogg file";
    return -1;
  }
  const int segments = head[26];
  const int packet = 27 + segments;
  if (packet + 16 > got || head[packet] != 1 || std::memcmp(head + packet + 1, "vorbis", 6) != 0) {
    *error = "Ogg stream is not Vorbis";
    return -1;
  }
  const uint64_t rate = ReadLe(head + packet + 12, 4);
  // The last page's granule position is the total sample count of the stream.
  const std::streamoff tailSize = std::min<std::streamoff>(size, 65536);
  std::vector<unsigned char> tail(static_cast<size_t>(tailSize));
  in.clear();
  in.seekg(size - tailSize);
  in.read(reinterpret_cast<char*>(tail.data()), tailSize);
  for (std::streamoff i = tailSize - 27; i >= 0; --i) {
    if (std::memcmp(tail.data() + i, "OggS", 4) == 0 && rate > 0) {
      return double(ReadLe(tail.data() + i + 6, 8)) / double(rate);
    }
  }
  *error = "Ogg file without a final page";
  return -1;
}

}  // namespace eng
