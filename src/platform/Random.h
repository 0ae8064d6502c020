// The one process-wide random generator. Every draw of the program (login
// scrambling, bootstrap resampling, random permutations, randomised sorting)
// comes from here, so a test can make a whole run repeatable with one Seed.
#pragma once

#include <cstdint>
#include <random>
#include <string_view>

namespace Random {

// The generator, seeded from the clock and the system's entropy source on
// first use unless Seed was called before.
std::mt19937_64 &Generator();

// Restarts the generator from a fixed seed (tests, reproducible runs).
void Seed(std::uint64_t seed);

// Restarts the generator from the clock, for analyses that ask for fresh
// numbers on every run.
void SeedFromClock();

// A fresh seed from the clock, 1 to 999 999 999: short enough to be shown
// in a report and typed in again to repeat a run.
std::uint32_t NewSeed();

// The seed a user typed (a whole number from 1 to 4 294 967 295, blanks
// around it allowed), or NewSeed() when the text is empty or no such
// number.
std::uint32_t SeedFromText(std::string_view sText);

// A uniform number in [0, 1).
double Rnd();

} // namespace Random
