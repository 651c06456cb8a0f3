#pragma once
// Deterministic binary garbage for hostile-input tests: every byte value, NULs, CR and LF
// included (xorshift32 from a fixed seed).

#include <cstddef>
#include <cstdint>
#include <string>

namespace n4::testing {

inline std::string Garbage(std::size_t size) {
  std::string bytes(size, '\0');
  std::uint32_t x = 2463534242u;
  for (char& c : bytes) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = static_cast<char>(x >> 24);
  }
  return bytes;
}

}  // namespace n4::testing
