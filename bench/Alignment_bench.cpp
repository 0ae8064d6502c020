// Alignment speed: the global affine-gap pairwise aligner on two
// 10,000-base sequences beside EMBOSS needle, and the own multiple aligner
// on 200 proteins of 300 residues beside ClustalW 2.1.
//
// The data are made here from one seed: a random ancestor evolved into
// related sequences (substitutions and short indels), so that the aligners
// see realistic homologues. The peers run as programs through the process
// runner, each in a private run folder, as the workbench runs them.
#include "alignment/AffineFunc.h"
#include "alignment/ClustalRun.h"
#include "alignment/mKPZ.h"
#include "platform/ProcessRunner.h"
#include "platform/Progress.h"
#include "platform/TempDir.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Evolve(const std::string &anc, const std::string &alpha, double sub, double indel, std::mt19937_64 &rng) {
  std::uniform_real_distribution<double> u(0, 1);
  std::uniform_int_distribution<std::size_t> pick(0, alpha.size() - 1);
  std::string out;
  out.reserve(anc.size() + 16);
  for (char c : anc) {
    const double r = u(rng);
    if (r < indel / 2) continue; // deletion
    if (r < indel) out += alpha[pick(rng)]; // insertion before
    out += u(rng) < sub ? alpha[pick(rng)] : c;
  }
  return out;
}

std::string Random(std::size_t n, const std::string &alpha, std::mt19937_64 &rng) {
  std::uniform_int_distribution<std::size_t> pick(0, alpha.size() - 1);
  std::string s(n, ' ');
  for (char &c : s) c = alpha[pick(rng)];
  return s;
}

// The shipped matrix files of the source tree this file belongs to.
std::string MatrixFolder() {
  return (std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "matrices").string();
}

void BM_GlobalAffine10kOwn(benchmark::State &state) {
  std::mt19937_64 rng(11);
  const std::string a = Random(10000, "ACGT", rng), b = Evolve(a, "ACGT", 0.10, 0.02, rng);
  mKPZ::SetMatrixFolder(MatrixFolder());
  std::string sCode;
  std::vector<std::int32_t> tri;
  mKPZ::GetNucSubMatCol(0, sCode, tri);
  SubMatrix m(15);
  for (int r = 0, v = 0; r < 15; ++r)
    for (int c = 0; c <= r; ++c, ++v) m(r, c) = m(c, r) = tri[v];
  for (auto _ : state) {
    // The whole call: coding the letters, the programme and the traceback.
    ByteArr x = AffineFunc::CodeSeq(a, sCode), y = AffineFunc::CodeSeq(b, sCode);
    std::int32_t len = 0, score = 0;
    AffineFunc::AlignPairAffine(x, y, static_cast<std::int32_t>(x.size()), static_cast<std::int32_t>(y.size()), 10, 1,
                                m, true, true, len, score, '-');
    benchmark::DoNotOptimize(score);
  }
}
BENCHMARK(BM_GlobalAffine10kOwn)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The same without the alignment: the score alone (the inner loop).
void BM_GlobalAffine10kOwnScoreOnly(benchmark::State &state) {
  std::mt19937_64 rng(11);
  const std::string a = Random(10000, "ACGT", rng), b = Evolve(a, "ACGT", 0.10, 0.02, rng);
  mKPZ::SetMatrixFolder(MatrixFolder());
  std::string sCode;
  std::vector<std::int32_t> tri;
  mKPZ::GetNucSubMatCol(0, sCode, tri);
  SubMatrix m(15);
  for (int r = 0, v = 0; r < 15; ++r)
    for (int c = 0; c <= r; ++c, ++v) m(r, c) = m(c, r) = tri[v];
  ByteArr x = AffineFunc::CodeSeq(a, sCode), y = AffineFunc::CodeSeq(b, sCode);
  for (auto _ : state) {
    std::int32_t len = 0, score = 0;
    AffineFunc::AlignPairAffine(x, y, static_cast<std::int32_t>(x.size()), static_cast<std::int32_t>(y.size()), 10, 1,
                                m, true, false, len, score, '-');
    benchmark::DoNotOptimize(score);
  }
}
BENCHMARK(BM_GlobalAffine10kOwnScoreOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_GlobalAffine10kNeedle(benchmark::State &state) {
  if (ProcessRunner::FindProgram("needle").empty()) {
    state.SkipWithError("needle is not installed");
    return;
  }
  std::mt19937_64 rng(11);
  const std::string a = Random(10000, "ACGT", rng), b = Evolve(a, "ACGT", 0.10, 0.02, rng);
  const std::string dir = TempDir::NewRunFolder("needle_bench");
  std::ofstream(dir + "/a.fa") << ">a\n" << a << "\n";
  std::ofstream(dir + "/b.fa") << ">b\n" << b << "\n";
  ProcessRunner::Request req;
  req.args = {"needle", "-asequence", "a.fa", "-bsequence", "b.fa", "-datafile", "EDNAFULL", "-gapopen", "10",
              "-gapextend", "1", "-endweight", "-endopen", "10", "-endextend", "1", "-outfile", "out.needle", "-auto"};
  req.sWorkDir = dir;
  for (auto _ : state) {
    const auto r = ProcessRunner::Run(req);
    if (!r.Succeeded()) state.SkipWithError("needle failed");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GlobalAffine10kNeedle)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// 200 proteins of about 300 residues in families: a root, 8 family
// ancestors, 25 members each.
std::vector<std::string> Proteins() {
  const std::string aa = "ARNDCQEGHILKMFPSTWYV";
  std::mt19937_64 rng(23);
  const std::string root = Random(300, aa, rng);
  std::vector<std::string> out;
  for (int f = 0; f < 8; ++f) {
    const std::string fam = Evolve(root, aa, 0.25, 0.02, rng);
    for (int k = 0; k < 25; ++k) out.push_back(Evolve(fam, aa, 0.15, 0.01, rng));
  }
  return out;
}

void BM_MultipleAlign200x300Own(benchmark::State &state) {
  mKPZ::SetMatrixFolder(MatrixFolder());
  const auto seqs = Proteins();
  for (auto _ : state) {
    std::vector<std::string> s = seqs;
    std::int32_t n = static_cast<std::int32_t>(s.size());
    std::string sMsg, sReport;
    NullProgress progress;
    if (!mKPZ::MultAlign(s, n, true, mKPZ::DefaultKPZParam(false), true, nullptr, sMsg, sReport, &progress))
      state.SkipWithError(sMsg.c_str());
  }
}
BENCHMARK(BM_MultipleAlign200x300Own)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

void BM_MultipleAlign200x300ClustalW(benchmark::State &state) {
  if (ProcessRunner::FindProgram("clustalw").empty()) {
    state.SkipWithError("clustalw is not installed");
    return;
  }
  const auto seqs = Proteins();
  std::vector<std::string> names;
  for (std::size_t i = 0; i < seqs.size(); ++i) names.push_back("p" + std::to_string(i));
  for (auto _ : state) {
    std::vector<std::string> s = seqs, nm = names;
    std::int32_t L = 0;
    std::string sErr, sTree;
    NullProgress progress;
    if (!ClustalRun::RunFull({}, s, nm, static_cast<std::int32_t>(s.size()), L, progress, nullptr, sErr, sTree))
      state.SkipWithError(sErr.c_str());
  }
}
BENCHMARK(BM_MultipleAlign200x300ClustalW)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace
