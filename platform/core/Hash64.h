// A 64-bit FNV-1a hash fed field by field, for checksums of the simulation that must come out the
// same on every run and platform (replays compare them).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/BitCast.h"

namespace eng {

class Hash64 {
 public:
  static constexpr uint64_t kOffset = 0xcbf29ce484222325ULL;
  static constexpr uint64_t kPrime = 0x100000001b3ULL;

  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) value = (value ^ p[i]) * kPrime;
  }
  // Fixed-width little-endian words, so the hash does not depend on the machine's byte order.
  void U64(uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      const unsigned char b = static_cast<unsigned char>(v >> (8 * i));
      Bytes(&b, 1);
    }
  }
  void I32(int32_t v) { U64(static_cast<uint32_t>(v)); }
  void Bool(bool v) { U64(v ? 1 : 0); }
  // The exact bits: a value that differs in its last place is a different state.
  void F32(float v) { U64(BitCast<uint32_t>(v)); }
  void F64(double v) { U64(BitCast<uint64_t>(v)); }
  // Length first, so "ab"+"c" and "a"+"bc" differ.
  void Str(std::string_view s) {
    U64(s.size());
    Bytes(s.data(), s.size());
  }

  uint64_t Value() const { return value; }

 private:
  uint64_t value = kOffset;
};

}  // namespace eng
