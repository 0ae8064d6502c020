#include "composition/mNucDiffDialog.h"

#include "composition/NucCompCommon.h"
#include "platform/Ui.h"
#include "seqdata/ShellPort.h"
#include "util/StrUtil.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace mNucDiff {

void AnaNucDiffDetailedCommand(const SeqData &seq, ShellPort &shell, const std::string &sCurFile,
                               const std::vector<std::string> &sPairLabels, const NucDiffFn &nucDiff) {
  if (!seq.bAligned) {
    Ui::MsgBox(NucComp::kMsgNotAligned, Ui::vbOKOnly);
    return;
  }
  if (NucComp::RefuseAminoAcids(seq.sSeqType)) return;
  const bool bAncestral = NucComp::IsAncestralFile(sCurFile);
  if (bAncestral ? sPairLabels.empty() : seq.lNumSeq < 2) {
    Ui::MsgBox(NucComp::kMsgNeedTwoSeqs, Ui::vbInformation);
    return;
  }
  const bool bLarge = !bAncestral && seq.lNumSeq > kMaxPairModeSeqs;
  std::string sOut;
  if (nucDiff(seq, false, bLarge, sOut)) shell.SetDisplayText(sOut);
}

void AnaTwoSetsCommand(const SeqData &seq, ShellPort &shell, const std::string &sCurFile, const NucDiffFn &nucDiff) {
  if (!seq.bAligned) {
    Ui::MsgBox(NucComp::kMsgNotAligned, Ui::vbOKOnly);
    return;
  }
  if (NucComp::RefuseAminoAcids(seq.sSeqType)) return;
  if (NucComp::IsAncestralFile(sCurFile)) {
    Ui::MsgBox(kMsgAncestralTwoSets, Ui::vbInformation);
    return;
  }
  if (seq.lNumSeq < 2) {
    Ui::MsgBox(kMsgTwoSetsNeedTwo, Ui::vbInformation);
    return;
  }
  std::string sOut;
  if (nucDiff(seq, true, false, sOut)) shell.SetDisplayText(sOut);
}

std::vector<int> FindEntries(const std::vector<std::string> &entries, const std::string &sText, bool bExact) {
  std::vector<int> hit;
  if (sText.empty()) return hit;
  const auto n = static_cast<int>(entries.size());
  if (bExact) {
    auto lower = [](std::string s) {
      for (auto &c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return s;
    };
    const std::string t = lower(sText);
    for (int i = 0; i < n; ++i)
      if (lower(entries[static_cast<size_t>(i)]) == t) {
        hit.push_back(i);
        break;
      }
    return hit;
  }
  if (sText.front() == '^') {
    const std::string t = sText.substr(1);
    size_t from = 0;
    if (!entries.empty()) {
      const size_t p = entries.front().find(". ");
      if (p != std::string::npos) from = p + 2;
    }
    for (int i = 0; i < n; ++i) {
      const std::string &e = entries[static_cast<size_t>(i)];
      if (e.size() >= from && e.compare(from, t.size(), t) == 0 && e.size() - from >= t.size()) hit.push_back(i);
    }
    return hit;
  }
  if (sText.back() == '$') {
    const std::string t = sText.substr(0, sText.size() - 1);
    for (int i = 0; i < n; ++i) {
      const std::string &e = entries[static_cast<size_t>(i)];
      if (e.size() >= t.size() && e.compare(e.size() - t.size(), t.size(), t) == 0) hit.push_back(i);
    }
    return hit;
  }
  for (int i = 0; i < n; ++i)
    if (entries[static_cast<size_t>(i)].find(sText) != std::string::npos) hit.push_back(i);
  return hit;
}

namespace {

std::vector<int32_t> Indices(const std::vector<std::string> &entries) {
  std::vector<int32_t> v;
  v.reserve(entries.size());
  for (const auto &e : entries) v.push_back(std::atoi(StrUtil::GetTextBefore(e, ".").c_str()) - 1);
  return v;
}

} // namespace

GoResult RunGo(const GoInput &in, const SeqData &seq, const std::string &sCurFile, Progress &progress) {
  GoResult r;
  if (in.mode != Mode::Large) {
    if (in.right.empty()) {
      r.sMessage = kMsgChooseRight;
      return r;
    }
    if (in.right.size() > static_cast<size_t>(kMaxListEntries)) {
      r.sMessage = kMsgTooMany;
      return r;
    }
  }
  switch (in.mode) {
  case Mode::TwoSet: {
    if (in.left.empty()) {
      r.sMessage = kMsgChooseLeft;
      return r;
    }
    const auto right = Indices(in.right), left = Indices(in.left);
    const bool bRightFirst = right.size() <= left.size();
    r.report.sReport = ReportTwoSetDistances(seq.sSeq, seq.sSeqName, seq.lNumSeq, seq.lSeqLen, seq.bIsDNA,
                                             bRightFirst ? right : left, bRightFirst ? left : right,
                                             in.bTN93 ? kTwoSetTN93 : kTwoSetF84, sCurFile, progress);
    break;
  }
  case Mode::Large:
    r.report = ReportPooledSubstitutions(seq.sSeq, seq.lNumSeq, seq.lSeqLen, seq.bIsDNA,
                                         in.bTN93 ? kModelTN93 : kModelF84, sCurFile, progress);
    break;
  case Mode::Pair:
    r.report = ReportPairsDetailed(seq.sSeq, seq.sSeqName, seq.lNumSeq, seq.lSeqLen, seq.bIsDNA,
                                   in.bTN93 ? kModelTN93 : kModelF84, in.right, in.bPooledOnly, sCurFile, progress);
    break;
  }
  r.bDone = true;
  return r;
}

} // namespace mNucDiff
