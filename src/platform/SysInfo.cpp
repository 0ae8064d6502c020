#include "platform/SysInfo.h"

#include <fstream>
#include <sstream>
#include <thread>

#include <sched.h>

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

} // namespace SysInfo
