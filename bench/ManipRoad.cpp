// The operations of the sequence-manipulation dialog in a fresh process, for
// bench/manip_road.sh (figures in README.md):
//
//   orvak_manip_road make DIR N L   writes DIR/aligned.fas (N protein-coding
//                                   sequences of L sites, gaps, N runs, a
//                                   few missing genes, mixed serine codons),
//                                   DIR/unaligned.fas (the same without
//                                   gaps, lengths L-L/10..L) and the name
//                                   lists DIR/names.txt, DIR/keep.txt,
//                                   DIR/names.kv
//   orvak_manip_road run FILE OP    reads FILE, runs operation OP on it as
//                                   the dialog's "Run" does, writes the
//                                   result as FASTA beside FILE (OP.out.fas)
//   orvak_manip_road warm FILE OP   the same, the operation run once on a
//                                   copy first (not timed): the figure of a
//                                   second use in one session
//   orvak_manip_road files FILE OP  OP "gaps" or "missing" on FILE through
//                                   the multi-file mode (read, rule, write)
//
// OP is one of the names in kOps below. Each run prints one line: the
// operation, the seconds of the operation itself, the seconds of read +
// operation + write, the sequences and sites after it. Questions take their
// default answers (a closed message box), as a scripted user would. Like
// the program, the driver puts its heap on 2 MB pages where the system
// offers them; ORVAK_SMALL_PAGES=1 keeps ordinary pages.
#include "editing/SeqManipulate.h"
#include "editing/SeqManipulateMult.h"
#include "formats/SeqUtilDepend.h"
#include "formats/WriteSeq.h"
#include "platform/Progress.h"
#include "platform/ScriptedUi.h"
#include "platform/SysInfo.h"
#include "seqdata/SeqData.h"
#include "seqdata/mAACod.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

struct Op {
  const char *sName;
  int iDoWhat;
  int iRidWhat;
};
const Op kOps[] = {{"rename", 0, 0},     {"sort", 1, 0},       {"degenerate", 2, 0}, {"purpyr", 3, 0},
                   {"polymorphic", 4, 0}, {"monomorphic", 5, 0}, {"longer", 6, 0},     {"rightmost", 7, 0},
                   {"keepnames", 8, 0},  {"missing", 9, 0},    {"nonoverlap", 10, 0}, {"isoform", 11, 0},
                   {"gaps", 12, 0},      {"serine", 12, 1},    {"site5", 12, 2},     {"site3", 12, 3},
                   {"middle", 12, 4},    {"ambiguous", 12, 5}, {"sharedgaps", 12, 6}, {"question", 12, 7}};

