// EMBL and SwissProt flat files (input format 3): one sequence per entry,
// or on request the coding sequences assembled from the feature tables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Progress;

namespace mEMBL {

// When the text holds "FT   CDS" the user is asked (input box "Input",
// default 1) whether to extract the coding sequences (1) or read whole
// sequences (anything else, Cancel). Coding sequences come from the CDS of
// each gene feature (ExtractCDS); an entry without gene features gives its
// CDS features themselves, each named by its /gene=, /locus_tag= or
// /protein_id=. When no coding sequence can be read at all, a note says so
// and the whole sequences are read. Whole sequences keep the letter case
// of the file; names come from the ID lines, without the ';' that follows
// an EMBL accession. lSeqLen is the length of the first sequence. The text
// is emptied. An entry without an "SQ" line or without a name fails with
// error 1 and leaves the arrays as they were.
void ReadEMBLStr(std::string &sText, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                 std::int32_t &lNumSeq, std::int32_t &lSeqLen, Progress &progress);

// Cuts the text into entries at every line break followed by "ID": one
// header (the lines before "SQ"), one cleaned sequence and one name each.
// sBreak is the text's line break.
void SplitEMBLRecords(std::string &sText, const std::string &sBreak, std::vector<std::string> &sHeader,
                      std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName, std::int32_t &lNumSeq);

// The coding sequences of one entry: for every "FT   gene" feature after
// the organism qualifier, its first "FT   CDS". Locations: a..b, single
// bases, complement(...), join(...), order(...) nested in any way, running
// on over further FT lines; partial-end marks < and > are ignored. A
// complemented part is reverse-complemented as a whole (upper case, U for
// the complement of A): join(complement(a..b),complement(c..d)) gives the
// complement of a..b then of c..d, complement(join(a..b,c..d)) that of c..d
// then of a..b. The name is the last /gene= of the five lines after the
// location, else the previous CDS's name. Features whose location can't
// be read or reaches outside the sequence are passed over. Results are
// appended to sSeq/sSeqName; lNumSeq grows by their number.
void ExtractCDS(const std::string &sHeader, const std::string &sEntrySeq, const std::string &sKey,
                const std::string &sBreak, std::vector<std::string> &sSeq, std::vector<std::string> &sSeqName,
                std::int32_t &lNumSeq, std::int64_t &lTotalLen, Progress &progress);

} // namespace mEMBL
