#include "platform/Random.h"

#include <charconv>
#include <chrono>

namespace Random {

namespace {

std::uint64_t ClockSeed() {
  auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  auto wall = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  std::uint64_t entropy = 0;
  try {
    std::random_device dev;
    entropy = (static_cast<std::uint64_t>(dev()) << 32) ^ dev();
  } catch (...) {
    // No entropy source: the clocks alone still differ from run to run.
  }
  return ticks ^ (wall * 0x9E3779B97F4A7C15ULL) ^ entropy;
}

} // namespace

std::mt19937_64 &Generator() {
  static std::mt19937_64 gen(ClockSeed());
  return gen;
}

void Seed(std::uint64_t seed) { Generator().seed(seed); }

void SeedFromClock() { Generator().seed(ClockSeed()); }

std::uint32_t NewSeed() { return static_cast<std::uint32_t>(ClockSeed() % 999999999ULL) + 1u; }

std::uint32_t SeedFromText(std::string_view sText) {
  const auto a = sText.find_first_not_of(" \t\r\n");
  if (a == std::string_view::npos) return NewSeed();
  sText = sText.substr(a, sText.find_last_not_of(" \t\r\n") - a + 1);
  std::uint64_t v = 0;
  const auto [p, ec] = std::from_chars(sText.data(), sText.data() + sText.size(), v);
  if (ec != std::errc() || p != sText.data() + sText.size() || v < 1 || v > 0xFFFFFFFFULL) return NewSeed();
  return static_cast<std::uint32_t>(v);
}

double Rnd() {
  // generate_canonical may round up to exactly 1 with some libraries; keep
  // the promise of a half-open interval.
  double x = std::generate_canonical<double, 53>(Generator());
  return x < 1.0 ? x : 0.0;
}

} // namespace Random
