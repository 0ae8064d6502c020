// Whole-file reads and writes: the files of an outside program's run
// folder, and the tree and control files the user picks for a run.
#pragma once

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace WholeFile {

// The file's bytes; empty when it can't be opened.
inline std::string Read(const std::string &sPath) {
  std::ifstream in(sPath, std::ios::binary);
  if (!in) return {};
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Throws when the file can't be written whole.
inline void Write(const std::string &sPath, const std::string &sText) {
  std::ofstream out(sPath, std::ios::binary | std::ios::trunc);
  out << sText;
  out.close();
  if (!out) throw std::system_error(errno, std::generic_category(), "can't write " + sPath);
}

} // namespace WholeFile
