#include "protein/AASiteFreq.h"

#include "protein/AAReportUtil.h"
#include "platform/Progress.h"
#include "seqdata/AASeqUtil.h"
#include "seqdata/ShellPort.h"
#include "util/FormatMatrix.h"
#include "util/StrUtil.h"

#include <algorithm>

using AAReportUtil::kCrLf;

namespace AASeqUtil {

namespace {

const AAReportUtil::AALookup &Lookup() {
  static const AAReportUtil::AALookup t = AAReportUtil::MakeAALookup(20, 21);
  return t;
}

bool TakesPart(const std::string &s, std::int32_t lMinLen, std::int32_t lMaxLen) {
  const auto L = static_cast<std::int64_t>(s.size());
  return lMinLen <= L && L <= lMaxLen;
}

// Counts the characters at positions [from, to) of s into row.
void AddRange(const std::string &s, std::size_t from, std::size_t to, CountRow22 &row) {
  const auto &idx = Lookup();
  to = std::min(to, s.size());
  for (std::size_t j = from; j < to; ++j) ++row[idx[static_cast<unsigned char>(s[j])]];
}

std::size_t Cnt(std::int32_t n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }

std::vector<std::string> Labels21() { return {kAA3Names.begin(), kAA3Names.end()}; }

std::string RectTable(const std::vector<CountRow22> &rows, int iNumDec) {
  std::vector<std::string> sRow;
  FormatMatrix::Matrix m;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    sRow.push_back(std::to_string(r + 1));
    m.emplace_back(rows[r].begin(), rows[r].begin() + 21);
  }
  return FormatMatrix::FormatRectCountTable(sRow, Labels21(), static_cast<std::int32_t>(rows.size()), 21, m,
                                            iNumDec);
}

std::string PooledList(const CountRow22 &row) {
  std::string s = "AA       Frequency";
  s += kCrLf;
  for (std::size_t k = 0; k < 21; ++k) {
    s += kAA3Names[k];
    s += StrUtil::FormatNumWidth(static_cast<double>(row[k]), 15, 0);
    s += kCrLf;
  }
  return s;
}

} // namespace

void CountAAFromEnds(const SeqData &tSeq, std::int32_t lNumSite5, std::int32_t lNumSite3, std::int32_t lMinLen,
                     std::int32_t lMaxLen, std::vector<CountRow22> &lCount5, std::vector<CountRow22> &lCount3,
                     bool bPooled, Progress &objProgress) {
  const bool bOneRow = bPooled || lNumSite3 == 0;
  lCount5.assign(bOneRow ? 1 : Cnt(lNumSite5), CountRow22{});
  lCount3.assign(bOneRow ? 1 : Cnt(lNumSite3), CountRow22{});
  objProgress.SetMin(0);
  objProgress.SetMax(tSeq.lNumSeq);
  const std::size_t n = std::min(Cnt(tSeq.lNumSeq), tSeq.sSeq.size());
  const std::size_t n5 = Cnt(lNumSite5), n3 = Cnt(lNumSite3);
  for (std::size_t i = 0; i < n; ++i) {
    const std::string &s = tSeq.sSeq[i];
    if (TakesPart(s, lMinLen, lMaxLen)) {
      const std::size_t L = s.size();
      for (std::size_t j = 0; j < n5 && j < L; ++j) AddRange(s, j, j + 1, lCount5[bOneRow ? 0 : j]);
      if (n3 > 0) {
        for (std::size_t j = 0; j < n3; ++j)
          if (L >= n3 - j) AddRange(s, L - n3 + j, L - n3 + j + 1, lCount3[bOneRow ? 0 : j]);
      } else {
        AddRange(s, n5, L, lCount3[0]);
      }
    }
    objProgress.SetValue(static_cast<std::int64_t>(i));
  }
  objProgress.SetValue(0);
}

