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

// Puts the C library's heap, for the whole run, on 2 MB pages where the
// system offers them on request (transparent huge pages in "madvise" or
// "always" mode), and keeps blocks below 32 MB in that heap instead of
// mapping fresh memory for each (glibc's settings glibc.malloc.hugetlb=1
// and glibc.malloc.mmap_threshold). Loading a few hundred megabytes of
// sequences, or building a display text of a few megabytes, otherwise
// takes a page fault per 4 KB, which on some machines (virtual ones above
// all) is most of the time the user waits. The C library reads these
// settings only when a program starts, so the program starts itself once
// more with them set, with the same arguments (argv, ending in a null
// pointer); the call returns only when that is not needed (already set, a
// setting of the user's own, no large pages) or not possible.
void RestartWithLargePageHeap(char **argv);

} // namespace SysInfo
