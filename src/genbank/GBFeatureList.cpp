#include "genbank/GBFeatureList.h"

#include "genbank/GBLabel.h"
#include "genbank/GBLocation.h"
#include "genbank/GBRecord.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace mGB {

std::string KeyWord(const std::string &sKey) {
  std::string key = sKey;
  key.erase(0, key.find_first_not_of(' '));
  key.erase(key.find_last_not_of(' ') + 1);
  return key;
}

std::string FeatureInReport(const GBLocus &rec, const std::string &sKey, const FeatureLoc &f) {
  std::string sName;
  GetAnyLabel(rec.sFeatures, f.lQual, sName);
  return KeyWord(sKey) + (sName.empty() ? "" : " " + sName) + " (" + f.sLocation + ")";
}

namespace {

// Walks every feature of the key; fn gets the parsed location (its own to
// keep), its text and the position of its first qualifier line.
void EachFeature(const FeatureSource &src,
                 const std::function<void(FeatureLoc &, const std::string &, std::int64_t)> &fn) {
  const std::string &ft = src.rec.sFeatures;
  for (std::int64_t p = src.rec.lFirstKey; p >= 0 && p < static_cast<std::int64_t>(ft.size());) {
    std::int64_t lResume = p + 1;
    const std::string sText = LocationText(ft, p, lResume);
    FeatureLoc loc;
    std::string sWhy;
    const std::int64_t lCircular = src.rec.bCircular ? RecordLength(src.rec) : 0;
    if (ParseLocationText(sText, loc, sWhy, lCircular)) {
      loc.lQual = lResume;
      loc.sLocation = sText;
      fn(loc, sText, lResume);
    } else if (src.report) {
      // The note names the feature as the other notes do, so that the
      // user can find which one was left out.
      std::string key = KeyWord(src.sKey), sName;
      GetAnyLabel(ft, lResume, sName);
      if (!sName.empty()) key += " " + sName;
      src.report->Add("LOCUS " + src.rec.sName + ": " + key + " left out: " + sWhy + ".");
    }
    p = FindKey(ft, src.sKey, std::max(lResume, p + 1));
  }
}

// The fallback name: record name and running number.
void NameOrNumber(std::string &sLabel, const std::string &sRec, int &iRun) {
  if (sLabel.empty()) sLabel = sRec + std::to_string(++iRun);
}

// The name by the label code (7: the bare record name).
void NameByCode(const FeatureSource &src, std::int64_t lQual, std::uint8_t iLabelCode, std::string &sLabel,
                int &iRun) {
  if (iLabelCode == kLabelNone) {
    sLabel = src.rec.sName;
    return;
  }
  if (iLabelCode == kLabelAny)
    GetAnyLabel(src.rec.sFeatures, lQual, sLabel);
  else
    GetLabel(src.rec.sFeatures, lQual, iLabelCode, sLabel);
  NameOrNumber(sLabel, src.rec.sName, iRun);
}

} // namespace

std::vector<FeatureLoc> ParseFeatureLocs(const FeatureSource &src, std::uint8_t iLabelCode) {
  std::vector<FeatureLoc> out;
  int iRun = 0;
  EachFeature(src, [&](FeatureLoc &loc, const std::string &, std::int64_t lQual) {
    NameByCode(src, lQual, iLabelCode, loc.sLabel, iRun);
    out.push_back(std::move(loc));
  });
  return out;
}

std::vector<TaggedLoc> ParseTaggedLocs(const FeatureSource &src, std::uint8_t iLabelCode) {
  std::vector<TaggedLoc> out;
  int iRun = 0;
  EachFeature(src, [&](FeatureLoc &loc, const std::string &, std::int64_t lQual) {
    TaggedLoc t{std::move(loc), OwnQualifier(src.rec.sFeatures, lQual, "/gene="),
                OwnQualifier(src.rec.sFeatures, lQual, "/locus_tag=")};
    NameByCode(src, lQual, iLabelCode, t.loc.sLabel, iRun);
    out.push_back(std::move(t));
  });
  return out;
}

