#include "seqdata/SeqAnaCommands.h"

#include "util/CancelProgress.h"
#include "platform/Progress.h"
#include "platform/Random.h"
#include "platform/SysInfo.h"
#include "platform/Ui.h"
#include "seqdata/PostRead.h"
#include "seqdata/SeqConsensus.h"
#include "seqdata/SeqUtil.h"
#include "seqdata/ShellPort.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"
#include "util/mORVAK.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace SeqUtil {

// ---- Consensus ---------------------------------------------------------

void SeqGetConsCommand(SeqData &seq, ShellPort &shell) {
  if (seq.lNumSeq <= 0) {
    Ui::MsgBox(kNoSequences, Ui::vbInformation);
    return;
  }
  if (!seq.bAligned) {
    Ui::MsgBox("The sequences are not aligned", Ui::vbInformation);
    return;
  }
  const bool bAA = seq.sSeqType == "AA";
  ErrHandler::Trap trap;
  std::string sCons;
  bool bMade = false;
  if (!trap.Step([&] {
        sCons = bAA ? GetConsensusSeqAA(seq.sSeq, seq.lNumSeq, seq.lSeqLen)
                    : GetConsensusSeq(seq.sSeq, seq.lNumSeq, seq.lSeqLen);
        bMade = true;
      }))
    return;
  if (!bMade) return; // ignored failure: there is nothing to show

  // The consensus is shown as one more row and taken away again whatever
  // the display does, so the buffer never keeps it.
  const std::size_t nOld = static_cast<std::size_t>(seq.lNumSeq);
  struct Restore {
    SeqData &s;
    std::size_t n;
    ~Restore() {
      s.sSeq.resize(n);
      s.sSeqName.resize(n);
      s.lNumSeq = static_cast<std::int32_t>(n);
    }
  } restore{seq, nOld};
  seq.sSeq.resize(nOld);
  seq.sSeqName.resize(nOld);
  seq.sSeq.push_back(sCons);
  seq.sSeqName.emplace_back("Consensus");
  seq.lNumSeq += 1;
  std::string sNote = std::string("When there is a tie, the consensus character is resolved by the global \r\n") +
                     (bAA ? "amino acid" : "nucleotide") + " frequencies.";
  // Sites where no sequence has a residue get none: say how many and how
  // they are shown.
  const char cUnknown = bAA ? 'X' : 'N';
  const auto nNone = std::count_if(sCons.begin(), sCons.end(), [&](char c) { return c == '-' || c == cUnknown; });
  if (nNone > 0)
    sNote += "\r\nNo sequence has " + std::string(bAA ? "an amino acid" : "a nucleotide") + " at " +
             std::to_string(nNone) + (nNone == 1 ? " site" : " sites") +
             ": the consensus has a gap there where most sequences have one, and " + cUnknown + " elsewhere.";
  trap.Step([&] { DisplaySeqData(shell, seq, sNote); });
}

// ---- Random sequences --------------------------------------------------

std::vector<double> GetBufferResidueFreqs(const SeqData &seq, bool bIsNuc) {
  const std::string sLetters = bIsNuc ? "ACGU" : "ARNDCQEGHILKMFPSTWYV";
  std::array<double, 256> cnt{};
  const auto n = std::min<std::size_t>(static_cast<std::size_t>(std::max(seq.lNumSeq, 0)), seq.sSeq.size());
  for (std::size_t k = 0; k < n; ++k)
    for (unsigned char c : seq.sSeq[k]) cnt[c] += 1;
  double total = 0.0;
  for (char c : sLetters) total += cnt[static_cast<unsigned char>(c)];
  std::vector<double> freq(sLetters.size(), 0.0);
  if (total > 0)
    for (std::size_t i = 0; i < sLetters.size(); ++i) freq[i] = cnt[static_cast<unsigned char>(sLetters[i])] / total;
  return freq;
}

void ShowMadeSeqsStatus(ShellPort &shell, const std::string &sWhat) {
  mORVAK::sCurFile.clear();
  shell.SetStatusPanel(1, "File: none (" + sWhat + ", not saved)");
}

void MarkLettersAsMade(SeqData &seq) { seq.bRNA = seq.bTAndU = false; }

void SetLengthsFromSeqs(SeqData &seq) {
  std::size_t lMax = 0;
  bool bSame = true;
  for (const auto &s : seq.sSeq) {
    lMax = std::max(lMax, s.size());
    bSame = bSame && s.size() == seq.sSeq.front().size();
  }
  seq.lSeqLen = static_cast<std::int32_t>(lMax);
  seq.bAligned = bSame;
}

