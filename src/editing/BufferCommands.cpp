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
  const PairDiff::Counter counter(seq.sSeq, n, L, seq.sSeqType == "AA");
  const int w = static_cast<int>(L1 + L2 + 5);
  std::string sHead = "The first of the following sequence pairs is removed:" + sFile + "\r\n" +
                      "N.Diff - the number of " + (counter.AminoAcids() ? "amino acid" : "nucleotide") +
                      " differences between the two sequences.\r\n" +
                      "Raw D - N.Diff divided by Sequence Length.\r\n\r\n" + StrUtil::PadStr("Pair", w, true) +
                      StrUtil::PadStr("N.Diff", 6, false) + StrUtil::PadStr("Raw D", 13, false) + "\r\n";
  std::string sLines;
  progress.SetRange(0, static_cast<std::int64_t>(n) * (n - 1) / 2);
  std::int64_t lDone = 0;
  auto line = [&](std::int32_t a, std::int32_t b, std::int32_t nd, double raw) {
    sLines += StrUtil::PadStr(seq.sSeqName[static_cast<std::size_t>(a)] + " vs " + seq.sSeqName[static_cast<std::size_t>(b)], w, true) +
              StrUtil::FormatIntWidth(nd, 6) + StrUtil::FormatNumWidth(raw, 13, 4) + "\r\n";
  };
  for (std::int32_t i = 0; i + 1 < n; ++i) {
    if (nonGap[static_cast<std::size_t>(i)] <= 0) continue;
    for (std::int32_t j = i + 1; j < n; ++j) {
      progress.SetValue(++lDone);
      if (nonGap[static_cast<std::size_t>(j)] == 0) continue;
      std::int32_t sites = L;
      const std::int32_t nd =
          counter.Count(seq.sSeq[static_cast<std::size_t>(i)], seq.sSeq[static_cast<std::size_t>(j)], sites);
      // Two sequences with nothing to compare are not evidence of identity.
      if (sites == 0) continue;
      const double raw = static_cast<double>(nd) / sites;
      if (raw >= d) continue;
      if (nonGap[static_cast<std::size_t>(i)] > nonGap[static_cast<std::size_t>(j)]) {
        line(j, i, nd, raw);
        nonGap[static_cast<std::size_t>(j)] = 0;
      } else {
        line(i, j, nd, raw);
        nonGap[static_cast<std::size_t>(i)] = 0;
        break;
      }
    }
  }
  progress.SetValue(0);
  const auto kept = static_cast<std::int32_t>(std::count_if(nonGap.begin(), nonGap.end(), [](std::int32_t v) { return v > 0; }));
  const std::int32_t removed = n - kept;
  if (removed == 0 || kept == 0)
    return "No sequence has been removed because no sequence-pair is more similar than the user-specified threshold "
           "of " + StrUtil::FormatGeneral((1 - d) * 100) + "%.\r\n";
  SeqData out = seq;
  out.sSeq.clear();
  out.sSeqName.clear();
  for (std::int32_t k = 0; k < n; ++k)
    if (nonGap[static_cast<std::size_t>(k)] > 0) {
      out.sSeq.push_back(seq.sSeq[static_cast<std::size_t>(k)]);
      out.sSeqName.push_back(seq.sSeqName[static_cast<std::size_t>(k)]);
    }
  out.lNumSeq = kept;
  seq = std::move(out);
  const std::string sSummary =
      removed == 1 ? "Only one sequence is moved." : std::to_string(removed) + " sequences were removed. ";
  return sSummary + "\r\n" + sHead + sLines;
}

} // namespace BufferCommands
