// The records of the GenBank module: the index of a flat file, one LOCUS
// record as read, feature locations and their lists. Positions in feature
// locations are 1-based as written in the file; byte offsets count from 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The index of one GenBank flat file: where each LOCUS record begins and
// which of seven feature keys occur somewhere in the file. Offsets are
// 64-bit, so files of any size are indexed.
struct GBIndexData {
  std::string sFileGB;                // path as given by the caller
  std::int64_t lFileLen = 0;          // bytes
  std::int64_t lFileTime = 0;         // modification time (ns) when indexed
  std::int64_t lNumLocus = 0;         // records found
  std::vector<std::int64_t> lLocusPos; // offset of the "LOCUS" of each record, ascending
  bool bHasCDS = false;
  bool bHasrRNA = false;
  bool bHasExonInFeature = false;
  bool bHasIntronInFeature = false;
  bool bHasmRNA = false;
  bool bHastRNA = false;
  bool bHasDloop = false;

  // Byte range [first, last] of record i.
  std::int64_t RecordStart(std::int64_t i) const { return lLocusPos[static_cast<std::size_t>(i)]; }
  std::int64_t RecordEnd(std::int64_t i) const {
    return i + 1 < lNumLocus ? lLocusPos[static_cast<std::size_t>(i + 1)] - 1 : lFileLen - 1;
  }
};

// One LOCUS record as the readers return it.
struct GBLocus {
  std::string sName;      // LOCUS name
  std::string sSpecies;   // ORGANISM name, blanks made "_"
  std::int64_t lStatedLen = 0;
  int iUnit = 3;          // 1 "bp", 2 "aa", 3 other
  bool bCircular = false;
  std::string sFeatures;  // from "FEATURES" to the line before ORIGIN, plus one LF
  std::int64_t lFirstKey = -1; // position in sFeatures of the first wanted key
  std::string sSeq;       // the letters of the sequence block as in the file
};

// One feature with all its parts, in location order (the order of the
// text; for a complement of a join that is ascending coordinates, so on
// the minus strand part 0 is the last exon in transcript order). A feature
// that joins parts of both strands (a trans-spliced gene) keeps its parts
// in transcript order, each with its own strand, and bComplement false.
struct FeatureLoc {
  std::string sLabel;
  bool bComplement = false;
  bool bMixedStrand = false;
  std::vector<bool> bPartMinus; // strand of each part
  bool bPartial = false;    // "<" met (or ">" in a one-part location)
  bool bPartialEnd = false; // ">" met in a joined location
  std::vector<std::int64_t> lFrom, lTo;
  int iNumPart = 0;
  // Marks by place: on the lowest coordinate of part 0, on the highest of
  // the last part, and any mark on each part.
  bool bLowMark = false, bHighMark = false;
  std::vector<bool> bPartMark;
  std::int64_t lQual = -1; // where its qualifier lines begin in the feature table
  std::string sLocation;   // the location as written (blanks and line breaks removed)
};

// One feature reduced to one range.
struct FeatureSpan {
  std::string sLabel;
  bool bComplement = false;
  std::int64_t lFrom = 0, lTo = 0;
  bool bPartial = false;
};

// One end of a feature (5' or 3', in transcript direction).
struct FeatureEnd {
  std::string sLabel;
  bool bComplement = false;
  std::int64_t lPos = 0;
  std::string sInReport; // how a report line names the feature (FeatureInReport)
};

// Where one feature lies along its record (PlaceFeature): its first and
// last base along the forward strand, lFrom > lTo when it runs across the
// origin of a circular record. bPlaced is false for a feature with no one
// place (a trans-spliced gene); bMinus is its strand when all its parts
// lie on one.
struct FeaturePlace {
  bool bPlaced = false;
  bool bMixedStrand = false;
  bool bMinus = false;
  std::int64_t lFrom = 0, lTo = 0;
};

// The stretches of a record that features cover, ascending and apart:
// overlapping or adjoining features are merged into one stretch.
struct FeatureBounds {
  std::vector<std::int64_t> lFrom, lTo;
  std::int64_t lNumSpan = 0;
};

// Damaged records and refused locations are not fatal: each gives one line
// here and the run goes on with the next feature or record.
struct GBReport {
  std::vector<std::string> sLines;
  void Add(const std::string &s) { sLines.push_back(s); }
  std::string Text() const; // lines joined, each ended by CR LF
};
