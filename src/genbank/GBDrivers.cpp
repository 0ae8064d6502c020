#include "genbank/GBDrivers.h"

#include "genbank/GBExtract.h"
#include "genbank/GBFeatureList.h"
#include "genbank/GBLabel.h"
#include "genbank/GBRecord.h"
#include "platform/Progress.h"
#include "util/ErrHandler.h"

#include <cctype>
#include <fstream>
#include <functional>
#include <map>

namespace mGB {

namespace {

// The walk: every record that holds the key goes to fn with its parsed
// contents; the others are passed over (damaged ones with a report line).
void Walk(const WalkContext &w, const std::string &sKey, const std::function<void(const GBLocus &)> &fn) {
  GBLocus rec; // kept across records, so that its buffers are reused
  ForEachRecord(w.idx, w.progress, [&](const std::string &sRec, std::int64_t) {
    if (!Get1Locus(sRec, sKey, rec, w.report)) return;
    if (rec.iUnit == 2) {
      // A protein record (GenPept): its features give residue positions,
      // and its CDS names the nucleotide entry that codes for it.
      if (w.report) w.report->Add(ProteinRecordNote(rec.sName, sKey));
      return;
    }
    fn(rec);
  });
}

CutContext Cut(const GBLocus &rec, const WalkContext &w) {
  return CutContext{rec.sSeq, rec.sName, w.report, rec.bCircular};
}

// Names with location IDs are meant to tell the pieces apart, but
// isoforms of one gene share their first and last base. Pieces of a record
// whose names are alike get "|" and their /protein_id (or /transcript_id);
// those still alike get "|" and their parts, "+" between parts.
void TellApart(SeqData &out, std::int32_t lFirst, const std::vector<const FeatureLoc *> &from, const GBLocus &rec) {
  auto Alike = [&]() {
    std::map<std::string, std::vector<std::size_t>> byName;
    for (std::size_t k = 0; k < from.size(); ++k)
      byName[out.sSeqName[static_cast<std::size_t>(lFirst) + k]].push_back(k);
    std::vector<std::size_t> v;
    for (const auto &[name, ks] : byName)
      if (ks.size() > 1) v.insert(v.end(), ks.begin(), ks.end());
    return v;
  };
  for (const std::size_t k : Alike()) {
    std::string id = OwnQualifier(rec.sFeatures, from[k]->lQual, "/protein_id=");
    if (id.empty()) id = OwnQualifier(rec.sFeatures, from[k]->lQual, "/transcript_id=");
    if (!id.empty()) out.sSeqName[static_cast<std::size_t>(lFirst) + k] += "|" + id;
  }
  for (const std::size_t k : Alike()) {
    const FeatureLoc &f = *from[k];
    std::string parts;
    for (int i = 0; i < f.iNumPart; ++i)
      parts += (i ? "+" : "") + std::to_string(f.lFrom[static_cast<std::size_t>(i)]) + "_" +
               std::to_string(f.lTo[static_cast<std::size_t>(i)]);
    out.sSeqName[static_cast<std::size_t>(lFirst) + k] += "|" + parts;
  }
}

// The bases ahead of the first whole codon of a coding feature: 1 or 2
// when its /codon_start says 2 or 3 (a CDS that begins before the known
// sequence often does), else 0.
std::size_t BeforeFirstCodon(const GBLocus &rec, const FeatureLoc &f) {
  std::string v = OwnQualifier(rec.sFeatures, f.lQual, "/codon_start=");
  v.erase(0, v.find_first_not_of(" _"));
  v.erase(v.find_last_not_of(" _") + 1);
  return v == "2" ? 1 : v == "3" ? 2 : 0;
}

} // namespace

std::string ProteinRecordNote(const std::string &sLocus, const std::string &sKey) {
  std::string key = sKey;
  key.erase(0, key.find_first_not_of(' '));
  key.erase(key.find_last_not_of(' ') + 1);
  return "LOCUS " + sLocus + " is a protein (GenPept) record: its " + key +
         " features give residue positions, not nucleotides, and are left out. Open the nucleotide record named "
         "in its /coded_by qualifier instead.";
}

void PrefixNames(SeqData &out, std::int32_t lFirst, const GBLocus &rec, int iMode) {
  std::string pre;
  if (iMode == 1) pre = rec.sName + "_";
  if (iMode == 2) pre = rec.sSpecies + "_";
  if (iMode == 3) pre = rec.sName + "_" + rec.sSpecies + "_";
  if (pre.empty()) return;
  for (std::int32_t k = lFirst; k < out.lNumSeq; ++k) out.sSeqName[static_cast<std::size_t>(k)].insert(0, pre);
}

std::string SharedNamesNote(const SeqData &d, const std::string &sWhat, bool bAdvise) {
  // Names in the order they first come, with their counts.
  std::map<std::string, std::size_t> count;
  std::vector<std::string> order;
  const auto n = static_cast<std::size_t>(std::max<std::int32_t>(0, d.lNumSeq));
  for (std::size_t k = 0; k < n && k < d.sSeqName.size(); ++k)
    if (++count[d.sSeqName[k]] == 2) order.push_back(d.sSeqName[k]);
  if (order.empty()) return {};
  constexpr std::size_t kShown = 10;
  std::string s = "Names shared by several pieces" + (sWhat.empty() ? std::string() : " of the " + sWhat) + ": ";
  for (std::size_t k = 0; k < order.size() && k < kShown; ++k)
    s += (k ? ", " : "") + order[k] + " (" + std::to_string(count[order[k]]) + " pieces)";
  if (order.size() > kShown)
    s += ", and " + std::to_string(order.size() - kShown) + " more name" + (order.size() - kShown == 1 ? "" : "s");
  s += ". Many analyses need every sequence to have a name of its own";
  s += bAdvise ? "; tick \"Include Location ID\" in the Process GenBank File dialog to tell them apart." : ".";
  return s;
}

void FinishList(SeqData &out) {
  out.lNumSeq = static_cast<std::int32_t>(out.sSeq.size());
  out.lSeqLen = out.sSeq.empty() ? 0 : static_cast<std::int32_t>(out.sSeq[0].size());
}

void ExtractWholeSeqs(const WalkContext &w, SeqData &out, int IncludeLOCUS1SpName2Both3) {
  ForEachRecord(w.idx, w.progress, [&](const std::string &sRec, std::int64_t) {
    GBLocus rec;
    if (Get1LocusSeqOnly(sRec, rec, w.report)) {
      std::string s = std::move(rec.sSeq);
      // Upper case (lower case is the format's own, but some writers use
      // capitals), T as U for nucleotides. Every other letter stays as the
      // record has it: R, Y, N and the like reach the registration, which
      // asks whether to code them as '?' or leave them.
      const bool bNuc = rec.iUnit == 1;
      for (char &c : s) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (bNuc && c == 'T') c = 'U';
      }
      AppendSeq(out, std::move(s), IncludeLOCUS1SpName2Both3 == 1 ? rec.sName : rec.sName + "_" + rec.sSpecies);
    }
  });
  out.bAligned = false;
  FinishList(out);
}

