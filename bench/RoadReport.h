// What the road programs do with the report a command built: write it to
// the file named on the command line (when one is), and count its lines
// for the figures line.
#pragma once

#include <cstdio>
#include <string>

namespace RoadReport {

// False when the file cannot be written.
inline bool Write(const char *sPath, const std::string &sOut) {
  std::FILE *f = std::fopen(sPath, "wb");
  if (!f)
    return false;
  const bool bAll = std::fwrite(sOut.data(), 1, sOut.size(), f) == sOut.size();
  return std::fclose(f) == 0 && bAll;
}

inline long Lines(const std::string &sOut) {
  long lines = 0;
  for (char c : sOut)
    lines += c == '\n';
  return lines;
}

} // namespace RoadReport