std::string Slurp(const std::string &p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int Make(const std::string &dir, int n, int L) {
  std::mt19937 rng(20261215);
  const char *cod[] = {"GCU", "AAA", "GAU", "UUC", "CUG", "UCA", "AGC", "ACC", "GGU", "CAU"};
  std::string base;
  for (int s = 0; s < L / 3; ++s) base += cod[rng() % 10];
  base.resize(static_cast<std::size_t>(L), 'A');
  std::ofstream al(dir + "/aligned.fas", std::ios::binary), un(dir + "/unaligned.fas", std::ios::binary);
  std::ofstream names(dir + "/names.txt"), keep(dir + "/keep.txt"), kv(dir + "/names.kv");
  for (int i = 0; i < n; ++i) {
    std::string s = base;
    for (int k = 0; k < L / 50; ++k) { // about 2% substitutions
      const auto p = rng() % static_cast<unsigned>(L);
      s[p] = "ACGU"[rng() % 4];
    }
    // Serine codons: UCN in some sequences, AGY in others, at codon 10.
    if (L >= 33) s.replace(27, 3, i % 2 ? "UCA" : "AGC");
    std::string g = s;
    for (int k = 0; k < 5; ++k) { // gap and N runs
      const auto p = rng() % static_cast<unsigned>(L - 20);
      const auto len = 6 + rng() % 12;
      for (unsigned q = 0; q < len; ++q) g[p + q] = k % 2 ? '-' : 'N';
    }
    if (i % 1000 == 999) g.assign(static_cast<std::size_t>(L), '-'); // a missing gene
    if (i == 0) g.replace(0, 3, "---");                            // a shared-gap site candidate
    const std::string name = "seq" + std::to_string(i) + (i % 3 ? ".1" : ".2");
    al << '>' << name << '\n' << g << '\n';
    un << '>' << name << '\n' << s.substr(0, static_cast<std::size_t>(L - L / 10 + rng() % (L / 10 + 1))) << '\n';
    names << "new" << i << '\n';
    kv << name << '\t' << "new" << i << '\n';
    if (i % 2 == 0) keep << name << '\n';
  }
  std::printf("made %d x %d in %s\n", n, L, dir.c_str());
  return 0;
}

bool ReadFile(const std::string &file, SeqData &d) {
  NullProgress np;
  if (!SeqUtilDepend::ReadSeqFile(file, 0, d.sSeq, d.sSeqName, d.lNumSeq, d.lSeqLen, np)) return false;
  bool bAligned = true;
  for (const auto &s : d.sSeq) bAligned = bAligned && static_cast<std::int32_t>(s.size()) == d.lSeqLen;
  d.bAligned = bAligned;
  d.bIsDNA = true;
  d.sSeqType = "Standard";
  d.iReadingFrame = 1;
  return true;
}

int Run(const std::string &file, const std::string &op, bool bWarm) {
  const Op *pOp = nullptr;
  for (const auto &o : kOps)
    if (op == o.sName) pOp = &o;
  if (!pOp) {
    std::fprintf(stderr, "unknown operation %s\n", op.c_str());
    return 2;
  }
  Ui::ScopedScriptedUi ui;
  std::string sShort;
  mAACod::SetGeneticCode(1, tGenCode, sShort);
  const auto t0 = Clock::now();
  SeqData d;
  if (!ReadFile(file, d)) return 1;
  SeqManipulate::Params p;
  p.iDoWhat = pOp->iDoWhat;
  p.iRidWhat = pOp->iRidWhat;
  const std::string dir = file.substr(0, file.rfind('/') + 1);
  if (p.iDoWhat == SeqManipulate::kReplaceNames) p.sInput = Slurp(dir + "names.txt");
  if (p.iDoWhat == SeqManipulate::kKeepDelete) p.sInput = Slurp(dir + "keep.txt");
  p.sSeqLenThreshold = std::to_string(d.lSeqLen - d.lSeqLen / 20);
  p.sRightMost = std::to_string(d.lSeqLen / 2);
  p.sSite5 = "300";
  p.sSite3 = std::to_string(d.lSeqLen - 300);
  p.sSiteMiddle = "1000,2000";
  NullProgress np;
  double warm_s = 0;
  if (bWarm) {
    const auto tw = Clock::now();
    // Once on a copy that is then freed: the timed run meets memory the
    // process already owns, as a second use of the dialog does.
    SeqData warm = d;
    SeqManipulate::Run(warm, p, np);
    warm = SeqData{};
    warm_s = Since(tw);
  }
  const auto t1 = Clock::now();
  const auto r = SeqManipulate::Run(d, p, np);
  const double op_s = Since(t1);
  ReadSeq::WriteFASTA(dir + op + ".out.fas", d.sSeq, d.sSeqName, d.lNumSeq);
  std::printf("%-12s %s op %.3f s  read+op+write %.3f s  %d x %d%s\n", op.c_str(), bWarm ? "warm" : "cold", op_s,
              Since(t0) - warm_s, d.lNumSeq,
              d.lSeqLen, r.end == SeqManipulate::RunEnd::Stopped ? "  (stopped)" : "");
  return 0;
}

int Files(const std::string &file, const std::string &op) {
  Ui::ScopedScriptedUi ui;
  SeqManipulate::MultJob job;
  job.sFiles = {file};
  job.sOutDir = file.substr(0, file.rfind('/') + 1) + "files_out";
  std::system(("mkdir -p '" + job.sOutDir + "'").c_str());
  NullProgress np;
  const auto t0 = Clock::now();
  const auto r = op == "gaps" ? SeqManipulate::RemoveGapMult(job, np) : SeqManipulate::RemoveMissingGeneMult(job, np);
  std::printf("files %-8s read+op+write %.3f s  written %zu\n", op.c_str(), Since(t0), r.sWritten.size());
  return r.sWritten.size() == 1 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
  // As the program itself starts (app/main.cpp): the heap on 2 MB pages.
  if (std::getenv("ORVAK_SMALL_PAGES") == nullptr) SysInfo::RestartWithLargePageHeap(argv);
  if (argc == 5 && std::strcmp(argv[1], "make") == 0) return Make(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  if (argc == 4 && std::strcmp(argv[1], "run") == 0) return Run(argv[2], argv[3], false);
  if (argc == 4 && std::strcmp(argv[1], "warm") == 0) return Run(argv[2], argv[3], true);
  if (argc == 4 && std::strcmp(argv[1], "files") == 0) return Files(argv[2], argv[3]);
  std::fprintf(stderr, "usage: orvak_manip_road make DIR N L | run|warm FILE OP | files FILE gaps|missing\n");
  return 2;
}
