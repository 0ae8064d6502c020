// Whole-file reads and writes for the files an outside program's run
// folder holds (inputs written before the run, outputs read after it).
#pragma once

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace RunFolderFiles {

// The file's bytes; empty when it can't be opened.
inline std::string ReadWhole(const std::string &sPath) {
  std::ifstream in(sPath, std::ios::binary);
  if (!in) return {};
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Throws when the file can't be written whole.
inline void WriteWhole(const std::string &sPath, const std::string &sText) {
  std::ofstream out(sPath, std::ios::binary | std::ios::trunc);
  out << sText;
  out.close();
  if (!out) throw std::system_error(errno, std::generic_category(), "can't write " + sPath);
}

} // namespace RunFolderFiles
