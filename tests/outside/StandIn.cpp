// A stand-in for an outside program, for the tests of every adapter that
// runs one. What it does comes from its own file name (tests make links to
// it): standin_exit3 drains its input and exits with code 3,
// standin_signal aborts (SIGABRT), standin_hang never ends, standin_silent
// drains its input and exits 0 without writing anything, and
// standin_garbage prints bytes that are no program output and writes
// them into every file its environment names in ORVAK_STANDIN_FILES
// (comma-separated, relative to its working folder), then exits 0.
// standin_truncated drains its input and exits 0 after writing what a
// program stopped half way leaves: each file of ORVAK_STANDIN_FILES, and
// PhyML's statistics and tree files beside the file after "-i", holds the
// start of a plausible output that is cut short (a likelihood line without
// its end, a tree without its closing ";").
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

void DrainInput() {
  std::string line;
  while (std::getline(std::cin, line)) {
  }
}

const char kGarbage[] = "\x01\x02garbage (no tree\xff\xfe\n;;))(\n";

// The start of a file of that name, cut short.
std::string Truncated(const std::string &file) {
  const auto endsWith = [&](const std::string &tail) {
    return file.size() >= tail.size() && file.compare(file.size() - tail.size(), tail.size(), tail) == 0;
  };
  if (endsWith("outfile"))
    return "\nDNA likelihood method\n\nLn Likelihood = -1";
  if (endsWith("_phyml_stats.txt"))
    return "\n oooooooooo\n. Sequence filename: \t\t\tin.phy\n. Log-likelihood: \t\t\t-1";
  // outtree, _phyml_tree.txt and any tree file: a tree cut inside.
  return "((S0:0.1,S1:0.2):0.05,(S2:0.3,";
}

} // namespace

int main(int, char **argv) {
  std::string name = argv[0];
  name = name.substr(name.find_last_of('/') + 1);
  const std::string mode = name.rfind("standin_", 0) == 0 ? name.substr(8) : "";
  if (mode == "exit3") {
    DrainInput();
    std::cout << "stand-in failing on purpose" << std::endl;
    return 3;
  }
  if (mode == "signal") {
    std::cout << "stand-in about to abort" << std::endl;
    std::abort();
  }
  if (mode == "hang") {
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  if (mode == "silent") {
    DrainInput();
    return 0;
  }
  if (mode == "garbage") {
    DrainInput();
    std::cout.write(kGarbage, sizeof kGarbage - 1);
    if (const char *files = std::getenv("ORVAK_STANDIN_FILES")) {
      std::stringstream list(files);
      std::string file;
      while (std::getline(list, file, ','))
        if (!file.empty()) std::ofstream(file, std::ios::binary).write(kGarbage, sizeof kGarbage - 1);
    }
    return 0;
  }
  if (mode == "truncated") {
    DrainInput();
    std::cout << "stand-in stopping half way" << std::endl;
    std::vector<std::string> files;
    if (const char *list = std::getenv("ORVAK_STANDIN_FILES")) {
      std::stringstream in(list);
      for (std::string file; std::getline(in, file, ',');)
        if (!file.empty()) files.push_back(file);
    }
    for (int i = 1; argv[i] != nullptr; ++i)
      if (std::string(argv[i]) == "-i" && argv[i + 1] != nullptr) {
        files.push_back(std::string(argv[i + 1]) + "_phyml_stats.txt");
        files.push_back(std::string(argv[i + 1]) + "_phyml_tree.txt");
      }
    for (const auto &file : files) std::ofstream(file, std::ios::binary) << Truncated(file);
    return 0;
  }
  std::cerr << "unknown stand-in mode '" << mode << "'" << std::endl;
  return 64;
}