std::vector<FeatureSpan> ParseFeatureSpans(const FeatureSource &src) {
  std::vector<FeatureSpan> out;
  int iRun = 0;
  EachFeature(src, [&](const FeatureLoc &loc, const std::string &sText, std::int64_t) {
    // Only a range or the complement of one range.
    if (sText.find("join(") != std::string::npos || sText.find("order(") != std::string::npos) return;
    if (loc.iNumPart != 1) {
      // One range across the origin of a circular record is two pieces.
      if (src.report)
        src.report->Add("LOCUS " + src.rec.sName + ": " + sText + " runs across the origin and is no single range; left out.");
      return;
    }
    FeatureSpan s;
    s.bComplement = loc.bComplement;
    s.lFrom = loc.lFrom[0];
    s.lTo = loc.lTo[0];
    s.bPartial = loc.bPartial;
    NameOrNumber(s.sLabel, src.rec.sName, iRun);
    out.push_back(std::move(s));
  });
  return out;
}

namespace {

std::vector<FeatureSpan> EndParts(const FeatureSource &src, bool bFirst) {
  std::vector<FeatureSpan> out;
  int iRun = 0;
  EachFeature(src, [&](const FeatureLoc &loc, const std::string &sText, std::int64_t lQual) {
    if (sText.find("join(") == std::string::npos && sText.find("order(") == std::string::npos) return;
    // First in transcript order: part 0 on the plus strand, the last part
    // (in location order) on the minus strand.
    const bool bTakeZero = bFirst != loc.bComplement;
    const int k = bTakeZero ? 0 : loc.iNumPart - 1;
    FeatureSpan s;
    s.bComplement = loc.bPartMinus[static_cast<std::size_t>(k)];
    s.lFrom = loc.lFrom[static_cast<std::size_t>(k)];
    s.lTo = loc.lTo[static_cast<std::size_t>(k)];
    // The part's own marks: "<" belongs to part 0, ">" to the last part.
    s.bPartial = loc.bPartMark[static_cast<std::size_t>(k)];
    GetAnyLabel(src.rec.sFeatures, lQual, s.sLabel);
    NameOrNumber(s.sLabel, src.rec.sName, iRun);
    out.push_back(std::move(s));
  });
  return out;
}

std::vector<FeatureEnd> Ends(const FeatureSource &src, bool b5) {
  std::vector<FeatureEnd> out;
  int iRun = 0;
  EachFeature(src, [&](const FeatureLoc &loc, const std::string &, std::int64_t lQual) {
    const std::size_t n = static_cast<std::size_t>(loc.iNumPart);
    FeatureEnd e;
    e.sInReport = FeatureInReport(src.rec, src.sKey, loc);
    bool bPartial = false;
    if (loc.bMixedStrand) {
      // Parts in transcript order, each on its own strand: the 5' end is
      // that of the first part, the 3' end that of the last.
      const std::size_t k = b5 ? 0 : n - 1;
      bPartial = loc.bPartMark[k];
      e.bComplement = loc.bPartMinus[k];
      e.lPos = b5 != e.bComplement ? loc.lFrom[k] : loc.lTo[k];
    } else {
      e.bComplement = loc.bComplement;
      const bool bLow = b5 != loc.bComplement; // the end wanted is the lowest coordinate
      bPartial = bLow ? loc.bLowMark : loc.bHighMark;
      e.lPos = bLow ? loc.lFrom[0] : loc.lTo[n - 1];
    }
    if (bPartial) {
      // Where a partial end lies is not known, nor therefore what flanks
      // it: the feature gives no piece, and the report says which and why.
      if (src.report)
        src.report->Add("LOCUS " + src.rec.sName + ": " + e.sInReport + " is partial at its " + (b5 ? "5'" : "3'") +
                        " end, so where its " + (b5 ? "upstream" : "downstream") +
                        " sequence begins is not known; left out.");
      return;
    }
    if (e.lPos == 0) return;
    GetAnyLabel(src.rec.sFeatures, lQual, e.sLabel);
    NameOrNumber(e.sLabel, src.rec.sName, iRun);
    out.push_back(std::move(e));
  });
  return out;
}

} // namespace

std::vector<FeatureSpan> ParseFirstParts(const FeatureSource &src) { return EndParts(src, true); }
std::vector<FeatureSpan> ParseLastParts(const FeatureSource &src) { return EndParts(src, false); }
std::vector<FeatureEnd> ParseFeature5Ends(const FeatureSource &src) { return Ends(src, true); }
std::vector<FeatureEnd> ParseFeature3Ends(const FeatureSource &src) { return Ends(src, false); }

