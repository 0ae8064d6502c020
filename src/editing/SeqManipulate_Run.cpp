// The run's frame, the name operations and the filters that keep or drop
// whole sequences.
#include "editing/SeqManipulate.h"
#include "editing/SeqManipulate_Ops.h"

#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/CodSeqUtil.h"
#include "seqdata/SeqFilter.h"
#include "seqdata/SeqUtil_Types.h"
#include "util/ErrHandler.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace SeqManipulate {

namespace {

std::string Trim(const std::string &s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

void Info(const std::string &s) { Ui::MsgBox(s, Ui::vbInformation); }

} // namespace

std::int32_t ReadNumberBox(const std::string &sText) {
  std::string s = sText;
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.erase(s.begin());
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  char *end = nullptr;
  const double v = s.empty() ? 0.0 : std::strtod(s.c_str(), &end);
  if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(v) || std::fabs(v) > 2147483647.0)
    ErrHandler::Raise(13, "cmdRun_Click", "Type mismatch");
  return static_cast<std::int32_t>(std::nearbyint(v));
}

std::int32_t ValRounded(const std::string &sText) {
  std::string s;
  for (char c : sText)
    if (c != ' ' && c != '\t' && c != '\n') s += c;
  const double v = std::strtod(s.c_str(), nullptr);
  if (!std::isfinite(v) || std::fabs(v) > 2147483647.0) return 0;
  return static_cast<std::int32_t>(std::nearbyint(v));
}

void KeepSubset(SeqData &seq, const std::vector<bool> &keep) {
  std::int32_t w = 0;
  for (std::int32_t i = 0; i < seq.lNumSeq; ++i) {
    if (!keep[static_cast<std::size_t>(i)]) continue;
    if (w != i) {
      seq.sSeq[static_cast<std::size_t>(w)] = std::move(seq.sSeq[static_cast<std::size_t>(i)]);
      seq.sSeqName[static_cast<std::size_t>(w)] = std::move(seq.sSeqName[static_cast<std::size_t>(i)]);
    }
    ++w;
  }
  seq.sSeq.resize(static_cast<std::size_t>(w));
  seq.sSeqName.resize(static_cast<std::size_t>(w));
  seq.lNumSeq = w;
}

bool IdenticalCheck(const SeqData &seq, bool bPrev) {
  if (seq.lNumSeq >= 500) return bPrev;
  std::string sPairs;
  return StrUtil::ListIdenticalSeqs(seq.sSeq, seq.sSeqName, seq.lNumSeq, sPairs);
}

// Codons: nucleotides typed by a genetic code. Binary characters are no
// triplets: no codon questions, frames or trims for them.
bool IsCoding(const SeqData &seq) { return SeqUtil::IsCodingType(seq.sSeqType); }

std::int32_t LongestLength(const SeqData &seq) {
  std::size_t m = 0;
  for (std::int32_t i = 0; i < seq.lNumSeq; ++i) m = std::max(m, seq.sSeq[static_cast<std::size_t>(i)].size());
  return static_cast<std::int32_t>(m);
}

// ---- Names and order ------------------------------------------------------

RunEnd ReplaceNames(SeqData &seq, const std::string &sInput, std::string &sFocus) {
  std::string s = Trim(sInput);
  std::string t;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
    if (s[i] != ' ') t += s[i];
  }
  std::vector<std::string> entries;
  std::size_t a = 0;
  for (;;) {
    const std::size_t b = t.find('\n', a);
    entries.push_back(t.substr(a, b == std::string::npos ? std::string::npos : b - a));
    if (b == std::string::npos) break;
    a = b + 1;
  }
  while (!entries.empty() && entries.back().empty()) entries.pop_back();
  const auto nNew = static_cast<std::int32_t>(entries.size());
  if (nNew != seq.lNumSeq) {
    Info("You have " + std::to_string(nNew) + " new names, but there are " + std::to_string(seq.lNumSeq) +
         " sequences in ORVAK. The two numbers should match.");
    sFocus = "txtInput";
    return RunEnd::Stopped;
  }
  for (std::int32_t k = 0; k < seq.lNumSeq; ++k)
    seq.sSeqName[static_cast<std::size_t>(k)] = entries[static_cast<std::size_t>(k)];
  return RunEnd::Closed;
}

// Ascending by length; equal lengths keep their buffer order.
void SortByLength(SeqData &seq) {
  std::vector<std::size_t> idx(static_cast<std::size_t>(seq.lNumSeq));
  std::iota(idx.begin(), idx.end(), 0);
  std::stable_sort(idx.begin(), idx.end(),
                   [&](std::size_t x, std::size_t y) { return seq.sSeq[x].size() < seq.sSeq[y].size(); });
  std::vector<std::string> s, nm;
  for (std::size_t i : idx) {
    s.push_back(std::move(seq.sSeq[i]));
    nm.push_back(std::move(seq.sSeqName[i]));
  }
  seq.sSeq = std::move(s);
  seq.sSeqName = std::move(nm);
}

