// A stand-in for an outside program, for the tests of every adapter that
// runs one. What it does comes from its own file name (tests make links to
// it): standin_exit3 drains its input and exits with code 3,
// standin_signal aborts (SIGABRT), standin_hang never ends, standin_silent
// drains its input and exits 0 without writing anything, and
// standin_garbage prints bytes that are no program output and writes
// them into every file its environment names in ORVAK_STANDIN_FILES
// (comma-separated, relative to its working folder), then exits 0.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

namespace {

void DrainInput() {
  std::string line;
  while (std::getline(std::cin, line)) {
  }
}

const char kGarbage[] = "\x01\x02garbage (no tree\xff\xfe\n;;))(\n";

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
  std::cerr << "unknown stand-in mode '" << mode << "'" << std::endl;
  return 64;
}