std::string RandomSeqMemoryProblem(std::int64_t nSeq, double dLetters, std::int64_t lFree) {
  const double dNeed = 2.0 * dLetters + 160.0 * static_cast<double>(nSeq);
  if (lFree <= 0 || dNeed <= static_cast<double>(lFree)) return "";
  auto Size = [](double d) {
    return d >= 1e9 ? StrUtil::FormatDecimals(d / 1e9, 1) + " GB" : StrUtil::FormatDecimals(d / 1e6, 1) + " MB";
  };
  return std::to_string(nSeq) + " sequences of " + StrUtil::FormatDecimals(dLetters, 0) +
         " letters in all need about " + Size(dNeed) + " of memory while they are made, and " +
         Size(static_cast<double>(lFree)) +
         " are free. Make fewer or shorter sequences (or close other programs); the buffer is unchanged.";
}

std::string ApplyRandomSeqs(SeqData &seq, const RndSeqParams &params, std::int64_t lFree) {
  const std::int32_t B = seq.lNumSeq;
  const std::int32_t n = params.lNumSeq;
  const std::string sTooFew =
      "The number of sequences and the sequence length must be at least 1; the buffer is unchanged.";
  if (n < 1) return sTooFew;
  // The letters asked for, counted before anything is allocated.
  double dLetters = 0;
  if (params.bSameLen) {
    if (n > B || static_cast<std::size_t>(n) > seq.sSeq.size())
      return "The lengths of the buffer's " + std::to_string(B) + " sequences cannot be followed for " +
             std::to_string(n) + " sequences; the buffer is unchanged.";
    for (std::int32_t i = 0; i < n; ++i) dLetters += static_cast<double>(seq.sSeq[static_cast<std::size_t>(i)].size());
  } else {
    if (params.lSeqLen < 1) return sTooFew;
    dLetters = static_cast<double>(n) * params.lSeqLen;
  }
  if (const std::string why = RandomSeqMemoryProblem(n, dLetters, lFree); !why.empty()) return why;
  std::vector<std::int32_t> lens(static_cast<std::size_t>(n), params.lSeqLen);
  if (params.bSameLen)
    for (std::size_t i = 0; i < lens.size(); ++i) lens[i] = static_cast<std::int32_t>(seq.sSeq[i].size());
  for (std::int32_t l : lens)
    if (l < 1) return sTooFew;
  std::vector<std::vector<std::uint8_t>> bSeq;
  MakeRandomSeqs(n, lens, params.bIsNuc, params.dFreq, bSeq);

  const std::size_t base = params.bAdd ? static_cast<std::size_t>(B) : 0;
  seq.sSeq.resize(base);
  seq.sSeqName.resize(base);
  for (std::size_t j = 0; j < bSeq.size(); ++j) {
    seq.sSeq.emplace_back(bSeq[j].begin(), bSeq[j].end());
    seq.sSeqName.push_back("RndSeq" + std::to_string(base + j + 1));
  }
  seq.lNumSeq = static_cast<std::int32_t>(seq.sSeq.size());
  SetLengthsFromSeqs(seq);
  seq.bIsDNA = params.bIsNuc;
  seq.iReadingFrame = 0;
  seq.sSeqType = params.bIsNuc ? "NonProtein" : "AA";
  // Added to the buffer they share its letters.
  if (!params.bAdd) MarkLettersAsMade(seq);
  return "";
}

void SeqRandomSeqCommand(SeqData &seq, ShellPort &shell, const std::function<bool(RndSeqParams &)> &getParams) {
  ErrHandler::Trap trap;
  RndSeqParams params;
  bool bConfirmed = false;
  trap.Step([&] {
    // Binary characters give neither residue frequencies nor sequences to
    // add to: the dialog opens as for an empty buffer, and what it makes
    // replaces them.
    const bool bBinary = seq.sSeqType == "Binary";
    params.lNumSeq = bBinary ? 0 : seq.lNumSeq;
    params.lSeqLen = bBinary ? 0 : seq.lSeqLen;
    params.bIsNuc = seq.sSeqType != "AA";
    if (params.lNumSeq >= 1) params.dFreq = GetBufferResidueFreqs(seq, params.bIsNuc);
    bConfirmed = getParams(params);
  });
  if (trap.Aborted()) return;
  // Cancelled: the buffer's menus stay as it needs them, and the display
  // keeps the report it had.
  if (!bConfirmed) {
    trap.Step([&] { PostRead::ShowMenusOfData(seq); });
    return;
  }
  shell.SetDisplayRtf("");
  std::string sTrailer;
  {
    trap.Step([&] {
      const std::uint32_t uSeed = Random::SeedFromText(params.sSeed);
      Random::Seed(uSeed);
      if (const std::string why = ApplyRandomSeqs(seq, params, SysInfo::FreePhysicalMemory()); !why.empty()) {
        Ui::MsgBox(why, Ui::vbExclamation);
      } else {
        sTrailer = "Random seed: " + std::to_string(uSeed);
        if (!params.bAdd) ShowMadeSeqsStatus(shell, "random sequences");
      }
    });
    if (trap.Aborted()) return;
  }
  trap.Step([&] {
    DisplaySeqData(shell, seq, sTrailer);
    PostRead::ShowMenusOfData(seq);
    shell.SetStatusPanel(3, std::to_string(seq.lSeqLen));
    shell.SetStatusPanel(4, std::to_string(seq.lNumSeq));
  });
}

