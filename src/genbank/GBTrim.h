// Keeping or deleting the LOCUS records of a multi-record GenBank file
// whose DEFINITION part (or ORGANISM block) holds a search string. The
// file is read one record at a time and the kept records are written to
// <input without extension>_trimmed.gb through an atomic save: the output
// appears whole or not at all, and an existing file of that name is only
// replaced after the user agreed.
#pragma once

#include <cstdint>
#include <string>

class Progress;

namespace mGB {

// mGB.FilterLOCUSText on one record (its text from "LOCUS" on): true when
// the record stays. DEF1ORG2: 1 search up to ACCESSION (the LOCUS line and
// DEFINITION), 2 the ORGANISM block up to REFERENCE. A record without the
// key word never stays.
bool KeepLOCUS(const std::string &sRec, int DEF1ORG2, const std::string &sSearch, bool bKeep);

// The output path of an input file.
std::string TrimmedPath(const std::string &sFileGB);

// mGB.TrimLOCUS: filters sFileGB and tells the user the outcome. Returns
// the number of records written (-1 when nothing was written).
std::int64_t TrimLOCUS(const std::string &sFileGB, int DEF1ORG2, const std::string &sSearch, bool bKeep,
                       Progress *progress);

} // namespace mGB
