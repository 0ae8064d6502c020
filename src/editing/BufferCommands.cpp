#include "editing/BufferCommands.h"

#include "editing/PairDiff.h"
#include "platform/Progress.h"
#include "platform/Ui.h"
#include "seqdata/SeqUtil.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <unordered_map>

namespace BufferCommands {

bool ComplementChosen(SeqData &seq, const std::vector<std::int32_t> &idx) {
  if (seq.sSeqType == "AA") {
    Ui::MsgBox("Amino-acid sequences have no complementary strand.", Ui::vbInformation);
    return false;
  }
  if (idx.empty()) {
    Ui::MsgBox("Please select sequences in the left (by highlighting) and click them to the right. Then click the "
               "Go button.",
               Ui::vbInformation, "Help");
    return false;
  }
  std::vector<std::string> out = seq.sSeq;
  for (std::int32_t i : idx) {
    if (i < 0 || i >= seq.lNumSeq) return false;
    out[static_cast<std::size_t>(i)] = SeqUtil::GetRevComp(out[static_cast<std::size_t>(i)]);
  }
  seq.sSeq = std::move(out);
  return true;
}

void DeleteDuplicates(SeqData &seq, std::string &sNote) {
  const std::int32_t n0 = seq.lNumSeq;
  std::unordered_map<std::string_view, std::size_t> first; // text -> index of its group
  std::vector<std::vector<std::int32_t>> groups;
  for (std::int32_t i = 0; i < n0; ++i) {
    auto [it, bNew] = first.try_emplace(seq.sSeq[static_cast<std::size_t>(i)], groups.size());
    if (bNew) groups.emplace_back();
    groups[it->second].push_back(i);
  }
  SeqData out = seq;
  out.sSeq.clear();
  out.sSeqName.clear();
  std::string sMerged;
  bool bLong = false;
  for (const auto &g : groups) {
    std::string sName;
    for (std::size_t k = 0; k < g.size(); ++k)
      sName += (k ? "_" : "") + seq.sSeqName[static_cast<std::size_t>(g[k])];
    out.sSeq.push_back(seq.sSeq[static_cast<std::size_t>(g[0])]);
    out.sSeqName.push_back(sName);
    if (g.size() > 1) {
      sMerged += sName + ":";
      for (std::int32_t i : g) sMerged += " " + seq.sSeqName[static_cast<std::size_t>(i)];
      sMerged += "\r\n";
      bLong = bLong || sName.size() > 19;
    }
  }
  out.lNumSeq = static_cast<std::int32_t>(out.sSeq.size());
  seq = std::move(out);
  sNote = "\r\n\r\nThere are originally " + std::to_string(n0) + " sequences.\r\n\r\nORVAK has kept " +
          std::to_string(seq.lNumSeq) + " unique sequences.";
  if (!sMerged.empty()) sNote += "\r\n\r\nIdentical sequences merged (new name: old names):\r\n" + sMerged;
  if (bLong)
    Ui::MsgBox("Some merged names are longer than 19 characters; some output formats cut long names.",
               Ui::vbInformation);
}

bool NameMatches(const std::string &sName, const std::string &sPattern) {
  if (!sPattern.empty() && sPattern.front() == '^') return sName.starts_with(sPattern.substr(1));
  if (!sPattern.empty() && sPattern.back() == '$') return sName.ends_with(sPattern.substr(0, sPattern.size() - 1));
  return sName.find(sPattern) != std::string::npos;
}

std::int32_t DeleteByPattern(SeqData &seq, const std::string &sPattern) {
  std::vector<std::size_t> keep;
  for (std::int32_t i = 0; i < seq.lNumSeq; ++i)
    if (!NameMatches(seq.sSeqName[static_cast<std::size_t>(i)], sPattern)) keep.push_back(static_cast<std::size_t>(i));
  if (keep.empty()) {
    Ui::MsgBox("Every sequence name matches '" + sPattern + "'. Nothing has been deleted.", Ui::vbInformation);
    return seq.lNumSeq;
  }
  SeqData out = seq;
  out.sSeq.clear();
  out.sSeqName.clear();
  std::size_t longest = 0;
  for (std::size_t i : keep) {
    out.sSeq.push_back(seq.sSeq[i]);
    out.sSeqName.push_back(seq.sSeqName[i]);
    longest = std::max(longest, seq.sSeq[i].size());
  }
  out.lNumSeq = static_cast<std::int32_t>(keep.size());
  if (!out.bAligned) out.lSeqLen = static_cast<std::int32_t>(longest);
  const std::int32_t n0 = seq.lNumSeq;
  seq = std::move(out);
  Ui::MsgBox("Kept " + std::to_string(seq.lNumSeq) + " sequences out of " + std::to_string(n0), Ui::vbInformation,
             "Done");
  return seq.lNumSeq;
}

std::string TrimNearIdentical(SeqData &seq, double dThreshold, const std::string &sFile, Progress &progress) {
  const double d = (100.0 - dThreshold) / 100.0;
  const std::int32_t n = seq.lNumSeq, L = seq.lSeqLen;
  std::size_t L1 = 0, L2 = 0;
  std::vector<std::int32_t> nonGap(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) {
    const auto &s = seq.sSeq[static_cast<std::size_t>(i)];
    const std::size_t len = seq.sSeqName[static_cast<std::size_t>(i)].size();
    if (len > L1) {
      L2 = L1;
      L1 = len;
    }
    nonGap[static_cast<std::size_t>(i)] =
        L - static_cast<std::int32_t>(std::count(s.begin(), s.begin() + std::min<std::size_t>(s.size(), static_cast<std::size_t>(L)), '-'));
  }
  if (L2 == 0) L2 = L1;
  // Amino acids are told apart as amino acids: counted as nucleotides, two
  // equal residues other than A, C, G and U would count as different.
  const bool bAA = seq.sSeqType == "AA";
  const PairDiff::Counter counter(seq.sSeq, n, L, bAA);
  // Only resolved residues show that two sequences are alike: a sequence
  // without one (gaps, N, '?' and other codes alone) is compared with
  // nothing and stays, and so is a pair that shares no site where both
  // hold one.
  std::vector<char> bResolved(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i)
    bResolved[static_cast<std::size_t>(i)] = PairDiff::ResolvedSites(seq.sSeq[static_cast<std::size_t>(i)], L, bAA) > 0;
  const int w = static_cast<int>(L1 + L2 + 5);
  std::string sHead = "The first of the following sequence pairs is removed:" + sFile + "\r\n" +
                      "N.Diff - the number of " + (counter.AminoAcids() ? "amino acid" : "nucleotide") +
                      " differences between the two sequences.\r\n" +
                      "Raw D - N.Diff divided by Sequence Length.\r\n\r\n" + StrUtil::PadStr("Pair", w, true) +
                      StrUtil::PadStr("N.Diff", 6, false) + StrUtil::PadStr("Raw D", 13, false) + "\r\n";
  std::string sLines, sApart;
  std::int64_t nApart = 0;
  constexpr std::int64_t kApartListed = 20;
  progress.SetRange(0, static_cast<std::int64_t>(n) * (n - 1) / 2);
  std::int64_t lDone = 0;
  const auto name = [&](std::int32_t k) -> const std::string & { return seq.sSeqName[static_cast<std::size_t>(k)]; };
  auto line = [&](std::int32_t a, std::int32_t b, std::int32_t nd, double raw) {
    sLines += StrUtil::PadStr(name(a) + " vs " + name(b), w, true) + StrUtil::FormatIntWidth(nd, 6) +
              StrUtil::FormatNumWidth(raw, 13, 4) + "\r\n";
  };
  // removed[k]: sequence k has been removed (it is compared no more).
  std::vector<char> removed(static_cast<std::size_t>(n), 0);
  for (std::int32_t i = 0; i + 1 < n; ++i) {
    if (removed[static_cast<std::size_t>(i)] || !bResolved[static_cast<std::size_t>(i)]) continue;
    for (std::int32_t j = i + 1; j < n; ++j) {
      progress.SetValue(++lDone);
      if (removed[static_cast<std::size_t>(j)] || !bResolved[static_cast<std::size_t>(j)]) continue;
      const std::string &a = seq.sSeq[static_cast<std::size_t>(i)], &b = seq.sSeq[static_cast<std::size_t>(j)];
      // Two sequences with nothing to compare are not evidence of identity.
      if (!PairDiff::ShareResolvedSite(a, b, L, bAA)) {
        if (nApart < kApartListed) sApart += "  " + name(i) + " vs " + name(j) + "\r\n";
        ++nApart;
        continue;
      }
      std::int32_t sites = L;
      const std::int32_t nd = counter.Count(a, b, sites);
      if (sites == 0) continue;
      const double raw = static_cast<double>(nd) / sites;
      if (raw >= d) continue;
      if (nonGap[static_cast<std::size_t>(i)] > nonGap[static_cast<std::size_t>(j)]) {
        line(j, i, nd, raw);
        removed[static_cast<std::size_t>(j)] = 1;
      } else {
        line(i, j, nd, raw);
        removed[static_cast<std::size_t>(i)] = 1;
        break;
      }
    }
  }
  progress.SetValue(0);
  // What was left without a comparison, and why.
  const char *sResidue = bAA ? "amino acid (one of the twenty)" : "resolved nucleotide (A, C, G, T or U)";
  std::string sLeft;
  std::int32_t nLone = 0;
  for (std::int32_t k = 0; k < n; ++k)
    if (!bResolved[static_cast<std::size_t>(k)]) {
      sLeft += "  " + name(k) + "\r\n";
      ++nLone;
    }
  std::string sNote;
  if (nLone > 0)
    sNote += "\r\n" + std::string(nLone == 1 ? "This sequence holds" : "These sequences hold") + " no " + sResidue +
             ", only gaps and unresolved characters, so " + (nLone == 1 ? "it was" : "they were") +
             " compared with no other sequence and " + (nLone == 1 ? "was" : "were") + " left in the data:\r\n" + sLeft;
  if (nApart > 0) {
    sNote += "\r\n" + std::to_string(nApart) + (nApart == 1 ? " pair of sequences shares" : " pairs of sequences share") +
             " no site at which both hold a " + sResidue + ", so " + (nApart == 1 ? "it was" : "they were") +
             " not compared and neither sequence was removed for " + (nApart == 1 ? "it" : "them") + ":\r\n" + sApart;
    if (nApart > kApartListed) sNote += "  ... and " + std::to_string(nApart - kApartListed) + " more pairs\r\n";
  }
  const auto nRemoved = static_cast<std::int32_t>(std::count(removed.begin(), removed.end(), 1));
  if (nRemoved == 0)
    return "No sequence has been removed because no sequence-pair is more similar than the user-specified threshold "
           "of " + StrUtil::FormatGeneral((1 - d) * 100) + "%.\r\n" + sNote;
  SeqData out = seq;
  out.sSeq.clear();
  out.sSeqName.clear();
  for (std::int32_t k = 0; k < n; ++k)
    if (!removed[static_cast<std::size_t>(k)]) {
      out.sSeq.push_back(seq.sSeq[static_cast<std::size_t>(k)]);
      out.sSeqName.push_back(seq.sSeqName[static_cast<std::size_t>(k)]);
    }
  out.lNumSeq = n - nRemoved;
  seq = std::move(out);
  const std::string sSummary =
      nRemoved == 1 ? "Only one sequence is moved." : std::to_string(nRemoved) + " sequences were removed. ";
  return sSummary + "\r\n" + sHead + sLines + sNote;
}

} // namespace BufferCommands
