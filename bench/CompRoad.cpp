// Comparative methods (discrete) as the user gets it, in a fresh process:
// the data file and the tree file read, every character and pair fitted
// on every tree, the report built (bench/comp_road.sh; figures in
// bench/README.md).
//
//   orvak_comp_road DATA TREE [REPORT]   DATA a FASTA file of binary
//                                        characters, TREE a Newick file;
//                                        the report is written to REPORT
//                                        when given
//
// Prints one line: seconds inside the process, number of progress-bar
// moves, and the number of report lines.
#include "comparative/CompBiol.h"
#include "platform/Progress.h"
#include "RoadReport.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

class CountingProgress : public Progress {
public:
  void SetMin(std::int64_t) override {}
  void SetMax(std::int64_t) override {}
  void SetValue(std::int64_t) override { ++lMoves; }
  std::int64_t lMoves = 0;
};

} // namespace

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: orvak_comp_road DATA TREE [REPORT]\n");
    return 2;
  }
  const auto t0 = std::chrono::steady_clock::now();
  std::string sOut;
  CountingProgress progress;
  CompBiol::DoDiscrete(argv[1], argv[2], true, sOut, progress, [](int) {});
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (argc > 3 && !RoadReport::Write(argv[3], sOut))
    return 1;
  const long lines = RoadReport::Lines(sOut);
  std::printf("%.3f %lld %ld\n", secs, static_cast<long long>(progress.lMoves), lines);
  return sOut.empty() ? 1 : 0;
}
