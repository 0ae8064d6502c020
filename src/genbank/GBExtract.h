// Cutting the sequences of annotated features out of one record: whole
// features with their parts joined, exons, middle exons, exons sorted by
// class, single ranges, introns, and windows at feature boundaries
// (flanks, exon/intron and exon/exon junctions). Each member appends named
// pieces to a SeqData record. Minus-strand pieces are reverse-complemented
// (upper case, U, ambiguity codes complemented); plus-strand pieces keep
// the letters of the file.
//
// With bIncludeLocationID the name gets "|", "C" for the minus strand, and
// the positions each member states. A feature that reaches past the
// record's sequence gives no piece and a report line.
//
// A feature that joins parts of both strands (a trans-spliced gene) is cut
// part by part, each on its own strand, in transcript order, as its
// transcript reads (the way Biopython's location.extract cuts it); its
// location ID has no "C" and names the first base of its first part and
// the last base of its last part. Its introns and junctions are those
// within each run of parts on one strand.
#pragma once

#include "genbank/GBTypes.h"
#include "seqdata/SeqData.h"

#include <cstdint>
#include <string>

namespace mGB {

struct CutContext {
  const std::string &sSeq; // the record's sequence, position p at index p - 1
  const std::string &sLocus; // record name for report lines
  GBReport *report = nullptr;
  // The record is circular: a part that ends at its last base followed by
  // one that begins at its first base is one range across the origin.
  bool bCircular = false;
};

// Whole feature, parts joined in location order, with NumNuc bases added
// before the first and after the last part (skipped silently when they do
// not fit). sWarning is set when a part begins at or before the end of the
// part ahead of it, unless the two meet at the origin of a circular record
// (one range across the origin, not an overlap).
void GetFeatureSeq(const FeatureLoc &f, const CutContext &c, SeqData &out, bool bIncludeLocationID,
                   std::string &sWarning, std::int64_t NumNuc);
// Why NumNuc flanking bases do not fit around the feature (they would run
// past an end of the sequence); empty when they fit, when NumNuc is 0 and
// when a part itself lies off the sequence (a fault CheckParts reports).
std::string FlankProblem(const FeatureLoc &f, const CutContext &c, std::int64_t NumNuc);
// One piece per part; with bCompleteOnly the parts at partial ends are dropped.
void GetExonSeqs(const FeatureLoc &f, const CutContext &c, SeqData &out, bool bCompleteOnly, bool bIncludeLocationID);
// Parts 1 to n - 2.
void GetMiddleExonSeqs(const FeatureLoc &f, const CutContext &c, SeqData &out, bool bIncludeLocationID);
// First, middle and last exons in transcript order, or the whole feature
// when it has one part; all upper case with U.
void GetExonClassSeqs(const FeatureLoc &f, const CutContext &c, SeqData &first, SeqData &middle, SeqData &last,
                      SeqData &single, bool bIncludeLocationID);
// One range.
void GetSpanSeq(const FeatureSpan &s, const CutContext &c, SeqData &out, bool bIncludeLocationID);
// One piece per gap of two bases or more between consecutive parts.
void GetIntronSeqs(const FeatureLoc &f, const CutContext &c, SeqData &out, bool bIncludeLocationID);

// NumNuc bases upstream of the 5' end and downstream of the 3' end, never
// shortened: an end without room for its whole flank (it would run past
// an end of the record) gives no piece and a report line that names the
// feature and says which end.
void GetUpstreamSeq(const FeatureEnd &e, const CutContext &c, SeqData &out, std::int64_t NumNuc, bool bIncludeLocationID);
void GetDownstreamSeq(const FeatureEnd &e, const CutContext &c, SeqData &out, std::int64_t NumNuc,
                      bool bIncludeLocationID);
// Donor (5' splice site) and acceptor (3' splice site) windows of NumNuc
// exon and NumNuc2 intron bases at every intron longer than NumNuc.
void GetExonIntronJunctions(const FeatureLoc &f, const CutContext &c, SeqData &donor, SeqData &acceptor,
                            std::int64_t NumNuc, std::int64_t NumNuc2, bool bIncludeLocationID);
// NumNuc bases of the upstream exon and NumNuc2 of the downstream exon at
// every intron of more than 30 bases.
void GetExonExonJunctions(const FeatureLoc &f, const CutContext &c, SeqData &out, std::int64_t NumNuc,
                          std::int64_t NumNuc2, bool bIncludeLocationID, bool bExtendShortExon);

// The reverse complement as the other strand reads it: A, C, G, T and U
// and the ambiguity codes complemented (R and Y, K and M, B and V, D and H
// swap; S, W and N stay), either case in, upper case with U out; any other
// character keeps its mirrored place.
std::string RevComp(std::string s);
void RevCompInPlace(std::string &s);

// Appends one named sequence.
void AppendSeq(SeqData &out, std::string sSeq, std::string sName);

} // namespace mGB