void ExtractFeatureSeqs(const WalkContext &w, SeqData &out, const std::string &sKey, bool bComplete,
                        const Naming &nm, std::string &sNotes, std::int64_t NumFlank, bool bFromFirstCodon,
                        std::vector<FeaturePlace> *pPlaces) {
  Walk(w, sKey, [&](const GBLocus &rec) {
    const std::int32_t lFirst = out.lNumSeq;
    const std::vector<FeatureLoc> locs = ParseFeatureLocs({rec, sKey, w.report}, nm.iLabelCode);
    std::vector<const FeatureLoc *> from; // the feature of each piece of this record
    std::vector<bool> bGave(locs.size(), false);
    for (const FeatureLoc &f : locs) {
      const bool bPartial = f.bPartial || f.bPartialEnd;
      if (NumFlank > 0 && w.report) {
        // Flanks are taken around whole features that have room for them;
        // the others are named with the reason.
        std::string sWhy = bPartial ? "is partial, so where its flanks begin is not known"
                                    : FlankProblem(f, Cut(rec, w), NumFlank);
        if (!sWhy.empty()) {
          w.report->Add("LOCUS " + rec.sName + ": " + FeatureInReport(rec, sKey, f) + (bPartial ? " " : ": ") +
                        sWhy + "; left out.");
          continue;
        }
      }
      if ((bComplete || NumFlank > 0) && bPartial) continue;
      std::string sWarn;
      const std::int32_t lBefore = out.lNumSeq;
      GetFeatureSeq(f, Cut(rec, w), out, nm.bIncludeLocationID, sWarn, std::max<std::int64_t>(0, NumFlank));
      if (out.lNumSeq > lBefore) {
        bGave[static_cast<std::size_t>(&f - locs.data())] = true;
        from.push_back(&f);
        if (pPlaces)
          pPlaces->push_back(PlaceFeature(f, RecordLength(rec), rec.bCircular,
                                          HasOwnFlag(rec.sFeatures, f.lQual, "/trans_splicing")));
        // The piece is in transcript direction already (minus strand
        // turned), so its 5' bases are the first ones.
        std::string &s = out.sSeq.back();
        const std::size_t skip = bFromFirstCodon ? BeforeFirstCodon(rec, f) : 0;
        if (skip > 0 && s.size() > skip) s.erase(0, skip);
      }
      if (!sWarn.empty()) sNotes += sWarn + "\r\n";
    }
    if (nm.bIncludeLocationID) TellApart(out, lFirst, from, rec);
    PrefixNames(out, lFirst, rec, nm.IncludeLOCUS1SpName2Both3);
    if (w.onFeatures) w.onFeatures(rec, locs, bGave);
  });
  FinishList(out);
}