void CountAABySegment(const SeqData &tSeq, std::int32_t lNumSeg, std::int32_t lMinLen, std::int32_t lMaxLen,
                      bool bFrom5, Progress &objProgress, std::vector<CountRow22> &lSegCount) {
  lSegCount.assign(Cnt(lNumSeg), CountRow22{});
  objProgress.SetMin(0);
  objProgress.SetMax(tSeq.lNumSeq);
  const std::size_t n = std::min(Cnt(tSeq.lNumSeq), tSeq.sSeq.size());
  const std::size_t nSeg = lSegCount.size();
  for (std::size_t i = 0; i < n && nSeg > 0; ++i) {
    const std::string &s = tSeq.sSeq[i];
    if (TakesPart(s, lMinLen, lMaxLen)) {
      const std::size_t L = s.size(), w = L / nSeg, r = L - w * nSeg;
      for (std::size_t j = 0; j < nSeg; ++j) {
        std::size_t from = (bFrom5 ? 0 : r) + w * j, to = from + w;
        if (bFrom5 && j + 1 == nSeg) to = L;
        if (!bFrom5 && j == 0) from = 0;
        AddRange(s, from, to, lSegCount[j]);
      }
    }
    objProgress.SetValue(static_cast<std::int64_t>(i));
  }
  objProgress.SetValue(0);
}

std::string CheckSiteSpecFreqParam(const SiteSpecFreqParam &p) {
  if (p.lMinLen < 0 || p.lMaxLen < 0 || (p.bAbs && (p.lNumSite5 < 0 || p.lNumSite3 < 0)))
    return "Please enter numbers of 0 or more.";
  if (p.bAbs) {
    const std::int64_t sum = static_cast<std::int64_t>(p.lNumSite5) + p.lNumSite3;
    if (p.lMinLen < sum)
      return "The 5'-end sites and 3'-end sites add up to " + std::to_string(sum) +
             ", which is incompatible with the specified minimum sequence length of " + std::to_string(p.lMinLen) +
             ". Please either specify either a longer minimum sequence length or fewer 5'-end and 3'-end sites.";
    if (!p.bPooled && p.lNumSite3 > 0 && p.lNumSite5 < 1)
      return "Please enter at least one 5'-end site for frequencies listed position by position.";
    return "";
  }
  if (p.lNumSeg < 1) return "Please enter at least one segment.";
  if (p.lMinLen < p.lNumSeg)
    return "The specified minimum sequence length is only " + std::to_string(p.lMinLen) +
           ", whereas the number of segments is " + std::to_string(p.lNumSeg) +
           ". The former value should be at least as large as the latter value.";
  return "";
}

std::string SiteSpecAAFreqReport(const SeqData &tSeq, const SiteSpecFreqParam &p, Progress &objProgress) {
  std::string s;
  if (!p.bAbs) {
    std::vector<CountRow22> seg;
    CountAABySegment(tSeq, p.lNumSeg, p.lMinLen, p.lMaxLen, p.bFrom5, objProgress, seg);
    s = "Amino acid frequencies over " + std::to_string(p.lNumSeg) + " segments from the 5'-terminal.";
    s += kCrLf;
    return s + RectTable(seg, 3);
  }
  std::vector<CountRow22> c5, c3;
  CountAAFromEnds(tSeq, p.lNumSite5, p.lNumSite3, p.lMinLen, p.lMaxLen, c5, c3, p.bPooled, objProgress);
  const std::string sHead5 = std::string("Amino acid frequencies counted from the 5'-terminal.") + kCrLf;
  const std::string sHead3 = std::string("Amino acid frequencies counted from the 3'-terminal.") + kCrLf;
  if (!p.bPooled && p.lNumSite3 > 0)
    return sHead5 + RectTable(c5, 0) + kCrLf + kCrLf + sHead3 + kCrLf + RectTable(c3, 0);
  return sHead5 + PooledList(c5[0]) + kCrLf + kCrLf + sHead3 + PooledList(c3[0]) + kCrLf + kCrLf;
}

void AnaSiteSpecAAFreq(const SeqData &tSeq, ShellPort &shell, const GetSiteSpecFreqParamFn &getParam) {
  if (AAReportUtil::RefuseNonAA(tSeq)) return;
  SiteSpecFreqParam p;
  if (!getParam(p)) return;
  shell.SetDisplayText(SiteSpecAAFreqReport(tSeq, p, shell.ProgressBar()));
}

} // namespace AASeqUtil
