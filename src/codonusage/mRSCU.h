// Relative synonymous codon usage (RSCU): codon counts per sequence and
// pooled, RSCU under the current genetic code with six-codon families split
// into their two- and four-codon blocks, the report, and the command
// "Relative synonymous codon usage" on the buffer or on many FASTA files.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "seqdata/SeqData.h"

namespace CodSeqUtil {

// RSCU of 64 codon counts. The four arrays (letters: 65 entries, the last
// 0) are sorted in place by amino-acid letter, six-codon runs by codon;
// RSCU follows that order. With bList, sOut becomes the table sorted by
// letter and codon (the arrays are then in that order).
void CalcRSCU(std::vector<std::string> &sCodon, std::vector<std::int32_t> &lCount, std::vector<char> &AA,
              std::vector<double> &RSCU, bool bList, std::string &sOut);

// The RSCU report of n sequences: the pooled sorted table, or with
// bDetailed a count row and an RSCU row per sequence (and "Pooled" for two
// or more). AA holds the 64 letters of the code (65 entries, the last 0).
// Codons that hold other letters than A, C, G, U are left out and their
// number noted at the end.
void TabulateCodonRSCU(const std::vector<std::string_view> &sSeq, const std::vector<std::string> &sName, std::int32_t n,
                       const std::vector<char> &AA, bool bDetailed, std::string &sOut);

} // namespace CodSeqUtil

namespace mRSCU {

// What the codon-usage dialog hands back for the RSCU command.
struct RSCUParam {
  std::vector<std::int32_t> lSeqInd; // 0-based buffer indices, in the chosen order
  std::int32_t lNumSelected = 0;
  bool bDetailedOut = false;
  std::int32_t lMinLen = 9;
  std::int32_t NumFile = 0;            // 0: buffer mode
  std::vector<std::string> FileArray;  // file mode: full paths
  std::int16_t iFilesGenCode = 0;      // file mode: the code declared for the files, 0 for the buffer's
};
using GetRSCUParamFn = std::function<bool(RSCUParam &)>;

// The 65-entry letter table of the current code.
std::vector<char> LetterTable();

// The whole command on the buffer (the report goes to the display panel).
void RSCUCommand(const SeqData &buf, const GetRSCUParamFn &getParam);

// The report of one set of sequences kept by the length test (strictly
// longer than lMinLen), with the start-codon list in buffer mode; "" with a
// message when none is kept.
bool RSCUReport(const std::vector<std::string_view> &sSeq, const std::vector<std::string> &sName, std::int32_t lMinLen,
                bool bDetailed, bool bStartCodons, std::string &sOut);

} // namespace mRSCU
