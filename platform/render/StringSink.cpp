// The in-memory write stream the captures are encoded into.
#include "platform/render/detail/StringSink.h"

namespace eng::detail {
namespace {

std::string& Target(SDL_RWops* rw) { return *static_cast<std::string*>(rw->hidden.unknown.data1); }

Sint64 Size(SDL_RWops* rw) { return static_cast<Sint64>(Target(rw).size()); }

// Only the end can be asked for: the encoders write straight through and ask where they are.
Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
  const Sint64 end = Size(rw);
  if (offset == 0 && whence != RW_SEEK_SET) return end;
  if (whence == RW_SEEK_SET && offset == end) return end;
  return SDL_SetError("a picture being encoded cannot be read back");
}

size_t Read(SDL_RWops*, void*, size_t, size_t) {
  SDL_SetError("a picture being encoded cannot be read back");
  return 0;
}

size_t Write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  Target(rw).append(static_cast<const char*>(data), size * count);
  return count;
}

int Close(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

SDL_RWops* StringSink(std::string& out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->size = Size;
  rw->seek = Seek;
  rw->read = Read;
  rw->write = Write;
  rw->close = Close;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  return rw;
}

}  // namespace eng::detail
