// A random genome for the benchmarks: n letters A, C, G, U, equally likely,
// 32 letters from each 64-bit draw of a generator seeded with seed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

inline std::string RandomGenome(std::size_t n, std::uint64_t seed) {
  std::string g(n, 'A');
  std::mt19937_64 r(seed);
  for (std::size_t i = 0; i < g.size(); i += 32) {
    std::uint64_t v = r();
    for (std::size_t k = 0; k < 32 && i + k < g.size(); ++k, v >>= 2)
      g[i + k] = "ACGU"[v & 3];
  }
  return g;
}