void ExtractCDSExons(const WalkContext &w, SeqData &out, const std::string &sKey, bool bComplete, const Naming &nm) {
  Walk(w, sKey, [&](const GBLocus &rec) {
    const std::int32_t lFirst = out.lNumSeq;
    for (const FeatureLoc &f : ParseFeatureLocs({rec, sKey, w.report}, 6))
      GetExonSeqs(f, Cut(rec, w), out, bComplete, nm.bIncludeLocationID);
    PrefixNames(out, lFirst, rec, nm.IncludeLOCUS1SpName2Both3);
  });
  FinishList(out);
}

namespace {
void EndExons(const WalkContext &w, SeqData &out, const std::string &sKey, bool bComplete, bool bIncludeLocationID,
              bool bFirst) {
  Walk(w, sKey, [&](const GBLocus &rec) {
    const FeatureSource src{rec, sKey, w.report};
    for (const FeatureSpan &s : bFirst ? ParseFirstParts(src) : ParseLastParts(src)) {
      if (bComplete && s.bPartial) continue;
      GetSpanSeq(s, Cut(rec, w), out, bIncludeLocationID);
    }
  });
  FinishList(out);
}
} // namespace

void ExtractFirstExons(const WalkContext &w, SeqData &out, const std::string &sKey, bool bComplete,
                       bool bIncludeLocationID) {
  EndExons(w, out, sKey, bComplete, bIncludeLocationID, true);
}

void ExtractLastExons(const WalkContext &w, SeqData &out, const std::string &sKey, bool bComplete,
                      bool bIncludeLocationID) {
  EndExons(w, out, sKey, bComplete, bIncludeLocationID, false);
}

void ExtractMiddleExons(const WalkContext &w, SeqData &out, const std::string &sKey, bool bIncludeLocationID) {
  Walk(w, sKey, [&](const GBLocus &rec) {
    for (const FeatureLoc &f : ParseFeatureLocs({rec, sKey, w.report}, 6))
      GetMiddleExonSeqs(f, Cut(rec, w), out, bIncludeLocationID);
  });
  FinishList(out);
}

void ExtractAll3ExonSets(const WalkContext &w, SeqData &first, SeqData &middle, SeqData &last, SeqData &single,
                         const std::string &sKey, const Naming &nm) {
  Walk(w, sKey, [&](const GBLocus &rec) {
    SeqData *lists[4] = {&first, &middle, &last, &single};
    std::int32_t at[4];
    for (int k = 0; k < 4; ++k) at[k] = lists[k]->lNumSeq;
    for (const FeatureLoc &f : ParseFeatureLocs({rec, sKey, w.report}, 6)) {
      if (f.bPartial || f.bPartialEnd) continue;
      GetExonClassSeqs(f, Cut(rec, w), first, middle, last, single, nm.bIncludeLocationID);
    }
    for (int k = 0; k < 4; ++k) PrefixNames(*lists[k], at[k], rec, nm.IncludeLOCUS1SpName2Both3);
  });
  for (SeqData *s : {&first, &middle, &last, &single}) FinishList(*s);
}

void ExtractCDSIntrons(const WalkContext &w, SeqData &out, const std::string &sKey, const Naming &nm) {
  Walk(w, sKey, [&](const GBLocus &rec) {
    const std::int32_t lFirst = out.lNumSeq;
    for (const FeatureLoc &f : ParseFeatureLocs({rec, sKey, w.report}, 6))
      GetIntronSeqs(f, Cut(rec, w), out, nm.bIncludeLocationID);
    PrefixNames(out, lFirst, rec, nm.IncludeLOCUS1SpName2Both3);
  });
  FinishList(out);
}

