// Lists of the features of one key in a record's feature table, each in
// the form its extraction needs. A feature whose location is refused is
// left out with a report line that names it (GetAnyLabel) and says why;
// features are listed in file order. A
// feature whose name comes out empty is named after the record and a
// running number (AB000001 gives AB0000011, AB0000012, ...).
#pragma once

#include "genbank/GBTypes.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace mGB {

// Common input: the record (feature table, first key position, name) and
// the key with its leading blanks.
struct FeatureSource {
  const GBLocus &rec;
  const std::string &sKey;
  GBReport *report = nullptr;
};

// The key without its blanks ("     CDS  " gives "CDS").
std::string KeyWord(const std::string &sKey);
// How report lines name a feature: its key, the first of its /locus_tag,
// /gene, /product, /note and /protein_id (GetAnyLabel; none when it has
// none) and its location as written: "CDS b0001 (<1..300)".
std::string FeatureInReport(const GBLocus &rec, const std::string &sKey, const FeatureLoc &f);

// Whole locations, named by the label code (7: the bare record name).
std::vector<FeatureLoc> ParseFeatureLocs(const FeatureSource &src, std::uint8_t iLabelCode);
// A whole location with the two qualifiers that tie the features of one
// gene together (empty when the feature lacks them).
struct TaggedLoc {
  FeatureLoc loc;
  std::string sGene, sLocusTag;
};
std::vector<TaggedLoc> ParseTaggedLocs(const FeatureSource &src, std::uint8_t iLabelCode);

// Single ranges (plain or complement of one range), named record + number.
std::vector<FeatureSpan> ParseFeatureSpans(const FeatureSource &src);
// The first or last part, in transcript order, of every joined feature.
std::vector<FeatureSpan> ParseFirstParts(const FeatureSource &src);
std::vector<FeatureSpan> ParseLastParts(const FeatureSource &src);
// The 5' or 3' end of every feature whose end in question is not partial;
// one whose end is partial gives a report line that names it and says so.
std::vector<FeatureEnd> ParseFeature5Ends(const FeatureSource &src);
std::vector<FeatureEnd> ParseFeature3Ends(const FeatureSource &src);
// The length feature positions refer to: the sequence's, or the LOCUS
// line's for a record without one.
std::int64_t RecordLength(const GBLocus &rec);
// The stretches [first, last] that one feature covers on its record of
// lLen bases: the lowest to the highest base of its parts, in whatever
// order they are written; on a circular record its parts are taken apart
// where they cross the origin, so such a feature covers both ends.
using Stretches = std::vector<std::pair<std::int64_t, std::int64_t>>;
Stretches CoveredStretches(const FeatureLoc &loc, std::int64_t lLen, bool bCircular);
// Where one feature lies along its record: the stretch it covers, or on a
// circular record the one stretch across the origin. A feature has no one
// place (a trans-spliced gene, whose parts are transcribed apart) when its
// parts lie on both strands, when in transcript order a part lies behind
// the one before it on its strand (other than across the origin), or when
// it is marked /trans_splicing (bTransSplicing).
FeaturePlace PlaceFeature(const FeatureLoc &loc, std::int64_t lLen, bool bCircular, bool bTransSplicing);
// The stretches that the features cover: each feature from the lowest to
// the highest base of its parts, in whatever order they are written
// (partial and trans-spliced features included); a feature across the
// origin of a circular record covers both ends instead. Sorted and merged.
FeatureBounds ParseFeatureBounds(const FeatureSource &src);

} // namespace mGB