// ---- Poly-X statistics -------------------------------------------------

namespace {

// A whole number typed by a person: optional sign and digits only.
bool ParseWhole(std::string_view s, std::int32_t &v) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Splits "head<c>tail" into two whole numbers.
bool ParsePair(const std::string &s, std::size_t p, std::int32_t &a, std::int32_t &b) {
  return ParseWhole(std::string_view(s).substr(0, p), a) && ParseWhole(std::string_view(s).substr(p + 1), b);
}

void Refuse() {
  Ui::MsgBox("Please type three terms separated by commas, for example 'A,6,6', 'A,2N9,15' or 'A,2-29,6': a "
             "residue, a run length (or two lengths joined by N or -), and the minimum sequence length, all "
             "lengths whole numbers of at least 1.",
             Ui::vbExclamation, "Input");
}

} // namespace

void AnaPolyCommand(const SeqData &seq, ShellPort &shell) {
  if (seq.lNumSeq <= 0) {
    Ui::MsgBox(kNoSequences, Ui::vbInformation);
    return;
  }
  const std::string sPrompt =
      "Input in three forms:\r\n"
      "1. the character, the length of the character and the minimum sequence length in the form of, e.g., "
      "'A,12,30' with no space, or\r\n"
      "2. e.g., 'A,2N9,15' where the middle term means 2 consecutive A's followed by any nucleotide followed by 9 "
      "consecutive A's.\r\n"
      "3. e.g., 'A,2-29,6'";
  const std::optional<std::string> answer = Ui::InputBox(sPrompt, "Input", "A,6,6");
  if (!answer || answer->empty()) return;
  std::string sIn = *answer;
  const std::size_t a = sIn.find_first_not_of(" \t");
  if (a == std::string::npos) return;
  sIn = sIn.substr(a, sIn.find_last_not_of(" \t") - a + 1);

  std::vector<std::string> terms;
  for (std::size_t from = 0;;) {
    const std::size_t p = sIn.find(',', from);
    terms.push_back(sIn.substr(from, p == std::string::npos ? std::string::npos : p - from));
    if (p == std::string::npos) break;
    from = p + 1;
  }
  std::int32_t lMinLen = 0;
  if (terms.size() < 3 || terms[0].empty() || !ParseWhole(terms[2], lMinLen)) return Refuse();
  const auto bResidue = static_cast<unsigned char>(terms[0][0]);
  const std::string &t2 = terms[1];
  const auto n = std::min<std::int32_t>(seq.lNumSeq, static_cast<std::int32_t>(std::min(seq.sSeq.size(), seq.sSeqName.size())));

  std::string sOut;
  // A search stopped by Cancel (errCancel from the bar) ends the command
  // quietly through the trap, before anything is shown.
  CancelOnValue cancel(shell.ProgressBar());
  ErrHandler::Trap trap;
  std::int32_t x = 0, y = 0;
  if (ParseWhole(t2, x)) {
    if (x < 1) return Refuse();
    if (!trap.Step([&] { StrUtil::FindPolyX(seq.sSeq, seq.sSeqName, n, bResidue, x, lMinLen, sOut, cancel); }))
      return;
  } else if (const std::size_t p = t2.find('N'); p != std::string::npos) {
    if (!ParsePair(t2, p, x, y) || x < 0 || y < 0) return Refuse();
    const std::int32_t iAlphabet = seq.sSeqType == "AA" ? 2 : 1;
    if (!trap.Step([&] {
          StrUtil::FindPolyXWithBreak(seq.sSeq, seq.sSeqName, n, bResidue, x + y + 1, x + 1, lMinLen, iAlphabet, sOut,
                                      cancel);
        }))
      return;
  } else if (const std::size_t q = t2.find('-'); q != std::string::npos) {
    if (!ParsePair(t2, q, x, y) || x < 1) return Refuse();
    if (!trap.Step([&] {
          StrUtil::FindPolyXRange(seq.sSeq, seq.sSeqName, n, bResidue, x, y, lMinLen, sOut, cancel);
        }))
      return;
  } else {
    // Input of no known form runs no search and keeps the panel as it was.
    return Refuse();
  }
  shell.SetDisplayText(sOut);
}

} // namespace SeqUtil
