// Entries that take bytes from outside the program, each wrapped as one
// function of (data, size) for the libFuzzer programs and for the
// regression test that replays every input a fuzzer once broke on.
//
// A target returns 0 and must never crash, hang, leak or trip a sanitizer;
// an OrvakError (a refused input) is a normal outcome and is swallowed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace FuzzTargets {

using Fn = int (*)(const std::uint8_t *data, std::size_t size);

struct Target {
  const char *name;
  Fn fn;
};

// Every target, in a fixed order.
const std::vector<Target> &All();

// The target of that name, nullptr when there is none.
Fn Find(std::string_view name);

// The bytes written to a file of the run's private temporary folder (one
// file per name, reused across calls), for entries that read a path.
const std::string &WriteScratch(const char *name, const std::uint8_t *data, std::size_t size);

} // namespace FuzzTargets