void ExtractExonIntronJunctions(const WalkContext &w, SeqData &donor, SeqData &acceptor, std::int64_t NumNuc,
                                std::int64_t NumNuc2, const std::string &sKey, const Naming &nm) {
  Walk(w, sKey, [&](const GBLocus &rec) {
    const std::int32_t l5 = donor.lNumSeq, l3 = acceptor.lNumSeq;
    for (const FeatureLoc &f : ParseFeatureLocs({rec, sKey, w.report}, 6))
      GetExonIntronJunctions(f, Cut(rec, w), donor, acceptor, NumNuc, NumNuc2, nm.bIncludeLocationID);
    PrefixNames(donor, l5, rec, nm.IncludeLOCUS1SpName2Both3);
    PrefixNames(acceptor, l3, rec, nm.IncludeLOCUS1SpName2Both3);
  });
  FinishList(donor);
  FinishList(acceptor);
}

void ExtractExonExonJunctions(const WalkContext &w, SeqData &out, std::int64_t NumNuc, std::int64_t NumNuc2,
                              const std::string &sKey, const Naming &nm, bool bExtendShortExon) {
  Walk(w, sKey, [&](const GBLocus &rec) {
    const std::int32_t lFirst = out.lNumSeq;
    for (const FeatureLoc &f : ParseFeatureLocs({rec, sKey, w.report}, 6))
      GetExonExonJunctions(f, Cut(rec, w), out, NumNuc, NumNuc2, nm.bIncludeLocationID, bExtendShortExon);
    PrefixNames(out, lFirst, rec, nm.IncludeLOCUS1SpName2Both3);
  });
  FinishList(out);
}

void ExtractExonIntronFeatures(const WalkContext &w, SeqData &out, const std::string &sKey, bool bComplete,
                               const Naming &nm) {
  Walk(w, sKey, [&](const GBLocus &rec) {
    const std::int32_t lFirst = out.lNumSeq;
    for (const FeatureSpan &s : ParseFeatureSpans({rec, sKey, w.report})) {
      if (bComplete && s.bPartial) continue;
      GetSpanSeq(s, Cut(rec, w), out, nm.bIncludeLocationID);
    }
    PrefixNames(out, lFirst, rec, nm.IncludeLOCUS1SpName2Both3);
  });
  FinishList(out);
}

void ExtractUpstreamOfCDS(const WalkContext &w, SeqData &out, const std::string &sKey, std::int64_t NumNuc,
                          bool bIncludeLocationID) {
  Walk(w, sKey, [&](const GBLocus &rec) {
    for (const FeatureEnd &e : ParseFeature5Ends({rec, sKey, w.report}))
      GetUpstreamSeq(e, Cut(rec, w), out, NumNuc, bIncludeLocationID);
  });
  FinishList(out);
}

void ExtractDownstreamOfCDS(const WalkContext &w, SeqData &out, const std::string &sKey, std::int64_t NumNuc,
                            bool bIncludeLocationID) {
  Walk(w, sKey, [&](const GBLocus &rec) {
    for (const FeatureEnd &e : ParseFeature3Ends({rec, sKey, w.report}))
      GetDownstreamSeq(e, Cut(rec, w), out, NumNuc, bIncludeLocationID);
  });
  FinishList(out);
}

void ExtractBetweenFeatures(const WalkContext &w, std::int64_t lMinLen, SeqData &out, const std::string &sKey) {
  Walk(w, sKey, [&](const GBLocus &rec) {
    const FeatureBounds b = ParseFeatureBounds({rec, sKey, w.report});
    const std::int64_t N = static_cast<std::int64_t>(rec.sSeq.size());
    // lLen: the length the stretch is judged by (the whole stretch's, when
    // this is one end of it).
    auto Take = [&](std::int64_t a, std::int64_t z, std::int64_t lLen) {
      if (lLen < lMinLen || a < 1 || z > N || z < a) return;
      AppendSeq(out, rec.sSeq.substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(z - a + 1)),
                rec.sName + "_" + std::to_string(a) + "_" + std::to_string(z));
    };
    // The gaps between the covered stretches, so that no stretch holds a
    // base of any feature of the key.
    const auto m = static_cast<std::size_t>(b.lNumSpan);
    if (m == 0) return;
    // On a circular record the gap before the first covered stretch and
    // the one after the last are the two ends of one stretch across the
    // origin, as long as the two together.
    const std::int64_t lHead = b.lFrom[0] - 1, lTail = N - b.lTo[m - 1];
    const std::int64_t lAcross = rec.bCircular && lHead > 0 && lTail > 0 ? lHead + lTail : 0;
    Take(1, b.lFrom[0] - 1, lAcross > 0 ? lAcross : lHead);
    for (std::size_t j = 1; j < m; ++j) Take(b.lTo[j - 1] + 1, b.lFrom[j] - 1, b.lFrom[j] - b.lTo[j - 1] - 1);
    Take(b.lTo[m - 1] + 1, N, lAcross > 0 ? lAcross : lTail);
  });
  FinishList(out);
}

} // namespace mGB
