// Questions about the machine that long operations ask before they start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace SysInfo {

// Physical memory available to new work, in bytes (MemAvailable of
// /proc/meminfo); 0 when it can't be read.
std::int64_t FreePhysicalMemory();

// The same from a meminfo text of the kernel's form (for tests and for
// systems that keep the file elsewhere); 0 when the line is missing.
std::int64_t ParseMemAvailable(const std::string &sMeminfo);

// Processors this process may run on; at least 1.
int ProcessorCount();

// Asks for 2 MB pages under a big buffer that is about to be filled: a
// 100 MB text otherwise takes some 25,000 page faults, a quarter of the
// time of reading a large alignment; with large pages about 50. Only a
// hint: where the system gives no large pages nothing changes.
void AdviseLargePages(const void *p, std::size_t n);

} // namespace SysInfo
