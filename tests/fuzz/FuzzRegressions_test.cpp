// Every input a fuzzer once broke an entry with (tests/data/fuzz/<target>/)
// goes through that entry again: it must come back without a crash, a hang
// or a sanitizer report.
#include "FuzzTargets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path &p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(FuzzRegressions, EveryKeptInputIsHandled) {
  const std::filesystem::path root = std::filesystem::path(ORVAK_TEST_DATA) / "fuzz";
  int replayed = 0;
  for (const auto &target : FuzzTargets::All()) {
    const auto dir = root / target.name;
    if (!std::filesystem::is_directory(dir)) continue;
    for (const auto &entry : std::filesystem::directory_iterator(dir)) {
      if (!entry.is_regular_file()) continue;
      SCOPED_TRACE(entry.path().string());
      const auto bytes = ReadBytes(entry.path());
      EXPECT_EQ(target.fn(bytes.data(), bytes.size()), 0);
      ++replayed;
    }
  }
  RecordProperty("replayed", replayed);
}

TEST(FuzzRegressions, EveryTargetTakesEmptyAndTinyInputs) {
  const std::uint8_t tiny[] = {0x16, '>', '\n', '(', ';', 0xff, 0};
  for (const auto &target : FuzzTargets::All()) {
    SCOPED_TRACE(target.name);
    for (std::size_t n = 0; n <= sizeof tiny; ++n) EXPECT_EQ(target.fn(tiny, n), 0);
  }
}

} // namespace
