// Extraction drivers: each walks the LOCUS records of an indexed GenBank
// file one at a time (only one record in memory), lists the features of
// one key, cuts the wanted pieces and appends them, named, to output
// records. Damaged records and refused locations add lines to the report
// and the walk goes on.
#pragma once

#include "genbank/GBTypes.h"
#include "seqdata/SeqData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Progress;

namespace mGB {

// Naming shared by the drivers.
struct Naming {
  bool bIncludeLocationID = false;
  int IncludeLOCUS1SpName2Both3 = 0; // prefix: 1 LOCUS, 2 species, 3 both
  std::uint8_t iLabelCode = 6;       // Gene0Product1ProteinID2LocusTag3GeneID4Note5Any6None7
};

// What ExtractFeatureSeqs tells of each record that holds the key, once
// its pieces are cut: the features it read, in file order, and for each
// whether it gave a piece (those that did gave them in this order).
using FeaturesSeen = std::function<void(const GBLocus &, const std::vector<FeatureLoc> &, const std::vector<bool> &)>;

struct WalkContext {
  const GBIndexData &idx;
  Progress *progress = nullptr;
  GBReport *report = nullptr;
  FeaturesSeen onFeatures = nullptr;
};

// One sequence per record, in upper case; nucleotides with U for T and
// every other letter (ambiguity codes, N) as the record has it.
void ExtractWholeSeqs(const WalkContext &w, SeqData &out, int IncludeLOCUS1SpName2Both3);

// One piece per feature of the key; with bComplete or NumFlank > 0 partial
// features are left out. Overlap notes go to sNotes, one per line. With
// bFromFirstCodon (coding sequences without flanks) a piece whose feature
// says /codon_start=2 or 3 loses the one or two bases ahead of its first
// whole codon, so that every piece is read in the same frame. pPlaces,
// when given, gets where each piece's feature lies on its record
// (PlaceFeature), one per piece appended.
void ExtractFeatureSeqs(const WalkContext &w, SeqData &out, const std::string &sKey, bool bComplete,
                        const Naming &nm, std::string &sNotes, std::int64_t NumFlank, bool bFromFirstCodon = false,
                        std::vector<FeaturePlace> *pPlaces = nullptr);

void ExtractCDSExons(const WalkContext &w, SeqData &out, const std::string &sKey, bool bComplete, const Naming &nm);
void ExtractFirstExons(const WalkContext &w, SeqData &out, const std::string &sKey, bool bComplete,
                       bool bIncludeLocationID);
void ExtractLastExons(const WalkContext &w, SeqData &out, const std::string &sKey, bool bComplete,
                      bool bIncludeLocationID);
void ExtractMiddleExons(const WalkContext &w, SeqData &out, const std::string &sKey, bool bIncludeLocationID);
void ExtractAll3ExonSets(const WalkContext &w, SeqData &first, SeqData &middle, SeqData &last, SeqData &single,
                         const std::string &sKey, const Naming &nm);
void ExtractCDSIntrons(const WalkContext &w, SeqData &out, const std::string &sKey, const Naming &nm);
void ExtractExonIntronJunctions(const WalkContext &w, SeqData &donor, SeqData &acceptor, std::int64_t NumNuc,
                                std::int64_t NumNuc2, const std::string &sKey, const Naming &nm);
void ExtractExonExonJunctions(const WalkContext &w, SeqData &out, std::int64_t NumNuc, std::int64_t NumNuc2,
                              const std::string &sKey, const Naming &nm, bool bExtendShortExon);
void ExtractExonIntronFeatures(const WalkContext &w, SeqData &out, const std::string &sKey, bool bComplete,
                               const Naming &nm);
void ExtractUpstreamOfCDS(const WalkContext &w, SeqData &out, const std::string &sKey, std::int64_t NumNuc,
                          bool bIncludeLocationID);
void ExtractDownstreamOfCDS(const WalkContext &w, SeqData &out, const std::string &sKey, std::int64_t NumNuc,
                            bool bIncludeLocationID);
// The forward-strand stretches of at least lMinLen bases that no feature of
// the key covers (ParseFeatureBounds), in order along the record, named
// LOCUS_first_last.
void ExtractBetweenFeatures(const WalkContext &w, std::int64_t lMinLen, SeqData &out, const std::string &sKey);

// Puts the LOCUS name, the species name or both ("_" after each) ahead of
// the names from index lFirst on (iMode 1, 2, 3; 0 leaves them).
void PrefixNames(SeqData &out, std::int32_t lFirst, const GBLocus &rec, int iMode);

// The note that tells of names shared by several pieces of one list (sWhat
// names the list where a choice fills several, else empty): each such
// name with its count, the first ten of them; empty when every name is
// its own. With bAdvise it adds how to tell them apart.
std::string SharedNamesNote(const SeqData &d, const std::string &sWhat, bool bAdvise);

// Sets lSeqLen from the first sequence (0 when empty).
void FinishList(SeqData &out);

// The report line of a protein record met by a feature extraction.
std::string ProteinRecordNote(const std::string &sLocus, const std::string &sKey);

} // namespace mGB
