// The libFuzzer program: one executable for every target, the target named
// by the environment variable ORVAK_FUZZ_TARGET (scripts/fuzz sets it).
#include "FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  static const FuzzTargets::Fn fn = [] {
    const char *name = std::getenv("ORVAK_FUZZ_TARGET");
    FuzzTargets::Fn f = name ? FuzzTargets::Find(name) : nullptr;
    if (!f) {
      std::fprintf(stderr, "set ORVAK_FUZZ_TARGET to one of:");
      for (const auto &t : FuzzTargets::All()) std::fprintf(stderr, " %s", t.name);
      std::fprintf(stderr, "\n");
      std::exit(2);
    }
    return f;
  }();
  return fn(data, size);
}
