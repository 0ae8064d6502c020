// Gene location analysis on a GenBank file: the complete CDSs, their
// pseudogene flags matched by location, and the CDS features left out.
#include "genome/GeneLocation.h"

#include "genbank/GBDrivers.h"
#include "genbank/GBFeatureList.h"
#include "genbank/GBIndex.h"
#include "genbank/GBLabel.h"
#include "genbank/GBLocation.h"
#include "genbank/GBRecord.h"
#include "platform/Ui.h"
#include "util/ErrHandler.h"

#include <algorithm>
#include <limits>

namespace mGenomics {

namespace {

// /pseudo, bare or with a value (/pseudo="" as Biopython writes it), or
// /pseudogene with or without its kind.
bool OwnPseudoMark(const std::string &sFeatures, std::int64_t lQual) {
  return mGB::HasOwnFlag(sFeatures, lQual, "/pseudo") || mGB::HasOwnFlag(sFeatures, lQual, "/pseudogene");
}

// The stretch a feature covers, [lo, hi] with hi past the length when it
// runs across the origin; false for one with no one place.
bool Span(const FeatureLoc &f, const GBLocus &rec, std::int64_t &lo, std::int64_t &hi, bool &bMinus) {
  const std::int64_t L = mGB::RecordLength(rec);
  const FeaturePlace p = mGB::PlaceFeature(f, L, rec.bCircular, false);
  if (!p.bPlaced) return false;
  lo = p.lFrom;
  hi = p.lTo < p.lFrom ? p.lTo + L : p.lTo;
  bMinus = p.bMinus;
  return true;
}

bool SameParts(const FeatureLoc &a, const FeatureLoc &b) {
  return a.lFrom == b.lFrom && a.lTo == b.lTo && a.bComplement == b.bComplement && a.bMixedStrand == b.bMixedStrand &&
         a.bPartMinus == b.bPartMinus;
}

} // namespace

bool IsPseudoCDS(const GBLocus &rec, const FeatureLoc &cds) {
  const std::string &ft = rec.sFeatures;
  if (OwnPseudoMark(ft, cds.lQual)) return true;
  std::int64_t lo = 0, hi = 0;
  bool bMinus = false;
  const bool bPlaced = Span(cds, rec, lo, hi, bMinus);
  const std::int64_t L = mGB::RecordLength(rec);
  const std::string sGene = "     gene ";
  bool bFound = false, bPseudo = false;
  std::int64_t best = std::numeric_limits<std::int64_t>::max();
  for (std::int64_t p = mGB::FindKey(ft, sGene, 0); p >= 0;) {
    std::int64_t lResume = p + 1;
    FeatureLoc g;
    std::string sWhy;
    const bool bRead = mGB::ParseLocationText(mGB::LocationText(ft, p, lResume), g, sWhy, rec.bCircular ? L : 0);
    if (bRead) {
      const bool bMark = OwnPseudoMark(ft, lResume);
      if (SameParts(g, cds)) return bMark;
      std::int64_t glo = 0, ghi = 0;
      bool gMinus = false;
      if (bPlaced && Span(g, rec, glo, ghi, gMinus) && gMinus == bMinus) {
        // A CDS past the origin lies in a gene across it one lap on.
        const std::int64_t shift = ghi > L && hi < glo ? L : 0;
        if (glo <= lo + shift && hi + shift <= ghi && ghi - glo < best) {
          best = ghi - glo;
          bFound = true;
          bPseudo = bMark;
        }
      }
    }
    p = mGB::FindKey(ft, sGene, std::max(lResume, p + 1));
  }
  return bFound && bPseudo;
}

bool GeneDist2Prev(const std::string &sPath, SeqData &genes, std::string &sOut, Progress *pb) {
  GBIndexData idx;
  std::int64_t L = 0;
  bool bCirc = false;
  if (!mGB::IndexGBFile(sPath, idx, pb, L, bCirc)) {
    Ui::MsgBox("GenBank parsing error.", Ui::vbOKOnly);
    return false;
  }
  const std::string sKey = "     CDS  ";
  SeqData cds;
  mGB::Naming nm;
  nm.bIncludeLocationID = true;
  nm.iLabelCode = 6;
  std::string sNotes;
  std::vector<FeaturePlace> place;
  std::vector<bool> bPseudo;
  // Lines on features that gave no piece: refused locations and parts
  // outside the sequence come from the extraction, partial CDSs from here.
  GBReport rep;
  auto seen = [&](const GBLocus &rec, const std::vector<FeatureLoc> &locs, const std::vector<bool> &bGave) {
    for (std::size_t k = 0; k < locs.size(); ++k) {
      const FeatureLoc &f = locs[k];
      if (bGave[k]) bPseudo.push_back(IsPseudoCDS(rec, f));
      else if (f.bPartial || f.bPartialEnd)
        rep.Add("LOCUS " + rec.sName + ": " + mGB::FeatureInReport(rec, sKey, f) + " is partial; left out.");
    }
  };
  mGB::ExtractFeatureSeqs(mGB::WalkContext{idx, pb, &rep, seen}, cds, sKey, true, nm, sNotes, 0, false, &place);
  if (cds.lNumSeq == 0) {
    std::string sWhy;
    for (std::size_t k = 0; k < rep.sLines.size() && k < 10; ++k) sWhy += "\r\n" + rep.sLines[k];
    Ui::MsgBox("No gene extracted. Please check file: " + sPath + (sWhy.empty() ? "" : "\r\n" + sWhy),
               Ui::vbInformation);
    return false;
  }
  if (static_cast<std::int64_t>(bPseudo.size()) != cds.lNumSeq || place.size() != bPseudo.size())
    ErrHandler::Raise(ErrHandler::errSubscript, "GeneDist2Prev", "The CDSs and their pseudogene flags differ in number.");
  genes = std::move(cds);
  sOut = GeneDistReport(genes, bPseudo, place, L, bCirc, true, rep.sLines);
  return true;
}

} // namespace mGenomics
