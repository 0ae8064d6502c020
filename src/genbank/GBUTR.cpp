#include "genbank/GBUTR.h"

#include "genbank/GBExtract.h"
#include "genbank/GBIndex.h"
#include "genbank/GBLabel.h"
#include "genbank/GBRecord.h"

namespace mGB {

namespace {

std::int64_t At(const std::vector<std::int64_t> &v, int i) { return v[static_cast<std::size_t>(i)]; }

// Parts ascending, each written low to high and after the one before.
bool Ascending(const FeatureLoc &f) {
  for (int i = 0; i < f.iNumPart; ++i) {
    if (At(f.lFrom, i) > At(f.lTo, i)) return false;
    if (i > 0 && At(f.lFrom, i) <= At(f.lTo, i - 1)) return false;
  }
  return f.iNumPart > 0;
}

bool InExon(const FeatureLoc &m, std::int64_t p) {
  for (int i = 0; i < m.iNumPart; ++i)
    if (At(m.lFrom, i) <= p && p <= At(m.lTo, i)) return true;
  return false;
}

} // namespace

bool UTRLocation(const FeatureLoc &cds, const FeatureLoc &mrna, bool b5, FeatureLoc &utr) {
  // A trans-spliced CDS or mRNA has no single stretch ahead or behind it.
  if (cds.iNumPart < 1 || cds.bMixedStrand || mrna.bMixedStrand || cds.bComplement != mrna.bComplement ||
      !Ascending(mrna))
    return false;
  const std::int64_t lo = At(cds.lFrom, 0), hi = At(cds.lTo, cds.iNumPart - 1);
  if (lo > hi || !InExon(mrna, lo) || !InExon(mrna, hi)) return false;
  // The UTR lies below the CDS for a 5' UTR on the plus strand and for a
  // 3' UTR on the minus strand.
  const bool bBelow = b5 != cds.bComplement;
  if (bBelow ? cds.bLowMark : cds.bHighMark) return false; // the CDS boundary itself is unknown
  utr = FeatureLoc{};
  utr.sLabel = cds.sLabel;
  utr.bComplement = mrna.bComplement;
  for (int i = 0; i < mrna.iNumPart; ++i) {
    std::int64_t a = At(mrna.lFrom, i), z = At(mrna.lTo, i);
    if (bBelow)
      z = std::min(z, lo - 1);
    else
      a = std::max(a, hi + 1);
    if (a > z) continue;
    utr.lFrom.push_back(a);
    utr.lTo.push_back(z);
    utr.bPartMark.push_back(false);
    ++utr.iNumPart;
  }
  return true;
}

int PairedmRNA(const TaggedLoc &cds, const std::vector<TaggedLoc> &mrnas) {
  FeatureLoc utr;
  for (std::size_t k = 0; k < mrnas.size(); ++k) {
    const TaggedLoc &m = mrnas[k];
    if (!UTRLocation(cds.loc, m.loc, true, utr) && !UTRLocation(cds.loc, m.loc, false, utr)) continue;
    if (!cds.sLocusTag.empty() && !m.sLocusTag.empty()) {
      if (cds.sLocusTag != m.sLocusTag) continue;
    } else if (!cds.sGene.empty() && !m.sGene.empty()) {
      if (cds.sGene != m.sGene) continue;
    }
    return static_cast<int>(k);
  }
  return -1;
}

void ExtractUTRs(const WalkContext &w, SeqData &out, bool b5, const Naming &nm) {
  const std::string sCDS = kKeyCDS, smRNA = kKeymRNA, sUTR = b5 ? kKeyUTR5 : kKeyUTR3;
  const std::string sWhich = b5 ? "5'" : "3'";
  GBLocus rec;
  ForEachRecord(w.idx, w.progress, [&](const std::string &sRec, std::int64_t) {
    rec.sFeatures.clear();
    const bool bCDS = Get1Locus(sRec, sCDS, rec, w.report);
    if (rec.iUnit == 2) {
      if (bCDS && w.report) w.report->Add(ProteinRecordNote(rec.sName, sCDS));
      return;
    }
    const std::int64_t lUTR = FindKey(rec.sFeatures, sUTR, 0);
    const std::int32_t lFirst = out.lNumSeq;
    const CutContext cut{rec.sSeq, rec.sName, w.report, rec.bCircular};
    if (lUTR >= 0) {
      // The record's own UTR features.
      if (!bCDS && !Get1Locus(sRec, sUTR, rec, nullptr)) return;
      rec.lFirstKey = lUTR;
      for (const FeatureLoc &f : ParseFeatureLocs({rec, sUTR, w.report}, nm.iLabelCode)) {
        std::string sWarn;
        GetFeatureSeq(f, cut, out, nm.bIncludeLocationID, sWarn, 0);
        if (!sWarn.empty() && w.report) w.report->Add(sWarn);
      }
    } else if (bCDS) {
      const std::int64_t lmRNA = FindKey(rec.sFeatures, smRNA, 0);
      if (lmRNA < 0) {
        if (w.report) w.report->Add("LOCUS " + rec.sName + ": no mRNA features; no " + sWhich + " UTR taken.");
        return;
      }
      const std::vector<TaggedLoc> cdss = ParseTaggedLocs({rec, sCDS, w.report}, nm.iLabelCode);
      rec.lFirstKey = lmRNA;
      const std::vector<TaggedLoc> mrnas = ParseTaggedLocs({rec, smRNA, w.report}, kLabelNone);
      int iUnpaired = 0;
      for (const TaggedLoc &c : cdss) {
        const int k = PairedmRNA(c, mrnas);
        FeatureLoc utr;
        if (k < 0) {
          ++iUnpaired;
          continue;
        }
        if (!UTRLocation(c.loc, mrnas[static_cast<std::size_t>(k)].loc, b5, utr) || utr.iNumPart == 0) continue;
        std::string sWarn;
        GetFeatureSeq(utr, cut, out, nm.bIncludeLocationID, sWarn, 0);
      }
      if (iUnpaired > 0 && w.report)
        w.report->Add("LOCUS " + rec.sName + ": " + std::to_string(iUnpaired) +
                      " CDS without an mRNA that holds them; no " + sWhich + " UTR taken from them.");
    }
    PrefixNames(out, lFirst, rec, nm.IncludeLOCUS1SpName2Both3);
  });
  FinishList(out);
}

} // namespace mGB