namespace {

// Parts i - 1 and i of a feature (in its order of parts) are one range
// across the origin of a circular record of lLen bases: on the plus
// strand the first ends at the last base and the next begins at the
// first; on the minus strand, read in transcript order in a feature of
// both strands, the other way round.
bool AcrossOrigin(const FeatureLoc &loc, std::size_t i, std::int64_t lLen) {
  const bool bMinusA = loc.bPartMinus[i - 1], bMinusB = loc.bPartMinus[i];
  if (bMinusA != bMinusB) return false;
  if (loc.bMixedStrand && bMinusB) return loc.lFrom[i - 1] == 1 && loc.lTo[i] == lLen;
  return loc.lTo[i - 1] == lLen && loc.lFrom[i] == 1;
}

} // namespace

std::int64_t RecordLength(const GBLocus &rec) {
  return rec.sSeq.empty() ? rec.lStatedLen : static_cast<std::int64_t>(rec.sSeq.size());
}

Stretches CoveredStretches(const FeatureLoc &loc, std::int64_t lLen, bool bCircular) {
  Stretches out;
  for (std::size_t i = 0; i < static_cast<std::size_t>(loc.iNumPart); ++i) {
    if (i == 0 || (bCircular && AcrossOrigin(loc, i, lLen))) {
      out.emplace_back(loc.lFrom[i], loc.lTo[i]);
      continue;
    }
    out.back().first = std::min(out.back().first, loc.lFrom[i]);
    out.back().second = std::max(out.back().second, loc.lTo[i]);
  }
  return out;
}

FeaturePlace PlaceFeature(const FeatureLoc &loc, std::int64_t lLen, bool bCircular, bool bTransSplicing) {
  FeaturePlace p;
  p.bMixedStrand = loc.bMixedStrand;
  p.bMinus = loc.bComplement;
  const auto n = static_cast<std::size_t>(loc.iNumPart);
  if (n == 0 || loc.bMixedStrand || bTransSplicing) return p;
  // In transcript order (a minus-strand feature keeps its parts along the
  // forward strand) every part lies further along the strand than the one
  // before, or follows it across the origin.
  auto At = [&](std::size_t k) { return p.bMinus ? n - 1 - k : k; };
  for (std::size_t k = 1; k < n; ++k) {
    const std::size_t a = At(k - 1), b = At(k);
    const bool bOn = p.bMinus ? loc.lTo[b] < loc.lTo[a] : loc.lFrom[b] > loc.lFrom[a];
    const bool bAcross = bCircular && (p.bMinus ? loc.lFrom[a] == 1 && loc.lTo[b] == lLen
                                                : loc.lTo[a] == lLen && loc.lFrom[b] == 1);
    if (!bOn && !bAcross) return p;
  }
  const Stretches s = CoveredStretches(loc, lLen, bCircular);
  if (s.size() == 1) {
    p.lFrom = s[0].first;
    p.lTo = s[0].second;
  } else if (s.size() == 2 && s[0].second == lLen && s[1].first == 1 && s[1].second < s[0].first) {
    // Once across the origin, without reaching round to itself.
    p.lFrom = s[0].first;
    p.lTo = s[1].second;
  } else {
    return p;
  }
  p.bPlaced = true;
  return p;
}

FeatureBounds ParseFeatureBounds(const FeatureSource &src) {
  const std::int64_t N = RecordLength(src.rec);
  // Each feature covers the lowest to the highest base of its parts,
  // whatever order they are written in (a minus-strand join listed
  // downwards, a trans-spliced gene); partial features count as far as
  // they reach on this record. A feature across the origin of a circular
  // record covers both ends: its parts are taken apart where they cross.
  Stretches spans;
  EachFeature(src, [&](const FeatureLoc &loc, const std::string &, std::int64_t) {
    const Stretches s = CoveredStretches(loc, N, src.rec.bCircular);
    spans.insert(spans.end(), s.begin(), s.end());
  });
  std::sort(spans.begin(), spans.end());
  FeatureBounds b;
  for (const auto &[lo, hi] : spans) {
    if (b.lNumSpan > 0 && lo <= b.lTo.back() + 1) {
      b.lTo.back() = std::max(b.lTo.back(), hi);
      continue;
    }
    b.lFrom.push_back(lo);
    b.lTo.push_back(hi);
    ++b.lNumSpan;
  }
  return b;
}

} // namespace mGB
