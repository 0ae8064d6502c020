// Reading one LOCUS record of an indexed GenBank file: its name, species,
// feature table and sequence. Only one record is held at a time. A record
// that can't be used gives a line in the report and false; the caller goes
// on with the next record.
#pragma once

#include "genbank/GBTypes.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <vector>

class Progress;

namespace mGB {

// The bytes [lStart, lEnd] of an open file. Raises when they can't be read.
std::string ReadRecordBytes(std::istream &file, std::int64_t lStart, std::int64_t lEnd);

// Name, species, stated length, unit and topology from the LOCUS line that
// opens sRec and its ORGANISM line. An empty species gives a report line.
void GetLocusNameSpNameSeqLen(const std::string &sRec, GBLocus &rec, GBReport *report);

// Get1Locus: the whole record. sKey is the wanted feature key with its
// leading blanks ("     CDS  "); the result is false when the record has no
// ORIGIN line or no closing "//" (report line) or no feature with the key
// (silently). A sequence whose length differs from the LOCUS line gives a
// report line and is used as read.
bool Get1Locus(const std::string &sRec, const std::string &sKey, GBLocus &rec, GBReport *report);

// Get1LocusSeqOnly: name, species, unit and sequence, no feature table.
bool Get1LocusSeqOnly(const std::string &sRec, GBLocus &rec, GBReport *report);

// Reads the records of an indexed file one at a time and hands each (its
// bytes) to fn with its number; the progress bar runs over the records.
void ForEachRecord(const GBIndexData &idx, Progress *progress,
                   const std::function<void(const std::string &sRec, std::int64_t i)> &fn);

// The text split at every sep (an empty piece between two seps stays).
std::vector<std::string> SplitText(const std::string &s, const std::string &sep);

// The position of the next feature line with the key at or after lFrom in
// a feature table (the key must open its line), or -1.
std::int64_t FindKey(const std::string &sFeatures, const std::string &sKey, std::int64_t lFrom);

} // namespace mGB
