#include "simulation/RandCodCommand.h"

#include "util/CancelProgress.h"
#include "platform/Random.h"
#include "platform/SysInfo.h"
#include "platform/Ui.h"
#include "seqdata/CodSeqUtil_Counts.h"
#include "seqdata/SeqAnaCommands.h"
#include "seqdata/SeqUtil.h"
#include "seqdata/ShellPort.h"
#include "seqdata/mAACod.h"
#include "simulation/Markov.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cmath>

namespace RandCod {

void MakeCodonList(const std::string &sCodonAA, std::array<std::string, 64> &SortedCodon, std::int32_t &lNumSense) {
  lNumSense = 0;
  for (std::size_t i = 0; i < 64; ++i) {
    const bool bStop = i < sCodonAA.size() && sCodonAA[i] == '*';
    SortedCodon[i] = bStop ? "---" : tGenCode.sCodon[i];
    if (!bStop) ++lNumSense;
  }
}

bool EmpiricalCodonFreq(const SeqData &seq, const std::string &sCodonAA, std::array<double, 64> &dFreq) {
  std::array<double, 64> cnt{};
  const auto n = std::min<std::size_t>(static_cast<std::size_t>(std::max(seq.lNumSeq, 0)), seq.sSeq.size());
  for (std::size_t i = 0; i < n; ++i) CodSeqUtil::AddCodonCounts(CodSeqUtil::AsBytes(seq.sSeq[i]), cnt, 1);
  double sum = 0;
  for (std::size_t i = 0; i < 64; ++i) {
    if (sCodonAA[i] == '*') cnt[i] = 0;
    sum += cnt[i];
  }
  if (sum <= 0) return false;
  for (std::size_t i = 0; i < 64; ++i) dFreq[i] = cnt[i] / sum;
  return true;
}

std::array<std::array<double, 4>, 3> SiteFreqFromCodonFreq(const std::array<double, 64> &dFreq) {
  std::array<std::array<double, 4>, 3> f{};
  for (std::size_t i = 0; i < 64; ++i) {
    f[0][i / 16] += dFreq[i];
    f[1][(i / 4) % 4] += dFreq[i];
    f[2][i % 4] += dFreq[i];
  }
  for (auto &site : f) {
    const double s = site[0] + site[1] + site[2] + site[3];
    if (s > 0)
      for (double &x : site) x /= s;
  }
  return f;
}

namespace {

// Nucleotides to codons, rounded to the nearest whole number, halves to
// even: 3m + 1 sites give m codons, 3m + 2 give m + 1.
std::int32_t Codons(std::int64_t lNuc) {
  return static_cast<std::int32_t>(std::nearbyint(static_cast<double>(lNuc) / 3.0));
}

// The codons of all the sequences asked for, without a table per
// sequence: more sequences than the buffer holds take its lengths again
// from the first.
double LettersAsked(const SeqData &seq, const Params &p) {
  const std::int64_t N = p.lNumSeq, B = seq.lNumSeq;
  if (!(p.bSeqLenSameAsInput && B > 0)) return static_cast<double>(N) * Codons(p.lSeqLen);
  double lap = 0, part = 0;
  for (std::int64_t k = 0; k < B; ++k) {
    const double c = Codons(static_cast<std::int64_t>(seq.sSeq[static_cast<std::size_t>(k)].size()));
    lap += c;
    if (k < N % B) part += c;
  }
  return static_cast<double>(N / B) * lap + part;
}

} // namespace

void SeqRandomCodSeqCommand(SeqData &seq, ShellPort &shell, const GetParamsFn &getParams) {
  if (seq.sSeqType == "AA" || seq.sSeqType == "NonProtein") {
    Ui::MsgBox("This function is for generating codon sequences. For generating nucleotide or aa sequences, click "
               "'Seq|Generate random nuc/aa sequences'",
               Ui::vbInformation);
    return;
  }
  ErrHandler::Trap trap;
  Params p;
  bool bConfirmed = false;
  std::uint32_t uSeed = 0;
  bool bNoCodon = false;
  trap.Step([&] {
    MakeCodonList(tGenCode.AA, p.SortedCodon, p.lNumSense);
    if (seq.lNumSeq > 0) {
      p.lNumSeq = seq.lNumSeq;
      p.lSeqLen = seq.lSeqLen;
      // Sequences of gaps and unresolved bases give no codon frequencies:
      // said before the dialog asks anything.
      bNoCodon = !EmpiricalCodonFreq(seq, tGenCode.AA, p.CodFreq);
      if (bNoCodon) return;
    }
    bConfirmed = getParams(p);
  });
  if (trap.Aborted()) return;
  if (bNoCodon) {
    Ui::MsgBox("The sequences hold no complete sense codon of A, C, G and U, so no codon frequencies can be taken "
               "from them.",
               Ui::vbInformation);
    return;
  }
  // Cancelled: the buffer's menus stay as it needs them, and the display
  // keeps the report it had.
  if (!bConfirmed) {
    trap.Step([&] { shell.EnableDataMenus(); });
    return;
  }
  std::string sTrailer;
  {
    trap.Step([&] {
      const std::int32_t B = seq.lNumSeq;
      const std::int32_t N = p.lNumSeq;
      // What memory cannot hold is told before anything is allocated.
      const double dLetters = N < 1 ? 0.0 : 3.0 * LettersAsked(seq, p);
      if (const std::string why = SeqUtil::RandomSeqMemoryProblem(std::max(N, 0), dLetters,
                                                                  SysInfo::FreePhysicalMemory());
          !why.empty()) {
        Ui::MsgBox(why, Ui::vbExclamation);
        return;
      }
      std::vector<std::int32_t> lens(static_cast<std::size_t>(std::max(N, 0)));
      for (std::size_t k = 0; k < lens.size(); ++k) {
        // More sequences than the buffer holds take its lengths again
        // from the first.
        const std::int64_t lNuc = p.bSeqLenSameAsInput && B > 0
                                      ? static_cast<std::int64_t>(seq.sSeq[k % static_cast<std::size_t>(B)].size())
                                      : p.lSeqLen;
        lens[k] = Codons(lNuc);
      }
      if (N < 1 || std::any_of(lens.begin(), lens.end(), [](std::int32_t l) { return l < 1; })) {
        Ui::MsgBox("The number of sequences and the length of every sequence must be at least 1 (one codon); the "
                   "buffer is unchanged.",
                   Ui::vbExclamation);
        return;
      }
      Markov::SiteFreq site{};
      for (auto &s : site) s = {0.25, 0.25, 0.25, 0.25};
      if (p.EqualFreq0CPSite1Codon2 == kSites) site = SiteFreqFromCodonFreq(p.CodFreq);
      std::array<double, 64> cod = p.CodFreq;
      if (p.EqualFreq0CPSite1Codon2 != kCodons) cod.fill(0);
      uSeed = Random::SeedFromText(p.sSeed);
      std::vector<std::string> made;
      // Made apart from the buffer: a cancelled run leaves it as it was.
      CancelOnValue cancel(shell.ProgressBar());
      Markov::GenRandomCodSeq(N, lens, p.EqualFreq0CPSite1Codon2 == kCodons ? 2 : 1, site, cod,
                              seq.sSeqType == "VertMtDNA", tGenCode.AA, made, &cancel, uSeed);
      const std::size_t base = p.bAddToExisting ? static_cast<std::size_t>(B) : 0;
      seq.sSeq.resize(base);
      seq.sSeqName.resize(base);
      // Names by position in the buffer, so adding twice never repeats one.
      for (std::size_t k = 0; k < made.size(); ++k) {
        seq.sSeq.push_back(std::move(made[k]));
        seq.sSeqName.push_back((p.bAddToExisting ? "RandSeq" : "RndSeq") + std::to_string(base + k + 1));
      }
      seq.lNumSeq = static_cast<std::int32_t>(seq.sSeq.size());
      SeqUtil::SetLengthsFromSeqs(seq);
      if (!p.bAddToExisting) {
        seq.iReadingFrame = 1;
        SeqUtil::MarkLettersAsMade(seq);
        SeqUtil::ShowMadeSeqsStatus(shell, "random codon sequences");
      }
      // The buffer may hold no coding data yet: the sense codons are those
      // of the current code, which the trailer names.
      sTrailer = "Random seed: " + std::to_string(uSeed) + "\r\nSense codons of " +
                 mAACod::CodeDescription(tGenCode) + ".";
    });
    if (trap.Aborted()) return;
  }
  trap.Step([&] {
    SeqUtil::DisplaySeqData(shell, seq, sTrailer);
    shell.EnableDataMenus();
    shell.SetStatusPanel(3, std::to_string(seq.lSeqLen));
    shell.SetStatusPanel(4, std::to_string(seq.lNumSeq));
  });
}

} // namespace RandCod
