#include "FuzzTargets.h"

#include "platform/TempDir.h"

#include <fstream>
#include <map>
#include <string>

namespace FuzzTargets {

const std::string &WriteScratch(const char *name, const std::uint8_t *data, std::size_t size) {
  static std::map<std::string, std::string> paths;
  auto it = paths.find(name);
  if (it == paths.end()) it = paths.emplace(name, TempDir::Root() + "/fuzz_" + name).first;
  std::ofstream out(it->second, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
  return it->second;
}

Fn Find(std::string_view name) {
  for (const Target &t : All())
    if (name == t.name) return t.fn;
  return nullptr;
}

} // namespace FuzzTargets
