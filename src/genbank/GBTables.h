// Tables of a GenBank file for the display panel: one section per LOCUS
// record with a row per CDS (gene, locus tag, protein id, pseudogene mark,
// product), and one row per record with its source qualifiers, lineage,
// submitting agency and submitters. The file is read one record at a time
// through its index; a damaged record gives a line in the table and the
// table goes on.
#pragma once

#include "genbank/GBTypes.h"

#include <string>

class Progress;

namespace mGB {

// mGB.ListGeneInfo over an index already built.
void ListGeneInfo(const GBIndexData &idx, std::string &sOut, Progress *progress);
// The section of one record (text starting with its LOCUS line).
std::string GeneInfoOfRecord(std::string sRec, Progress *progress);

// mGB.ListLocusInfo over an index already built.
void ListLocusInfo(const GBIndexData &idx, std::string &sOut, Progress *progress);

// Both from a path: index (cached), then the table. False after a message
// when the file can't be indexed.
bool ListGeneInfo(const std::string &sPath, std::string &sOut, Progress *progress);
bool ListLocusInfo(const std::string &sPath, std::string &sOut, Progress *progress);

} // namespace mGB
