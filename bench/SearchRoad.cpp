// The system's overhead around MAFFT and BLAST+ (writing the inputs under
// placeholders, reading the output, restoring the order, mapping the
// names back), timed beside the same program run by hand on the same
// input in the same run, interleaved (search_road.sh).
//   orvak_search_road [nSeq] [reps]
#include "formats/WriteSeq.h"
#include "platform/ProcessRunner.h"
#include "platform/TempDir.h"
#include "search/ExternalAlign.h"
#include "search/LocalBlast.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

namespace {

double Seconds(const std::function<void()> &fn) {
  const auto t0 = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// A family: an ancestor of 300 bases, each member with 10% substitutions
// and a few short indels.
std::vector<std::string> Family(int n) {
  std::mt19937 g(3);
  std::string anc;
  for (int i = 0; i < 300; ++i) anc += "ACGT"[g() % 4];
  std::vector<std::string> v;
  for (int k = 0; k < n; ++k) {
    std::string s;
    for (char c : anc) {
      const unsigned r = g() % 100;
      if (r < 1) continue;
      s += r < 11 ? "ACGT"[g() % 4] : c;
      if (r == 99) s += "ACGT"[g() % 4];
    }
    v.push_back(s);
  }
  return v;
}

void Run(const std::vector<std::string> &args, const std::string &sOutFile = "") {
  ProcessRunner::Request r;
  r.args = args;
  r.sStdoutFile = sOutFile;
  r.bCollect = false;
  ProcessRunner::Run(r);
}

} // namespace

int main(int argc, char **argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 1000, reps = argc > 2 ? std::atoi(argv[2]) : 3;
  const std::vector<std::string> seqs = Family(n);
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) names.push_back("sp|Q" + std::to_string(100000 + i) + "|a long name of this sequence " + std::to_string(i));
  const std::string dir = TempDir::NewRunFolder("search-road");
  const std::string fas = dir + "/seqs.fas";
  ReadSeq::WriteFASTA(fas, seqs, names, n);

  // MAFFT, FFT-NS-2, keeping the input order.
  const std::string mafft = ExternalAlign::DefaultProgram(ExternalAlign::kMAFFT);
  ExternalAlign::AlignOptions o;
  o.iStrategy = 2;
  for (int r = 0; r < reps && !mafft.empty(); ++r) {
    const double own = Seconds([&] {
      Run(ExternalAlign::GetAlignCommand(mafft, o, fas, ""), dir + "/byhand.fas");
    });
    std::int32_t L = 0;
    std::string sErr;
    std::vector<std::string> work = seqs;
    const double whole = Seconds([&] { ExternalAlign::AlignOne(mafft, o, work, n, L, "", sErr, nullptr); });
    std::printf("MAFFT %d seqs: by hand %.3f s, through ORVAK %.3f s, overhead %.1f%%\n", n, own, whole,
                100.0 * (whole - own) / own);
  }

  // BLAST+: a database of the n sequences, every one searched against it.
  std::string res;
  LocalBlast::CreateBlastDB(fas, true, "db", dir, res);
  const std::string blastn = ProcessRunner::FindProgram("blastn");
  LocalBlast::SearchParam p;
  p.sQueryFile = fas;
  p.sDbPath = dir + "/db";
  p.EValue = 1e-10;
  for (int r = 0; r < reps && !blastn.empty(); ++r) {
    const double own = Seconds([&] {
      Run({blastn, "-db", p.sDbPath, "-query", fas, "-evalue", "1e-10", "-word_size", "11", "-strand", "plus",
           "-max_target_seqs", "1000000", "-outfmt", "10", "-num_threads", "1", "-out", dir + "/byhand.csv"});
    });
    std::string rep;
    const double whole = Seconds([&] { LocalBlast::RunLocalBlast(p, rep); });
    std::printf("blastn %d x %d seqs: by hand %.3f s, through ORVAK %.3f s, overhead %.1f%% (%zu report bytes)\n", n,
                n, own, whole, 100.0 * (whole - own) / own, rep.size());
  }
  std::filesystem::remove_all(dir);
}
