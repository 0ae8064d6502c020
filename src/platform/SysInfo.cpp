#include "platform/SysInfo.h"

#include <fstream>
#include <sstream>
#include <thread>

#include <cstdlib>

#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

namespace SysInfo {

std::int64_t ParseMemAvailable(const std::string &sMeminfo) {
  std::istringstream in(sMeminfo);
  std::string sLine;
  while (std::getline(in, sLine)) {
    if (sLine.rfind("MemAvailable:", 0) != 0) continue;
    std::istringstream fields(sLine.substr(13));
    fields.imbue(std::locale::classic());
    std::int64_t lValue = 0;
    std::string sUnit;
    if (!(fields >> lValue) || lValue < 0) return 0;
    fields >> sUnit;
    if (sUnit == "kB") return lValue * 1024;
    return sUnit.empty() ? lValue : 0;
  }
  return 0;
}

std::int64_t FreePhysicalMemory() {
  std::ifstream in("/proc/meminfo", std::ios::binary);
  if (!in) return 0;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ParseMemAvailable(ss.str());
}

int ProcessorCount() {
  // The affinity mask honours taskset and container limits; the hardware
  // count is only the fallback.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof(set), &set) == 0) {
    int n = CPU_COUNT(&set);
    if (n > 0) return n;
  }
  unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? static_cast<int>(n) : 1;
}

void AdviseLargePages(const void *p, std::size_t n) {
#if defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t kPage = std::uintptr_t{2} << 20;
  if (n < 2 * kPage) return;
  const std::uintptr_t a = (reinterpret_cast<std::uintptr_t>(p) + kPage - 1) & ~(kPage - 1);
  const std::uintptr_t b = (reinterpret_cast<std::uintptr_t>(p) + n) & ~(kPage - 1);
  if (b > a) ::madvise(reinterpret_cast<void *>(a), b - a, MADV_HUGEPAGE);
#else
  (void)p;
  (void)n;
#endif
}

void RestartWithLargePageHeap(char **argv) {
#if defined(__GLIBC__) && defined(__linux__)
  const char *tunables = std::getenv("GLIBC_TUNABLES");
  // A setting of the user's own (or the one made here, in the second
  // start) stands.
  if (tunables != nullptr && std::string(tunables).find("glibc.malloc.hugetlb") != std::string::npos) return;
  std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string sMode;
  std::getline(mode, sMode);
  if (sMode.find("[madvise]") == std::string::npos && sMode.find("[always]") == std::string::npos) return;
  const std::string sValue = (tunables != nullptr && *tunables != '\0' ? std::string(tunables) + ":" : std::string()) +
                             "glibc.malloc.hugetlb=1:glibc.malloc.mmap_threshold=33554432";
  if (::setenv("GLIBC_TUNABLES", sValue.c_str(), 1) != 0) return;
  ::execv("/proc/self/exe", argv);
  // Not restarted: the run goes on with ordinary pages.
#else
  (void)argv;
#endif
}

} // namespace SysInfo