// Keeps (or deletes) the sequences whose whole names are listed. A run that
// would leave no sequence is refused and stops.
RunEnd KeepDeleteNames(SeqData &seq, const std::string &sInput, std::string &sFocus) {
  const bool bKeep = Ui::MsgBox("To keep those sequences in the textbox, click 'Yes'\r\nTo remove, click 'No'",
                                Ui::vbYesNo) == Ui::vbYes;
  std::string t;
  for (std::size_t i = 0; i < sInput.size(); ++i) {
    const char c = sInput[i];
    if (c == '\r' && i + 1 < sInput.size() && sInput[i + 1] == '\n') {
      t += ',';
      ++i;
    } else if (c == '\t' || c == ' ' || c == '\n' || c == '\r') {
      // The text box gives lines ended by a bare line feed.
      t += ',';
    } else {
      t += c;
    }
  }
  std::vector<std::string> names;
  std::size_t a = 0;
  for (;;) {
    const std::size_t b = t.find(',', a);
    names.push_back(t.substr(a, b == std::string::npos ? std::string::npos : b - a));
    if (b == std::string::npos) break;
    a = b + 1;
  }
  while (!names.empty() && Trim(names.back()).empty()) names.pop_back();
  std::sort(names.begin(), names.end());
  std::vector<bool> keep(static_cast<std::size_t>(seq.lNumSeq));
  std::int32_t nKept = 0;
  for (std::int32_t i = 0; i < seq.lNumSeq; ++i) {
    const bool bFound = std::binary_search(names.begin(), names.end(), seq.sSeqName[static_cast<std::size_t>(i)]);
    keep[static_cast<std::size_t>(i)] = bKeep ? bFound : !bFound;
    nKept += keep[static_cast<std::size_t>(i)] ? 1 : 0;
  }
  if (nKept == 0) {
    Info(names.empty() ? "Please enter the names of the sequences to keep or delete."
                       : "No sequence would be left. Nothing has been changed.");
    sFocus = "txtInput";
    return RunEnd::Stopped;
  }
  KeepSubset(seq, keep);
  seq.lSeqLen = LongestLength(seq);
  return RunEnd::Closed;
}

// ---- Filters of whole sequences ---------------------------------------------

