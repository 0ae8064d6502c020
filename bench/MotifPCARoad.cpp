// Bioinfo | Motif PCA and Motif MCA as the user gets them, in a fresh
// process: the aligned sites of a FASTA file in the buffer, the command
// run with the answer 2 to its axis question, the report built and the
// graph requests made (bench/motif_pca_road.sh; figures in
// bench/README.md).
//
//   orvak_motifpca_road FASTA pca|mca [REPORT]   the report is written to
//                                                REPORT when given
//
// Prints one line: seconds inside the process (the command alone), the
// number of 0/1 columns, the progress-bar moves and the report lines.
#include "motifs/MotifCommands.h"
#include "platform/GraphPort.h"
#include "platform/Progress.h"
#include "RoadReport.h"
#include "platform/ScriptedUi.h"
#include "seqdata/RecordingShell.h"
#include "seqdata/SeqData.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {

class CountingProgress : public Progress {
public:
  explicit CountingProgress(std::int64_t &lMoves) : lMoves_(lMoves) {}
  void SetMin(std::int64_t) override {}
  void SetMax(std::int64_t) override {}
  void SetValue(std::int64_t) override { ++lMoves_; }

private:
  std::int64_t &lMoves_;
};

} // namespace

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: orvak_motifpca_road FASTA pca|mca [REPORT]\n");
    return 2;
  }
  SeqData t;
  std::ifstream in(argv[1]);
  for (std::string line; std::getline(in, line);) {
    if (line.empty())
      continue;
    if (line[0] == '>') {
      t.sSeqName.push_back(line.substr(1));
      t.sSeq.emplace_back();
    } else if (!t.sSeq.empty()) {
      t.sSeq.back() += line;
    }
  }
  t.lNumSeq = static_cast<std::int32_t>(t.sSeq.size());
  if (t.lNumSeq == 0) {
    std::fprintf(stderr, "no sequences in %s\n", argv[1]);
    return 1;
  }
  t.lSeqLen = static_cast<std::int32_t>(t.sSeq[0].size());
  t.bAligned = true;
  t.sSeqType = "Binary";
  const bool bPCA = std::string(argv[2]) == "pca";

  Ui::ScopedScriptedUi ui;
  ui->QueueInput(std::string("2"));
  GraphPort::ScopedRecordingPort graph;
  RecordingShell shell;
  std::int64_t lMoves = 0;
  const auto make = [&] { return std::make_unique<CountingProgress>(lMoves); };
  const auto t0 = std::chrono::steady_clock::now();
  if (bPCA)
    MotifCommands::MotifPCA(t, shell, make);
  else
    MotifCommands::MotifMCA(t, shell, make);
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const std::string &sOut = shell.sDisplay;
  if (argc > 3 && !RoadReport::Write(argv[3], sOut))
    return 1;
  const long lines = RoadReport::Lines(sOut);
  // The column count: from the PCA report, or the names of the MCA's
  // column ordination.
  long cols = 0;
  const auto at = sOut.find("Number of columns: ");
  if (at != std::string::npos)
    cols = std::stol(sOut.substr(at + 19));
  else if (const auto co = sOut.find("Column ordination:"); co != std::string::npos)
    for (std::size_t p = sOut.find('\n', co); p != std::string::npos && p + 2 < sOut.size() && sOut[p + 1] != '\r';
         p = sOut.find('\n', p + 1))
      ++cols;
  std::printf("%.3f %ld %lld %ld\n", secs, cols, static_cast<long long>(lMoves), lines);
  return sOut.empty() ? 1 : 0;
}