RunEnd KeepLonger(SeqData &seq, std::int32_t N) {
  if (seq.bAligned) {
    const std::string sN = std::to_string(N), sL = std::to_string(seq.lSeqLen);
    if (N < seq.lSeqLen)
      Info("You have aligned sequences and they are all longer than " + sN +
           ". This function is mainly for sequences of different lengths.");
    else if (N == seq.lSeqLen)
      Info("You have aligned sequences and they all have sequence length of " + sN +
           ". This function is mainly for sequences of different lengths.");
    else
      Info("You have aligned sequences of length " + sL + " and none is as long as what you have specified: " + sN +
           ". This function is mainly for sequences of different lengths.");
    return RunEnd::Stopped;
  }
  std::vector<bool> keep(static_cast<std::size_t>(seq.lNumSeq));
  bool bAny = false;
  for (std::int32_t i = 0; i < seq.lNumSeq; ++i) {
    keep[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(seq.sSeq[static_cast<std::size_t>(i)].size()) > N;
    bAny = bAny || keep[static_cast<std::size_t>(i)];
  }
  if (!bAny) {
    Info("No sequence is longer than " + std::to_string(N) + ". Nothing has been changed.");
    return RunEnd::Stopped;
  }
  KeepSubset(seq, keep);
  return RunEnd::Closed;
}

// Returns Stopped for the two refusals of an aligned buffer; bFrame asks for
// the reading frame to be inferred again.
RunEnd KeepRightmost(SeqData &seq, std::int32_t N, bool &bFrame) {
  if (N < 1) {
    Info("Please enter a positive number of sites.");
    return RunEnd::Stopped;
  }
  auto cut = [N](std::string &s) {
    if (static_cast<std::int32_t>(s.size()) > N) s.erase(0, s.size() - static_cast<std::size_t>(N));
  };
  if (seq.bAligned) {
    if (seq.lSeqLen < N) {
      Info("You have aligned sequences of length " + std::to_string(seq.lSeqLen) + ", but you chose to keep the " +
           std::to_string(N) + " rightmost sites!");
      return RunEnd::Stopped;
    }
    if (seq.lSeqLen == N) {
      Info("You have aligned sequences that are exactly " + std::to_string(seq.lSeqLen) +
           " sites long. Nothing needs to be done.");
      return RunEnd::Stopped;
    }
    for (auto &s : seq.sSeq) cut(s);
  } else {
    seq.bAligned = true;
    std::size_t shortest = std::string::npos;
    for (const auto &s : seq.sSeq) shortest = std::min(shortest, s.size());
    if (static_cast<std::int32_t>(shortest) >= N) {
      for (auto &s : seq.sSeq) cut(s);
    } else if (Ui::MsgBox("You have chosen to keep the rightmost " + std::to_string(N) +
                              " sites in each sequence. The shortest sequence in ORVAK is only " +
                              std::to_string(shortest) + " nt. Do you want to keep such sequences?",
                          Ui::vbYesNo) == Ui::vbYes) {
      for (auto &s : seq.sSeq) cut(s);
      seq.bAligned = false;
    } else {
      std::vector<bool> keep(static_cast<std::size_t>(seq.lNumSeq));
      for (std::int32_t i = 0; i < seq.lNumSeq; ++i)
        keep[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(seq.sSeq[static_cast<std::size_t>(i)].size()) >= N;
      if (std::find(keep.begin(), keep.end(), true) == keep.end()) {
        Info("No sequence has " + std::to_string(N) + " sites. Nothing has been changed.");
        return RunEnd::Stopped;
      }
      KeepSubset(seq, keep);
      for (auto &s : seq.sSeq) cut(s);
    }
  }
  // The recorded length is the longest real one, also when every sequence
  // was shorter than N.
  seq.lSeqLen = LongestLength(seq);
  bFrame = IsCoding(seq) && seq.bAligned;
  return RunEnd::Closed;
}

void InferFrameAgain(SeqData &seq) {
  std::int32_t lNumStop = 0;
  CodSeqUtil::StopMatrix stops;
  if (seq.lNumSeq == 1) {
    CodSeqUtil::GetStopCodons(lNumStop, stops);
    seq.iReadingFrame = CodSeqUtil::GetFrameFewestStops(seq.sSeq[0], seq.lSeqLen, false, lNumStop, stops);
    return;
  }
  const std::int32_t m = std::min<std::int32_t>(seq.lNumSeq, 10);
  std::vector<std::string> first(seq.sSeq.begin(), seq.sSeq.begin() + m);
  std::vector<std::int32_t> stopList;
  std::int32_t nStopList = 0;
  seq.iReadingFrame = CodSeqUtil::InferReadingFrame(first, m, seq.lSeqLen, stopList, nStopList);
  if (nStopList > 0) {
    seq.sSeqType = "NonProtein";
    seq.iReadingFrame = 0;
  }
}

bool IsMissingGene(const std::string &s, char cUnres) {
  return std::all_of(s.begin(), s.end(), [&](char c) { return c == '?' || c == '-' || c == cUnres; });
}

RunEnd RemoveMissingGenes(SeqData &seq) {
  const char cUnres = seq.sSeqType == "AA" ? 'X' : 'N';
  std::vector<bool> keep(static_cast<std::size_t>(seq.lNumSeq));
  std::int32_t nDrop = 0;
  for (std::int32_t i = 0; i < seq.lNumSeq; ++i) {
    const bool bMissing = IsMissingGene(seq.sSeq[static_cast<std::size_t>(i)], cUnres);
    keep[static_cast<std::size_t>(i)] = !bMissing;
    nDrop += bMissing ? 1 : 0;
  }
  if (nDrop == 0) {
    Info("There are no missing genes in the sequences. Nothing has been changed.");
    return RunEnd::Stopped;
  }
  if (nDrop == seq.lNumSeq) {
    Info("Every sequence is a missing gene. Nothing has been changed.");
    return RunEnd::Stopped;
  }
  KeepSubset(seq, keep);
  seq.lSeqLen = LongestLength(seq);
  Info(std::to_string(nDrop) + " missing genes have been removed.");
  return RunEnd::Closed;
}

RunEnd RemoveWithQuestion(SeqData &seq) {
  std::vector<bool> keep(static_cast<std::size_t>(seq.lNumSeq));
  for (std::int32_t i = 0; i < seq.lNumSeq; ++i)
    keep[static_cast<std::size_t>(i)] = seq.sSeq[static_cast<std::size_t>(i)].find('?') == std::string::npos;
  if (std::find(keep.begin(), keep.end(), true) == keep.end()) {
    Info("Every sequence contains '?'. Nothing has been changed.");
    return RunEnd::Stopped;
  }
  KeepSubset(seq, keep);
  seq.lSeqLen = LongestLength(seq);
  return RunEnd::Closed;
}

} // namespace SeqManipulate
